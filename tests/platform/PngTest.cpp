/*
 * Checks that PngOf writes a PNG which QImage reads back unchanged.
 */
#include "platform/Png.h"

#include <QColorSpace>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(PngTest, APictureComesBackPixelForPixel) {
  QImage Picture(5, 3, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  Picture.setPixel(4, 2, qRgb(200, 10, 30));
  QImage Read = QImage::fromData(PngOf(Picture), "PNG").convertToFormat(QImage::Format_RGB32);
  // Cleared on both sides, so that the comparison rests on the picture and not on colour data.
  Read.setColorSpace(QColorSpace());
  Picture.setColorSpace(QColorSpace());
  EXPECT_EQ(Read, Picture);
}

TEST(PngTest, ANullPictureHasNoBytes) { EXPECT_TRUE(PngOf(QImage()).isEmpty()); }

} // namespace
