// The choice of language and the Bulgarian catalogue itself.
#include "translations/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

TEST(LanguageTest, OnlyBgAndEnAreLanguageNames) {
  const struct {
    const char* Name;
    std::optional<TLanguage> Language;
  } Cases[] = {{"bg", TLanguage::lgBulgarian}, {"BG", TLanguage::lgBulgarian},
               {"en", TLanguage::lgEnglish},   {"fr", std::nullopt},
               {"", std::nullopt},             {"bg_BG", std::nullopt}};
  for (const auto& Case : Cases)
    EXPECT_EQ(LanguageNamed(QString::fromLatin1(Case.Name)), Case.Language) << Case.Name;
}

// LANGUAGE is a list in order of preference; the first one spoken here wins.
TEST(LanguageTest, TheFirstSpokenLanguageOfLanguageWins) {
  const QByteArray Saved = qgetenv("LANGUAGE");
  const struct {
    const char* Listed;
    TLanguage Language;
  } Cases[] = {{"bg", TLanguage::lgBulgarian},
               {"bg_BG.UTF-8", TLanguage::lgBulgarian},
               {"fr:de:bg:en", TLanguage::lgBulgarian},
               {"en_GB:bg", TLanguage::lgEnglish}};
  for (const auto& Case : Cases) {
    qputenv("LANGUAGE", Case.Listed);
    EXPECT_EQ(LanguageFromEnvironment(), Case.Language) << Case.Listed;
    EXPECT_EQ(ChosenLanguage(TLanguage::lgEnglish), TLanguage::lgEnglish) << Case.Listed;
  }
  qputenv("LANGUAGE", Saved);
}

TEST(LanguageTest, TheEmbeddedCatalogueSwitchesAndSwitchesBack) {
  UseLanguage(TLanguage::lgBulgarian);
  EXPECT_EQ(CurrentLanguage(), TLanguage::lgBulgarian);
  EXPECT_EQ(QCoreApplication::translate("TForm1", "&File"), QString::fromUtf8("&Файл"));
  UseLanguage(TLanguage::lgEnglish);
  EXPECT_EQ(QCoreApplication::translate("TForm1", "&File"), QStringLiteral("&File"));
}

struct RMessage {
  QString Source;
  QString Translation;
  QString Type;
};

std::vector<RMessage> ReadCatalogue(const QString& Path) {
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path.toStdString();
  QXmlStreamReader Xml(&File);
  std::vector<RMessage> Messages;
  while (!Xml.atEnd()) {
    if (Xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (Xml.name() == QLatin1String("message")) {
      Messages.emplace_back();
    } else if (Xml.name() == QLatin1String("source") && !Messages.empty()) {
      Messages.back().Source = Xml.readElementText();
    } else if (Xml.name() == QLatin1String("translation") && !Messages.empty()) {
      Messages.back().Type = Xml.attributes().value(QLatin1String("type")).toString();
      Messages.back().Translation = Xml.readElementText();
    }
  }
  EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
  return Messages;
}

QStringList Placeholders(const QString& Text) {
  static const QRegularExpression Placeholder(QStringLiteral("%[0-9]"));
  QStringList Found;
  for (const auto& Match : Placeholder.globalMatch(Text))
    Found << Match.captured();
  Found.sort();
  return Found;
}

// Every text is translated and finished, keeps the arguments of its source
// and the line breaks that lay out the help.
TEST(LanguageTest, EveryBulgarianMessageIsFinishedAndKeepsItsArguments) {
  const std::vector<RMessage> Messages = ReadCatalogue(QStringLiteral(BULGARIAN_CATALOGUE));
  ASSERT_FALSE(Messages.empty());
  for (const RMessage& Message : Messages) {
    const std::string Source = Message.Source.toStdString();
    EXPECT_EQ(Message.Type, QString()) << Source;
    EXPECT_FALSE(Message.Translation.trimmed().isEmpty()) << Source;
    EXPECT_EQ(Placeholders(Message.Translation), Placeholders(Message.Source)) << Source;
    EXPECT_EQ(Message.Translation.endsWith(QLatin1Char('\n')), Message.Source.endsWith(QLatin1Char('\n')))
        << Source;
    EXPECT_EQ(Message.Translation.contains(QLatin1Char('\t')), Message.Source.contains(QLatin1Char('\t')))
        << Source;
  }
}

} // namespace
