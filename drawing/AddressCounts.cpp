#include "drawing/AddressCounts.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t SmallestCapacity = 16;

// Slots for Count addresses, at most three quarters full.
size_t CapacityFor(size_t Count) {
  return std::bit_ceil(std::max(SmallestCapacity, Count + Count / 3 + 1));
}

} // namespace

size_t TAddressCounts::Find(const void* Address) const {
  size_t At = Home(Address);
  while (Slots[At] != nullptr && Slots[At] != Address)
    At = Next(At);
  return At;
}

int32_t TAddressCounts::ExtraCountOf(const void* Address) const {
  if (Extra.empty())
    return 0;
  const auto Found = Extra.find(Address);
  return Found != Extra.end() ? Found->second : 0;
}

int32_t TAddressCounts::CountOf(const void* Address) const {
  if (Address == nullptr)
    return NullCount;
  if (Used == 0 || Slots[Find(Address)] == nullptr)
    return 0;
  return 1 + ExtraCountOf(Address);
}

int32_t TAddressCounts::Add(const void* Address) {
  if (Address == nullptr)
    return ++NullCount;
  if (Slots.empty() || (Used + 1) * 4 > Slots.size() * 3)
    Rebuild(std::max(CapacityFor(Used + 1), Slots.size() * 2));
  const void*& Slot = Slots[Find(Address)];
  if (Slot != nullptr)
    return 1 + ++Extra[Address];
  Slot = Address;
  ++Used;
  return 1;
}

void TAddressCounts::Remove(const void* Address) {
  if (Address == nullptr) {
    NullCount = std::max(NullCount - 1, 0);
    return;
  }
  if (Used == 0)
    return;
  const size_t At = Find(Address);
  if (Slots[At] == nullptr)
    return;
  if (const auto Found = Extra.find(Address); Found != Extra.end()) {
    if (--Found->second == 0)
      Extra.erase(Found);
    return;
  }
  Slots[At] = nullptr;
  --Used;
  CloseGap(At);
}

void TAddressCounts::CloseGap(size_t Emptied) {
  for (size_t At = Next(Emptied); Slots[At] != nullptr; At = Next(At)) {
    const size_t Wanted = Home(Slots[At]);
    // The entry may fill the gap unless its home lies after the gap, up to
    // where it stands (counted around the end of the array).
    const bool HomeAfterGap = ((At - Wanted) & Mask()) < ((At - Emptied) & Mask());
    if (HomeAfterGap)
      continue;
    Slots[Emptied] = Slots[At];
    Slots[At] = nullptr;
    Emptied = At;
  }
}

void TAddressCounts::Clear() {
  if (Used > 0)
    std::fill(Slots.begin(), Slots.end(), nullptr);
  Used = 0;
  Extra.clear();
  NullCount = 0;
}

void TAddressCounts::Reserve(size_t Count) {
  if (const size_t Capacity = CapacityFor(Count); Capacity > Slots.size())
    Rebuild(Capacity);
}

void TAddressCounts::Rebuild(size_t Capacity) {
  std::vector<const void*> Old(Capacity, nullptr);
  Old.swap(Slots);
  for (const void* Address : Old)
    if (Address != nullptr)
      Slots[Find(Address)] = Address;
}
