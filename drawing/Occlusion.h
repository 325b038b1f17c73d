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
  // Works out again the summaries of the bands that rows Y0..Y1-1 lie in,
  // for the words FirstWord..LastWord.
  void SettleBands(int32_t Y0, int32_t Y1, int32_t FirstWord, int32_t LastWord);
  int32_t BandCount() const { return (Height + BandRows - 1) / BandRows; }
  uint64_t* RowOf(int32_t Row) {
    return Bits.data() + static_cast<size_t>(Row) * static_cast<size_t>(WordsPerRow);
  }
  const uint64_t* RowOf(int32_t Row) const {
    return Bits.data() + static_cast<size_t>(Row) * static_cast<size_t>(WordsPerRow);
  }
  // A band's summary holds the bits set in every one of its rows, so that a
  // tall rectangle is asked a band at a time.
  static constexpr int32_t BandRows = 8;
  QRect Bounds;
  int32_t Height = 0;
  int32_t WordsPerRow = 0;
  std::vector<uint64_t> Bits;
  std::vector<uint64_t> Bands;
};

// The candidates (in painting order) that can change a pixel of Area when
// painted in turn on Canvas: those MayShow keeps, less those whose every
// pixel within the area an opaque object after them sets again. Appended to
// Shown in painting order. What an object paints is taken from its
// GetPaintBounds and GetOpaqueArea, asked before any of them paints.
void CollectShown(const TCanvas& Canvas, const TPaintArea& Area,
                  std::span<TDrawAbstract* const> Candidates, std::vector<TDrawAbstract*>& Shown);
