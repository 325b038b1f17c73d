#include "app/Application.h"
#include "app/Unit1.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "translations/Language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <optional>

namespace {

// The standard buttons keep their roles, keys and order; only their words
// change. A question without a second answer has no Discard button.
TQuestionAnswer AskInABox(const std::string& Text, const RAnswerLabels& Labels) {
  QMessageBox::StandardButtons Buttons = QMessageBox::Save | QMessageBox::Cancel;
  if (!Labels.Discard.empty())
    Buttons |= QMessageBox::Discard;
  QMessageBox Box(QMessageBox::Question, QApplication::applicationName(), FromCp1251(Text), Buttons,
                  QApplication::activeWindow());
  Box.setDefaultButton(QMessageBox::Save);
  const RAnswerLabels Standard;
  // A button with other words loses its icon too: a floppy disk on a
  // Restore button would say the wrong thing.
  const auto Relabel = [&Box](QMessageBox::StandardButton Which, const std::string& Label,
                              const std::string& Usual) {
    if (Label == Usual)
      return;
    Box.button(Which)->setText(FromCp1251(Label));
    Box.button(Which)->setIcon(QIcon());
  };
  Relabel(QMessageBox::Save, Labels.Save, Standard.Save);
  if (!Labels.Discard.empty())
    Relabel(QMessageBox::Discard, Labels.Discard, Standard.Discard);
  Relabel(QMessageBox::Cancel, Labels.Cancel, Standard.Cancel);
  switch (Box.exec()) {
  case QMessageBox::Save:
    return qaSave;
  case QMessageBox::Discard:
    return qaDiscard;
  default:
    return qaCancel;
  }
}

// The value of "--lang VALUE" or "--lang=VALUE", read before the command
// line's parser is made: its help speaks the language chosen.
std::optional<QString> LanguageArgument(const QStringList& Arguments) {
  const QString Option = QStringLiteral("--lang");
  for (qsizetype At = 1; At < Arguments.size(); ++At) {
    if (Arguments[At] == Option && At + 1 < Arguments.size())
      return Arguments[At + 1];
    if (Arguments[At].startsWith(Option + QLatin1Char('=')))
      return Arguments[At].mid(Option.size() + 1);
  }
  return std::nullopt;
}

// A language the window does not speak is no reason to refuse to start: the
// window opens in the environment's language and says why on standard error.
void UseLanguageOf(const QStringList& Arguments) {
  const std::optional<QString> Value = LanguageArgument(Arguments);
  const std::optional<TLanguage> Given = Value ? LanguageNamed(*Value) : std::nullopt;
  UseLanguage(ChosenLanguage(Given));
  if (Value && !Given)
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate(
                                "Main", "zaducad: the language \"%1\" is unknown (bg or en); "
                                        "the window speaks the system's language")
                                .arg(*Value)));
}

} // namespace

int main(int argc, char** argv) {
  TApplication Application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("zaducad"));
  QApplication::setApplicationName(QStringLiteral("zaducad"));
  // What Qt left in argv after taking out its own options.
  const QStringList Arguments = DecodedArguments(argc, argv);
  UseLanguageOf(Arguments);
  QCommandLineParser Parser;
  Parser.setApplicationDescription(
      QCoreApplication::translate("Main", "Editor for drawings and typed block diagrams."));
  Parser.addHelpOption();
  Parser.addOption({QStringLiteral("library"),
                    QCoreApplication::translate("Main", "The block type library (default Types.Dat)."),
                    QCoreApplication::translate("Main", "FILE")});
  Parser.addOption({QStringLiteral("lang"),
                    QCoreApplication::translate(
                        "Main", "The language of the window: bg or en (default: the system's)."),
                    QCoreApplication::translate("Main", "LANG")});
  Parser.addPositionalArgument(
      QCoreApplication::translate("Main", "FILE"),
      QCoreApplication::translate("Main", "The drawing to open (default Proba.Txt)."));
  Parser.process(Arguments);
  if (Parser.isSet(QStringLiteral("library")))
    LibraryFileName = Parser.value(QStringLiteral("library"));

  SetMessageService([](const std::string& Text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             FromCp1251(Text));
  });
  SetLabelledQuestionService(AskInABox);
  TForm1 Form1;
  Form1.show();
  if (!Form1.OfferRecovery() && !Parser.positionalArguments().isEmpty())
    Form1.FileOpen(Parser.positionalArguments().constFirst());
  return QApplication::exec();
}
