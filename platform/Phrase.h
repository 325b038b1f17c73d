#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A text of our own kept untranslated with its arguments, so that one text can
// be given twice: in English where a program or the log reads it (JSON, log
// lines, stored files), and in the language chosen where a person does. Built
// as Phrase("Context", "English pattern with %1").Arg(...): the pattern is
// whole, so a translation may put the arguments in its own order. All texts
// are Windows-1251, or all UTF-8 for ShownUtf8 (English is the same for both:
// the patterns are ASCII).
class TPhrase {
public:
  TPhrase() = default;

  // The pattern's next argument: a name or a number, the same in every language.
  TPhrase& Arg(const std::string& Verbatim);
  TPhrase& Arg(int64_t Number);
  // The pattern's next argument, itself a phrase of ours.
  TPhrase& Arg(TPhrase Nested);

  // Items one after another, separated by ", " in every language.
  static TPhrase List(std::vector<TPhrase> Items);
  static TPhrase Verbatim(std::string Text);
  // A text already rendered both ways (in the encoding it will be shown in).
  static TPhrase Rendered(std::string English, std::string Shown);

  bool Empty() const;
  std::string English() const;
  std::string Shown() const;
  std::string ShownUtf8() const;

private:
  friend TPhrase Phrase(const char* Context, const std::string& Pattern);
TPhrase Phrase(const char* Context, const std::string& Pattern);

  enum TRendering : uint8_t { rnEnglish, rnCp1251, rnUtf8 };
  std::string Render(TRendering How) const;

  const char* Context = nullptr;
  std::string Pattern;
  std::vector<TPhrase> Args;
  bool IsList = false;
  // Set for Rendered: what Shown and ShownUtf8 give.
  std::string ShownText;
  bool IsRendered = false;
};

// Context and Pattern are what QCoreApplication::translate takes, Pattern
// English and ASCII; the catalogues' refresh reads these calls.
TPhrase Phrase(const char* Context, const char* Pattern);
TPhrase Phrase(const char* Context, const std::string& Pattern);
