#pragma once

// Occlusion: which objects of a repaint cannot show because opaque objects
// painted after them cover every pixel they could change.

#include "platform/Types.h"

#include <QRect>
#include <cstdint>
#include <span>
#include <vector>

class TCanvas;
class TDrawAbstract;
class TPaintArea;

// A set of pixels within fixed bounds, a bit each, that grows by rectangles.
class TCoverMask {
public:
  // Nothing within Bounds is covered; everything outside them counts as
  // covered.
  void Reset(const QRect& Bounds);
  // Covers all of Bounds except what Uncovered holds.
  void ResetTo(const QRect& Bounds, std::span<const QRect> Uncovered);
  // R in window units, right and bottom edges left out.
  void Cover(const TRect& R);
  bool Covers(const TRect& R) const;

private:
  // R cut to the bounds, in bits from the bounds' corner; false when empty.
  bool CutToBounds(const TRect& R, int32_t& X0, int32_t& Y0, int32_t& X1, int32_t& Y1) const;
  void SetRow(int32_t Row, int32_t X0, int32_t X1, bool Value);
  // Works out again the runs of every level that meet rows Y0..Y1-1, for the
  // words FirstWord..LastWord.
  void SettleRuns(int32_t Y0, int32_t Y1, int32_t FirstWord, int32_t LastWord);
  uint64_t* RunAt(int32_t Level, int32_t Row) {
    return Bits.data() + (static_cast<size_t>(Level) * static_cast<size_t>(Height) +
                          static_cast<size_t>(Row)) * static_cast<size_t>(WordsPerRow);
  }
  const uint64_t* RunAt(int32_t Level, int32_t Row) const {
    return Bits.data() + (static_cast<size_t>(Level) * static_cast<size_t>(Height) +
                          static_cast<size_t>(Row)) * static_cast<size_t>(WordsPerRow);
  }
  // Level L at row Y holds the bits set in every one of the 2^L rows from Y
  // on (level 0: the rows themselves), so that a run of rows is asked a run
  // of up to 8 rows at a time. Longer runs cost every cover more than they
  // save the questions (measured on repaints at zoom 0.2 and 1).
  static constexpr int32_t MostLevels = 4;
  int32_t UsedLevels = 1;
  // Sets every bit of the dirty rows and words to 0.
  void ClearDirty();
  void MarkDirty(int32_t Top, int32_t Bottom, int32_t FirstWord, int32_t LastWord);
  QRect Bounds;
  int32_t Height = 0;
  int32_t WordsPerRow = 0;
  std::vector<uint64_t> Bits;
  // The rows and words (right and bottom left out) that may hold a set bit
  // at some level.
  TRect Dirty;
};

// The candidates (in painting order) that can change a pixel of Area when
// painted in turn on Canvas: those MayShow keeps, less those whose every
// pixel within the area an opaque object after them sets again. Appended to
// Shown in painting order. What an object paints is taken from its
// GetPaintBounds and GetOpaqueArea, asked before any of them paints.
void CollectShown(const TCanvas& Canvas, const TPaintArea& Area,
                  std::span<TDrawAbstract* const> Candidates, std::vector<TDrawAbstract*>& Shown);
