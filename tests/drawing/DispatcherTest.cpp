#include "drawing/Dispatcher.h"

#include "tests/common/TestServices.h"
#include "tests/drawing/DrawingTestSupport.h"

#include "drawing/Lines.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

std::string At(const TPoint& P) { return std::to_string(P.X) + "," + std::to_string(P.Y); }

// A rectangle that records what the dispatcher asks of it.
class TProbe : public TRectObj {
public:
  TProbe(TLog& Log, std::string Name, const TRect& Bounds) : Log(Log), Name(std::move(Name)) {
    SetBounds(Bounds);
    // Hit testing passes over an object that is not clickable, so without this the presses in the
    // tests would land on empty space.
    Clickable = true;
    // Select() has no effect on an unselectable object; a test that needs such a probe clears this
    // afterwards.
    Selectable = true;
  }
  // Writes through a reference, so the log must still exist when the owner of the probe frees it.
  ~TProbe() override { Log.push_back(Name + ":Freed"); }

  void Paint() override { Record("Paint"); }
  void Prepare() override { Record("Prepare"); }
  void MouseDown(const TPoint& P) override {
    // The base handler stores GrabOffset, which tests read after a press; the log entry alone
    // would not set it.
    TRectObj::MouseDown(P);
    Record("Down " + At(P));
  }
  void MouseMove(const TPoint& P) override { Record("Move " + At(P)); }
  void MouseUp(const TPoint& P) override { Record("Up " + At(P)); }
  void MouseDblClick(const TPoint& P) override { Record("DblClick " + At(P)); }
  // Goes through the probe's own Dispatcher pointer, which must therefore be set before the probe
  // can be asked for a cursor. The cross differs from the default cursor, so a hover shows.
  void SetCursor(const TPoint&) override { Dispatcher->SetCursor(crCross); }
  void GetHint(const TPoint& P, std::string& Text) override { Text = Name + " " + At(P); }

protected:
  void Record(const std::string& What) { Log.push_back(Name + ":" + What); }

  TLog& Log;
  std::string Name;
};

// Answering as a connector changes when a click selects: the press starts the drag but leaves the
// object unselected, and selection comes with the release, provided the pointer has not moved.
class TProbeConnector final : public TProbe {
public:
  using TProbe::TProbe;
  bool IsConnector() const override { return true; }
};

// Deletes itself in its release handler and then reads its own state, as a
// diagram connector does.
class TSelfDeleter final : public TProbe {
public:
  using TProbe::TProbe;
  void MouseUp(const TPoint& P) override {
    Delete();
    // Name and Log are read here after Delete() has taken the object out of the list. That works
    // because the release runs inside an event, and freeing waits for the event to end.
    Record(IndexInList() < 0 ? "Gone at " + At(P) : "Still here");
  }
};

class DispatcherTest : public ::testing::Test {
protected:
  // A new probe goes to the end of the list, which is the top of the drawing, so a later probe
  // wins where two overlap. The returned pointer is borrowed: the bench's dispatcher frees the
  // probe.
  TProbe* AddProbe(const std::string& Name, const TRect& Bounds) {
    return Bench.Add(new TProbe(Log, Name, Bounds));
  }
  std::vector<TDrawAbstract*> Order() const { return Bench.Dispatcher.Objects(); }
  bool Logged(const std::string& Entry) const {
    return std::find(Log.begin(), Log.end(), Entry) != Log.end();
  }

  TLog Log; // outlives the bench: probes write to it when they are freed
  TDrawingBench Bench;
};

TEST_F(DispatcherTest, FindObjectAtGivesTheTopmostHitOrNoObject) {
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({5, 5}), TDrawDispecherPro::NoObject);
  AddProbe("A", {0, 0, 20, 20});
  AddProbe("B", {10, 10, 30, 30});
  // (15, 15) lies in both rectangles and gives index 1, the later and so upper object; (5, 5) lies
  // in A alone.
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({15, 15}), 1);
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({5, 5}), 0);
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({100, 100}), TDrawDispecherPro::NoObject);
}

TEST_F(DispatcherTest, FindObjectAtSearchesLongListsWhole) {
  // Objects 10 and 280 both cover (5, 5) and the rest sit at 200. A search that stopped early or
  // kept the lowest hit would not answer 280.
  for (int I = 0; I < 300; ++I)
    AddProbe("P", I == 10 || I == 280 ? TRect{0, 0, 9, 9} : TRect{200, 200, 209, 209});
  EXPECT_EQ(Bench.Dispatcher.FindObjectAt({5, 5}), 280);
}

TEST_F(DispatcherTest, PressFindsTheObjectAtIndexThousand) {
  // The fillers take indices 0 to 1000 and Last gets 1001. Taking item 0 to the end then moves the
  // others down by one.
  for (int I = 0; I < 1001; ++I)
    AddProbe("P", TRect{200, 200, 209, 209});
  TProbe* Last = AddProbe("Last", {0, 0, 9, 9});
  Bench.Dispatcher.BringToFront(Bench.Dispatcher.Item(0)); // Last now at index 1000
  ASSERT_EQ(Bench.Dispatcher.IndexOf(Last), 1000);
  EXPECT_EQ(Bench.Dispatcher.ObjectAt({5, 5}), Last);
  Bench.Press(5, 5);
  // Index 1000 has to count as a hit like any other: a press that took it for empty space would
  // start a band instead of a drag.
  EXPECT_FALSE(Bench.Dispatcher.Banding);
  EXPECT_EQ(Bench.Dispatcher.DragObject, Last);
}

TEST_F(DispatcherTest, PlainPressTakesTheObjectToTheTopAndSelectsIt) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  TProbe* B = AddProbe("B", {100, 100, 130, 130});
  Log.clear();
  Bench.Press(20, 23);
  EXPECT_EQ(Order(), (std::vector<TDrawAbstract*>{B, A}));
  // A lies below B, so it is raised and painted before it gets the press. The point arrives
  // snapped down to a multiple of 3: 20 becomes 18 and 23 becomes 21.
  EXPECT_EQ(Log, (TLog{"A:Paint", "A:Down 18,21"}));
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(Bench.Dispatcher.Dragging);
  EXPECT_EQ(Bench.Dispatcher.DragObject, A);
  EXPECT_EQ(A->PressPoint, (TPoint{20, 23})); // as the window reported it
  // The snapped point less the object's origin: 18 - 10 = 8 and 21 - 10 = 11.
  EXPECT_EQ(A->GrabOffset, (TPoint{8, 11}));

  Log.clear();
  Bench.Move(26, 29);
  Bench.Release(26, 29);
  // A move is snapped (26 to 24, 29 to 27), but the release is handed over unsnapped.
  EXPECT_EQ(Log, (TLog{"A:Move 24,27", "A:Up 26,29"}));
  EXPECT_FALSE(Bench.Dispatcher.Dragging);

  // The last object keeps its place and is not painted again.
  Log.clear();
  Bench.Press(20, 23);
  EXPECT_EQ(Order(), (std::vector<TDrawAbstract*>{B, A}));
  EXPECT_EQ(Log, (TLog{"A:Down 18,21"}));
}

TEST_F(DispatcherTest, PressSnapsBeforeConvertingMoveConvertsFirst) {
  ZoomFactor = 2.0;
  AddProbe("A", {0, 0, 100, 100});
  Log.clear();
  Bench.Press(41, 41); // snapped 39, then 19.5 -> 20
  Bench.Move(41, 41);  // 20.5 -> 20, then snapped 18
  // The same pointer position gives 20 for the press and 18 for the move, so swapping snapping and
  // conversion in either handler shows up here.
  EXPECT_EQ(Log, (TLog{"A:Down 20,20", "A:Move 18,18"}));
  EXPECT_EQ(Bench.Dispatcher.LastPoint, (TPoint{18, 18}));
}

TEST_F(DispatcherTest, OtherButtonsDoNothing) {
  AddProbe("A", {0, 0, 100, 100});
  Log.clear();
  // The point lies inside A, where a left press would log a Down and start a drag.
  Bench.Dispatcher.MouseDown(mbRight, 0, {10, 10});
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  EXPECT_FALSE(Bench.Dispatcher.Banding);
}

TEST_F(DispatcherTest, ShiftPressAddsToTheSelectionWithoutADrag) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  TProbe* B = AddProbe("B", {100, 100, 130, 130});
  A->Select();
  Log.clear();
  Bench.Press(110, 110, ssShift);
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  // B becomes selected without getting a MouseDown, since nothing is about to be dragged.
  EXPECT_TRUE(Log.empty());

  // On empty space Shift keeps the selection and starts no band, where a plain press would
  // unselect everything and start one.
  Bench.Press(250, 250, ssShift);
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
  EXPECT_FALSE(Bench.Dispatcher.Banding);
}

TEST_F(DispatcherTest, BandSelectsCornersInsideAndUnselectsTheUnselectable) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  TProbe* B = AddProbe("B", {50, 50, 80, 80});
  TProbe* Far = AddProbe("Far", {200, 200, 220, 220});
  TProbe* Fixed = AddProbe("Fixed", {150, 10, 160, 20});
  Fixed->Selectable = false;
  // Set directly, because Select() would refuse an unselectable object.
  Fixed->SetSelected(true);
  // Taken before the press, so that the release can be shown to erase the band to the last pixel.
  // The probes' Paint draws nothing that could disturb the comparison.
  const QImage Before = Bench.Screen.Image().copy();

  Bench.Press(5, 5);
  EXPECT_TRUE(Bench.Dispatcher.Banding);
  EXPECT_FALSE(A->Selected); // the press on empty space unselected everything
  EXPECT_FALSE(Fixed->Selected);
  // The press has just cleared this flag; setting it again lets the release be tested on its own.
  Fixed->SetSelected(true);
  Bench.Move(45, 45);
  Bench.Move(90, 90);
  EXPECT_NE(Bench.Screen.Image(), Before);
  // Released elsewhere than the last move: the band drawn last still goes.
  Bench.Release(60, 60);
  EXPECT_EQ(Bench.Screen.Image(), Before);
  EXPECT_FALSE(Bench.Dispatcher.Banding);
  // B reaches to 80, past the release point at 60, and is selected all the same. Far starts at
  // 200, outside the band.
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
  EXPECT_FALSE(Far->Selected);
  EXPECT_FALSE(Fixed->Selected);
}

TEST_F(DispatcherTest, ReleaseThatEndsANewPointEndsABandStartedByItsPress) {
  TProbe* Point = AddProbe("Point", {10, 10, 14, 14});
  TProbe* Block = AddProbe("Block", {100, 100, 130, 130});
  const QImage Before = Bench.Screen.Image().copy();
  Bench.Press(50, 50); // the double click's press beside the new point
  Bench.Move(70, 70);
  // Set between press and release, so the release finds a new point to finish while a band is
  // already on the screen. It has to end both.
  Bench.Dispatcher.NewPoint = Point;
  Bench.Release(70, 70);
  EXPECT_FALSE(Bench.Dispatcher.Banding);
  EXPECT_EQ(Bench.Screen.Image(), Before);

  // An ordinary click afterwards shows that nothing was left over: Block is selected and its drag
  // ends with the release.
  Bench.Press(110, 110);
  Bench.Release(110, 110);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  EXPECT_TRUE(Block->Selected);
  EXPECT_FALSE(Point->Selected);
}

TEST_F(DispatcherTest, NoHintWhileTheButtonIsHeld) {
  AddProbe("A", {10, 10, 40, 40});
  for (const TPoint Press : {TPoint{20, 20}, TPoint{100, 100}}) {
    Bench.Press(Press.X, Press.Y); // a drag of A, then a band
    Log.clear();
    std::string Text;
    // Both rounds ask at (20, 20), where A lies, so the empty answer comes from the held button
    // and not from a missing object.
    Bench.Dispatcher.GetHintAt({20, 20}, Text);
    EXPECT_EQ(Text, "");
    EXPECT_EQ(Log, TLog{});
    Bench.Release(Press.X, Press.Y);
    Bench.Dispatcher.GetHintAt({20, 20}, Text);
    EXPECT_EQ(Text, "A 20,20");
  }
}

TEST_F(DispatcherTest, GroupDragMovesEverySelectedObject) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  TProbe* B = AddProbe("B", {100, 100, 130, 130});
  A->Select();
  B->Select();
  Log.clear();
  // With two objects selected, a press on one of them drags the group: GroupDragging is set,
  // Dragging stays false, and both objects get the press point.
  Bench.Press(21, 21);
  EXPECT_TRUE(Bench.Dispatcher.GroupDragging);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
  EXPECT_EQ(A->PressPoint, (TPoint{21, 21}));
  EXPECT_EQ(B->PressPoint, (TPoint{21, 21}));
  Bench.Move(31, 34);
  Bench.Release(31, 34);
  // Both objects are served in list order at each stage, and both get Prepare before the first Up.
  // The moves are snapped, 31 to 30 and 34 to 33; the releases are not.
  EXPECT_EQ(Log, (TLog{"A:Down 21,21", "B:Down 21,21", "A:Move 30,33", "B:Move 30,33",
                       "A:Prepare", "B:Prepare", "A:Up 31,34", "B:Up 31,34"}));
  EXPECT_FALSE(Bench.Dispatcher.GroupDragging);
  EXPECT_TRUE(A->Selected);
  EXPECT_TRUE(B->Selected);
}

TEST_F(DispatcherTest, PressOutsideTheSelectionUnselectsAndTakesWhatIsThere) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  TProbe* B = AddProbe("B", {100, 100, 130, 130});
  TProbe* C = AddProbe("C", {200, 200, 230, 230});
  A->Select();
  B->Select();
  Log.clear();
  Bench.Press(210, 210);
  EXPECT_FALSE(A->Selected);
  EXPECT_FALSE(B->Selected);
  EXPECT_TRUE(C->Selected);
  EXPECT_FALSE(Bench.Dispatcher.GroupDragging);
  EXPECT_EQ(Bench.Dispatcher.DragObject, C);
  // C is already last in the list, so no Paint comes before the Down. 210 is a multiple of 3 and
  // passes through snapping unchanged.
  EXPECT_EQ(Log, (TLog{"C:Down 210,210"}));
}

TEST_F(DispatcherTest, ConnectorIsSelectedByAClickAndUnselectedByTheNextPress) {
  auto* Connector = Bench.Add(new TProbeConnector(Log, "K", {10, 10, 40, 40}));
  Bench.Press(20, 20);
  EXPECT_FALSE(Connector->Selected);
  EXPECT_EQ(Bench.Dispatcher.DragObject, Connector);
  Bench.Release(20, 20);
  EXPECT_TRUE(Connector->Selected);

  Bench.Press(250, 250);
  EXPECT_FALSE(Connector->Selected);
  // Unselecting the connector writes this line to the memo. It is the sole entry, so the click
  // that selected the connector wrote none.
  EXPECT_EQ(Bench.Memo.Lines, (std::vector<std::string>{"Code:111, Unselect Connect."}));
}

TEST_F(DispatcherTest, ReleaseAfterAMoveDoesNotSelectAConnector) {
  auto* Connector = Bench.Add(new TProbeConnector(Log, "K", {10, 10, 40, 40}));
  Bench.Press(20, 20);
  // From 20 to 23 is one snapping step, 18 to 21, which is enough to make the release the end of a
  // drag rather than a click.
  Bench.Move(23, 20);
  Bench.Release(23, 20);
  EXPECT_FALSE(Connector->Selected);
}

TEST_F(DispatcherTest, MoveOfAVanishedDragObjectIsLoggedAndDropped) {
  TProbe* A = AddProbe("A", {10, 10, 40, 40});
  Bench.Press(20, 20);
  // Deleting the object clears DragObject while the button is still down, so the next move has no
  // one to go to. That move writes a single memo line; the release adds none and ends the drag.
  Bench.Dispatcher.DeleteGrObj(A);
  EXPECT_EQ(Bench.Dispatcher.DragObject, nullptr);
  Bench.Move(30, 30);
  Bench.Release(30, 30);
  EXPECT_EQ(Bench.Memo.Lines,
            (std::vector<std::string>{"Code:100, " + Cp1251("Липсващ DMove->MainMouseMove!")}));
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
}

TEST_F(DispatcherTest, ObjectDeletedInItsOwnReleaseIsFreedAfterTheEvent) {
  Bench.Add(new TSelfDeleter(Log, "S", {10, 10, 40, 40}));
  Bench.Press(20, 20);
  Log.clear();
  Bench.Release(20, 20);
  EXPECT_EQ(Log, (TLog{"S:Gone at 20,20", "S:Freed"}));
  EXPECT_EQ(Bench.Dispatcher.Count(), 0);
  EXPECT_EQ(Bench.Dispatcher.DragObject, nullptr);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
}

TEST_F(DispatcherTest, ClearAndDeleteGrObjFreeWhenTheEventEnds) {
  TProbe* A = AddProbe("A", {0, 0, 10, 10});
  AddProbe("B", {0, 0, 10, 10});
  Log.clear();
  {
    TDrawDispecherPro::TEventScope Outer(Bench.Dispatcher);
    {
      TDrawDispecherPro::TEventScope Inner(Bench.Dispatcher);
      Bench.Dispatcher.DeleteGrObj(A);
    }
    // The end of a nested event must free nothing, since the outer event is still running and its
    // code may yet use the object.
    EXPECT_TRUE(Log.empty());
    Bench.Dispatcher.Clear();
    EXPECT_EQ(Bench.Dispatcher.Count(), 0);
    EXPECT_TRUE(Log.empty());
  }
  EXPECT_EQ(Log, (TLog{"A:Freed", "B:Freed"}));

  AddProbe("C", {0, 0, 10, 10});
  Log.clear();
  Bench.Dispatcher.Clear();
  // Clear() is called outside an event here. By the time the flush returns, C must have been freed
  // exactly once.
  Bench.Dispatcher.FlushPendingFree();
  EXPECT_EQ(Log, (TLog{"C:Freed"}));
}

TEST_F(DispatcherTest, TakeAllEmptiesTheListAndFreesNothing) {
  TProbe* A = AddProbe("A", {0, 0, 10, 10});
  TProbe* B = AddProbe("B", {0, 0, 10, 10});
  Bench.Dispatcher.BringToFront(A);
  Log.clear();
  std::vector<TDrawAbstract*> Taken;
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Taken = Bench.Dispatcher.TakeAll();
  }
  EXPECT_EQ(Taken, (std::vector<TDrawAbstract*>{B, A}));
  EXPECT_EQ(Bench.Dispatcher.Count(), 0);
  EXPECT_FALSE(Bench.Dispatcher.Lists(A));
  EXPECT_EQ(Bench.Dispatcher.ObjectAt({5, 5}), nullptr);
  EXPECT_TRUE(Log.empty());
  // Still whole, they join another drawing.
  TDrawingBench Other;
  for (TDrawAbstract* Object : Taken)
    Other.Dispatcher.AddObject(Object);
  EXPECT_EQ(Other.Dispatcher.ObjectAt({5, 5}), A);
}

TEST_F(DispatcherTest, DestructorFreesListedAndPendingObjects) {
  TLog Own;
  {
    // A dispatcher without a bench, so that its destructor runs at the closing brace. A has been
    // taken out of the list and B is still in it; one entry for each shows that neither is
    // forgotten nor freed twice.
    TDrawDispecherPro Dispatcher;
    auto* A = new TProbe(Own, "A", {0, 0, 1, 1});
    Dispatcher.Add(A);
    Dispatcher.Add(new TProbe(Own, "B", {0, 0, 1, 1}));
    Dispatcher.DeleteGrObj(A);
  }
  EXPECT_EQ(Own, (TLog{"A:Freed", "B:Freed"}));
}

TEST_F(DispatcherTest, ListServicesReportObjectsThatAreNotThere) {
  TMessageRecorder Messages;
  TDrawAbstract Stray;
  Bench.Dispatcher.BringToFront(&Stray); // empty list: -1 is Count - 1
  EXPECT_TRUE(Messages.Messages.empty());

  TProbe* A = AddProbe("A", {0, 0, 10, 10});
  TProbe* B = AddProbe("B", {0, 0, 10, 10});
  // With two objects Count - 1 is 1, so the index -1 of Stray no longer looks like the last place
  // and is reported. Stray lives on the stack, so neither call may free it.
  Bench.Dispatcher.BringToFront(&Stray);
  Bench.Dispatcher.DeleteGrObj(&Stray);
  EXPECT_EQ(Messages.Messages,
            (std::vector<std::string>{Cp1251("Неоткрит Обект!"), "Obj not Found ?!!!, DeleteGrObj"}));
  Log.clear();
  Bench.Dispatcher.BringToFront(A);
  EXPECT_EQ(Order(), (std::vector<TDrawAbstract*>{B, A}));
  EXPECT_TRUE(Log.empty()); // nothing repainted
}

TEST_F(DispatcherTest, ShowErrorGoesToTheMemoOrAMessageBox) {
  Bench.Dispatcher.ShowError(7, "x");
  EXPECT_EQ(Bench.Memo.Lines, (std::vector<std::string>{"Code:7, x"}));
  TMessageRecorder Messages;
  // Without a memo the same text goes to a message box, and a negative code keeps its sign.
  Bench.Dispatcher.Memo = nullptr;
  Bench.Dispatcher.ShowError(-12, "y");
  EXPECT_EQ(Messages.Messages, (std::vector<std::string>{"Code:-12, y"}));
}

TEST_F(DispatcherTest, PaintAllFillsTheBackgroundThenPaintsInListOrder) {
  AddProbe("A", {0, 0, 10, 10});
  AddProbe("B", {0, 0, 10, 10});
  Log.clear();
  Bench.Dispatcher.BackColor = clRed;
  Bench.Dispatcher.PaintAll({50, 40});
  EXPECT_EQ(Log, (TLog{"A:Paint", "B:Paint"}));
  // The argument is a size, so column 49 is the last one filled and column 50 keeps its white.
  EXPECT_EQ(Bench.Screen.Canvas().Pixels(49, 39), clRed);
  EXPECT_EQ(Bench.Screen.Canvas().Pixels(50, 39), clWhite);

  Bench.Dispatcher.UseBackBitmap = true;
  Bench.Dispatcher.BackBitmap->SetSize(10, 10);
  Bench.Dispatcher.BackBitmap->Canvas().Brush.Color = clGreen;
  Bench.Dispatcher.BackBitmap->Canvas().FillRect({0, 0, 10, 10});
  Bench.Dispatcher.PaintAll({50, 40});
  EXPECT_EQ(Bench.Screen.Canvas().Pixels(0, 0), clGreen);
  EXPECT_EQ(Bench.Screen.Canvas().Pixels(8, 8), clGreen);
  // The 10 by 10 bitmap covers the corner over the background colour and is not repeated: (20, 20)
  // still shows the red.
  EXPECT_EQ(Bench.Screen.Canvas().Pixels(20, 20), clRed);
}

TEST_F(DispatcherTest, HoverSetsTheCursorOfTheObjectUnderThePointer) {
  AddProbe("A", {10, 10, 40, 40});
  Bench.Move(20, 20);
  EXPECT_EQ(Bench.Screen.Cursor(), crCross);
  Bench.Move(100, 100);
  EXPECT_EQ(Bench.Screen.Cursor(), crDefault);
  // Without a cursor control the hover over A changes nothing, and the default cursor set by the
  // previous move stays.
  Bench.Dispatcher.CursorControl = nullptr;
  Bench.Move(20, 20);
  EXPECT_EQ(Bench.Screen.Cursor(), crDefault);
}

TEST_F(DispatcherTest, HintComesFromTheObjectUnderThePointer) {
  ZoomFactor = 2.0;
  AddProbe("A", {10, 10, 40, 40});
  std::string Text = "old";
  Bench.Dispatcher.GetHintAt({300, 300}, Text);
  // When no object is found, the caller's text is left as it was. At this zoom (300, 300) is (150,
  // 150) in the drawing, well off A.
  EXPECT_EQ(Text, "old");
  Bench.Dispatcher.GetHintAt({41, 41}, Text); // found at the snapped 18, asked at 20
  EXPECT_EQ(Text, "A 20,20");
}

class TDblClickDispatcher final : public TDrawDispecherPro {
public:
  TLog Calls;
  void EmptyDblClick(const TPoint& P) override { Calls.push_back("Empty " + At(P)); }
};

TEST_F(DispatcherTest, DoubleClickGoesToTheObjectOrToEmptySpace) {
  TDblClickDispatcher Dispatcher;
  auto* A = new TProbe(Log, "A", {10, 10, 40, 40});
  // TProbe::SetCursor dereferences this pointer, so it is set before a move can hover over A.
  A->Dispatcher = &Dispatcher;
  Dispatcher.Add(A);
  // DblClick() takes no position and uses the one from the last move, so the move must come first.
  // The points are snapped: (23, 25) to (21, 24) and (101, 104) to (99, 102).
  Dispatcher.MouseMove({23, 25});
  Dispatcher.DblClick();
  Dispatcher.MouseMove({101, 104});
  Dispatcher.DblClick();
  EXPECT_TRUE(Logged("A:DblClick 21,24"));
  EXPECT_EQ(Dispatcher.Calls, (TLog{"Empty 99,102"}));
}

// The dispatcher holds a plain pointer to Window. Window is declared before it and so is destroyed
// after it.
class InvalidationTest : public ::testing::Test {
protected:
  InvalidationTest() { Dispatcher.WindowHandle = &Window; }
  TZoomGuard Zoom;
  TRecordingWindow Window;
  TDrawDispecherPro Dispatcher;
};

TEST_F(InvalidationTest, DiagonalSegmentIsInvalidatedInSmallSquares) {
  Dispatcher.InvalidateSegment({0, 0, 70, 70});
  ASSERT_EQ(Window.Rects.size(), 14U);
  // The diagonal is cut into 14 steps of 5 units, and each piece is widened by 1 on every side.
  // Piece 0 is (-1, -1, 6, 6) and piece 13, from 65 to 70, is (64, 64, 71, 71).
  for (int32_t I = 0; I < 14; ++I)
    EXPECT_EQ(Window.Rects[static_cast<size_t>(I)],
              (TRect{5 * I - 1, 5 * I - 1, 5 * I + 6, 5 * I + 6}))
        << I;
}

TEST_F(InvalidationTest, FlatSegmentIsOneGrownRectangle) {
  // The end points come in reverse order and must still give a rectangle with Left below Right.
  // Growing by 1 keeps it from being empty, even for the single point at (5, 5).
  Dispatcher.InvalidateSegment({100, 3, 0, 0});
  EXPECT_EQ(Window.Rects, (std::vector<TRect>{{-1, -1, 101, 4}}));
  Window.Rects.clear();
  Dispatcher.InvalidateSegment({5, 5, 5, 5});
  EXPECT_EQ(Window.Rects, (std::vector<TRect>{{4, 4, 6, 6}}));
}

TEST_F(InvalidationTest, SegmentWalkEndsExactlyAtTheEndPoint) {
  ZoomFactor = 2.0;
  Dispatcher.InvalidateSegment({0, 0, 25, -31}); // window (0, 0)-(50, -62)
  ASSERT_FALSE(Window.Rects.empty());
  // The first piece must hold the start and the last one the end, each widened by 1: 0 - 1 = -1
  // and 0 + 1 = 1, then 50 + 1 = 51 and -62 - 1 = -63.
  EXPECT_EQ(Window.Rects.front().Left, -1);
  EXPECT_EQ(Window.Rects.front().Bottom, 1);
  EXPECT_EQ(Window.Rects.back().Right, 51);
  EXPECT_EQ(Window.Rects.back().Top, -63);
}

// A wire at a high zoom runs tens of thousands of pixels off the window: its
// strips, walked in the longest pieces, still hold every pixel of the line
// up to its near end, where the window shows it.
TEST_F(InvalidationTest, LongSegmentStripsHoldTheLineToItsEnd) {
  const TPoint Far{28830, 13530};
  const TPoint Near{300, 60};
  Dispatcher.InvalidateSegment({Far.X, Far.Y, Near.X, Near.Y});
  ASSERT_EQ(Window.Rects.size(), 4096U);
  const auto Invalidated = [this](int32_t X, int32_t Y) {
    return std::any_of(Window.Rects.begin(), Window.Rects.end(), [X, Y](const TRect& R) {
      return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
    });
  };
  for (int32_t X = Near.X; X <= Far.X; ++X) {
    const double Y = Near.Y + static_cast<double>(X - Near.X) * (Far.Y - Near.Y) / (Far.X - Near.X);
    ASSERT_TRUE(Invalidated(X, RoundHalfEven(Y))) << X << "," << Y;
  }
}

TEST_F(InvalidationTest, HostileSegmentIsWalkedInBoundedPieces) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  // The distance from Min to Max does not fit in 32 bits, and small steps along it would give
  // hundreds of millions of rectangles. The number of pieces is therefore capped, and widening the
  // last one must stop at Max instead of wrapping round.
  Dispatcher.InvalidateSegment({Min, Min, Max, Max});
  EXPECT_LE(Window.Rects.size(), 4096U);
  EXPECT_EQ(Window.Rects.back().Right, Max);
}

TEST_F(InvalidationTest, AreaIsConvertedToWindowUnits) {
  ZoomFactor = 2.0;
  Dispatcher.InvalidateArea({10, 10, 20, 20});
  // Both corners are multiplied by the zoom and, unlike a segment, the area is not widened.
  EXPECT_EQ(Window.Rects, (std::vector<TRect>{{20, 20, 40, 40}}));
}

TEST_F(InvalidationTest, FrameStripsWidenAsTheZoomShrinks) {
  // Each rectangle is (10, 10, 50, 30) in window units at its zoom.
  const struct {
    double Zoom;
    TRect Drawing;
    int32_t D;
  } Cases[] = {{1.0, {10, 10, 50, 30}, 1},
               {0.5, {20, 20, 100, 60}, 2},
               {0.4, {25, 25, 125, 75}, 3},
               {0.25, {40, 40, 200, 120}, 5}};
  for (const auto& Case : Cases) {
    ZoomFactor = Case.Zoom;
    Window.Rects.clear();
    Dispatcher.InvalidateFrame(Case.Drawing);
    const int32_t D = Case.D;
    // The strips come as left, top, right and bottom, centred on lines one unit inside the
    // rectangle: 11 and 49 across, 11 and 29 down. With D = 3 the left strip is (8, 8, 14, 32).
    EXPECT_EQ(Window.Rects, (std::vector<TRect>{{11 - D, 11 - D, 11 + D, 29 + D},
                                                {11 - D, 11 - D, 49 + D, 11 + D},
                                                {49 - D, 11 - D, 49 + D, 29 + D},
                                                {11 - D, 29 - D, 49 + D, 29 + D}}))
        << Case.Zoom;
  }
}

// At 3x the outline of (10, 10, 50, 30) runs at window column 147 and row 87,
// three pixels inside the rectangle's window edges.
TEST_F(InvalidationTest, FrameStripsReachTheOutlineAtAZoomAboveOne) {
  ZoomFactor = 3.0;
  Dispatcher.InvalidateFrame({10, 10, 50, 30});
  // The window rectangle is (30, 30, 150, 90). The right strip, 146 to 150, takes in column 147
  // and the bottom one, 86 to 90, takes in row 87.
  EXPECT_EQ(Window.Rects, (std::vector<TRect>{{30, 30, 32, 90},
                                              {30, 30, 150, 32},
                                              {146, 30, 150, 90},
                                              {30, 86, 150, 90}}));
}

TEST_F(InvalidationTest, NothingHappensWithoutAWindow) {
  Dispatcher.WindowHandle = nullptr;
  Dispatcher.InvalidateArea({0, 0, 10, 10});
  Dispatcher.InvalidateSegment({0, 0, 70, 70});
  Dispatcher.InvalidateFrame({0, 0, 10, 10});
  EXPECT_TRUE(Window.Rects.empty());
}

} // namespace

namespace {

// Records its unselection and then does what the case asks: reorder the
// list, take an object out, select another.
class TUnselectProbe final : public TProbe {
public:
  using TProbe::TProbe;
  void Unselect() override {
    TProbe::Unselect();
    Record("Unselect");
    // The callback is emptied before it runs, so a probe that is unselected a second time does not
    // repeat its change to the list.
    if (OnUnselect)
      std::exchange(OnUnselect, nullptr)();
  }
  std::function<void()> OnUnselect;
};

// A drawing whose selection changes the list while UnselectAll walks it.
// With Stranger, one object is listed without its Dispatcher set, so the
// dispatcher cannot trust its notes and scans the list.
TLog UnselectAllRun(bool Stranger, bool& NotesComplete) {
  // Declared outside the block, so that it also collects the Freed entries written when the bench
  // is torn down.
  TLog Log;
  {
    TDrawingBench Bench;
    const auto Add = [&](const std::string& Name, int32_t X) {
      return Bench.Add(new TUnselectProbe(Log, Name, {X, 10, X + 20, 30}));
    };
    TUnselectProbe* A = Add("A", 0);
    TUnselectProbe* B = Add("B", 30);
    TUnselectProbe* C = Add("C", 60);
    TUnselectProbe* D = Add("D", 90);
    TUnselectProbe* E = Add("E", 120);
    TUnselectProbe* F = Add("F", 150);
    auto* Bar = Bench.Add(new TSatoLine);
    Bar->SetPosition(200, 200);
    auto* Extra = new TProbe(Log, "Extra", {250, 250, 260, 260});
    if (!Stranger)
      Extra->Dispatcher = &Bench.Dispatcher;
    Bench.Dispatcher.AddObject(Extra);
    for (TUnselectProbe* Each : {A, C, D, F})
      Each->Select();
    E->Selectable = false;
    E->SetSelected(true);
    Bar->Select();
    // Moving A to the end shifts D from index 3 to 2 while C is being handled. A walk that simply
    // went on to index 3 would skip D.
    C->OnUnselect = [&] { Bench.Dispatcher.BringToFront(A); };
    // Deletes an object during the walk; a list copied beforehand would still hold B.
    D->OnUnselect = [&] { Bench.Dispatcher.DeleteGrObj(B); };
    // E is selected again while the walk is under way, and the count afterwards must still come to
    // 0.
    F->OnUnselect = [&] { E->SetSelected(true); };
    Log.push_back("selected " + std::to_string(Bench.Dispatcher.SelectedCount()));
    NotesComplete = Bench.Dispatcher.NotesComplete();
    Bench.Dispatcher.UnselectAll();
    // Checks the handles as well as the flag, so an object that still shows its handles is
    // reported too.
    for (TDrawAbstract* Object : Bench.Dispatcher.Objects())
      if (Object->Selected || Object->ShowsHandles())
        Log.push_back("still selected: " + std::string(Object->ClassName()));
    Log.push_back("selected " + std::to_string(Bench.Dispatcher.SelectedCount()));
  }
  return Log;
}

TEST(DispatcherSelection, UnselectAllAnswersAsAScanOfTheListWhileTheListChanges) {
  // Each flag starts as the opposite of what is expected, so a value that was never written would
  // fail.
  bool Noted = false;
  bool Scanned = true;
  const TLog FromNotes = UnselectAllRun(false, Noted);
  const TLog FromScan = UnselectAllRun(true, Scanned);
  EXPECT_TRUE(Noted);
  EXPECT_FALSE(Scanned);
  EXPECT_EQ(FromNotes, FromScan);
  // Two equal logs could both lack the interesting part; these entries prove that there was a
  // selection, that it was cleared and that B was freed.
  EXPECT_NE(std::find(FromNotes.begin(), FromNotes.end(), "selected 5"), FromNotes.end());
  EXPECT_NE(std::find(FromNotes.begin(), FromNotes.end(), "selected 0"), FromNotes.end());
  EXPECT_NE(std::find(FromNotes.begin(), FromNotes.end(), "B:Freed"), FromNotes.end());
}

// A selected object taken out of the list and put back is still counted
// and unselected.
TEST(DispatcherSelection, AnObjectListedAgainSelectedIsFound) {
  TLog Log;
  TDrawingBench Bench;
  TProbe* A = Bench.Add(new TProbe(Log, "A", {0, 0, 20, 20}));
  Bench.Add(new TProbe(Log, "B", {30, 0, 50, 20}));
  A->Select();
  // RemoveAt takes A out without freeing it, and A stays selected. The count falls to 0 because it
  // covers listed objects alone.
  Bench.Dispatcher.RemoveAt(0);
  EXPECT_EQ(Bench.Dispatcher.SelectedCount(), 0);
  Bench.Dispatcher.Add(A);
  EXPECT_EQ(Bench.Dispatcher.SelectedCount(), 1);
  Bench.Dispatcher.UnselectAll();
  EXPECT_FALSE(A->Selected);
}

// A search by position returns what it meets each once and in list order,
// for few and for many objects met (the two are ordered differently), after
// the list was reordered, and also when another list has numbered one of the
// objects since.
TEST(DispatcherSearch, ObjectsMetComeInListOrder) {
  for (const int Count : {40, 600}) {
    for (const bool Shared : {false, true}) {
      SCOPED_TRACE(std::to_string(Count) + (Shared ? " shared" : ""));
      TDrawingBench Bench;
      TDrawDispecherPro Other;
      std::vector<TSatoLine*> Bars;
      for (int I = 0; I < Count; ++I) {
        Bars.push_back(Bench.Add(new TSatoLine));
        Bars.back()->SetPosition(I % 50, I % 37);
      }
      Bench.Add(new TSatoLine)->SetPosition(5000, 5000);
      // Sends every seventh bar to the end of the list, so list order no longer matches the order
      // of creation.
      for (int I = 0; I < Count; I += 7)
        Bench.Dispatcher.BringToFront(Bars[static_cast<size_t>(I)]);
      std::vector<TDrawAbstract*> Met;
      Bench.Dispatcher.ObjectsMeeting({0, 0, 160, 80}, Met); // numbers the list
      // Bars[3] is now in two lists, and the second has given it a number of its own. The search
      // in the first list must not sort by that number.
      if (Shared)
        Other.Add(Bars[3]);
      std::vector<TDrawAbstract*> Expected;
      // The bar at 5000 lies far outside the searched area and is left out by its position; the
      // others are expected in list order.
      for (TDrawAbstract* Object : Bench.Dispatcher.Objects())
        if (Object->Left() < 1000)
          Expected.push_back(Object);
      // Met still holds the result of the first search, so a search that appended to it would fail
      // the comparison.
      Bench.Dispatcher.ObjectsMeeting({0, 0, 160, 80}, Met);
      EXPECT_EQ(Met, Expected);
      // Both dispatchers free what they list, so the shared bar has to leave one list before they
      // are destroyed.
      if (Shared)
        Other.RemoveAt(0);
    }
  }
}

// A drawing that keeps no index of places finds by place what one that
// keeps it finds, also after its objects moved and were reordered.
TEST(DispatcherSearch, WithoutAnIndexOfPlacesHitTestsFindTheSame) {
  TLog Log;
  TDrawingBench Indexed, Unindexed;
  Unindexed.Dispatcher.KeepNoPlaceIndex();
  for (TDrawingBench* Bench : {&Indexed, &Unindexed}) {
    for (int32_t I = 0; I < 300; ++I) {
      const TPoint Corner{(I * 37) % 400, (I * 53) % 400};
      Bench->Add(new TProbe(Log, "P", {Corner.X, Corner.Y, Corner.X + 12, Corner.Y + 9}));
    }
    Bench->Dispatcher.Item(7)->SetPosition(1990, 0);
    Bench->Dispatcher.BringToFront(Bench->Dispatcher.Item(3));
  }
  std::vector<int32_t> Found;
  for (int32_t X = 0; X < 2010; X = X == 420 ? 1980 : X + 5)
    for (int32_t Y = 0; Y < 420; Y += 5) {
      const int32_t Hit = Indexed.Dispatcher.FindObjectAt({X, Y});
      ASSERT_EQ(Unindexed.Dispatcher.FindObjectAt({X, Y}), Hit) << At({X, Y});
      Found.push_back(Hit);
    }
  // The object moved far and the one raised are among those hit.
  EXPECT_NE(std::find(Found.begin(), Found.end(), 6), Found.end());
  EXPECT_NE(std::find(Found.begin(), Found.end(), 299), Found.end());
  EXPECT_EQ(Unindexed.Dispatcher.CheckIndexAgainstFullScan({5, 5}, {}), "");
}

} // namespace
