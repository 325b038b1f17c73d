// Texts of ours kept untranslated until they are shown.
#include "platform/Phrase.h"

#include "platform/Translate.h"

#include <QCoreApplication>

#include <utility>

TPhrase Phrase(const char* Context, const char* Pattern) { return Phrase(Context, std::string(Pattern)); }

TPhrase Phrase(const char* Context, const std::string& Pattern) {
  TPhrase Result;
  Result.Context = Context;
  Result.Pattern = Pattern;
  return Result;
}

TPhrase TPhrase::Verbatim(std::string Text) {
  TPhrase Result;
  Result.Pattern = std::move(Text);
  return Result;
}

TPhrase TPhrase::Rendered(std::string English, std::string Shown) {
  TPhrase Result = Verbatim(std::move(English));
  Result.ShownText = std::move(Shown);
  Result.IsRendered = true;
  return Result;
}

TPhrase TPhrase::List(std::vector<TPhrase> Items) {
  TPhrase Result;
  Result.Args = std::move(Items);
  Result.IsList = true;
  return Result;
}

TPhrase& TPhrase::Arg(const std::string& Verbatim) { return Arg(TPhrase::Verbatim(Verbatim)); }

TPhrase& TPhrase::Arg(int64_t Number) { return Arg(std::to_string(Number)); }

TPhrase& TPhrase::Arg(TPhrase Nested) {
  Args.push_back(std::move(Nested));
  return *this;
}

bool TPhrase::Empty() const { return IsList ? Args.empty() : Pattern.empty(); }

std::string TPhrase::English() const { return Render(rnEnglish); }

std::string TPhrase::Shown() const { return Render(rnCp1251); }

std::string TPhrase::ShownUtf8() const { return Render(rnUtf8); }

std::string TPhrase::Render(TRendering How) const {
  std::vector<std::string> Rendered;
  for (const TPhrase& Item : Args)
    Rendered.push_back(Item.Render(How));
  if (IsList) {
    std::string Text;
    for (const std::string& Item : Rendered)
      Text += (Text.empty() ? "" : ", ") + Item;
    return Text;
  }
  if (IsRendered && How != rnEnglish)
    return ShownText;
  if (Context == nullptr)
    return Pattern;
  // The substitution works on bytes: it is the same for both encodings.
  switch (How) {
  case rnEnglish:
    break;
  case rnCp1251:
    return ArgsCp1251(TrCp1251(Context, Pattern.c_str()), Rendered);
  case rnUtf8:
    return ArgsCp1251(QCoreApplication::translate(Context, Pattern.c_str()).toStdString(), Rendered);
  }
  return ArgsCp1251(Pattern, Rendered);
}
