#include "diagram/CADDispatcher.h"

#include "DiagramTestSupport.h"
#include "drawing/Lines.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};

// Empty when the index agrees with a full scan at points all over the screen
// and around it, else the first disagreement and where.
std::string IndexFault(TDrawDispecherPro& Dispatcher) {
  // Starts and ends beyond the screen's edges, because objects may lie partly or wholly outside.
  // The first fault ends the search.
  for (int32_t Y = -40; Y < 340; Y += 17)
    for (int32_t X = -40; X < 440; X += 19)
      if (std::string Fault = Dispatcher.CheckIndexAgainstFullScan({X, Y}); !Fault.empty())
        return Fault + " at " + std::to_string(X) + "," + std::to_string(Y);
  // The call with a rectangle checks an area as well, as a repaint would ask for it. Its fault is
  // returned without a position.
  return Dispatcher.CheckIndexAgainstFullScan({0, 0}, {100, 50, 180, 120});
}

struct REdit {
  const char* Name;
  std::function<void(TDiagramBench&)> Apply;
};

// Needs at least one block in the list, as front() on an empty vector is undefined. The edits that
// use it must therefore stay between "build" and "cleared".
TBlockPro* FirstBlock(TDiagramBench& Bench) { return Bench.All<TBlockPro>().front(); }

// One diagram goes through every kind of edit in turn; after each, the index
// holds every object's current box and gives every object a hit test or a
// repaint must ask.
TEST(DiagramIndex, AgreesWithAFullScanAfterEveryKindOfEdit) {
  TDiagramBench Bench;
  TSatoLine* Bar = nullptr;
  QTemporaryDir Scratch;
  const QString Name = Scratch.filePath(QStringLiteral("diagram-index-test.zad"));
  const std::vector<REdit> Edits = {
      {"build",
       [&](TDiagramBench& B) {
         B.AddBlock({30, 51}, {IntOut}, "S");
         B.AddBlock({240, 51}, {IntIn}, "T");
         TDrawPoint* Left = B.AddJunction({20, 190});
         TDrawPoint* Right = B.AddJunction({140, 260});
         B.Wire(Left, Right);
         Bar = new TSatoLine;
         Bar->Dispatcher = &B.Dispatcher;
         Bar->SetPosition(300, 200);
         Bar->Clickable = true;
         B.Dispatcher.AddObject(Bar);
       }},
      {"connector drawn from pin to pin", [](TDiagramBench& B) { B.Drag({57, 60}, {{150, 61}, {243, 60}}); }},
      {"bend dragged", [](TDiagramBench& B) { B.Drag({150, 61}, {{150, 90}, {150, 120}}); }},
      {"block dragged", [](TDiagramBench& B) { B.Drag({40, 60}, {{50, 80}, {60, 110}}); }},
      {"junction dragged", [](TDiagramBench& B) { B.Drag({23, 193}, {{30, 200}, {45, 215}}); }},
      {"split", [](TDiagramBench& B) { B.DoubleClick(92, 238); }},
      {"free connectors merged",
       [](TDiagramBench& B) {
         B.AddConnect({{210, 170}, {260, 170}});
         B.AddConnect({{269, 170}, {300, 150}, {420, 150}});
         B.Drag({260, 170}, {{266, 170}});
       }},
      {"resized", [&](TDiagramBench&) { Bar->SetSize({0, 0, 60, 25}); }},
      {"mirrored", [](TDiagramBench& B) { FirstBlock(B)->SetMirrored(true); }},
      {"renamed", [](TDiagramBench& B) { FirstBlock(B)->SetCaption("a much longer caption"); }},
      {"scrolled",
       [](TDiagramBench& B) {
         for (TDrawAbstract* Object : B.Dispatcher.Objects())
           Object->ShiftOrigin({15, -11});
       }},
      {"zoomed", [](TDiagramBench&) { ZoomFactor = 2.0; }},
      {"hit tests", [](TDiagramBench& B) { B.Move(150, 100); }},
      {"block deleted", [](TDiagramBench& B) { B.DeleteInEvent(FirstBlock(B)); }},
      {"saved and loaded",
       [&](TDiagramBench& B) {
         ZoomFactor = 1.0;
         B.SaveAndLoadAfresh(Name);
       }},
      {"loaded again over the drawing", [&](TDiagramBench& B) { B.Dispatcher.LoadFromFile(Name); }},
      {"cleared", [](TDiagramBench& B) { B.ClearAndFree(); }},
  };
  for (const REdit& Edit : Edits) {
    Edit.Apply(Bench);
    Bench.Screen.Update();
    EXPECT_EQ(IndexFault(Bench.Dispatcher), "") << "after " << Edit.Name;
  }
}

// A rectangle that moves without telling its dispatcher.
class TSilentMover final : public TRectObj {
public:
  // Writes the field directly, so nothing tells the dispatcher. The two overrides below work from
  // the current bounds, so a full scan sees the new place while the index keeps the old one.
  void MoveSilently(int32_t Left) { FLeft = Left; }
  bool GetPaintBounds(TRect& R) override { return FilledPaintBounds(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }
};

TEST(DiagramIndex, CheckFindsAnObjectMovedBehindTheIndexsBack) {
  TDiagramBench Bench;
  auto* Mover = new TSilentMover;
  Mover->Dispatcher = &Bench.Dispatcher;
  Mover->SetBounds({10, 10, 30, 30});
  Mover->Clickable = true;
  Bench.Dispatcher.AddObject(Mover);
  EXPECT_EQ(Bench.Dispatcher.CheckIndexAgainstFullScan({20, 20}), "");
  Mover->MoveSilently(200);
  // The object now covers X = 205, but the index still has it at its old place. GeometryChanged
  // below brings the two together again.
  EXPECT_NE(Bench.Dispatcher.CheckIndexAgainstFullScan({205, 20}), "");
  Mover->GeometryChanged();
  EXPECT_EQ(Bench.Dispatcher.CheckIndexAgainstFullScan({205, 20}), "");
  EXPECT_EQ(Bench.Dispatcher.ObjectAt({205, 20}), Mover);
}

// The searches by position as a scan of the whole list makes them.
TMultiConnector* ScannedMultiConnectorAt(const TDrawDispecherPro& List, const TPoint& P) {
  // Goes on after a hit, so where objects overlap the last one in the list wins.
  TMultiConnector* Found = nullptr;
  for (TDrawAbstract* Object : List.Objects())
    if (auto* Multi = dynamic_cast<TMultiConnector*>(Object); Multi && Multi->IsPointIn(P))
      Found = Multi;
  return Found;
}

// Unlike the scan above, it stops at the first match. An end counts if it is near P and FindAttach
// finds no owner for it, which means that it is free. Connectors without points are skipped first,
// since their last index would be -1.
TCADConnect* ScannedJoinable(const TDrawDispecherPro& List, const TPoint& P) {
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  for (TDrawAbstract* Object : List.Objects()) {
    auto* Other = dynamic_cast<TCADConnect*>(Object);
    if (Other == nullptr || Other->PointCount() == 0)
      continue;
    for (const int32_t End : {0, Other->PointCount() - 1})
      if (NearPoint(Other->GetPoint(End), P) &&
          !FindAttach(List, Other, Other->PointAt(End), Attach, Owner))
        return Other;
  }
  return nullptr;
}

// Points of a grid over the screen and around it, and around every
// connector end, where free ends may be joined.
std::vector<TPoint> SearchPoints(const TDrawDispecherPro& List) {
  std::vector<TPoint> Points;
  for (int32_t Y = -30; Y < 330; Y += 7)
    for (int32_t X = -30; X < 430; X += 5)
      Points.push_back({X, Y});
  // Adds seven points on a diagonal through each end, from (-6, +6) to (+6, -6), so the limit of
  // what counts as near is crossed in small steps. The ends are read anew on each call and so
  // follow a drag.
  for (TCADConnect* Connect : ObjectsOf<TCADConnect>(List))
    for (const int32_t End : {0, Connect->PointCount() - 1})
      for (int32_t D = -6; D <= 6; D += 2)
        Points.push_back({Connect->GetPoint(End).X + D, Connect->GetPoint(End).Y - D});
  return Points;
}

// Overlapping blocks and junctions, attached and free connectors whose free
// ends meet, before and while an end is dragged (its box unknown then).
TEST(DiagramIndex, SearchesByPositionAnswerAsAScanOfTheList) {
  TDiagramBench Bench;
  TBlockPro* Source = Bench.AddBlock({30, 51}, {IntOut}, "S");
  Bench.AddBlock({45, 60}, {IntIn}, "Over");
  Bench.AddBlock({240, 51}, {IntIn}, "T");
  TDrawPoint* Fork = Bench.AddJunction({120, 150});
  Bench.AddJunction({123, 153});
  Bench.Wire(Source->Pin(0), Fork);
  Bench.AddConnect({{200, 200}, {260, 200}});
  Bench.AddConnect({{262, 202}, {300, 250}});
  Bench.AddConnect({{262, 198}, {262, 120}});
  // An ASSERT inside the lambda leaves only the lambda, so the later stages still run after a
  // failure. The null argument excludes no connector, just as the scan excludes none.
  const auto Agree = [&Bench](const char* When) {
    for (const TPoint& P : SearchPoints(Bench.Dispatcher)) {
      ASSERT_EQ(Bench.Dispatcher.FindMultiConnectorAt(P), ScannedMultiConnectorAt(Bench.Dispatcher, P))
          << When << " at " << P.X << "," << P.Y;
      TCADConnect* Found = nullptr;
      int32_t Index = -1;
      FindJoinableConnect(Bench.Dispatcher, P, nullptr, Found, Index);
      ASSERT_EQ(Found, ScannedJoinable(Bench.Dispatcher, P)) << When << " at " << P.X << "," << P.Y;
    }
  };
  Agree("built");
  // Press and Move without Release keep the drag open during the comparison. The release must
  // follow before the next drag begins.
  Bench.Press(260, 200);
  Bench.Move(270, 215);
  Agree("while an end is dragged");
  Bench.Release(270, 215);
  Bench.Drag({50, 70}, {{80, 100}, {110, 130}});
  Agree("after a block drag");
}

// The class checks of the list scans answer as dynamic_cast, also for
// classes they do not name.
TEST(DiagramIndex, ClassChecksAnswerAsDynamicCast) {
  TDiagramBench Bench;
  // The objects belong to this vector and are never added to the dispatcher, since the checks need
  // only the pointer.
  std::vector<std::unique_ptr<TDrawAbstract>> Objects;
  Objects.push_back(std::make_unique<TNotResizeText>());
  Objects.push_back(std::make_unique<TCADConnect>());
  Objects.push_back(std::make_unique<TBlockPro>());
  Objects.push_back(std::make_unique<TDrawPoint>());
  Objects.push_back(std::make_unique<TMultiConnector>());
  Objects.push_back(std::make_unique<TSatoLine>());
  Objects.push_back(std::make_unique<TConnectPro>());
  for (const auto& Object : Objects) {
    EXPECT_EQ(AsMultiConnector(Object.get()), dynamic_cast<TMultiConnector*>(Object.get()))
        << Object->ClassName();
    EXPECT_EQ(AsBlock(Object.get()), dynamic_cast<TBlockPro*>(Object.get())) << Object->ClassName();
  }
  // Null must give null, as it does with dynamic_cast.
  EXPECT_EQ(AsMultiConnector(nullptr), nullptr);
  EXPECT_EQ(AsBlock(nullptr), nullptr);
}

} // namespace
