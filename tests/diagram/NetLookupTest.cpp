#include "diagram/Contur.h"

#include "DiagramTestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// The searches of a net (what holds a connector end, which objects a trace
// marked) read only the net's own objects. These tests hold them to what a
// scan of the whole list answers, after every kind of edit of the nets.

namespace {

// IntIn and RealIn share position 1, so a block with both kinds of input needs another position
// for one of them, as block T below does.
const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec IntOut{1, "out", false, vtInteger};
const TPinSpec RealIn{1, "r", true, vtReal};

// The first attachment in list order that holds Point of Connect, found by
// reading every object.
TConnectAttach* ScannedAttach(const TDrawDispecherPro& List, const TCADConnect* Connect,
                              const TConnectPoint* Point) {
  // Matching is by the identity of the connector and of its point, not by coordinates: an end that
  // merely lies on a junction is not held by it.
  for (TDrawAbstract* Object : List.Objects())
    if (auto* Multi = dynamic_cast<TMultiConnector*>(Object))
      for (const auto& A : Multi->Attaches)
        if (A->Connect == Connect && A->ConnectPoint == Point)
          return A.get();
  return nullptr;
}

// What the marked pins of the list describe, found by reading every object.
RConturInfo ScannedConturInfo(const TDrawDispecherPro& List) {
  // Pins are gathered in list order and then pin order, which decides whose value type and name
  // are reported below.
  std::vector<const TInOut*> Pins;
  for (TDrawAbstract* Object : List.Objects())
    if (auto* Block = dynamic_cast<TBlockPro*>(Object); Block && Block->Marked)
      for (int32_t I = 0; I < Block->PinCount(); ++I)
        if (Block->Pin(I)->Marked)
          Pins.push_back(Block->Pin(I));
  RConturInfo Info;
  int32_t Outputs = 0;
  const TInOut* Source = nullptr;
  // The counter rises for each output, but only the first one is kept as the source.
  for (const TInOut* Pin : Pins)
    if (!Pin->IsInput && Outputs++ == 0)
      Source = Pin;
  // No marked pin gives tNone, inputs alone give tInput, one output gives tOutput and two or more
  // give tIOError. One output feeding two inputs is therefore tOutput. A ring is not recognised
  // here, so the scan suits nets without loops.
  Info.IOType = Outputs == 0 ? (Pins.empty() ? tNone : tInput) : Outputs == 1 ? tOutput : tIOError;
  if (!Pins.empty())
    Info.ValueType = Pins.front()->ValueType;
  // A source is named only when it is the single output and its block has a caption; otherwise the
  // name keeps its default.
  if (Outputs == 1 && Source->Block()->CaptionText != nullptr)
    Info.SourceName = Source->Block()->CaptionText->Text;
  return Info;
}

// Names the first object or attachment that still carries a mark, or returns an empty text when
// there is none.
std::string AnyMarked(const TDrawDispecherPro& List) {
  for (int32_t I = 0; I < List.Count(); ++I) {
    TDrawAbstract* Object = List.Item(I);
    if (Object->Marked)
      return "object " + std::to_string(I) + " is still marked";
    if (auto* Multi = dynamic_cast<TMultiConnector*>(Object))
      for (const auto& A : Multi->Attaches)
        if (A->Marked)
          return "an attachment of object " + std::to_string(I) + " is still marked";
  }
  return {};
}

// Empty when every point of every listed connector is held by the
// attachment a scan finds, and the contour of every junction point and
// behind every pin is what a scan of the marks describes, with no mark left
// after a clearing; else the first disagreement.
std::string NetFault(TDrawDispecherPro& List) {
  for (TCADConnect* Connect : ObjectsOf<TCADConnect>(List))
    for (int32_t I = 0; I < Connect->PointCount(); ++I) {
      TConnectAttach* Attach = nullptr;
      TMultiConnector* Owner = nullptr;
      const bool Found = FindAttach(List, Connect, Connect->PointAt(I), Attach, Owner);
      TConnectAttach* Expected = ScannedAttach(List, Connect, Connect->PointAt(I));
      // Three things must agree: the attachment itself, the returned flag, and the owner whenever
      // something holds the point.
      if (Attach != Expected || Found != (Expected != nullptr) ||
          (Expected != nullptr && Owner != Expected->Owner))
        return "point " + std::to_string(I) + " of connector " +
               std::to_string(List.IndexOf(Connect)) + " is held by another attachment";
    }
  // Expects the marks of the trace just made to be in place. It reads them first and clears them
  // afterwards, so the next trace starts clean; the other order would compare against an unmarked
  // list.
  const auto Compare = [&List](const RConturInfo& Info, const std::string& Where) -> std::string {
    if (!(Info == ScannedConturInfo(List)))
      return Where + ": " + ConturInfoText(Info) + " but the marks say " +
             ConturInfoText(ScannedConturInfo(List));
    ClearConturMarks(List);
    return AnyMarked(List);
  };
  // One record serves all traces, so a field that a trace failed to overwrite would show up as a
  // disagreement with the scan.
  RConturInfo Info;
  for (TDrawPoint* Point : ObjectsOf<TDrawPoint>(List)) {
    ConturInfoOfPoint(List, Point, Info);
    if (std::string Fault = Compare(Info, "junction " + std::to_string(List.IndexOf(Point)));
        !Fault.empty())
      return Fault;
  }
  for (TBlockPro* Block : ObjectsOf<TBlockPro>(List))
    for (int32_t I = 0; I < Block->PinCount(); ++I) {
      // Without a wire there is no far end to look behind.
      if (Block->Pin(I)->Connect == nullptr)
        continue;
      TConnectAttach* Far = nullptr;
      TMultiConnector* Owner = nullptr;
      TCADConnect* Connect = Block->Pin(I)->Connect;
      // The result is not tested because the far end may be free. The first loop has already shown
      // that Far is then null, and the trace behind it must agree with a scan that finds no marks.
      FindAttach(List, Connect, Connect->GetOtherEndConnectPoint(Block->Pin(I)->ConnectPoint), Far,
                 Owner);
      ConturInfoBehind(List, Far, Info);
      if (std::string Fault = Compare(Info, "behind pin " + std::to_string(I)); !Fault.empty())
        return Fault;
    }
  return {};
}

// One step of the table. Name appears in the failure message, and Apply changes the drawing left
// by the steps before it.
struct RNetEdit {
  const char* Name;
  std::function<void(TDiagramBench&)> Apply;
};

// Returns the first match in list order, or null. The edits use the result at once, so the caption
// must exist at that step.
TBlockPro* BlockNamed(TDiagramBench& Bench, const std::string& Caption) {
  for (TBlockPro* Block : Bench.All<TBlockPro>())
    if (Block->CaptionText != nullptr && Block->CaptionText->Text == Caption)
      return Block;
  return nullptr;
}

TEST(NetLookup, AgreesWithAScanOfTheListAfterEveryKindOfEdit) {
  TDiagramBench Bench;
  QTemporaryDir Scratch;
  const QString Name = Scratch.filePath(QStringLiteral("net-lookup-test.zad"));
  TDrawPoint* Fork = nullptr;
  std::vector<std::string> Refusals;
  Bench.Dispatcher.OnRefusal = [&Refusals](const std::string& Words) { Refusals.push_back(Words); };
  const std::vector<RNetEdit> Edits = {
      {"built",
       [&](TDiagramBench& B) {
         TBlockPro* S = B.AddBlock({20, 40}, {IntOut}, "S");
         B.AddBlock({20, 200}, {IntOut}, "S2");
         B.AddBlock({300, 40}, {IntIn, {2, "r", true, vtReal}}, "T");
         B.AddBlock({300, 200}, {IntIn}, "U");
         B.AddBlock({20, 120}, {IntOut}, "S3");
         B.AddBlock({300, 120}, {RealIn}, "R");
         Fork = B.AddJunction({160, 120});
         B.Wire(S->Pin(0), Fork);
         B.Wire(Fork, B.AddJunction({160, 240}));
       }},
      {"wire drawn from a pin onto a pin",
       [](TDiagramBench& B) {
         const TPoint From = BlockNamed(B, "S2")->Pin(0)->AttachPlace();
         const TPoint To = BlockNamed(B, "U")->Pin(0)->AttachPlace();
         B.Drag(From, {{From.X + 60, From.Y + 2}, To});
       }},
      {"wire from the fork onto an input",
       [&](TDiagramBench& B) {
         const TPoint To = BlockNamed(B, "T")->Pin(0)->AttachPlace();
         B.Drag(Fork->Center(), {{200, 100}, To}, 600);
       }},
      {"wire refused: it would close a loop",
       [&](TDiagramBench& B) {
         const TPoint To = BlockNamed(B, "T")->Pin(1)->AttachPlace();
         B.Drag(Fork->Center(), {{210, 140}, To}, 600);
       }},
      {"wire refused: a real input on an integer net",
       [](TDiagramBench& B) {
         const TPoint To = BlockNamed(B, "R")->Pin(0)->AttachPlace();
         B.Drag(B.All<TDrawPoint>().back()->Center(), {{230, 180}, To}, 600);
       }},
      {"wire refused: two outputs",
       [](TDiagramBench& B) {
         const TPoint To = BlockNamed(B, "S3")->Pin(0)->AttachPlace();
         B.Drag(B.All<TDrawPoint>().back()->Center(), {{100, 190}, To}, 600);
       }},
      {"block dragged", [](TDiagramBench& B) { B.Drag({30, 50}, {{40, 60}, {45, 70}}); }},
      {"junction dragged",
       [&](TDiagramBench& B) { B.Drag(Fork->Center(), {{170, 130}, {175, 128}}); }},
      {"split",
       [](TDiagramBench& B) {
         TCADConnect* Wire = BlockNamed(B, "U")->Pin(0)->Connect;
         const TPoint A = Wire->GetPoint(0);
         const TPoint Z = Wire->GetPoint(1);
         TDrawDispecherPro::TEventScope Scope(B.Dispatcher);
         Wire->MouseDblClick({(A.X + Z.X) / 2, (A.Y + Z.Y) / 2});
       }},
      {"free wires merged",
       [](TDiagramBench& B) {
         B.AddConnect({{40, 280}, {120, 280}});
         B.AddConnect({{129, 280}, {200, 270}, {260, 270}});
         B.Drag({120, 280}, {{126, 280}});
       }},
      {"inner point of an attached wire deleted",
       [](TDiagramBench& B) {
         for (TCADConnect* C : B.All<TCADConnect>())
           if (C->PointCount() > 2) {
             C->SetPointIndex(1);
             C->DeleteCurrentPoint();
             return;
           }
       }},
      {"saved and loaded", [&](TDiagramBench& B) { B.SaveAndLoadAfresh(Name); }},
      {"loaded again over the drawing", [&](TDiagramBench& B) { B.Dispatcher.LoadFromFile(Name); }},
      {"wire deleted", [](TDiagramBench& B) { B.DeleteInEvent(B.All<TCADConnect>().front()); }},
      {"junction deleted", [](TDiagramBench& B) { B.DeleteInEvent(B.All<TDrawPoint>().front()); }},
      {"block deleted", [](TDiagramBench& B) { B.DeleteInEvent(B.All<TBlockPro>().front()); }},
      {"cleared", [](TDiagramBench& B) { B.ClearAndFree(); }},
  };
  for (const RNetEdit& Edit : Edits) {
    Edit.Apply(Bench);
    EXPECT_EQ(NetFault(Bench.Dispatcher), "") << "after " << Edit.Name;
  }
  EXPECT_EQ(Refusals, (std::vector<std::string>{
                          "Not connected: the wire would close a loop",
                          "Not connected: vtInteger does not match vtReal",
                          "Not connected: both ends are outputs",
                      }));
}

// Two attachments hold one end: the first in list order answers, also after
// the order of the list changes.
TEST(NetLookup, TheFirstHolderInListOrderAnswers) {
  TDiagramBench Bench;
  TDrawPoint* Early = Bench.AddJunction({40, 40});
  TDrawPoint* Late = Bench.AddJunction({140, 40});
  TCADConnect* Line = Bench.AddConnect({{43, 43}, {143, 43}});
  // Late is attached before Early, so an answer by order of attaching would differ from one by
  // order of the list.
  Late->AttachEnd(Line, Line->PointAt(0));
  Early->AttachEnd(Line, Line->PointAt(0));
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  ASSERT_TRUE(FindAttach(Bench.Dispatcher, Line, Line->PointAt(0), Attach, Owner));
  EXPECT_EQ(Owner, Early);
  // Moves Early behind Late in the list, which makes Late the first holder.
  Bench.Dispatcher.BringToFront(Early);
  ASSERT_TRUE(FindAttach(Bench.Dispatcher, Line, Line->PointAt(0), Attach, Owner));
  EXPECT_EQ(Owner, Late);
  // Point 1 lies exactly on the centre of Late, (143, 43), but was never attached, so nothing
  // holds it.
  EXPECT_FALSE(FindAttach(Bench.Dispatcher, Line, Line->PointAt(1), Attach, Owner));
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Bench.Dispatcher.DeleteGrObj(Late);
    // Asked while the scope is still open: the lookup must drop Late as soon as it leaves the
    // list, not when the event ends.
    ASSERT_TRUE(FindAttach(Bench.Dispatcher, Line, Line->PointAt(0), Attach, Owner))
        << "an object taken out of the list holds nothing";
    EXPECT_EQ(Owner, Early);
  }
  EXPECT_EQ(NetFault(Bench.Dispatcher), "");
}

// A marked object taken out of the list and put back is still cleared.
TEST(NetLookup, MarksOfAnObjectListedAgainAreCleared) {
  TDiagramBench Bench;
  TDrawPoint* Point = Bench.AddJunction({40, 40});
  Bench.Wire(Bench.AddBlock({200, 30}, {IntIn}, "T")->Pin(0), Point);
  RConturInfo Info;
  ConturInfoOfPoint(Bench.Dispatcher, Point, Info);
  // The only pin on this net is the input of T, hence tInput.
  EXPECT_EQ(Info.IOType, tInput);
  // Takes the point out of the list but leaves it alive, still marked by the trace above.
  Bench.Dispatcher.RemoveAt(Bench.Dispatcher.IndexOf(Point));
  ClearConturMarks(Bench.Dispatcher);
  EXPECT_TRUE(Point->Marked) << "a scan of the list does not reach it";
  Bench.Dispatcher.Add(Point);
  // The earlier clearing missed this point, so it must not count as done for good: once the point
  // is listed again, its mark has to go.
  ClearConturMarks(Bench.Dispatcher);
  EXPECT_EQ(AnyMarked(Bench.Dispatcher), "");
}

} // namespace
