#pragma once

// The text pictures the picture cache knows, found by what they render.

#include "platform/PictureCache.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

// Entries in one array and an open-addressing index of their hashes beside
// it. A large diagram keeps an entry per distinct caption, a hundred
// thousand and more: a look-up that finds nothing (a caption read for the
// first time) reads a slot of the index and no entry, and no entry is a heap
// block of its own, so a load of a million objects does not go after nodes
// scattered over the heap for every label.
class TTextPictureTable {
public:
  // The picture kept for Key, or null.
  const QImage* Find(const PictureCache::RTextPicture& Key) const;
  // Keeps Picture for Key, in place of any picture kept for it before.
  const QImage& Keep(const PictureCache::RTextPicture& Key, const QImage& Picture);
  // Lets go of every picture that only the table holds.
  void DropUnused();
  void Clear();
  std::size_t Size() const { return Entries.size(); }

private:
  struct REntry {
    PictureCache::RTextPicture Key;
    QImage Picture;
    std::size_t Hash;
  };
  static constexpr uint32_t NoEntry = UINT32_MAX;
  struct RSlot {
    std::size_t Hash = 0;
    uint32_t Entry = NoEntry;
  };
  // The slot of the entry for Key, or the empty slot where it would go.
  std::size_t SlotOf(const PictureCache::RTextPicture& Key, std::size_t Hash) const;
  std::size_t Home(std::size_t Hash) const;
  // Indexes every entry again in an index of Capacity slots, a power of two.
  void Reindex(std::size_t Capacity);

  std::vector<REntry> Entries;
  // At most three quarters full; empty at first.
  std::vector<RSlot> Slots;
  int32_t Shift = 64;
};
