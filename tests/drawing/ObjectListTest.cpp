#include "drawing/ObjectList.h"

#include "drawing/DrawAbstract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

int32_t ScannedIndex(const TObjectList& List, const TDrawAbstract* Object) {
  const auto& Items = List.Objects();
  const auto Found = std::find(Items.begin(), Items.end(), Object);
  return Found == Items.end() ? -1 : static_cast<int32_t>(Found - Items.begin());
}

class ObjectListTest : public ::testing::Test {
protected:
  ObjectListTest() {
    for (int I = 0; I < 24; ++I)
      Pool.push_back(std::make_unique<TDrawAbstract>());
  }

  int32_t Next(uint64_t Range) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int32_t>((State >> 33) % Range);
  }
  TDrawAbstract* Any() { return Pool[static_cast<size_t>(Next(Pool.size()))].get(); }

  // A random order of distinct objects of the pool.
  std::vector<TDrawAbstract*> AnyOrder() {
    std::vector<TDrawAbstract*> Order;
    for (const auto& Object : Pool)
      if (Next(2) == 0)
        Order.push_back(Object.get());
    for (size_t I = Order.size(); I > 1; --I)
      std::swap(Order[I - 1], Order[static_cast<size_t>(Next(I))]);
    return Order;
  }

  std::vector<std::unique_ptr<TDrawAbstract>> Pool;
  TObjectList List;
  uint64_t State = 977;
};

// The position table counts exactly the list's entries, and IndexOf answers
// as a scan does, after every step of a mixed sequence that also lists
// objects twice and replaces the whole list.
TEST_F(ObjectListTest, ThePositionTableFollowsEveryChange) {
  for (int Step = 0; Step < 2000; ++Step) {
    std::vector<TDrawAbstract*> Leaving;
    std::vector<TDrawAbstract*> Arriving;
    switch (Next(8)) {
    case 0:
    case 1: List.Append(Any()); break;
    case 2: List.Insert(Next(static_cast<uint64_t>(List.Count()) + 1), Any()); break;
    case 3:
    case 4: List.RemoveAt(Next(static_cast<uint64_t>(List.Count()) + 1)); break;
    case 5: List.RemoveAt(List.IndexOf(Any())); break;
    case 6:
      // Replace is for lists that hold each object once.
      if (Next(4) == 0 && List.HoldsEachOnce())
        List.Replace(AnyOrder(), Leaving, Arriving);
      break;
    default:
      if (Next(8) == 0)
        List.TakeAll();
      break;
    }
    ASSERT_TRUE(List.CheckPositions()) << "step " << Step;
    for (const auto& Probe : Pool)
      ASSERT_EQ(List.IndexOf(Probe.get()), ScannedIndex(List, Probe.get())) << "step " << Step;
  }
}

// While a save numbers the list, listed objects are found where they stand,
// and an object taken out (its remembered position now names another) or
// never listed is found nowhere.
TEST_F(ObjectListTest, ASaveFindsListedObjectsOnlyWhereTheyStand) {
  for (int I = 0; I < 6; ++I)
    List.Append(Pool[static_cast<size_t>(I)].get());
  List.RemoveAt(2);
  List.Insert(0, Pool[10].get());
  const TObjectList::TSaveNumbering Numbering(List);
  for (int32_t Position = 0; Position < List.Count(); ++Position)
    EXPECT_EQ(List.IndexOf(List.Item(Position)), Position);
  EXPECT_EQ(List.IndexOf(Pool[2].get()), -1);
  EXPECT_EQ(List.IndexOf(Pool[11].get()), -1);
  EXPECT_EQ(List.IndexOf(nullptr), -1);
}

// Replacing the list tells which objects leave and which arrive.
TEST_F(ObjectListTest, ReplaceTellsWhoLeavesAndWhoArrives) {
  for (int I = 0; I < 4; ++I)
    List.Append(Pool[static_cast<size_t>(I)].get());
  std::vector<TDrawAbstract*> Leaving;
  std::vector<TDrawAbstract*> Arriving;
  List.Replace({Pool[3].get(), Pool[7].get(), Pool[0].get()}, Leaving, Arriving);
  EXPECT_EQ(Leaving, (std::vector<TDrawAbstract*>{Pool[1].get(), Pool[2].get()}));
  EXPECT_EQ(Arriving, std::vector<TDrawAbstract*>{Pool[7].get()});
  EXPECT_EQ(List.IndexOf(Pool[0].get()), 2);
  EXPECT_FALSE(List.Lists(Pool[1].get()));
  EXPECT_TRUE(List.CheckPositions());
}

// Objects brought to the front one after another, in this list and in a
// second list that shares some of them, are found where they stand at every
// step, whether asked before or after their neighbours moved, and the look-up
// also answers for an object that the other list has ranked since.
TEST_F(ObjectListTest, BringingToFrontKeepsEveryPositionFound) {
  TObjectList Other;
  for (const auto& Object : Pool)
    List.Append(Object.get());
  for (size_t I = 0; I < Pool.size(); I += 3)
    Other.Append(Pool[I].get());
  const auto Raise = [](TObjectList& In, TDrawAbstract* Object) {
    In.RemoveAt(In.IndexOf(Object));
    In.Append(Object);
  };
  for (int Step = 0; Step < 400; ++Step) {
    TDrawAbstract* Object = Any();
    if (Next(5) == 0 && Other.Lists(Object))
      Raise(Other, Object);
    else
      Raise(List, Object);
    if (Next(7) == 0) {
      // Listed twice for a moment, then once again from either entry.
      List.Insert(Next(static_cast<uint64_t>(List.Count()) + 1), Object);
      ASSERT_EQ(List.IndexOf(Object), ScannedIndex(List, Object)) << "step " << Step;
      List.RemoveAt(List.IndexOf(Object));
    }
    ASSERT_TRUE(List.CheckPositions()) << "step " << Step;
    ASSERT_TRUE(Other.CheckPositions()) << "step " << Step;
    const TDrawAbstract* Probe = Any();
    ASSERT_EQ(List.IndexOf(Probe), ScannedIndex(List, Probe)) << "step " << Step;
    if (Next(3) == 0)
      for (const auto& Each : Pool) {
        ASSERT_EQ(List.IndexOf(Each.get()), ScannedIndex(List, Each.get())) << "step " << Step;
        ASSERT_EQ(Other.IndexOf(Each.get()), ScannedIndex(Other, Each.get())) << "step " << Step;
      }
  }
}

// Objects put back between ranked neighbours, as an undo puts back what it
// read again, are found where they stand, also once so many went to one spot
// that no room is left between ranks there.
TEST(ObjectListRanks, ObjectsPutBetweenNeighboursAreFoundWhereTheyStand) {
  struct RCase {
    const char* Name;
    int32_t At;
    size_t Count;
  };
  for (const RCase& Case : {RCase{"one spot, room runs out", 1, 60}, RCase{"the first place", 0, 40},
                            RCase{"before the last", -1, 40}}) {
    std::vector<std::unique_ptr<TDrawAbstract>> Objects;
    TObjectList List;
    for (int K = 0; K < 8; ++K) {
      Objects.push_back(std::make_unique<TDrawAbstract>());
      List.Append(Objects.back().get());
    }
    ASSERT_EQ(List.IndexOf(Objects.back().get()), 7) << Case.Name;
    for (size_t K = 0; K < Case.Count; ++K) {
      Objects.push_back(std::make_unique<TDrawAbstract>());
      List.Insert(Case.At >= 0 ? Case.At : List.Count() - 1, Objects.back().get());
      ASSERT_TRUE(List.CheckPositions()) << Case.Name << " " << K;
      for (const auto& Each : Objects)
        ASSERT_EQ(List.IndexOf(Each.get()), ScannedIndex(List, Each.get())) << Case.Name << " " << K;
    }
  }
}

} // namespace
