/*
 * Saves a scene, has the command line program render the file in a separate process, and compares
 * that picture pixel by pixel with one painted here from the objects in memory. Whatever the file
 * fails to carry over shows up as a difference.
 */
#include "diagram/Block.h"
#include "export/DrawingExport.h"
#include "tests/history/SnapshotScene.h"

#include <QColorSpace>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The picture another process paints from a drawing file.
QImage RenderedByTheCommandLine(const QString& Drawing, const QString& Picture) {
  QProcess Render;
  Render.start(QStringLiteral(ZADUCAD_CLI), {QStringLiteral("render"), Drawing, Picture});
  // A timeout of 60 seconds or a non-zero exit gives a null image, as does a picture that cannot
  // be read, so the caller needs just one test.
  if (!Render.waitForFinished(60000) || Render.exitCode() != 0)
    return {};
  return QImage(Picture);
}

// Levels out format and colour space, which may change on the way through a picture file, so that
// only size and colours decide.
QImage Comparable(QImage Picture) {
  Picture = Picture.convertToFormat(QImage::Format_RGB32);
  Picture.setColorSpace(QColorSpace());
  return Picture;
}

TEST(SavedDrawingRenderTest, ANewProcessPaintsTheSavedDiagramBitmapAndBarAsTheyWere) {
  TSnapshotScene Scene;
  TBlockPro* Block = Scene.Bench.AddBlock({30, 30}, {{0, "a", true, vtReal}, {1, "q", false, vtReal}});
  Scene.Bench.Wire(Block->Pin(1), Scene.Bench.AddJunction({150, 60}));
  Scene.AddBitmap({100, 120});
  Scene.AddBar({10, 150, 90, 170});
  const QString Drawing = Scene.Scratch.filePath(QStringLiteral("saved.txt"));
  Scene.Bench.Dispatcher.SaveToFile(Drawing);
  ASSERT_TRUE(DrawingExport::PaintWhole(Scene.Bench.Dispatcher, Scene.Bench.Screen));
  const QImage Rendered =
      RenderedByTheCommandLine(Drawing, Scene.Scratch.filePath(QStringLiteral("saved.png")));
  ASSERT_FALSE(Rendered.isNull());
  EXPECT_TRUE(Comparable(Rendered) == Comparable(Scene.Bench.Screen.Image()));
}

} // namespace
