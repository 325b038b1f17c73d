/*
 * Keeps one replaceable handler each for messages, questions and the tick count, and routes the
 * public calls to whichever is installed. Each handler lives in a static inside its accessor, so
 * it is ready at first use, even during another file's static initialization. The setters hand
 * back the previous handler so that a caller can restore it. Plain and labelled questions share
 * one slot, with adapters between the two forms.
 */
#include "platform/Services.h"

#include "platform/CodePage.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

void PrintMessage(const std::string& Text) {
  std::fprintf(stderr, "%s\n", FromCp1251(Text).toLocal8Bit().constData());
}

TMessageService& CurrentMessageService() {
  static TMessageService Service = PrintMessage;
  return Service;
}

TLabelledQuestionService& CurrentQuestionService() {
  static TLabelledQuestionService Service;
  return Service;
}

uint32_t ElapsedTicks() {
  // The clock starts at the first call, so ticks count from there. The cast below keeps the low 32
  // bits: 4294967301 ms reads as 5.
  static QElapsedTimer Clock = [] {
    QElapsedTimer Started;
    Started.start();
    return Started;
  }();
  return static_cast<uint32_t>(Clock.elapsed());
}

TTickSource& CurrentTickSource() {
  static TTickSource Source = ElapsedTicks;
  return Source;
}

} // namespace

void ShowMessage(const std::string& Text) {
  // A copy: the service may replace itself while it runs.
  const TMessageService Service = CurrentMessageService();
  if (Service)
    Service(Text);
}

TMessageService SetMessageService(TMessageService Service) {
  TMessageService Previous = std::move(CurrentMessageService());
  // An empty Service brings back the default printer instead of leaving the slot empty.
  CurrentMessageService() = Service ? std::move(Service) : TMessageService(PrintMessage);
  return Previous;
}

TQuestionAnswer AskSaveDiscardCancel(const std::string& Text) {
  return AskQuestion(Text, RAnswerLabels{});
}

TQuestionService SetQuestionService(TQuestionService Service) {
  TLabelledQuestionService Previous = SetLabelledQuestionService(
      Service ? [Plain = std::move(Service)](const std::string& Text,
                                             const RAnswerLabels&) { return Plain(Text); }
              : TLabelledQuestionService());
  if (!Previous)
    return {};
  // The previous service is wrapped to fit the plain form, so through this wrapper it is asked
  // with the default labels.
  return [Previous](const std::string& Text) { return Previous(Text, RAnswerLabels{}); };
}

TQuestionAnswer AskQuestion(const std::string& Text, const RAnswerLabels& Labels) {
  const TLabelledQuestionService Service = CurrentQuestionService();
  return Service ? Service(Text, Labels) : qaCancel;
}

TLabelledQuestionService SetLabelledQuestionService(TLabelledQuestionService Service) {
  TLabelledQuestionService Previous = std::move(CurrentQuestionService());
  CurrentQuestionService() = std::move(Service);
  return Previous;
}

uint32_t GetTickCount() { return CurrentTickSource()(); }

TTickSource SetTickSource(TTickSource Source) {
  TTickSource Previous = std::move(CurrentTickSource());
  CurrentTickSource() = Source ? std::move(Source) : TTickSource(ElapsedTicks);
  return Previous;
}
