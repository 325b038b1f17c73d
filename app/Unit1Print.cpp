// The main window's pages: the whole drawing as a PDF of A4 pages or through
// the printer, fitted to one page or at a chosen scale over several.
#include "app/Unit1.h"

#include "document/DrawingDocument.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString PagesTitle = QStringLiteral("Pages");

} // namespace

void TForm1::CreatePageDialogs() {
  ChoosePages = [this]() -> std::optional<RPageChoice> {
    const QStringList Layouts{QStringLiteral("Fitted to one page"),
                              QStringLiteral("At a scale, over as many pages as it takes")};
    bool Chosen = false;
    const QString Layout = QInputDialog::getItem(
        this, PagesTitle, QStringLiteral("The whole drawing:"), Layouts, 0, false, &Chosen);
    if (!Chosen)
      return std::nullopt;
    if (Layout == Layouts[0])
      return RPageChoice{};
    const double Scale = QInputDialog::getDouble(this, PagesTitle, QStringLiteral("Scale:"), 1.0,
                                                 0.2, 10.0, 2, &Chosen);
    return Chosen ? std::optional(RPageChoice{DrawingPages::TLayout::Tiled, Scale}) : std::nullopt;
  };
  ChoosePdfFile = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"), QString(),
                                        QStringLiteral("PDF document (*.pdf)"));
  };
  ShowPrintPreview = [this](const std::function<void(QPagedPaintDevice&)>& Print) {
    QPrinter Printer(QPrinter::HighResolution);
    QPrintPreviewDialog Preview(&Printer, this);
    connect(&Preview, &QPrintPreviewDialog::paintRequested, &Preview,
            [&Print](QPrinter* Shown) { Print(*Shown); });
    Preview.exec();
  };
}

void TForm1::ExportPdfChosen() {
  const std::optional<RPageChoice> Pages = ChoosePages ? ChoosePages() : std::nullopt;
  if (!Pages)
    return;
  QString Name = ChoosePdfFile ? ChoosePdfFile() : QString();
  if (Name.isEmpty())
    return;
  if (!Name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    Name += QLatin1String(".pdf");
  ExportPdf(Name, *Pages);
}

void TForm1::PrintChosen() {
  const std::optional<RPageChoice> Pages = ChoosePages ? ChoosePages() : std::nullopt;
  if (Pages && ShowPrintPreview)
    ShowPrintPreview([this, Pages](QPagedPaintDevice& Printer) { PrintPages(Printer, *Pages); });
}

bool TForm1::ExportPdf(const QString& FileName, const RPageChoice& Pages) {
  return FDocument->ExportPdf(FileName, Pages.Scale, Pages.Layout);
}

bool TForm1::PrintPages(QPagedPaintDevice& Printer, const RPageChoice& Pages) {
  return FDocument->PrintPages(Printer, Pages.Scale, Pages.Layout);
}
