// The main window's designed command buttons: save and load of the
// drawing's file, a bitmap, the block type editor, a thick bar.
#include "app/Unit1.h"

#include "app/UShow.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Dispatcher.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "library/Editor.h"

#include <QFileDialog>

void TForm1::Button1Click() { FDocument->SaveToButtonFile(); }

void TForm1::Button3Click() { FDocument->LoadButtonFile(); }

QString TForm1::DefaultChooseBitmapFile() {
  // File names are case-sensitive here, so the filter matches any case of
  // the extension.
  return QFileDialog::getOpenFileName(this, QString(), QString(),
                                      tr("BitMap (*.[Bb][Mm][Pp])"));
}

void TForm1::Button4Click() { PlaceBitmapAt(std::nullopt); }

// The designed button leaves the bitmap at the drawing's origin.
void TForm1::PlaceBitmapAt(std::optional<TPoint> At) {
  const QString FileName = ChooseBitmapFile ? ChooseBitmapFile() : QString();
  if (FileName.isEmpty())
    return;
  TDrawDispecherPro& Drawing = *FDispatcher;
  TDrawDispecherPro::TEventScope Scope(Drawing);
  auto Object = std::make_unique<TResizeBitMapObj>();
  Object->TransparentColor = Drawing.BackColor;
  Object->Dispatcher = &Drawing;
  Object->Selectable = true;
  try {
    Object->LoadPicture(FileName);
  } catch (const std::exception& Error) {
    FDocument->ReportFailure(QT_TRANSLATE_NOOP("TDrawingDocument", "The bitmap was not placed"), Error);
    return;
  }
  Object->Clickable = true;
  if (At)
    Object->SetPosition(At->X, At->Y);
  Object->Prepare();
  {
    TDrawingChange Change(*FDocument, tr("Bitmap"));
    Drawing.AddObject(Object.release());
  }
  GestureDone();
}

void TForm1::Button6Click() {
  {
    TDrawingChange Change(*FDocument, tr("Bar"));
    TDrawDispecherPro& Drawing = *FDispatcher;
    TDrawDispecherPro::TEventScope Scope(Drawing);
    auto* Bar = new TSatoLine();
    Bar->SetPosition(10, 10);
    Bar->Dispatcher = &Drawing;
    Bar->Clickable = true;
    Bar->Selectable = true;
    Bar->TransparentColor = Drawing.BackColor;
    Bar->Color = clGreen;
    Bar->SetBounds(TRect{10, 10, 110, 40});
    Drawing.AddObject(Bar);
  }
  GestureDone();
}

void TForm1::BEditorClick() {
  FFEdit->exec();
  // The preview shows the library as the editor left it.
  if (FFShow->isVisible())
    FFShow->Reload();
  if (FFEdit->ChangedLibrary())
    OfferBlockUpdate();
}
