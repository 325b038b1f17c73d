/*
 * Exercises TBitmap: resizing, assignment, loading from disk and deferred pictures. Most pixel
 * checks go through the bitmap's canvas, so they cover the link between the two as well. For
 * deferred pictures a counting source reports to a counter that lives in the test, which shows
 * when the picture is really painted and not only how it looks.
 */
#include "platform/Bitmap.h"

#include "platform/Errors.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

TEST(BitmapTest, NewBitmapIsEmptyAndResizingKeepsPixels) {
  TBitmap Bitmap;
  EXPECT_TRUE(Bitmap.Empty());
  Bitmap.SetSize(3, 2);
  Bitmap.Canvas().SetPixels(2, 1, clRed);
  Bitmap.SetSize(5, 5);
  EXPECT_EQ(Bitmap.Canvas().Pixels(2, 1), clRed);
  EXPECT_EQ(Bitmap.Canvas().Pixels(4, 4), clWhite);
  // The height is left alone: a zero width is enough to make the bitmap empty.
  Bitmap.SetWidth(0);
  EXPECT_TRUE(Bitmap.Empty());
}

TEST(BitmapTest, AssignCopiesSizeAndPixelsIndependently) {
  TBitmap Source;
  Source.SetSize(2, 2);
  Source.Canvas().SetPixels(0, 0, clBlue);
  TBitmap Copy;
  Copy.Assign(Source);
  // Painting the source after the copy is what shows independence; with shared pixels the copy
  // would turn red too.
  Source.Canvas().SetPixels(0, 0, clRed);
  EXPECT_EQ(Copy.Width(), 2);
  EXPECT_EQ(Copy.Canvas().Pixels(0, 0), clBlue);
}

TEST(BitmapTest, LoadsBmpFiles) {
  QTemporaryDir Dir;
  QImage Picture(40, 30, QImage::Format_RGB32);
  Picture.fill(QColor(255, 0, 0));
  const QString Name = Dir.filePath("red.bmp");
  ASSERT_TRUE(Picture.save(Name, "BMP"));
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Name);
  EXPECT_EQ(Bitmap.Width(), 40);
  EXPECT_EQ(Bitmap.Height(), 30);
  EXPECT_EQ(Bitmap.Canvas().Pixels(5, 5), clRed);
}

TEST(BitmapTest, MissingOrDamagedFilesRaiseAndKeepThePicture) {
  QTemporaryDir Dir;
  const QString Damaged = Dir.filePath("damaged.bmp");
  QFile File(Damaged);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  // The length is passed because the bytes hold a zero, where a C string would end: 2 + 2 + 7 =
  // 11.
  File.write("BM\x10\x00garbage", 11);
  File.close();
  TBitmap Bitmap;
  Bitmap.SetSize(2, 2);
  EXPECT_THROW(Bitmap.LoadFromFile(Dir.filePath("missing.bmp")), EFOpenError);
  EXPECT_THROW(Bitmap.LoadFromFile(Damaged), EInvalidGraphic);
  EXPECT_EQ(Bitmap.Width(), 2);
}

// A source that counts how often it is asked and paints its picture blue.
class TCountingSource final : public TPictureSource {
public:
  // Made is held by reference, so the counter must outlive the source; the test can still read it
  // after the bitmap has taken ownership.
  TCountingSource(int& Made, QSize Size) : Calls(Made), Picture(Size) {}
  QImage Make() const override {
    ++Calls;
    QImage Image(Picture, QImage::Format_RGB32);
    Image.fill(QColor(0, 0, 255));
    return Image;
  }

private:
  int& Calls;
  QSize Picture;
};

// A deferred picture knows its size without being made, is made once by
// whatever first reaches its pixels or its canvas, and is dropped unmade by a
// picture set in its place.
TEST(BitmapTest, DeferredPictureIsMadeOnceWhenFirstNeeded) {
  // as_const picks the const overload of Canvas, which has to make the picture just as the other
  // one does.
  const std::vector<std::pair<const char*, std::function<void(TBitmap&)>>> FirstNeeds = {
      {"Image", [](TBitmap& B) { (void)B.Image(); }},
      {"Canvas", [](TBitmap& B) { (void)B.Canvas(); }},
      {"const Canvas", [](TBitmap& B) { (void)std::as_const(B).Canvas(); }},
      {"resize", [](TBitmap& B) { B.SetSize(5, 4); }},
      {"assigned from", [](TBitmap& B) { TBitmap Copy; Copy.Assign(B); }},
  };
  for (const auto& [Name, Need] : FirstNeeds) {
    int Made = 0;
    TBitmap Bitmap;
    Bitmap.Defer(3, 2, std::make_unique<TCountingSource>(Made, QSize(3, 2)));
    EXPECT_EQ(Bitmap.Width(), 3) << Name;
    EXPECT_EQ(Bitmap.Height(), 2) << Name;
    EXPECT_FALSE(Bitmap.Empty()) << Name;
    EXPECT_EQ(Made, 0) << Name;
    Need(Bitmap);
    EXPECT_EQ(Made, 1) << Name;
    EXPECT_FALSE(Bitmap.Deferred()) << Name;
    // Pixel (2, 1) also lies inside the 5 x 4 size of the resize entry, so one check fits the
    // whole table.
    EXPECT_EQ(Bitmap.Canvas().Pixels(2, 1), clBlue) << Name;
    EXPECT_EQ(Made, 1) << Name;
  }
  int Made = 0;
  TBitmap Replaced;
  Replaced.Defer(3, 2, std::make_unique<TCountingSource>(Made, QSize(3, 2)));
  Replaced.SetImage(QImage());
  EXPECT_TRUE(Replaced.Empty());
  EXPECT_EQ(Made, 0);
}

} // namespace
