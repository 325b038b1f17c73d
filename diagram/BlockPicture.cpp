#include "diagram/BlockPicture.h"

#include "platform/Bitmap.h"
#include "platform/PictureCache.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace BlockPicture {

namespace {

// More looks than a library holds types, each selected or not, and room
// for their pictures; a drawing of damaged sizes makes new looks without
// end: when there are too many, or their pixels take too much, all are let
// go and kept afresh.
constexpr size_t MostLooks = 512;
constexpr qsizetype MostBytes = qsizetype{16} << 20;

// A block's widest image row; wider images are compared a part at a time.
constexpr size_t MostRowBytes = 2048 * sizeof(uint32_t);

size_t Mixed(size_t Hash, size_t Value) {
  return Hash ^ (Value + 0x9e3779b97f4a7c15ULL + (Hash << 6) + (Hash >> 2));
}

size_t PointHash(size_t Hash, const TPoint& P) {
  return Mixed(Mixed(Hash, static_cast<uint32_t>(P.X)), static_cast<uint32_t>(P.Y));
}

struct TLookHash {
  size_t operator()(const RLook& Look) const {
    size_t Hash = Mixed(static_cast<uint32_t>(Look.Width), static_cast<uint32_t>(Look.Height));
    for (const TColor Color : {Look.Frame, Look.PenColor, Look.BrushColor})
      Hash = Mixed(Hash, static_cast<uint32_t>(Color));
    Hash = Mixed(Hash, static_cast<uint32_t>(Look.CellWidth));
    Hash = Mixed(Hash, static_cast<uint32_t>(Look.HighlightedPin));
    Hash = Mixed(Hash, Look.Mirrored ? 1U : 0U);
    for (const RPinLook& Pin : Look.Pins) {
      Hash = PointHash(PointHash(PointHash(Hash, Pin.BaseTop), Pin.Tip), Pin.BaseBottom);
      Hash = Mixed(Hash, Pin.ValueType * 2U + (Pin.IsInput ? 1U : 0U));
    }
    return Hash;
  }
};

struct TKept {
  std::mutex Lock;
  std::unordered_map<RLook, RPainted, TLookHash> Pictures;
  qsizetype Bytes = 0;
};

// Never destroyed: blocks freed at exit may still ask.
TKept& Kept() {
  static auto* Store = new TKept;
  return *Store;
}

} // namespace

// Rows are compared with a white one by memcmp, which reads many pixels a
// step: a blank image is the common case, and every pixel is read.
bool Blank(const TBitmap& Bitmap) {
  static const std::vector<uchar> WhiteRow(MostRowBytes, 0xFF);
  const QImage& Image = Bitmap.Image();
  if (Image.isNull() || Image.format() != QImage::Format_RGB32)
    return false;
  const auto RowBytes = static_cast<size_t>(Image.width()) * sizeof(uint32_t);
  for (int Row = 0; Row < Image.height(); ++Row) {
    const uchar* Pixels = Image.constScanLine(Row);
    for (size_t At = 0; At < RowBytes; At += MostRowBytes)
      if (std::memcmp(Pixels + At, WhiteRow.data(), std::min(MostRowBytes, RowBytes - At)) != 0)
        return false;
  }
  return true;
}

std::optional<RPainted> Find(const RLook& Look) {
  if (!PictureCache::Sharing())
    return std::nullopt;
  TKept& Store = Kept();
  const std::lock_guard<std::mutex> Guard(Store.Lock);
  const auto Found = Store.Pictures.find(Look);
  if (Found == Store.Pictures.end())
    return std::nullopt;
  return Found->second;
}

void Keep(const RLook& Look, RPainted Painted) {
  if (!PictureCache::Sharing() || Painted.Picture.sizeInBytes() > PictureCache::LargestShared)
    return;
  TKept& Store = Kept();
  const std::lock_guard<std::mutex> Guard(Store.Lock);
  const qsizetype Size = Painted.Picture.sizeInBytes();
  if (Store.Pictures.size() >= MostLooks || Store.Bytes + Size > MostBytes) {
    Store.Pictures.clear();
    Store.Bytes = 0;
  }
  if (const auto [At, New] = Store.Pictures.insert_or_assign(Look, std::move(Painted)); New)
    Store.Bytes += Size;
}

} // namespace BlockPicture
