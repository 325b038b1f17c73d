#include "app/Application.h"
#include "app/Unit1.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPushButton>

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

} // namespace

int main(int argc, char** argv) {
  TApplication Application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("zaducad"));
  QApplication::setApplicationName(QStringLiteral("zaducad"));
  QCommandLineParser Parser;
  Parser.setApplicationDescription(QStringLiteral("Editor for drawings and typed block diagrams."));
  Parser.addHelpOption();
  Parser.addOption({QStringLiteral("library"),
                    QStringLiteral("The block type library (default Types.Dat)."),
                    QStringLiteral("FILE")});
  Parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("The drawing to open (default Proba.Txt)."));
  // What Qt left in argv after taking out its own options.
  Parser.process(DecodedArguments(argc, argv));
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
