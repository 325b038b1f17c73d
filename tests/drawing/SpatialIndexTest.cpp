#include "drawing/SpatialIndex.h"

#include "drawing/Connect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<TDrawAbstract*> Found(const TSpatialIndex& Index, const TRect& Area,
                                  TSpatialIndex::TQuery Query) {
  std::vector<TDrawAbstract*> Out;
  EXPECT_TRUE(Index.Collect(Area, Out, Query));
  std::sort(Out.begin(), Out.end());
  Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
  return Out;
}

using TQuery = TSpatialIndex::TQuery;

// An L over several cells: the corner far from both legs lies in its box but
// in none of its pieces.
const TRect LBox{0, 0, 200, 200};
const std::vector<TRect> LPieces{{0, 0, 200, 10}, {190, 0, 200, 200}};

TEST(SpatialIndex, HitQueriesReadPiecesAndAreaQueriesTheBox) {
  TSpatialIndex Index;
  TConnectPro L;
  TConnectPro Plain;
  Index.Place(&L, true, LBox, LPieces);
  Index.Place(&Plain, true, {90, 90, 110, 110});
  const TRect Corner{100, 100, 100, 100};
  EXPECT_EQ(Found(Index, Corner, TQuery::Hit), std::vector<TDrawAbstract*>{&Plain});
  EXPECT_EQ(Found(Index, Corner, TQuery::Area).size(), 2U);
  EXPECT_EQ(Found(Index, {195, 150, 195, 150}, TQuery::Hit), std::vector<TDrawAbstract*>{&L});
  EXPECT_EQ(Index.StoredHitPieces(&L), LPieces);
}

// Whatever the object was placed with before, nothing of it is left behind.
TEST(SpatialIndex, PlacingAgainAndRemovingLeaveNoPieceBehind) {
  TSpatialIndex Index;
  TConnectPro L;
  // As many cells as a query reads before it gives up for a scan.
  const TRect Everywhere{-256, -256, 255, 255};
  Index.Place(&L, true, LBox, LPieces);
  Index.Place(&L, true, LBox);
  EXPECT_EQ(Found(Index, {100, 100, 100, 100}, TQuery::Hit).size(), 1U);
  EXPECT_TRUE(Index.StoredHitPieces(&L).empty());
  Index.Place(&L, true, {-300, -300, 0, 0}, {{-300, -300, -290, 0}, {-300, -10, 0, 0}});
  EXPECT_TRUE(Found(Index, {100, 100, 100, 100}, TQuery::Area).empty());
  EXPECT_TRUE(Found(Index, {195, 150, 195, 150}, TQuery::Hit).empty());
  Index.Place(&L, false, {});
  EXPECT_EQ(Found(Index, {5, 5, 5, 5}, TQuery::Hit).size(), 1U);
  Index.Place(&L, true, LBox, LPieces);
  Index.Remove(&L);
  EXPECT_TRUE(Found(Index, Everywhere, TQuery::Hit).empty());
  EXPECT_TRUE(Found(Index, Everywhere, TQuery::Area).empty());
}

// A connector too long for the grid is returned by every query and still
// remembers the pieces it was placed with.
TEST(SpatialIndex, ObjectOverTooManyCellsKeepsItsPiecesOnRecord) {
  TSpatialIndex Index;
  TConnectPro Long;
  const int32_t Far = 64 * 2000;
  const std::vector<TRect> Pieces{{0, 0, Far, 10}, {Far - 10, 0, Far, Far}};
  Index.Place(&Long, true, {0, 0, Far, Far}, Pieces);
  EXPECT_EQ(Index.StoredHitPieces(&Long), Pieces);
  EXPECT_EQ(Found(Index, {100, 100, 100, 100}, TQuery::Hit).size(), 1U);
  Index.Place(&Long, true, LBox, LPieces);
  EXPECT_TRUE(Found(Index, {100, 100, 100, 100}, TQuery::Hit).empty());
}

// A connector with a taken point is asked by every hit test, yet a repaint
// still finds it by its box only; taking further points under the pointer
// and giving the point up again leave no stale entry.
TEST(SpatialIndex, ObjectHitAnywhereIsFoundByAreaOnlyWhereItsBoxIs) {
  TSpatialIndex Index;
  TConnectPro L;
  const TRect Away{1000, 1000, 1000, 1000};
  Index.Place(&L, true, LBox, LPieces, true);
  EXPECT_EQ(Found(Index, Away, TQuery::Hit), std::vector<TDrawAbstract*>{&L});
  EXPECT_TRUE(Found(Index, Away, TQuery::Area).empty());
  EXPECT_EQ(Found(Index, {100, 100, 100, 100}, TQuery::Area).size(), 1U);
  EXPECT_TRUE(Index.StoredHitAnywhere(&L));
  const std::vector<TRect> MorePieces{{0, 0, 100, 10}, {100, 0, 200, 10}, {190, 0, 200, 200}};
  Index.Place(&L, true, LBox, MorePieces, true);
  EXPECT_EQ(Index.StoredHitPieces(&L), MorePieces);
  Index.Place(&L, true, LBox, MorePieces);
  EXPECT_FALSE(Index.StoredHitAnywhere(&L));
  EXPECT_TRUE(Found(Index, Away, TQuery::Hit).empty());
  EXPECT_TRUE(Found(Index, {100, 100, 100, 100}, TQuery::Hit).empty());
  EXPECT_EQ(Found(Index, {150, 5, 150, 5}, TQuery::Hit).size(), 1U);
  // Same cells, other pieces: the leg that is gone is not hit any more.
  const std::vector<TRect> Bar{{0, 0, 200, 10}};
  Index.Place(&L, true, LBox, Bar);
  EXPECT_TRUE(Found(Index, {195, 150, 195, 150}, TQuery::Hit).empty());
  Index.Place(&L, true, LBox, LPieces, true);
  Index.Place(&L, true, LBox, Bar);
  EXPECT_TRUE(Found(Index, {195, 150, 195, 150}, TQuery::Hit).empty());
  EXPECT_EQ(Found(Index, {100, 5, 100, 5}, TQuery::Hit).size(), 1U);
  EXPECT_EQ(Found(Index, {195, 150, 195, 150}, TQuery::Area).size(), 1U);
  Index.Place(&L, true, {0, 0, 10, 10}, {}, true);
  Index.Place(&L, true, {0, 0, 12, 12}, {}, true); // same cells: box rewritten
  EXPECT_EQ(Found(Index, {11, 11, 11, 11}, TQuery::Area).size(), 1U);
  Index.Remove(&L);
  EXPECT_TRUE(Found(Index, Away, TQuery::Hit).empty());
  EXPECT_TRUE(Found(Index, {-256, -256, 255, 255}, TQuery::Area).empty());
}

// Objects that share cells leave them in any order; each removal moves
// another object's entry, which must still be found and removed later.
TEST(SpatialIndex, ObjectsSharingCellsLeaveInAnyOrder) {
  TSpatialIndex Index;
  std::vector<TConnectPro> Objects(6);
  for (size_t I = 0; I < Objects.size(); ++I) {
    const auto Shift = static_cast<int32_t>(I) * 10;
    if (I % 2 == 0)
      Index.Place(&Objects[I], true, {Shift, 0, Shift + 150, 150},
                  {{Shift, 0, Shift + 150, 10}, {Shift, 0, Shift + 10, 150}});
    else
      Index.Place(&Objects[I], true, {Shift, Shift, Shift + 100, Shift + 100});
  }
  Index.Place(&Objects[1], true, {11, 11, 111, 111}); // same cells: boxes rewritten
  Index.Remove(&Objects[2]);
  Index.Place(&Objects[4], true, {40, 0, 190, 150}, {{40, 0, 190, 10}});
  Index.Remove(&Objects[0]);
  Index.Remove(&Objects[5]);
  const TRect Cell{60, 60, 60, 60};
  EXPECT_EQ(Found(Index, Cell, TQuery::Area),
            Found(Index, {0, 0, 255, 255}, TQuery::Area)); // every box meets it
  std::vector<TDrawAbstract*> Left{&Objects[1], &Objects[3], &Objects[4]};
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Found(Index, Cell, TQuery::Area), Left);
  EXPECT_EQ(Found(Index, {45, 5, 45, 5}, TQuery::Hit), std::vector<TDrawAbstract*>{&Objects[4]});
  for (TConnectPro& Object : Objects)
    Index.Remove(&Object);
  EXPECT_TRUE(Found(Index, {0, 0, 255, 255}, TQuery::Area).empty());
}

// A bulk placement answers as placing one at a time does, also after objects
// placed before and objects kept apart from the cells leave again.
TEST(SpatialIndex, BulkPlacementAnswersAsPlacingOneAtATime) {
  struct RPlacement {
    bool Known;
    TRect Box;
    std::vector<TRect> Pieces;
    bool HitAnywhere;
  };
  const std::vector<RPlacement> Placements{
      {true, {0, 0, 150, 150}, {{0, 0, 150, 10}, {0, 0, 10, 150}}, false},
      {true, {20, 20, 90, 90}, {}, false},
      {false, {}, {}, false},
      {true, LBox, LPieces, true},
      {true, {60, 60, 60, 60}, {}, false},
      {true, {-100, 30, 70, 40}, {}, true},
      {false, {}, {}, false},
      {true, {10, 10, 300, 12}, {{10, 10, 300, 12}}, false},
  };
  std::vector<TConnectPro> Objects(Placements.size());
  const auto Place = [&](TSpatialIndex& Index, size_t I) {
    const RPlacement& P = Placements[I];
    Index.Place(&Objects[I], P.Known, P.Box, P.Pieces, P.HitAnywhere);
  };
  TSpatialIndex OneByOne;
  TSpatialIndex Bulk;
  // Two objects are placed before, and one of them moves in the bulk.
  for (TSpatialIndex* Index : {&OneByOne, &Bulk}) {
    Index->Place(&Objects[1], true, {200, 200, 210, 210});
    Index->Place(&Objects[4], true, {60, 60, 60, 60});
  }
  for (size_t I = 0; I < Objects.size(); ++I)
    Place(OneByOne, I);
  Bulk.BeginBulk(Objects.size());
  for (size_t I = 0; I < Objects.size(); ++I)
    if (I != 4)
      Place(Bulk, I);
  Bulk.EndBulk();
  const auto SameAnswers = [&] {
    for (int32_t X = -128; X < 320; X += 16)
      for (int32_t Y = -16; Y < 240; Y += 16)
        for (const TQuery Query : {TQuery::Area, TQuery::Hit}) {
          const TRect Spot{X, Y, X + 3, Y + 3};
          ASSERT_EQ(Found(Bulk, Spot, Query), Found(OneByOne, Spot, Query))
              << X << "," << Y << (Query == TQuery::Hit ? " hit" : " area");
        }
  };
  SameAnswers();
  // Objects of the bulk placed again, one of them kept apart from the cells.
  for (TSpatialIndex* Index : {&OneByOne, &Bulk}) {
    Index->Place(&Objects[6], true, {5, 5, 6, 6});
    Index->Place(&Objects[3], true, {0, 0, 30, 30}, {{0, 0, 30, 2}});
  }
  SameAnswers();
  for (const size_t I : {2U, 0U, 5U, 1U}) {
    Bulk.Remove(&Objects[I]);
    OneByOne.Remove(&Objects[I]);
    SameAnswers();
  }
}

// A bulk placement of many objects whose boxes share cells all along answers
// as placing them one at a time, also after some of them are removed.
TEST(SpatialIndex, LargeBulkPlacementAnswersAsPlacingOneAtATime) {
  // 32 x 32 cells each, shifted by a cell: the boxes overlap all along.
  constexpr int32_t Side = 32 << TSpatialIndex::CellShift;
  std::vector<TConnectPro> Objects(80);
  const auto BoxOf = [](size_t I) {
    const int32_t Shift = static_cast<int32_t>(I) << TSpatialIndex::CellShift;
    return TRect{Shift, Shift / 2, Shift + Side - 1, Shift / 2 + Side - 1};
  };
  TSpatialIndex OneByOne;
  TSpatialIndex Bulk;
  Bulk.BeginBulk(Objects.size());
  for (size_t I = 0; I < Objects.size(); ++I) {
    OneByOne.Place(&Objects[I], true, BoxOf(I));
    Bulk.Place(&Objects[I], true, BoxOf(I));
  }
  Bulk.EndBulk();
  const auto SameAnswers = [&] {
    for (int32_t X = 0; X < 120 * 64; X += 200)
      for (int32_t Y = 0; Y < 80 * 64; Y += 200) {
        const TRect Spot{X, Y, X, Y};
        ASSERT_EQ(Found(Bulk, Spot, TQuery::Area), Found(OneByOne, Spot, TQuery::Area))
            << X << "," << Y;
      }
  };
  SameAnswers();
  for (size_t I = 0; I < Objects.size(); I += 3) {
    Bulk.Remove(&Objects[I]);
    OneByOne.Remove(&Objects[I]);
  }
  SameAnswers();
}

// An area is known to cover the grid only when its cells hold every cell an
// object went into, also one it has left since; a cleared index is covered
// by nothing.
TEST(SpatialIndex, CoveredByAnAreaHoldingEveryEnteredCell) {
  TSpatialIndex Index;
  TConnectPro A;
  TConnectPro B;
  EXPECT_FALSE(Index.CoveredBy({-1000, -1000, 1000, 1000}));
  Index.Place(&A, true, {70, 10, 100, 20});
  Index.Place(&B, true, {-10, 130, 5, 200}, {{-10, 130, 5, 140}});
  const struct {
    TRect Area;
    bool Covered;
  } Cases[] = {{{-64, 0, 127, 255}, true},   {{-1, 0, 64, 200}, true},
               {{-64, 10, 127, 255}, true},   {{0, 0, 200, 255}, false},
               {{-64, 0, 63, 255}, false},    {{-64, 0, 127, 191}, false},
               {{127, 255, -64, 0}, false}};
  for (const auto& Case : Cases)
    EXPECT_EQ(Index.CoveredBy(Case.Area), Case.Covered)
        << Case.Area.Left << "," << Case.Area.Top << " " << Case.Area.Right << ","
        << Case.Area.Bottom;
  Index.Remove(&B);
  EXPECT_FALSE(Index.CoveredBy({0, 0, 127, 63}));
  EXPECT_TRUE(Index.CoveredBy({-64, 0, 127, 255}));
  Index.Clear();
  EXPECT_FALSE(Index.CoveredBy({-1000, -1000, 1000, 1000}));
}

} // namespace
