#include "platform/Bitmap.h"

#include "platform/Errors.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BitmapTest, NewBitmapIsEmptyAndResizingKeepsPixels) {
  TBitmap Bitmap;
  EXPECT_TRUE(Bitmap.Empty());
  Bitmap.SetSize(3, 2);
  Bitmap.Canvas().SetPixels(2, 1, clRed);
  Bitmap.SetSize(5, 5);
  EXPECT_EQ(Bitmap.Canvas().Pixels(2, 1), clRed);
  EXPECT_EQ(Bitmap.Canvas().Pixels(4, 4), clWhite);
  Bitmap.SetWidth(0);
  EXPECT_TRUE(Bitmap.Empty());
}

TEST(BitmapTest, AssignCopiesSizeAndPixelsIndependently) {
  TBitmap Source;
  Source.SetSize(2, 2);
  Source.Canvas().SetPixels(0, 0, clBlue);
  TBitmap Copy;
  Copy.Assign(Source);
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
  File.write("BM\x10\x00garbage", 11);
  File.close();
  TBitmap Bitmap;
  Bitmap.SetSize(2, 2);
  EXPECT_THROW(Bitmap.LoadFromFile(Dir.filePath("missing.bmp")), EFOpenError);
  EXPECT_THROW(Bitmap.LoadFromFile(Damaged), EInvalidGraphic);
  EXPECT_EQ(Bitmap.Width(), 2);
}

} // namespace
