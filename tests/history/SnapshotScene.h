#pragma once

#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "tests/diagram/DiagramTestSupport.h"

#include <QImage>
#include <QTemporaryDir>

// A diagram bench with a scratch folder, and the objects whose state the
// drawing file leaves out: bitmaps and bars.
class TSnapshotScene {
public:
  // A 12 x 8 red picture with one blue pixel at (3, 2), shown 30 x 20.
  TResizeBitMapObj* AddBitmap(TPoint At) {
    QImage Picture(12, 8, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    Picture.setPixel(3, 2, qRgb(0, 0, 255));
    const QString File = Scratch.filePath(QStringLiteral("p.bmp"));
    Picture.save(File, "BMP");
    auto* Object = new TResizeBitMapObj;
    Object->Dispatcher = &Bench.Dispatcher;
    Object->Selectable = true;
    Object->Clickable = true;
    Object->LoadPicture(File);
    Object->SetPosition(At.X, At.Y);
    Object->SetSize(TRect{0, 0, 30, 20});
    Bench.Dispatcher.AddObject(Object);
    return Object;
  }

  TSatoLine* AddBar(TRect Bounds) {
    auto* Object = new TSatoLine;
    Object->Dispatcher = &Bench.Dispatcher;
    Object->Clickable = true;
    Object->Selectable = true;
    Object->Color = clNavy;
    Object->SetBounds(Bounds);
    Bench.Dispatcher.AddObject(Object);
    return Object;
  }

  QTemporaryDir Scratch;
  TDiagramBench Bench;
};
