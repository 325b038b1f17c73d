#pragma once
// The pictures of blocks that look alike, painted once. A diagram holds many
// blocks of one type, and a block's picture painted on a blank image is a
// function of its look alone (size, colours, selection, mirroring, pins), so
// a block read from a file or a clipboard, whose image is blank, takes the
// picture a block of the same look was painted with instead of painting the
// same pins again.

#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

class TBitmap;

namespace BlockPicture {

struct RPinLook {
  TPoint BaseTop;
  TPoint Tip;
  TPoint BaseBottom;
  bool IsInput = false;
  uint8_t ValueType = 0;
  friend bool operator==(const RPinLook&, const RPinLook&) = default;
};

// All that the painting of a block reads, the state of its image's canvas
// before the painting among it.
struct RLook {
  int32_t Width = 0;
  int32_t Height = 0;
  TColor Frame = 0;
  TColor PenColor = 0;
  TColor BrushColor = 0;
  int32_t CellWidth = 0;
  bool Mirrored = false;
  int32_t HighlightedPin = -1;
  int32_t PenWidthBefore = 1;
  TPenMode PenModeBefore = pmCopy;
  TPenStyle PenStyleBefore = psSolid;
  TBrushStyle BrushStyleBefore = bsSolid;
  TPoint PenPosBefore;
  std::vector<RPinLook> Pins;
  friend bool operator==(const RLook&, const RLook&) = default;
};

// A painted picture and the canvas state the painting left behind.
struct RPainted {
  QImage Picture;
  TPen Pen;
  TBrush Brush;
  TPoint PenPos;
};

// Whether every pixel of Bitmap is white, as a block's image is until the
// block is first painted: only then does its look alone decide the picture.
bool Blank(const TBitmap& Bitmap);

// What a block of Look was painted with, if one was while pictures are
// shared (PictureCache::Sharing).
std::optional<RPainted> Find(const RLook& Look);
// Keeps Painted as the picture of Look. A bounded number of looks is kept.
void Keep(const RLook& Look, RPainted Painted);

} // namespace BlockPicture
