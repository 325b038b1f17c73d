#include "history/OrderEdits.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "tests/history/SnapshotScene.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>

namespace {

// Bars in a row, the first one selected so that its handles take positions.
struct TBars {
  explicit TBars(int Count) {
    for (int K = 0; K < Count; ++K)
      Add(-1);
    Scene.Bench.Dispatcher.Item(0)->Select();
    Scene.Bench.Dispatcher.Journal().Enable();
    Before = OrderOf(Scene.Bench.Dispatcher);
    Scene.Bench.Dispatcher.Journal().Clear();
  }
  void Add(int32_t At) {
    TSatoLine* Bar = Scene.AddBar({10, 10 + 10 * Added, 60, 14 + 10 * Added});
    ++Added;
    if (At >= 0) {
      TDrawDispecherPro& Dispatcher = Scene.Bench.Dispatcher;
      Dispatcher.RemoveAt(Dispatcher.Count() - 1);
      Dispatcher.Insert(At, Bar);
    }
  }
  TSnapshotScene Scene;
  TOrder Before;
  int Added = 0;
};

enum class TEdit { Append, InsertInside, Delete, Raise, Lower };

// Every mix of the list's edits gives, from the order before, the order the
// list then has, and names exactly the objects deleted as gone.
TEST(OrderEdits, GiveTheOrderTheListHasAfterAnyEdits) {
  struct RCase {
    const char* Name;
    std::vector<TEdit> Kinds;
    int Edits;
  };
  const std::vector<RCase> Cases = {
      {"a drag raising its block on every move", {TEdit::Raise}, 200},
      {"raises and lowers", {TEdit::Raise, TEdit::Lower}, 60},
      {"objects added and deleted anywhere",
       {TEdit::Append, TEdit::InsertInside, TEdit::Delete}, 60},
      {"everything", {TEdit::Append, TEdit::InsertInside, TEdit::Delete, TEdit::Raise, TEdit::Lower},
       120},
  };
  for (const RCase& Case : Cases)
    for (const unsigned Seed : {1U, 2U, 3U, 4U}) {
      TBars Bars(12);
      TDrawDispecherPro& Dispatcher = Bars.Scene.Bench.Dispatcher;
      std::mt19937 Random(Seed);
      const auto Pick = [&](int32_t Below) {
        return static_cast<int32_t>(Random() % static_cast<unsigned>(std::max(Below, 1)));
      };
      std::vector<uint32_t> Deleted;
      {
        TDrawDispecherPro::TEventScope Scope(Dispatcher);
        for (int K = 0; K < Case.Edits; ++K) {
          TDrawAbstract* Some = Dispatcher.Item(Pick(Dispatcher.Count()));
          switch (Case.Kinds[static_cast<size_t>(Pick(static_cast<int32_t>(Case.Kinds.size())))]) {
          case TEdit::Append: Bars.Add(-1); break;
          case TEdit::InsertInside: Bars.Add(Pick(Dispatcher.Count())); break;
          case TEdit::Delete:
            if (Dispatcher.Count() > 2 && !Some->Selected && Some->HistoryId != 0) {
              Deleted.push_back(Some->HistoryId);
              Dispatcher.DeleteGrObj(Some);
            }
            break;
          case TEdit::Raise: Dispatcher.BringToFront(Some); break;
          case TEdit::Lower:
            Dispatcher.RemoveAt(Dispatcher.IndexOf(Some));
            Dispatcher.Insert(0, Some);
            break;
          }
        }
      }
      const TChangeJournal::RTaken Taken = Dispatcher.Journal().Take();
      ASSERT_TRUE(Taken.EditsTellOrder) << Case.Name << " " << Seed;
      const REditedOrder Edited = ApplyEdits(Bars.Before, Taken.Edits);
      ASSERT_NE(Edited.Order, nullptr) << Case.Name << " " << Seed;
      EXPECT_EQ(*Edited.Order, *OrderOf(Dispatcher)) << Case.Name << " " << Seed;
      std::vector<uint32_t> Gone = Edited.Gone;
      std::sort(Gone.begin(), Gone.end());
      std::sort(Deleted.begin(), Deleted.end());
      EXPECT_EQ(Gone, Deleted) << Case.Name << " " << Seed;
    }
}

// Edits the journal cannot follow leave the order to be read from the list.
TEST(OrderEdits, AReplacedListOrTooManyEditsAreNotFollowed) {
  TBars Replaced(4);
  TDrawDispecherPro& Dispatcher = Replaced.Scene.Bench.Dispatcher;
  std::vector<TDrawAbstract*> Reversed(Dispatcher.Objects().rbegin(), Dispatcher.Objects().rend());
  Dispatcher.ReplaceList(Reversed);
  EXPECT_FALSE(Dispatcher.Journal().Take().EditsTellOrder);

  TBars Many(4);
  for (size_t K = 0; K <= TChangeJournal::MaxEdits; ++K)
    Many.Add(static_cast<int32_t>(K % 3));
  const TChangeJournal::RTaken Taken = Many.Scene.Bench.Dispatcher.Journal().Take();
  EXPECT_TRUE(Taken.OrderChanged);
  EXPECT_FALSE(Taken.EditsTellOrder);
}

// A change that does not fit the order it is applied to gives no order.
TEST(OrderEdits, AChangeThatDoesNotFitGivesNoOrder) {
  const TOrder Three = std::make_shared<const std::vector<uint32_t>>(std::vector<uint32_t>{5, 6, 7});
  struct RCase {
    const char* Name;
    std::vector<int32_t> TakenOut;
  };
  for (const RCase& Case : {RCase{"beyond the end", {3}}, RCase{"twice", {1, 1}},
                            RCase{"out of turn", {2, 0}}, RCase{"negative", {-1}},
                            RCase{"more than there are", {0, 1, 2, 3}}}) {
    TChangeJournal::RListChange Change;
    Change.TakenOut = Case.TakenOut;
    EXPECT_EQ(ApplyEdits(Three, Change).Order, nullptr) << Case.Name;
  }
  TChangeJournal::RListChange Fits;
  Fits.TakenOut = {0, 2};
  const REditedOrder Edited = ApplyEdits(Three, Fits);
  ASSERT_NE(Edited.Order, nullptr);
  EXPECT_EQ(*Edited.Order, std::vector<uint32_t>{6});
  EXPECT_EQ(Edited.Gone, (std::vector<uint32_t>{5, 7}));
}

} // namespace
