#include "platform/TextPictureTable.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {

constexpr std::size_t SmallestIndex = 64;

std::size_t CombineHash(std::size_t Seed, std::size_t Value) {
  return Seed ^ (Value + 0x9E3779B9u + (Seed << 6) + (Seed >> 2));
}

std::size_t HashOf(const PictureCache::RTextPicture& Key) {
  std::size_t Hash = std::hash<std::string>{}(Key.Text);
  Hash = CombineHash(Hash, std::hash<std::string>{}(Key.Font.Name));
  Hash = CombineHash(Hash, static_cast<std::size_t>(static_cast<uint32_t>(Key.Font.Height)));
  Hash = CombineHash(Hash, static_cast<std::size_t>(Key.Font.Color));
  Hash = CombineHash(Hash, static_cast<std::size_t>(Key.Font.Style));
  return CombineHash(Hash, static_cast<std::size_t>(Key.BackColor));
}

// Slots for Count entries, at most three quarters full.
std::size_t IndexFor(std::size_t Count) {
  return std::bit_ceil(std::max(SmallestIndex, Count + Count / 3 + 1));
}

} // namespace

// The hash's high bits, spread by a multiplication: the combined hashes of
// texts that differ in one digit differ mostly in their low bits.
std::size_t TTextPictureTable::Home(std::size_t Hash) const {
  return static_cast<std::size_t>((static_cast<uint64_t>(Hash) * 0x9E3779B97F4A7C15ULL) >> Shift);
}

std::size_t TTextPictureTable::SlotOf(const PictureCache::RTextPicture& Key,
                                      std::size_t Hash) const {
  const std::size_t Mask = Slots.size() - 1;
  std::size_t At = Home(Hash);
  while (Slots[At].Entry != NoEntry &&
         (Slots[At].Hash != Hash || !(Entries[Slots[At].Entry].Key == Key)))
    At = (At + 1) & Mask;
  return At;
}

const QImage* TTextPictureTable::Find(const PictureCache::RTextPicture& Key) const {
  if (Entries.empty())
    return nullptr;
  const RSlot& Slot = Slots[SlotOf(Key, HashOf(Key))];
  return Slot.Entry == NoEntry ? nullptr : &Entries[Slot.Entry].Picture;
}

const QImage& TTextPictureTable::Keep(const PictureCache::RTextPicture& Key,
                                      const QImage& Picture) {
  if ((Entries.size() + 1) * 4 > Slots.size() * 3)
    Reindex(IndexFor(std::max(Entries.size() + 1, Slots.size())));
  const std::size_t Hash = HashOf(Key);
  RSlot& Slot = Slots[SlotOf(Key, Hash)];
  if (Slot.Entry != NoEntry)
    return Entries[Slot.Entry].Picture = Picture;
  Slot = {Hash, static_cast<uint32_t>(Entries.size())};
  Entries.push_back({Key, Picture, Hash});
  return Entries.back().Picture;
}

void TTextPictureTable::DropUnused() {
  const auto Unused = [](const REntry& Entry) { return Entry.Picture.isDetached(); };
  const auto Kept = std::remove_if(Entries.begin(), Entries.end(), Unused);
  if (Kept == Entries.end())
    return;
  Entries.erase(Kept, Entries.end());
  Reindex(IndexFor(Entries.size()));
}

void TTextPictureTable::Clear() {
  Entries.clear();
  Slots.clear();
  Shift = 64;
}

void TTextPictureTable::Reindex(std::size_t Capacity) {
  Slots.assign(Capacity, RSlot{});
  Shift = 64 - std::countr_zero(Capacity);
  const std::size_t Mask = Capacity - 1;
  for (std::size_t Entry = 0; Entry < Entries.size(); ++Entry) {
    std::size_t At = Home(Entries[Entry].Hash);
    while (Slots[At].Entry != NoEntry)
      At = (At + 1) & Mask;
    Slots[At] = {Entries[Entry].Hash, static_cast<uint32_t>(Entry)};
  }
}
