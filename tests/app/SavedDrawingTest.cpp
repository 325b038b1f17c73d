/*
 * Saves a drawing, opens the file in a second window and compares the two. The first test expects
 * the same pixels and the same file bytes from a diagram with a connection, a bitmap and a changed
 * bar. The second cuts the end off the file and expects the drawn object to load all the same,
 * with the loss told to the user.
 */
#include "app/Unit1.h"

#include "app/LogMemo.h"
#include "diagram/Block.h"
#include "drawing/Dispatcher.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/ScreenBuffer.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/library/LibraryTestSupport.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SavedDrawingTest : public TMainWindowTest {
public:
  SavedDrawingTest() : TMainWindowTest(SourceAndSink) {}

  // The screen with nothing selected, painted afresh.
  static QImage ScreenOf(TForm1& Window) {
    {
      TDrawDispecherPro::TEventScope Scope(Window.Dispatcher());
      Window.Dispatcher().UnselectAll();
    }
    Window.SC().Paint();
    // The copy has pixels of its own, so later painting cannot change an image that is still to be
    // compared.
    return Window.SC().Screen().Image().copy();
  }
};

TEST_F(SavedDrawingTest, ADiagramWithABitmapAndAResizedColouredBarOpensAsItWasSaved) {
  TBlockPro* Source = Place("Src", {30, 60});
  TBlockPro* Sink = Place("Dst", {200, 60});
  const TPoint From = Source->Pin(0)->AttachPlace();
  const TPoint To = Sink->Pin(0)->AttachPlace();
  MouseDrag(From, {{(From.X + To.X) / 2, From.Y}, To});
  // Away from the pin, which shows red while the pointer rests on it.
  QTest::mouseMove(&Form.SC(), QPoint(550, 250));
  QImage Picture(13, 9, QImage::Format_RGB32);
  // Red reaches 12 * 19 = 228 and green 8 * 28 = 224, so each pixel has its own colour and a
  // shifted or mirrored picture would show.
  for (int Y = 0; Y < 9; ++Y)
    for (int X = 0; X < 13; ++X)
      Picture.setPixel(X, Y, qRgb(X * 19, Y * 28, 200));
  Picture.save(QStringLiteral("picture.bmp"));
  Form.ChooseBitmapFile = [] { return QStringLiteral("picture.bmp"); };
  Form.Button(QStringLiteral("BitMap")).click();
  Form.Button(QStringLiteral("SatoLine")).click();
  auto* Bar = dynamic_cast<TSatoLine*>(Form.Dispatcher().Objects().back());
  ASSERT_NE(Bar, nullptr);
  Bar->SetPosition(60, 150);
  Bar->SetExtent(120, 9);
  Bar->Color = clRed;
  ASSERT_TRUE(Form.FileSave());
  const QImage Saved = ScreenOf(Form);

  TForm1 Reopened;
  Reopened.show();
  ASSERT_TRUE(Reopened.FileOpen(QStringLiteral("Proba.Txt")));
  // The text after << is evaluated only on a failure, so the first line is not read from an empty
  // log.
  EXPECT_TRUE(Reopened.M().Lines().isEmpty()) << Reopened.M().Lines()[0].toStdString();
  EXPECT_EQ(Reopened.Dispatcher().Count(), Form.Dispatcher().Count());
  EXPECT_TRUE(ScreenOf(Reopened) == Saved) << "the reopened drawing paints differently";
  // Equal pixels could hide a difference in something that is not painted; the bytes would show
  // it.
  EXPECT_EQ(Reopened.Dispatcher().FileBytes(), Form.Dispatcher().FileBytes());
}

TEST_F(SavedDrawingTest, ADamagedTrailerIsToldInTheLogAndTheStatusLine) {
  Form.Button(QStringLiteral("SatoLine")).click();
  ASSERT_TRUE(Form.FileSave());
  QFile File(QStringLiteral("Proba.Txt"));
  ASSERT_TRUE(File.open(QIODevice::ReadWrite));
  // Three bytes less damage the trailer but leave the bar's entry whole, hence the count of 1
  // below.
  ASSERT_TRUE(File.resize(File.size() - 3));
  File.close();
  TForm1 Reopened;
  ASSERT_TRUE(Reopened.FileOpen(QStringLiteral("Proba.Txt")));
  ASSERT_EQ(Reopened.M().Lines().size(), 1);
  EXPECT_TRUE(Reopened.M().Lines()[0].contains(QStringLiteral("the trailer after the last entry")));
  EXPECT_TRUE(Reopened.StatusText().contains(QStringLiteral("were not loaded")))
      << Reopened.StatusText().toStdString();
  EXPECT_EQ(Reopened.Dispatcher().Count(), 1) << "the bar, as a classic file gives it";
}

} // namespace
