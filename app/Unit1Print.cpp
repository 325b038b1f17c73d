// The main window's printing and PDF export of the whole drawing through Qt
// Print Support, vector, fitted to a page or at a chosen scale over pages.
#include "app/Unit1.h"

#include "document/DrawingDocument.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The page scales offered; "fit" paints the whole drawing on one page.
const char* const ScaleChoices[] = {QT_TRANSLATE_NOOP("TForm1", "Fit to one page"), "50 %", "100 %",
                                    "200 %"};

std::optional<double> ScaleOfChoice(const QString& Choice) {
  if (Choice == TForm1::tr(ScaleChoices[0]))
    return std::nullopt;
  return Choice.section(QLatin1Char(' '), 0, 0).toDouble() / 100.0;
}

} // namespace

void TForm1::CreatePrintActions() {
  QAction* Quit = FFileMenu->actions().last();
  const auto Add = [&](const QString& Text, QKeySequence Keys, const std::function<void()>& Run) {
    auto* Action = new QAction(Text, FFileMenu);
    Action->setShortcut(Keys);
    connect(Action, &QAction::triggered, this, Run);
    FFileMenu->insertAction(Quit, Action);
    addAction(Action);
  };
  Add(tr("Export &PDF..."), QKeySequence(), [this] {
    const QString Name = ChoosePdfFile ? ChoosePdfFile() : QString();
    if (Name.isEmpty())
      return;
    if (const std::optional<std::optional<double>> Scale = ChoosePageScale ? ChoosePageScale()
                                                                           : std::nullopt)
      ExportPdf(Name, *Scale);
  });
  Add(tr("Print Pre&view..."), QKeySequence(), [this] { PrintPreview(); });
  Add(tr("&Print..."), QKeySequence::Print, [this] { Print(); });
  FFileMenu->insertSeparator(Quit);
  ChoosePdfFile = [this] {
    return QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(),
                                        tr("PDF (*.pdf)"));
  };
  ChoosePageScale = [this]() -> std::optional<std::optional<double>> {
    QStringList Choices;
    for (const char* Choice : ScaleChoices)
      Choices << tr(Choice);
    bool Chosen = false;
    const QString Choice = QInputDialog::getItem(this, tr("Page Scale"),
                                                 tr("Scale:"), Choices, 0, false,
                                                 &Chosen);
    if (!Chosen)
      return std::nullopt;
    return ScaleOfChoice(Choice);
  };
}

bool TForm1::ExportPdf(const QString& FileName, std::optional<double> Scale) {
  return FDocument->ExportPdf(FileName, Scale);
}

void TForm1::Print() {
  QPrinter Printer(QPrinter::HighResolution);
  QPrintDialog Dialog(&Printer, this);
  if (Dialog.exec() != QDialog::Accepted)
    return;
  const std::optional<std::optional<double>> Scale =
      ChoosePageScale ? ChoosePageScale() : std::nullopt;
  if (Scale)
    FDocument->PaintOnPages(Printer, *Scale);
}

void TForm1::PrintPreview() {
  QPrinter Printer(QPrinter::HighResolution);
  QPrintPreviewDialog Preview(&Printer, this);
  connect(&Preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* Target) { FDocument->PaintOnPages(*Target, std::nullopt); });
  Preview.exec();
}
