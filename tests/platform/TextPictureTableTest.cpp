#include "platform/TextPictureTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

PictureCache::RTextPicture KeyOf(int N, TColor Back = clWhite) {
  PictureCache::RTextPicture Key;
  Key.Text = "S" + std::to_string(N);
  Key.BackColor = Back;
  return Key;
}

// A picture of its own for each number: its width tells which one it is.
QImage PictureOf(int N) { return QImage(N % 500 + 1, 1, QImage::Format_RGB32); }

// Keys that differ in a digit or in the background alone are kept apart
// through every growth of the index, a second picture kept for a key takes
// the place of the first, and a trim lets go of exactly the pictures that no
// one else holds, the others still found after it.
TEST(TextPictureTableTest, KeepsFindsReplacesAndTrims) {
  TTextPictureTable Table;
  constexpr int Count = 3000;
  std::vector<QImage> Held;
  for (int N = 0; N < Count; ++N) {
    const QImage Kept = Table.Keep(KeyOf(N), PictureOf(N));
    if (N % 3 == 0)
      Held.push_back(Kept);
  }
  Table.Keep(KeyOf(7, clBlack), PictureOf(1));
  Table.Keep(KeyOf(10), PictureOf(2));
  ASSERT_EQ(Table.Size(), static_cast<size_t>(Count + 1));
  for (int N = 0; N < Count; ++N) {
    const QImage* Found = Table.Find(KeyOf(N));
    ASSERT_NE(Found, nullptr) << N;
    EXPECT_EQ(Found->width(), N == 10 ? 3 : N % 500 + 1) << N;
  }
  EXPECT_EQ(Table.Find(KeyOf(7, clBlack))->width(), 2);
  EXPECT_EQ(Table.Find(KeyOf(Count)), nullptr);

  Table.DropUnused();
  EXPECT_EQ(Table.Size(), Held.size());
  for (int N = 0; N < Count; ++N)
    EXPECT_EQ(Table.Find(KeyOf(N)) != nullptr, N % 3 == 0) << N;
  EXPECT_EQ(Table.Find(KeyOf(7, clBlack)), nullptr);

  Held.clear();
  Table.DropUnused();
  EXPECT_EQ(Table.Size(), 0U);
  EXPECT_EQ(Table.Find(KeyOf(0)), nullptr);
  Table.Keep(KeyOf(1), PictureOf(1));
  EXPECT_NE(Table.Find(KeyOf(1)), nullptr);
}

} // namespace
