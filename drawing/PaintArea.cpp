#include "drawing/PaintArea.h"

#include "drawing/DrawAbstract.h"
#include "platform/Canvas.h"
#include "drawing/Geometry.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

TPaintArea::TPaintArea(const TCanvas& Canvas) {
  const QImage* Image = Canvas.Target();
  Bounds = Image != nullptr ? Image->rect() : QRect();
  if (Canvas.HasClip()) {
    Region = Canvas.ClipRegion().intersected(Bounds);
    Bounds = Region.boundingRect();
    Plain = Region.rectCount() <= 1;
    if (!Plain)
      Bands = TRegionBands(Region);
  }
  Nothing = Bounds.isEmpty();
}

bool TPaintArea::Meets(const TRect& R) const {
  if (Nothing || R.Left >= R.Right || R.Top >= R.Bottom)
    return false;
  // QRect's right and bottom are the last pixels inside, while R's lie just outside: with bounds 0
  // to 99, R.Left 99 still meets and 100 does not.
  if (R.Right <= Bounds.left() || R.Left > Bounds.right() || R.Bottom <= Bounds.top() ||
      R.Top > Bounds.bottom())
    return false;
  if (Plain)
    return true;
  // Cut to the bounds first: R may reach beyond what a QRect can hold.
  const QRect Cut(QPoint(std::max(R.Left, Bounds.left()), std::max(R.Top, Bounds.top())),
                  QPoint(std::min(R.Right - 1, Bounds.right()),
                         std::min(R.Bottom - 1, Bounds.bottom())));
  return Bands.Meets(Cut);
}

std::vector<TRect> TPaintArea::SparseParts() const {
  // Beyond this many parts a search and a painting per part cost more than
  // they save: a handle drag's frames still gain at 16 parts (not at 12), the
  // scattered pieces that a connector end's drag or a block's drag leaves
  // are painted faster whole, and an object meeting several parts is painted
  // once for each.
  constexpr int MaxParts = 16;
  // The parts must cover at most this share of the bounds.
  constexpr int64_t SparseShare = 4;
  std::vector<TRect> Parts;
  if (Nothing || Plain || Region.rectCount() > MaxParts)
    return Parts;
  int64_t Covered = 0;
  for (const QRect& Part : Region) {
    Covered += int64_t{Part.width()} * Part.height();
    Parts.push_back({Part.left(), Part.top(), Part.right() + 1, Part.bottom() + 1});
  }
  if (Covered * SparseShare > int64_t{Bounds.width()} * Bounds.height())
    Parts.clear();
  return Parts;
}

const TPaintArea& PaintAreaOf(const TCanvas& Canvas) {
  struct RKnown {
    const TCanvas* Canvas = nullptr;
    uint64_t Serial = 0;
    QSize Size;
    std::optional<TPaintArea> Area;
  };
  thread_local RKnown Known;
  const QSize Size = Canvas.Target() != nullptr ? Canvas.Target()->size() : QSize();
  if (!Known.Area || Known.Canvas != &Canvas || Known.Serial != Canvas.SetUpSerial() ||
      Known.Size != Size) {
    Known.Area.emplace(Canvas);
    Known.Canvas = &Canvas;
    Known.Serial = Canvas.SetUpSerial();
    Known.Size = Size;
  }
  return *Known.Area;
}

bool MayShow(TDrawAbstract& Object, const TCanvas* Canvas, const TPaintArea& Area) {
  TRect Bounds;
  return Object.Canvas != Canvas || !Object.GetPaintBounds(Bounds) || Area.Meets(Bounds);
}

// window = round(drawing * ZoomFactor); the margin covers wide pens, which
// paint beyond the boxes of the objects.
TRect DrawingAreaOf(const TCanvas& Canvas, const TRect& Bounds) {
  const double Zoom = ZoomFactor;
  if (!(Zoom > 0))
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
            std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  // Zoom 2 and pen width 1 give a margin of 5 / 2 + 2 = 4.5, so a window Left of 100 becomes 99 /
  // 2 - 4.5 = 45.
  const double Margin = (std::abs(static_cast<double>(Canvas.Pen.Width)) + 4.0) / Zoom + 2.0;
  const auto Clamp = [](double Value) {
    // Clamped first, as converting a double outside the int32_t range is undefined.
    return static_cast<int32_t>(std::clamp(Value, -2147483648.0, 2147483647.0));
  };
  return {Clamp(std::floor((Bounds.Left - 1.0) / Zoom - Margin)),
          Clamp(std::floor((Bounds.Top - 1.0) / Zoom - Margin)),
          Clamp(std::ceil((Bounds.Right + 1.0) / Zoom + Margin)),
          Clamp(std::ceil((Bounds.Bottom + 1.0) / Zoom + Margin))};
}
