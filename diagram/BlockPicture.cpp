#include "diagram/BlockPicture.h"

#include "platform/Bitmap.h"
#include "platform/PictureCache.h"

#include <mutex>
#include <unordered_map>

namespace BlockPicture {

namespace {

// More looks than a library holds types, each selected or not; a drawing of
// damaged sizes makes new looks without end: when there are too many, all
// are let go and kept afresh.
constexpr size_t MostLooks = 512;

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
};

// Never destroyed: blocks freed at exit may still ask.
TKept& Kept() {
  static auto* Store = new TKept;
  return *Store;
}

} // namespace

// Each row is folded whole, with no early way out, so that the loop is
// vectorized: a blank image is the common case.
bool Blank(const TBitmap& Bitmap) {
  const QImage& Image = Bitmap.Image();
  if (Image.isNull() || Image.format() != QImage::Format_RGB32)
    return false;
  const auto Width = static_cast<size_t>(Image.width());
  for (int Row = 0; Row < Image.height(); ++Row) {
    const auto* Pixels = reinterpret_cast<const uint32_t*>(Image.constScanLine(Row));
    uint32_t All = 0xFFFFFFFFU;
    for (size_t Column = 0; Column < Width; ++Column)
      All &= Pixels[Column];
    if (All != 0xFFFFFFFFU)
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
  if (Store.Pictures.size() >= MostLooks)
    Store.Pictures.clear();
  Store.Pictures.insert_or_assign(Look, std::move(Painted));
}

} // namespace BlockPicture
