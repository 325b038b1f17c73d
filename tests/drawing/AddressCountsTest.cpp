#include "drawing/AddressCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Addresses only: the table never reads what they point at.
const void* At(uintptr_t Address) { return reinterpret_cast<const void*>(Address); }

// Granules apart by a large power of two, these share their home slot in any
// table up to that size, so they form one run that removals must keep whole.
std::vector<const void*> SameHome(uintptr_t First, int Count) {
  std::vector<const void*> Objects;
  for (int I = 0; I < Count; ++I)
    Objects.push_back(At(First + static_cast<uintptr_t>(I) * (uintptr_t{1} << 30)));
  return Objects;
}

void ExpectSame(const TAddressCounts& Table, const std::map<const void*, int32_t>& Model,
                const std::vector<const void*>& Asked) {
  for (const void* Object : Asked) {
    const auto Found = Model.find(Object);
    ASSERT_EQ(Table.CountOf(Object), Found == Model.end() ? 0 : Found->second);
  }
  ASSERT_EQ(Table.Size(), Model.size());
  std::map<const void*, int32_t> Visited;
  Table.ForEach([&](const void* Object, int32_t Times) { Visited[Object] += Times; });
  ASSERT_EQ(Visited, Model);
}

struct RMixCase {
  const char* Name;
  std::vector<const void*> Objects;
};

std::vector<const void*> Joined(std::vector<const void*> A,
                                         const std::vector<const void*>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::vector<const void*> Spaced(uintptr_t First, uintptr_t Step, int Count) {
  std::vector<const void*> Objects;
  for (int I = 0; I < Count; ++I)
    Objects.push_back(At(First + static_cast<uintptr_t>(I) * Step));
  return Objects;
}

// Counts, removals and growth agree with a plain map at every step, for
// objects that crowd one home slot, runs that wrap around the end of the
// array (the last granules of a table of 16 and of 64 slots), objects laid
// out as a pool makes them, and the null entry.
TEST(AddressCountsTest, CountsAsAMapDoesThroughAddsRemovalsAndGrowth) {
  const RMixCase Cases[] = {
      {"one home", SameHome(0x1000, 40)},
      {"wrapping runs", Joined(SameHome(0xF0, 12), SameHome(0x3F0, 12))},
      {"pool layout and null", Joined(Spaced(0x7000'0000, 112, 300), {nullptr})},
  };
  for (const RMixCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TAddressCounts Table;
    std::map<const void*, int32_t> Model;
    uint64_t State = 31;
    for (int Step = 0; Step < 6000; ++Step) {
      State = State * 6364136223846793005ULL + 1442695040888963407ULL;
      const void* Object = Case.Objects[(State >> 33) % Case.Objects.size()];
      if ((State >> 20) % 5 < 3) {
        ASSERT_EQ(Table.Add(Object), ++Model[Object]);
      } else {
        Table.Remove(Object);
        if (const auto Found = Model.find(Object); Found != Model.end() && --Found->second == 0)
          Model.erase(Found);
      }
      ExpectSame(Table, Model, Case.Objects);
    }
    Table.Clear();
    ExpectSame(Table, {}, Case.Objects);
  }
}

// A reserve made for fewer objects than are counted keeps every count, and
// one made ahead of the adds keeps them all reachable as they come.
TEST(AddressCountsTest, ReservesKeepTheCounts) {
  TAddressCounts Table;
  const std::vector<const void*> Objects = Spaced(0x5000, 16, 1000);
  Table.Reserve(10);
  for (const void* Object : Objects)
    Table.Add(Object);
  Table.Reserve(5);
  Table.Reserve(100000);
  std::map<const void*, int32_t> Model;
  for (const void* Object : Objects)
    Model[Object] = 1;
  ExpectSame(Table, Model, Objects);
  ExpectSame(Table, Model, {At(0x4FF0), At(0x5000 + 16 * 1000)});
}

} // namespace
