/*
 * Checks the cache that lets alike bitmaps share one image. The helpers draw small pictures and
 * hand them to PictureCache::Share, and sharing is then recognised by the address of the pixel
 * data. The tests cover who shares with whom, that writing to one picture leaves the others alone,
 * and when entries are dropped. The cache is one global state for all tests in the process, so
 * tests that count entries first take a baseline, and the one that turns sharing off turns it on
 * again.
 */
#include "platform/PictureCache.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QColorSpace>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 6 x 5 picture filled with Fill and one dark pixel at Dot, drawn through
// the canvas as the objects draw theirs.
std::unique_ptr<TBitmap> Drawn(TColor Fill, TPoint Dot = {1, 1}) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(6, 5);
  Bitmap->Canvas().Brush.Color = Fill;
  Bitmap->Canvas().FillRect(TRect{0, 0, 6, 5});
  Bitmap->Canvas().SetPixels(Dot.X, Dot.Y, clBlack);
  return Bitmap;
}

// The caller owns the bitmap, so dropping the result leaves the picture without a holder; the
// trimming tests depend on that.
std::unique_ptr<TBitmap> Shared(TColor Fill, TPoint Dot = {1, 1}) {
  auto Bitmap = Drawn(Fill, Dot);
  PictureCache::Share(*Bitmap);
  return Bitmap;
}

// Compares addresses, not pixels: equal pictures with data of their own give false. constBits is
// used because bits would detach the image and so end the sharing.
bool SameData(const TBitmap& A, const TBitmap& B) {
  return A.Image().constBits() == B.Image().constBits();
}

TEST(PictureCacheTest, AlikePicturesShareOneImageAndOthersKeepTheirOwn) {
  auto A = Shared(clRed);
  auto B = Shared(clRed);
  auto OtherFill = Shared(clBlue);
  auto OtherDot = Shared(clRed, {2, 1});
  EXPECT_TRUE(SameData(*A, *B));
  EXPECT_FALSE(SameData(*A, *OtherFill));
  EXPECT_FALSE(SameData(*A, *OtherDot));
  EXPECT_EQ(B->Canvas().Pixels(1, 1), clBlack);
  EXPECT_EQ(OtherDot->Canvas().Pixels(2, 1), clBlack);
  EXPECT_EQ(OtherDot->Canvas().Pixels(1, 1), clRed);
}

struct RWriter {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  std::function<void(TBitmap& Target, const TBitmap& Other)> Write;
};

class PictureCacheWriterTest : public ::testing::TestWithParam<RWriter> {};

// Every way of drawing on a picture changes that picture only: the object
// that shares it, and the cache that gives it to the next alike object, keep
// the pixels they had.
TEST_P(PictureCacheWriterTest, ChangesOnlyThePictureWrittenTo) {
  auto Written = Shared(clRed);
  auto Bystander = Shared(clRed);
  ASSERT_TRUE(SameData(*Written, *Bystander));
  // A deep copy, since a plain QImage copy would share the very data being watched.
  const QImage Before = Bystander->Image().copy();
  // The green bitmap is a temporary that lives until the end of this statement, long enough for
  // writers that copy from it.
  GetParam().Write(*Written, *Shared(clGreen));
  EXPECT_FALSE(Written->Image() == Before) << "the write drew nothing: the case shows nothing";
  EXPECT_TRUE(Bystander->Image() == Before);
  // A newly drawn alike picture gets its image from the cache, so this would show a write that had
  // reached the cached one.
  EXPECT_TRUE(Shared(clRed)->Image() == Before);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PictureCacheWriterTest,
    ::testing::Values(
        RWriter{"FillRect", [](TBitmap& T, const TBitmap&) {
                  T.Canvas().Brush.Color = clBlue;
                  T.Canvas().FillRect(TRect{0, 0, 3, 3});
                }},
        RWriter{"Rectangle", [](TBitmap& T, const TBitmap&) { T.Canvas().Rectangle(0, 0, 5, 4); }},
        RWriter{"LineTo", [](TBitmap& T, const TBitmap&) {
                  T.Canvas().MoveTo(0, 4);
                  T.Canvas().LineTo(5, 4);
                }},
        RWriter{"Polygon", [](TBitmap& T, const TBitmap&) {
                  T.Canvas().Polygon({{0, 0}, {4, 0}, {0, 4}});
                }},
        RWriter{"TextOut", [](TBitmap& T, const TBitmap&) { T.Canvas().TextOut(0, 0, "W"); }},
        RWriter{"SetPixels", [](TBitmap& T, const TBitmap&) { T.Canvas().SetPixels(4, 3, clBlue); }},
        RWriter{"FloodFill", [](TBitmap& T, const TBitmap&) {
                  T.Canvas().Brush.Color = clBlue;
                  T.Canvas().FloodFill(3, 3, clRed, fsSurface);
                }},
        RWriter{"CopyRect", [](TBitmap& T, const TBitmap& O) {
                  T.Canvas().CopyRect(TRect{0, 0, 3, 3}, O.Canvas(), TRect{0, 0, 3, 3});
                }},
        RWriter{"BrushCopy", [](TBitmap& T, const TBitmap& O) {
                  // The key colour is that of the dot at (1, 1), so the dot is skipped and the
                  // green around it is copied.
                  T.Canvas().BrushCopy(TRect{0, 0, 3, 3}, O, TRect{0, 0, 3, 3}, clBlack);
                }},
        RWriter{"Draw", [](TBitmap& T, const TBitmap& O) { T.Canvas().Draw(2, 2, O); }},
        RWriter{"StretchDraw", [](TBitmap& T, const TBitmap& O) {
                  T.Canvas().StretchDraw(TRect{0, 0, 2, 2}, O);
                }},
        RWriter{"Batch", [](TBitmap& T, const TBitmap&) {
                  T.Canvas().BeginBatch();
                  T.Canvas().SetPixels(0, 0, clBlue);
                  T.Canvas().EndBatch();
                }},
        RWriter{"SetSize", [](TBitmap& T, const TBitmap&) { T.SetSize(3, 5); }}),
    [](const ::testing::TestParamInfo<RWriter>& Info) { return std::string(Info.param.Name); });

TEST(PictureCacheTest, LetsGoOfPicturesThatNoObjectHolds) {
  // Drops what earlier tests left behind, so that Known counts only entries still in use.
  PictureCache::Trim();
  const size_t Known = PictureCache::Size();
  auto Held = Shared(0x123456);
  Shared(0x654321); // freed at once
  // The freed picture still counts, as entries stay until the cache is trimmed.
  EXPECT_EQ(PictureCache::Size(), Known + 2);
  PictureCache::Trim();
  EXPECT_EQ(PictureCache::Size(), Known + 1);
  Held.reset();
  // With so large an argument Released has to drop Held's entry without a call to Trim.
  PictureCache::Released(100000);
  EXPECT_EQ(PictureCache::Size(), Known);
}

// A long editing session makes and drops many pictures: the cache trims
// itself instead of keeping them all.
TEST(PictureCacheTest, StaysBoundedWhilePicturesComeAndGo) {
  PictureCache::Trim();
  constexpr int Made = 5000;
  // The loop counter is the fill colour, so no two pictures are alike and each would need an entry
  // of its own.
  for (int I = 0; I < Made; ++I)
    Shared(static_cast<TColor>(I));
  EXPECT_LT(PictureCache::Size(), Made / 2);
}

TEST(PictureCacheTest, TextPicturesAreFoundByEverythingThatRendersThem) {
  PictureCache::RTextPicture Key{"Sum", TFont(), clWhite};
  auto Picture = Drawn(clWhite);
  const QImage Kept = PictureCache::KeepText(Key, Picture->Image());
  EXPECT_TRUE(PictureCache::FindText(Key) == Kept);
  // Each copy differs from Key in one field, so a field left out of the comparison would give a
  // false hit. "sum" shows that case matters.
  std::vector<PictureCache::RTextPicture> Others(5, Key);
  Others[0].Text = "sum";
  Others[1].Font.Height = -12;
  Others[2].Font.Color = clRed;
  Others[3].Font.Style = fsBold;
  Others[4].BackColor = clBlue;
  for (const auto& Other : Others)
    EXPECT_TRUE(PictureCache::FindText(Other).isNull());
}

TEST(PictureCacheTest, SharesNothingWhileOffNorLargePictures) {
  PictureCache::SetSharing(false);
  auto A = Shared(clRed);
  auto B = Shared(clRed);
  EXPECT_FALSE(SameData(*A, *B));
  EXPECT_EQ(PictureCache::Size(), 0U);
  // Sharing is a global switch; left off, it would break the tests that run later in this process.
  PictureCache::SetSharing(true);
  TBitmap Large;
  Large.SetSize(1000, 1000);
  // Shares its data with Large, so an unchanged address means that Share left the picture alone.
  const QImage Before = Large.Image();
  PictureCache::Share(Large);
  EXPECT_EQ(Large.Image().constBits(), Before.constBits());
}

} // namespace
