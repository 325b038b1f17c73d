#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Process-wide services that tests replace.

// Modal message box. Text is Windows-1251. Without an installed service the
// text goes to standard error, so a headless run never blocks.
using TMessageService = std::function<void(const std::string& Text)>;
void ShowMessage(const std::string& Text);
// Installs Service and returns the one it replaces.
TMessageService SetMessageService(TMessageService Service);

// A question with the answers save, discard and cancel. Text is
// Windows-1251. Without an installed service the answer is cancel, so nothing
// is lost when nobody can be asked.
enum TQuestionAnswer : uint8_t { qaSave, qaDiscard, qaCancel };
using TQuestionService = std::function<TQuestionAnswer(const std::string& Text)>;
TQuestionAnswer AskSaveDiscardCancel(const std::string& Text);
TQuestionService SetQuestionService(TQuestionService Service);

// The same question with other words on its three buttons; the first is the
// default answer, the last the one given when the question is dismissed. An
// empty Discard leaves the second answer out: a yes-or-no question.
struct RAnswerLabels {
  std::string Save = "Save";
  std::string Discard = "Discard";
  std::string Cancel = "Cancel";
};
using TLabelledQuestionService =
    std::function<TQuestionAnswer(const std::string& Text, const RAnswerLabels& Labels)>;
TQuestionAnswer AskQuestion(const std::string& Text, const RAnswerLabels& Labels);
// Installs Service for every question; a service installed by
// SetQuestionService answers without seeing the labels.
TLabelledQuestionService SetLabelledQuestionService(TLabelledQuestionService Service);

// Milliseconds since an arbitrary start, wrapping at 2^32.
using TTickSource = std::function<uint32_t()>;
uint32_t GetTickCount();
TTickSource SetTickSource(TTickSource Source);
