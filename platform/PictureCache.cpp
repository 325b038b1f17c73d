#include "platform/PictureCache.h"

#include "platform/Bitmap.h"
#include "platform/TextPictureTable.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace PictureCache {

namespace {

// Below this many pictures the cache is not trimmed for its growth alone.
constexpr std::size_t SmallCache = 1024;
// Fewer freed objects than this never start a trim.
constexpr std::size_t FewFreed = 64;

// The shifts of Seed make the order count, so a 10 by 20 picture and a 20 by 10 one usually hash
// differently.
size_t CombineHash(size_t Seed, size_t Value) { return Seed ^ (Value + 0x9E3779B9u + (Seed << 6) + (Seed >> 2)); }

size_t HashPixels(const QImage& Picture) {
  size_t Hash = qHashBits(Picture.constBits(), static_cast<size_t>(Picture.sizeInBytes()));
  Hash = CombineHash(Hash, static_cast<size_t>(Picture.width()));
  Hash = CombineHash(Hash, static_cast<size_t>(Picture.height()));
  return CombineHash(Hash, static_cast<size_t>(Picture.format()));
}

// Colour spaces are left out on purpose: every picture of the drawing has
// none, and QImage::operator== would compare them.
bool SamePixels(const QImage& A, const QImage& B) {
  // Size, format and line length must agree first, so that memcmp reads equally many bytes from
  // both. Padding bytes are compared as well; a difference there merely means the pictures are not
  // shared.
  return A.size() == B.size() && A.format() == B.format() &&
         A.bytesPerLine() == B.bytesPerLine() &&
         std::memcmp(A.constBits(), B.constBits(), static_cast<size_t>(A.sizeInBytes())) == 0;
}

struct TCache {
  std::mutex Lock;
  std::unordered_multimap<size_t, QImage> ByPixels;
  TTextPictureTable ByText;
  std::size_t TrimAt = SmallCache;
  std::size_t Freed = 0;
  bool On = true;

  std::size_t Count() const { return ByPixels.size() + ByText.Size(); }

  void TrimNow() {
    for (auto It = ByPixels.begin(); It != ByPixels.end();)
      It = It->second.isDetached() ? ByPixels.erase(It) : std::next(It);
    ByText.DropUnused();
    Freed = 0;
    TrimAt = std::max(SmallCache, 2 * Count());
  }

  void Grown() {
    if (Count() > TrimAt)
      TrimNow();
  }
};

TCache& Cache() {
  static TCache Instance;
  return Instance;
}

// The limit is inclusive: 512 by 512 pixels of four bytes is exactly 1 << 20 and is still shared.
bool Shareable(const QImage& Picture) {
  return !Picture.isNull() && Picture.sizeInBytes() <= LargestShared;
}

} // namespace

QImage Shared(const QImage& Picture) {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  if (!C.On || !Shareable(Picture))
    return Picture;
  const size_t Hash = HashPixels(Picture);
  const auto [First, Last] = C.ByPixels.equal_range(Hash);
  for (auto It = First; It != Last; ++It)
    if (SamePixels(It->second, Picture))
      return It->second;
  // A copy, not Picture itself: Picture carries the paint engine of its
  // drawing, and the copy is what every alike object will hold.
  const QImage Kept = C.ByPixels.emplace(Hash, Picture.copy())->second;
  // Kept is already a second reference to the new picture, so this trim cannot drop it.
  C.Grown();
  return Kept;
}

// Takes no lock itself: Shared does, and the mutex cannot be locked twice by one thread.
void Share(TBitmap& Bitmap) { Bitmap.SetImage(Shared(Bitmap.Image())); }

QImage FindText(const RTextPicture& Key) {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  if (!C.On)
    return QImage();
  const QImage* Found = C.ByText.Find(Key);
  return Found == nullptr ? QImage() : *Found;
}

QImage KeepText(const RTextPicture& Key, const QImage& Picture) {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  if (!C.On || !Shareable(Picture))
    return Picture;
  const QImage Kept = C.ByText.Keep(Key, Picture);
  C.Grown();
  return Kept;
}

void Released(std::size_t Count) {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  C.Freed += Count;
  // With 1000 pictures known a trim waits for 250 freed objects; with 100 it waits for 64, not 25.
  if (C.Freed >= std::max(FewFreed, C.Count() / 4))
    C.TrimNow();
}

void Trim() {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  C.TrimNow();
}

std::size_t Size() {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  return C.Count();
}

void SetSharing(bool On) {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  C.On = On;
  if (!On) {
    C.ByPixels.clear();
    C.ByText.Clear();
  }
}

bool Sharing() {
  TCache& C = Cache();
  const std::lock_guard<std::mutex> Guard(C.Lock);
  return C.On;
}

} // namespace PictureCache
