#include "drawing/PositionTable.h"

#include <algorithm>
#include <bit>

TPositionTable::TPositionTable(const std::vector<TDrawAbstract*>& Objects) {
  const size_t Capacity = std::bit_ceil(std::max<size_t>(16, Objects.size() * 2));
  Slots.resize(Capacity);
  Mask = Capacity - 1;
  Shift = 64 - std::countr_zero(Capacity);
  for (size_t Position = 0; Position < Objects.size(); ++Position) {
    const TDrawAbstract* Object = Objects[Position];
    if (Object == nullptr) {
      if (NullPosition < 0)
        NullPosition = static_cast<int32_t>(Position);
      continue;
    }
    size_t At = Home(Object);
    while (Slots[At].Object != nullptr && Slots[At].Object != Object)
      At = (At + 1) & Mask;
    // A later place of an object listed twice does not hide its first.
    if (Slots[At].Object == nullptr)
      Slots[At] = {Object, static_cast<int32_t>(Position)};
  }
}

// Objects lie apart by their sizes, so the address is mixed before its top
// bits choose the slot.
size_t TPositionTable::Home(const TDrawAbstract* Object) const {
  const auto Address = reinterpret_cast<uintptr_t>(Object);
  return static_cast<size_t>((uint64_t{Address} * 0x9E3779B97F4A7C15ULL) >> Shift) & Mask;
}

int32_t TPositionTable::Find(const TDrawAbstract* Object) const {
  if (Object == nullptr)
    return NullPosition;
  for (size_t At = Home(Object);; At = (At + 1) & Mask) {
    const RSlot& Slot = Slots[At];
    if (Slot.Object == Object)
      return Slot.Position;
    if (Slot.Object == nullptr)
      return -1;
  }
}
