// The main window's File menu: its commands, the dialogs that name files,
// the recent files, and the picture of the visible area. The commands
// themselves are the document's (TDrawingDocument).
#include "app/Unit1.h"

#include "app/LogMemo.h"
#include "app/RecentFiles.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "surface/SimpleCanvas.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <utility>

namespace {

const char* const RecentFilesKey = "RecentFiles";
const char* const DrawingFilter =
    QT_TRANSLATE_NOOP("TForm1", "Drawings (*.[Tt][Xx][Tt]);;All files (*)");
const char* const VisibleAreaTitle = QT_TRANSLATE_NOOP("TForm1", "Export Visible Area");
const char* const WholeDrawingTitle = QT_TRANSLATE_NOOP("TForm1", "Export Whole Drawing");

} // namespace

void TForm1::CreateFileDialogs() {
  ChooseOpenFile = [this] {
    return QFileDialog::getOpenFileName(this, tr("Open Drawing"), QString(),
                                        tr(DrawingFilter));
  };
  ChooseExportFile = [this](const QString& Title) {
    return QFileDialog::getSaveFileName(this, Title, QString(),
                                        tr("PNG picture (*.png);;SVG picture (*.svg)"));
  };
  ChooseExportScale = [this]() -> std::optional<double> {
    bool Chosen = false;
    const double Scale = QInputDialog::getDouble(this, tr(WholeDrawingTitle),
                                                 tr("Scale:"), ZoomFactor, 0.2, 10.0,
                                                 2, &Chosen);
    return Chosen ? std::optional<double>(Scale) : std::nullopt;
  };
  ChooseSaveFile = [this] {
    return QFileDialog::getSaveFileName(this, tr("Save Drawing As"), DrawingFile(),
                                        tr(DrawingFilter));
  };
}

void TForm1::CreateFileMenu() {
  const auto Add = [this](const char* Text, QKeySequence Keys, auto Slot) {
    QAction* Action = FFileMenu->addAction(tr(Text));
    Action->setShortcut(Keys);
    connect(Action, &QAction::triggered, this, Slot);
    return Action;
  };
  Add(QT_TRANSLATE_NOOP("TForm1", "&New"), QKeySequence::New, [this] { FileNew(); });
  Add(QT_TRANSLATE_NOOP("TForm1", "&Open..."), QKeySequence::Open, [this] {
    if (const QString Name = ChooseOpenFile ? ChooseOpenFile() : QString(); !Name.isEmpty())
      FileOpen(Name);
  });
  FRecentMenu = FFileMenu->addMenu(tr("Open &Recent"));
  Add(QT_TRANSLATE_NOOP("TForm1", "&Save"), QKeySequence::Save, [this] { FileSave(); });
  Add(QT_TRANSLATE_NOOP("TForm1", "Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { FileSaveAsChosen(); });
  FFileMenu->addSeparator();
  Add(QT_TRANSLATE_NOOP("TForm1", "&Export Visible Area..."), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
    if (const QString Name = ChooseExportFile ? ChooseExportFile(tr(VisibleAreaTitle)) : QString();
        !Name.isEmpty())
      ExportVisibleArea(Name);
  });
  Add(QT_TRANSLATE_NOOP("TForm1", "Export &Whole Drawing..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] {
    const QString Name = ChooseExportFile ? ChooseExportFile(tr(WholeDrawingTitle)) : QString();
    if (Name.isEmpty())
      return;
    if (const std::optional<double> Scale = ChooseExportScale ? ChooseExportScale() : std::nullopt)
      ExportWholeDrawing(Name, *Scale);
  });
  FFileMenu->addSeparator();
  Add(QT_TRANSLATE_NOOP("TForm1", "&Quit"), QKeySequence::Quit, [this] { close(); });
  FillRecentMenu();
}

QStringList TForm1::RecentFiles() const { return RecentFiles::Read(RecentFilesKey); }

void TForm1::RememberFile(const QString& FileName) {
  RecentFiles::Remember(RecentFilesKey, FileName);
  FillRecentMenu();
}

void TForm1::FillRecentMenu() {
  RecentFiles::FillMenu(*FRecentMenu, RecentFiles(), [this](const QString& File) { FileOpen(File); });
}

bool TForm1::MaySetDrawingAside() { return FDocument->MaySetAside(); }

bool TForm1::FileNew() { return FDocument->New(); }

bool TForm1::FileOpen(const QString& FileName) { return FDocument->Open(FileName); }

bool TForm1::FileSave() { return FDocument->Save(); }

bool TForm1::FileSaveAs(const QString& FileName) { return FDocument->SaveAs(FileName); }

// Unlike Open and the exports, the menu command leaves the choice of a name to the document.
bool TForm1::FileSaveAsChosen() { return FDocument->SaveAsChosen(); }

bool TForm1::ExportWholeDrawing(const QString& FileName, double Scale) {
  return FDocument->ExportWhole(FileName, Scale);
}

bool TForm1::ExportVisibleArea(const QString& FileName) {
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->UnselectAll();
  }
  // The grid helps placing on the screen; the picture shows the drawing.
  const bool WithGrid = std::exchange(FDispatcher->Grid.Shown, false);
  FSC->Paint();
  TPhrase Error;
  const bool Written = DrawingExport::WritePicture(FSC->Screen(), FileName, Error);
  FDispatcher->Grid.Shown = WithGrid;
  if (WithGrid)
    FSC->Paint();
  if (!Written) {
    FM->AddLine(ToCp1251(QString::fromStdString(Error.English())));
    ShowMessage(ToCp1251(QString::fromStdString(Error.ShownUtf8())));
    return false;
  }
  ShowStatus(tr("Exported %1").arg(FileName));
  return true;
}
