// The choice of language at start and the translators it installs.
#include "translations/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

TLanguage Current = TLanguage::lgEnglish;
std::unique_ptr<QTranslator> OurTranslator;
std::unique_ptr<QTranslator> QtTranslator;

// A locale name as LANGUAGE lists them: "bg", "bg_BG", "en_GB.UTF-8".
std::optional<TLanguage> LanguageOfLocaleName(const QString& Name) {
  const QString Code = Name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0);
  return LanguageNamed(Code);
}

void RemoveTranslator(std::unique_ptr<QTranslator>& Translator) {
  if (Translator != nullptr)
    QCoreApplication::removeTranslator(Translator.get());
  Translator.reset();
}

// Loading fails quietly: a missing catalogue leaves the source's English.
void InstallTranslator(std::unique_ptr<QTranslator>& Slot, const QString& Name,
                       const QString& Folder) {
  auto Translator = std::make_unique<QTranslator>();
  if (!Translator->load(Name, Folder))
    return;
  QCoreApplication::installTranslator(Translator.get());
  Slot = std::move(Translator);
}

} // namespace

std::optional<TLanguage> LanguageNamed(const QString& Name) {
  if (Name.compare(QLatin1String("bg"), Qt::CaseInsensitive) == 0)
    return TLanguage::lgBulgarian;
  if (Name.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
    return TLanguage::lgEnglish;
  return std::nullopt;
}

TLanguage LanguageFromEnvironment() {
  const QString Listed = qEnvironmentVariable("LANGUAGE");
  for (const QString& Name : Listed.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (const auto Language = LanguageOfLocaleName(Name))
      return *Language;
  return QLocale::system().language() == QLocale::Bulgarian ? TLanguage::lgBulgarian
                                                             : TLanguage::lgEnglish;
}

TLanguage ChosenLanguage(const std::optional<TLanguage>& Given) {
  return Given ? *Given : LanguageFromEnvironment();
}

void UseLanguage(TLanguage Language) {
  RemoveTranslator(OurTranslator);
  RemoveTranslator(QtTranslator);
  Current = Language;
  const QString Code = Language == TLanguage::lgBulgarian ? QStringLiteral("bg") : QStringLiteral("en");
  InstallTranslator(OurTranslator, QStringLiteral("zaducad_") + Code, QStringLiteral(":/translations"));
  // Qt speaks English without a catalogue.
  if (Language == TLanguage::lgBulgarian)
    InstallTranslator(QtTranslator, QStringLiteral("qtbase_bg"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TLanguage CurrentLanguage() { return Current; }
