#include "drawing/Dispatcher.h"

#include "drawing/DrawAbstract.h"
#include "tests/common/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

int32_t ScannedIndex(const TDrawDispecherPro& List, const TDrawAbstract* Object) {
  const auto& Items = List.Objects();
  const auto Found = std::find(Items.begin(), Items.end(), Object);
  return Found == Items.end() ? -1 : static_cast<int32_t>(Found - Items.begin());
}

// IndexOf and IndexInList answer as a scan of the list does, for every object
// that ever was in one of two lists, after every step of a long mixed sequence
// of list operations: appends, inserts, removals in the middle, bring to
// front, objects listed twice and objects listed in both lists. The objects
// belong to the test: everything is taken out of the lists before they go.
TEST(ListIndexTest, IndexOfAgreesWithAScanAfterEveryListOperation) {
  TMessageRecorder Messages;
  std::vector<std::unique_ptr<TDrawAbstract>> Pool;
  for (int I = 0; I < 40; ++I)
    Pool.push_back(std::make_unique<TDrawAbstract>());
  TDrawDispecherPro Lists[2];
  for (auto& Object : Pool)
    Object->Dispatcher = &Lists[0];

  uint64_t State = 12345;
  const auto Next = [&State](uint64_t Range) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int32_t>((State >> 33) % Range);
  };
  for (int Step = 0; Step < 3000; ++Step) {
    TDrawDispecherPro& List = Lists[Next(5) == 0 ? 1 : 0];
    TDrawAbstract* Object = Pool[static_cast<size_t>(Next(Pool.size()))].get();
    switch (Next(6)) {
    case 0: List.Add(Object); break;
    case 1: List.Insert(Next(static_cast<uint64_t>(List.Count()) + 1), Object); break;
    case 2:
    case 3:
      if (List.Count() > 0)
        List.RemoveAt(Next(static_cast<uint64_t>(List.Count())));
      break;
    case 4: List.BringToFront(Object); break;
    default: List.RemoveAt(List.IndexOf(Object)); break;
    }
    for (const auto& Probe : Pool)
      for (const TDrawDispecherPro& Each : Lists)
        ASSERT_EQ(Each.IndexOf(Probe.get()), ScannedIndex(Each, Probe.get())) << "step " << Step;
    for (const auto& Probe : Pool)
      ASSERT_EQ(Probe->IndexInList(), ScannedIndex(Lists[0], Probe.get())) << "step " << Step;
  }
  for (TDrawDispecherPro& List : Lists)
    while (List.Count() > 0)
      List.RemoveAt(List.Count() - 1);
}

// Clear takes every object out in one pass; none is found afterwards, and an
// object added again is found where it now is.
TEST(ListIndexTest, ClearForgetsEveryPosition) {
  TDrawDispecherPro List;
  std::vector<TDrawAbstract*> Objects;
  for (int I = 0; I < 5; ++I) {
    Objects.push_back(new TDrawAbstract);
    Objects.back()->Dispatcher = &List;
    List.AddObject(Objects.back());
  }
  List.RemoveAt(1);
  TDrawAbstract* Kept = Objects[1];
  List.Clear();
  List.FlushPendingFree();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.IndexOf(Kept), -1);
  TDrawAbstract Again;
  Again.Dispatcher = &List;
  List.Add(Kept);
  List.Add(&Again);
  EXPECT_EQ(List.IndexOf(&Again), 1);
  EXPECT_EQ(Again.IndexInList(), 1);
  // Kept, taken out before the first Clear and so never freed, is freed with
  // the list now.
  List.RemoveAt(1);
}

// An object that has left the list and been freed is asked about by
// pointer only: its memory is not read (the sanitizer build checks).
TEST(ListIndexTest, AnObjectAlreadyFreedIsNotFound) {
  TDrawDispecherPro List;
  auto* Gone = new TDrawAbstract;
  auto* Kept = new TDrawAbstract;
  for (TDrawAbstract* Object : {Gone, Kept}) {
    Object->Dispatcher = &List;
    List.AddObject(Object);
  }
  List.DeleteGrObj(Gone);
  List.FlushPendingFree();
  EXPECT_EQ(List.IndexOf(Gone), -1);
  EXPECT_EQ(List.IndexOf(Kept), 0);
}

TDrawAbstract* ScannedBySavedIndex(const TDrawDispecherPro& List, int32_t N) {
  for (TDrawAbstract* Object : List.Objects())
    if (Object->SavedIndex == N)
      return Object;
  return nullptr;
}

// With the constant-time lookup open, FindBySavedIndex gives what a scan from
// the list's start gives: the first of several objects that carry a number,
// numbers a damaged file holds (negative, beyond the list, the ends of the
// range), numbers nobody carries; and after the list changes inside the
// lookup, the answers of the changed list.
TEST(ListIndexTest, FindBySavedIndexAgreesWithAScanWhileTheLookupIsOpen) {
  const int32_t Numbers[] = {2, 0, 2, 7, -1, 1000, INT32_MIN, INT32_MAX, 3, 7};
  std::vector<std::unique_ptr<TDrawAbstract>> Pool;
  TDrawDispecherPro List;
  for (const int32_t N : Numbers) {
    Pool.push_back(std::make_unique<TDrawAbstract>());
    Pool.back()->SavedIndex = N;
    List.Add(Pool.back().get());
  }
  auto Late = std::make_unique<TDrawAbstract>();
  Late->SavedIndex = 7;
  const auto ExpectAgreement = [&List](const char* When) {
    for (const int32_t N : {-1, 0, 1, 2, 3, 4, 7, 9, 10, 1000, INT32_MIN, INT32_MAX})
      EXPECT_EQ(List.FindBySavedIndex(N), ScannedBySavedIndex(List, N)) << When << ", number " << N;
  };
  {
    TDrawDispecherPro::TSavedIndexLookup Lookup(List);
    ExpectAgreement("lookup open");
    EXPECT_EQ(List.FindBySavedIndex(7), Pool[3].get());
    List.Insert(0, Late.get());
    ExpectAgreement("object inserted before the others");
    EXPECT_EQ(List.FindBySavedIndex(7), Late.get());
  }
  List.RemoveAt(0);
  ExpectAgreement("lookup closed");
  while (List.Count() > 0)
    List.RemoveAt(0);
}

} // namespace
