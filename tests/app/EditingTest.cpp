/*
 * Tests what a user does in the main window: arrow keys, wires, selection, wheel, zoom, the block
 * type editor, the status line and the inspector. Input goes in either as Qt events or straight
 * through the window's handlers, and results are read from the drawing's objects, the undo stack
 * and the window's texts. EditingTest holds the shared gestures, and InspectorTest adds a way to
 * fill in the inspector from a callback. Positions in the expectations follow from where objects
 * are first placed, so moving a starting place changes the numbers further down.
 */
#include "app/Unit1.h"

#include "app/Inspector.h"
#include "app/LogMemo.h"
#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"
#include "platform/CodePage.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "history/DrawingHistory.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResourceContainer.h"
#include "library/Editor.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/TestServices.h"
#include "tests/drawing/DrawingTestSupport.h"
#include "tests/library/LibraryTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Src and Src2 each have one real output and Dst one integer input. The preview test counts these
// three types, so adding one here changes its numbers.
const TBytes Library = TBytesBuilder()
                           .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                           .Head("Dst", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtInteger)
                           .Head("Src2", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                           .Data;

// The main window on a small library, with the global zoom restored after.
class EditingTest : public TMainWindowTest {
protected:
  EditingTest() : TMainWindowTest(Library) {}

  // A new bar lies at 10,10, is 101 by 31 and green, as the inspector test lists; the other tests
  // build their expected numbers on that. The lookup takes the last bar in the list as the new
  // one.
  TSatoLine* PlaceBar() {
    Form.Button6Click();
    return ObjectsOf<TSatoLine>(Form.Dispatcher()).back();
  }

  void Wheel(QPoint At, QPoint Angle, Qt::KeyboardModifiers Modifiers = {}) {
    // The pixel delta is left empty, so only the angle speaks; 120 is one notch of an ordinary
    // wheel.
    QWheelEvent Event(At, Form.SC().mapToGlobal(At), QPoint(), Angle, Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Form.SC(), &Event);
  }

  // Through the window's canvas handlers, as the canvas reports a drag.
  void Drag(TPoint From, TPoint To) {
    // The pointer hovers over the start before the press and passes the midpoint on the way, so
    // the window sees a movement in two steps. With equal ends this is a plain click.
    Form.SCMouseMove(0, From.X, From.Y);
    Form.SCMouseDown(mbLeft, 0, From.X, From.Y);
    Form.SCMouseMove(0, (From.X + To.X) / 2, (From.Y + To.Y) / 2);
    Form.SCMouseMove(0, To.X, To.Y);
    Form.SCMouseUp(mbLeft, 0, To.X, To.Y);
  }
};

TEST_F(EditingTest, ZoomBarStartsAtTheZoomInEffectWithoutChangingIt) {
  EXPECT_EQ(Form.SBT().value(), 1000);
  // After a zoom change the wheel test expects 6.0 divided by the zoom, which would be 6 here; 7
  // shows that setting up the bar did not count as a change.
  EXPECT_EQ(HandleSize, 7);
  EXPECT_EQ(Form.ZoomLabel().text(), QStringLiteral("Zoom: 100 %"));
  // The bar counts thousandths: 1010 is a factor of 1.01, shown as 101 %.
  Form.SBT().setValue(1010);
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.01);
  EXPECT_EQ(Form.ZoomLabel().text(), QStringLiteral("Zoom: 101 %"));
}

TEST_F(EditingTest, ArrowKeysMoveTheSelectionByOneAndShiftByTen) {
  TSatoLine* Bar = PlaceBar();
  TBlockPro* Block = Place("Src", {60, 90});
  const TPoint Label{Block->CaptionText->Left(), Block->CaptionText->Top()};
  Bar->Select();
  Block->Select();
  EXPECT_EQ(Form.SC().focusPolicy(), Qt::ClickFocus);
  Key(Qt::Key_Right);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  // The bar goes from 10,10 to 11,20 and the block from 60,90 to 61,100: one right, then ten down.
  // The caption is not selected, yet has to keep its distance from the block.
  EXPECT_EQ((TPoint{Bar->Left(), Bar->Top()}), (TPoint{11, 20}));
  EXPECT_EQ((TPoint{Block->Left(), Block->Top()}), (TPoint{61, 100}));
  EXPECT_EQ((TPoint{Block->CaptionText->Left(), Block->CaptionText->Top()}),
            (TPoint{Label.X + 1, Label.Y + 10}));
  EXPECT_EQ(Form.UndoStack().count(), 3); // the bar, then two moves
  Form.UndoStack().undo();
  Form.UndoStack().undo();
  // The block is looked up again, so the check does not depend on the old pointer surviving the
  // undo.
  EXPECT_EQ((TPoint{ObjectsOf<TBlockPro>(Form.Dispatcher())[0]->Left(),
                    ObjectsOf<TBlockPro>(Form.Dispatcher())[0]->Top()}),
            (TPoint{60, 90}));
}

// A wire from a pin runs off the grid that the pointer is snapped to: no grid
// point lies on its middle. The double click comes as a window system sends
// it, its press and release first.
TEST_F(EditingTest, DoubleClickOnAWireOffTheGridSplitsItAtANewJunctionPoint) {
  TBlockPro* Source = Place("Src", {60, 90});
  const TPoint Tip = Source->Pin(0)->AttachPlace();
  // If the pin happened to lie on the grid, the test would pass without trying what its name
  // promises.
  ASSERT_NE(Tip.Y % GridStepY, 0);
  // On an empty place a double click makes a junction point, which serves as the far end of the
  // wire.
  DoubleClick({Tip.X + 120, Tip.Y});
  ASSERT_EQ(ObjectsOf<TDrawPoint>(Form.Dispatcher()).size(), 1u);
  TDrawPoint* End = ObjectsOf<TDrawPoint>(Form.Dispatcher()).front();
  MouseDrag({Tip.X - 2, Tip.Y}, {{Tip.X + 40, Tip.Y}, End->Center()});
  ASSERT_EQ(ObjectsOf<TCADConnect>(Form.Dispatcher()).size(), 1u);
  ASSERT_EQ(End->AttachCount(), 1);
  // Counted after the wire is in place, so the difference below belongs to the split alone.
  const int Steps = Form.UndoStack().count();

  DoubleClick({Tip.X + 60, Tip.Y});

  const auto Points = ObjectsOf<TDrawPoint>(Form.Dispatcher());
  ASSERT_EQ(Points.size(), 2u);
  // Either order of the two points is accepted; the new one is whichever is not End.
  TDrawPoint* Split = Points[0] == End ? Points[1] : Points[0];
  // The one wire has become two that meet here, and both the second wire and the point fall under
  // a single undo step.
  EXPECT_EQ(Split->AttachCount(), 2);
  EXPECT_EQ(ObjectsOf<TCADConnect>(Form.Dispatcher()).size(), 2u);
  EXPECT_EQ(Form.UndoStack().count(), Steps + 1);
  std::string Hint;
  Split->GetHint(Split->Center(), Hint);
  // The new point has no type of its own to show: its hint names the output of the block that
  // feeds it, so the split must have kept the connection to the source.
  EXPECT_EQ(Hint, "tOutput, vtReal, " + Source->CaptionText->Text);
}

// Where each object of the drawing lies: its origin, or its points for a
// connector.
using TPlaces = std::map<const TDrawAbstract*, std::vector<TPoint>>;

// The keys are object addresses, so two results compare only while the same objects live. An
// object added or lost in between makes the maps differ as well.
TPlaces PlacesOf(TDrawDispecherPro& Dispatcher) {
  TPlaces Places;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    std::vector<TPoint>& Own = Places[Object];
    if (auto* Connect = dynamic_cast<TConnectPro*>(Object))
      for (int32_t I = 0; I < Connect->PointCount(); ++I)
        Own.push_back(Connect->GetPoint(I));
    else
      Own.push_back({Object->Left(), Object->Top()});
  }
  return Places;
}

// Places is a copy, so the caller's map keeps the old positions.
TPlaces Moved(TPlaces Places, TPoint Step) {
  for (auto& [Object, Points] : Places)
    for (TPoint& P : Points)
      P = {P.X + Step.X, P.Y + Step.Y};
  return Places;
}

// A diagram of a block wired to a junction point whose wire bends on the way,
// selected with Ctrl+A, or the junction point alone: every arrow key moves
// what is selected by exactly its step, and attached wire ends follow.
TEST_F(EditingTest, ArrowKeysMoveEverySelectedObjectOfADiagramByTheStep) {
  TBlockPro* Source = Place("Src", {60, 90});
  const TPoint Tip = Source->Pin(0)->AttachPlace();
  DoubleClick({Tip.X + 120, Tip.Y + 60});
  TDrawPoint* Junction = ObjectsOf<TDrawPoint>(Form.Dispatcher()).front();
  MouseDrag({Tip.X - 2, Tip.Y}, {{Tip.X + 40, Tip.Y}, Junction->Center()});
  TCADConnect* Wire = ObjectsOf<TCADConnect>(Form.Dispatcher()).front();
  ASSERT_EQ(Junction->AttachCount(), 1);
  // The wire runs straight from the tip to 120,60 beyond it, so 60,30 is its middle. Pulling that
  // spot up to 60,12 adds a bend, which makes three points.
  MouseDrag({Tip.X + 60, Tip.Y + 30}, {{Tip.X + 60, Tip.Y + 12}});
  ASSERT_EQ(Wire->PointCount(), 3);

  Key(Qt::Key_A, Qt::ControlModifier);
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TPoint Step;
  } Presses[] = {{Qt::Key_Right, {}, {1, 0}},
                 {Qt::Key_Left, {}, {-1, 0}},
                 {Qt::Key_Up, {}, {0, -1}},
                 {Qt::Key_Down, Qt::ShiftModifier, {0, 10}}};
  for (const auto& Press : Presses) {
    // Positions are taken anew for each key, so every press is judged by its own step and not by
    // the sum, which is 0,9 after all four.
    const TPlaces Before = PlacesOf(Form.Dispatcher());
    Key(Press.Key, Press.Modifiers);
    EXPECT_EQ(PlacesOf(Form.Dispatcher()), Moved(Before, Press.Step)) << Press.Key;
  }

  // A click on an empty place drops the selection made by Ctrl+A, so that only the junction point
  // moves next.
  MouseDrag({20, 20}, {});
  Junction->Select();
  const TPoint Centre = Junction->Center();
  const TPoint FarEnd = Wire->GetPoint(0);
  Key(Qt::Key_Right);
  EXPECT_EQ(Junction->Center(), (TPoint{Centre.X + 1, Centre.Y}));
  // The wire was drawn from the pin to the junction, so its last point is the attached end that
  // must follow, while point 0 stays on the pin.
  EXPECT_EQ(Wire->GetPoint(Wire->PointCount() - 1), Junction->Center());
  EXPECT_EQ(Wire->GetPoint(0), FarEnd);
}

TEST_F(EditingTest, CtrlASelectsEverySelectableObject) {
  TSatoLine* Bar = PlaceBar();
  TBlockPro* Block = Place("Src", {60, 90});
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(Bar->Selected);
  EXPECT_TRUE(Block->Selected);
  // The caption belongs to its block and moves along with it, so it must not be selected on its
  // own.
  EXPECT_FALSE(Block->CaptionText->Selected);
}

// A group drag moves what its press took; Ctrl+A in the middle of it would
// select the wire too, which would then drag its own end off the pin.
TEST_F(EditingTest, CtrlADuringAGroupDragLeavesWireEndsOnTheirPins) {
  TBlockPro* Source = Place("Src", {60, 90});
  Place("Src2", {60, 300});
  const TPoint Tip = Source->Pin(0)->AttachPlace();
  // Starts on the pin and ends on an empty place, which leaves a wire with only one end attached.
  Drag({Tip.X - 5, Tip.Y}, {Tip.X + 60, Tip.Y + 90});
  ASSERT_NE(Source->Pin(0)->Connect, nullptr);
  Key(Qt::Key_A, Qt::ControlModifier);
  // Six pixels inside the corner is on the body and away from the pin, so the press takes the
  // block and does not start a wire.
  const TPoint Body{Source->Left() + 6, Source->Top() + 6};
  // No hover first: it would raise the block above its wire.
  Form.SCMouseDown(mbLeft, 0, Body.X, Body.Y);
  Key(Qt::Key_A, Qt::ControlModifier);
  Form.SCMouseMove(0, Body.X + 30, Body.Y + 21);
  Form.SCMouseUp(mbLeft, 0, Body.X + 30, Body.Y + 21);
  TCADConnect& Wire = *Source->Pin(0)->Connect;
  // 60 plus the 30 that the pointer moved.
  EXPECT_EQ(Source->Left(), 90);
  // The wire end is found through the pin's own connect point, so the check holds whichever end of
  // the wire is attached.
  EXPECT_EQ(Wire.GetPoint(Wire.IndexOfPoint(Source->Pin(0)->ConnectPoint)),
            Source->Pin(0)->AttachPlace());
}

// The wheel runs through the scroll bars, so the objects move by the scroll
// path; Ctrl+wheel zooms through the zoom bar about the pointer.
TEST_F(EditingTest, WheelScrollsAndCtrlWheelZoomsAboutThePointer) {
  TSatoLine* Bar = PlaceBar();
  // Both bars start away from zero, so there is room to scroll back as well as forward.
  Form.SBY().setValue(90);
  Form.SBX().setValue(90);
  const TPoint Before{Bar->Left(), Bar->Top()};
  Wheel({100, 100}, {0, -120});
  // The lines per notch are a system setting, so the step is computed and not written as a number.
  const int Step = QApplication::wheelScrollLines() * GridStepY;
  EXPECT_EQ(Form.SBY().value(), 90 + Step);
  EXPECT_EQ(Bar->Top(), Before.Y - Step);
  Wheel({100, 100}, {0, 120}, Qt::ShiftModifier);
  EXPECT_EQ(Form.SBX().value(), 90 - Step);
  EXPECT_EQ(Bar->Left(), Before.X + Step);

  const QPoint Pointer(200, 150);
  // Scrolling by S moves every object by -S: the drawing point under the
  // pointer is Pointer / ZoomFactor + S.
  const double Drawn = Pointer.x() / ZoomFactor + Form.SBX().value();
  Wheel(Pointer, {0, 120}, Qt::ControlModifier);
  EXPECT_EQ(Form.SBT().value(), 1100);
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.1);
  EXPECT_EQ(HandleSize, RoundHalfEven(6.0 / 1.1));
  // The scroll bar holds whole numbers, so the place can be off by a fraction. At 1.0 the pointer
  // is 200 from the edge and at 1.1 it is 181.82; the scroll has to grow by 18.18 but can only
  // grow by 18.
  EXPECT_NEAR(Pointer.x() / ZoomFactor + Form.SBX().value(), Drawn, 1.0);
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Form.SBT().value(), 1000);
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  EXPECT_EQ(Form.ZoomLabel().text(), QStringLiteral("Zoom: 100 %"));
}

TEST_F(EditingTest, PreviewShowsATypeAddedInTheEditor) {
  ASSERT_EQ(ObjectsOf<TBlockPro>(*Form.FShow().Dispatcher()).size(), 3u);
  // BEditorClick returns only once the editor is closed, so the edits are queued first and run
  // inside it.
  QTimer::singleShot(0, &Form, [this] {
    TFEdit& Edit = Form.FEdit();
    Edit.EName().setText(QStringLiteral("Added"));
    Edit.Button3Click();
    Edit.BSaveClick();
    // The type was saved before this, so leaving by reject must not take it back out of the
    // preview.
    Edit.reject();
  });
  Form.BEditorClick();
  const auto Shown = ObjectsOf<TBlockPro>(*Form.FShow().Dispatcher());
  ASSERT_EQ(Shown.size(), 4u);
  EXPECT_EQ(Shown.back()->TypeText->Text, "Added");
}

// The window shows the dispatcher's plain words for a refusal until the next
// plain press; a shift press only adds to the selection and keeps them.
TEST_F(EditingTest, StatusLineShowsARefusalUntilTheNextPlainPress) {
  Form.Dispatcher().ReportRefusal("Not connected: both ends are outputs");
  EXPECT_EQ(Form.StatusText(), QStringLiteral("Not connected: both ends are outputs"));
  Form.SCMouseDown(mbLeft, ssShift, 5, 5);
  Form.SCMouseUp(mbLeft, ssShift, 5, 5);
  EXPECT_EQ(Form.StatusText(), QStringLiteral("Not connected: both ends are outputs"));
  Drag({5, 5}, {5, 5});
  EXPECT_EQ(Form.StatusText(), QString());
}

TEST_F(EditingTest, MissingDrawingFileIsReportedAsMissing) {
  // No drawing has been saved in this test. Only part of the message is compared, so the rest of
  // its wording is free to change.
  Form.Button3Click();
  EXPECT_TRUE(Form.StatusText().contains(QStringLiteral("does not exist")));
}

class InspectorTest : public EditingTest {
protected:
  // Opens the inspector on the selected object; Edit fills it in.
  void Inspect(const std::function<void(TFInspector&)>& Edit) {
    // The callback is handed the inspector during OpenInspector, so what it collects is ready when
    // Inspect returns. With no single object selected it does not run.
    Form.RunInspector = Edit;
    Form.OpenInspector();
  }
  // Column 0 is the name, 1 the type and 2 the value. A name that no row carries changes nothing,
  // so it has to be spelled exactly as listed.
  static void Set(TFInspector& Inspector, const QString& Name, const QString& Value) {
    QTableWidget& Table = Inspector.Table();
    for (int Row = 0; Row < Table.rowCount(); ++Row)
      if (Table.item(Row, 0)->text() == Name)
        Table.item(Row, 2)->setText(Value);
  }
};

TEST_F(InspectorTest, ListsNamesTypesAndValuesOfTheSelectedObject) {
  TSatoLine* Bar = PlaceBar();
  Bar->Select();
  QStringList Rows;
  Inspect([&Rows](TFInspector& Inspector) {
    for (int Row = 0; Row < Inspector.Table().rowCount(); ++Row)
      Rows << Inspector.Table().item(Row, 0)->text() + " " + Inspector.Table().item(Row, 1)->text() +
                  " " + Inspector.Table().item(Row, 2)->text();
  });
  // The order of the rows is part of the expectation, as are the written types and the #RRGGBB
  // form of the colours.
  EXPECT_EQ(Rows, (QStringList{"Ляво vtInteger 10", "Горе vtInteger 10",
                               "Прозрачен цвят vtColor #FFFFFF", "Ширина vtInteger 101",
                               "Височина vtInteger 31", "Цвят vtColor #008000"}));
}

TEST_F(InspectorTest, RenamesAndMovesABlockAsOneUndoStep) {
  TBlockPro* Block = Place("Src", {60, 90});
  const QByteArray Before = TDrawingSnapshot::Capture(Form.Dispatcher()).DrawingBytes();
  const TPoint Label{Block->CaptionText->Left(), Block->CaptionText->Top()};
  Block->Select();
  Inspect([](TFInspector& Inspector) {
    Set(Inspector, "Ляво", "75");
    Set(Inspector, "Caption: Текст", "Главен");
    EXPECT_TRUE(Inspector.Apply());
  });
  EXPECT_EQ(Block->Left(), 75);
  // The drawing keeps its texts in code page 1251, so the typed text is converted before
  // comparing.
  EXPECT_EQ(Block->CaptionText->Text, Cp1251("Главен"));
  // Moving Left from 60 to 75 carries the caption by the same 15.
  EXPECT_EQ(Block->CaptionText->Left(), Label.X + 15);
  // Two fields were changed, yet one undo must take back both. Comparing the whole drawing as
  // bytes then also catches a leftover that the named fields would not show.
  EXPECT_EQ(Form.UndoStack().count(), 1);
  Form.UndoStack().undo();
  EXPECT_EQ(TDrawingSnapshot::Capture(Form.Dispatcher()).DrawingBytes(), Before);
}

struct RBadValue {
  const char* Name;
  const char* Value;
  const char* Error;
};

TEST_F(InspectorTest, BadValuesAreToldAndChangeNothing) {
  TSatoLine* Bar = PlaceBar();
  Bar->Select();
  // One value of the wrong kind, one just past the upper limit of 700, and one colour given by
  // name.
  for (const RBadValue& Bad : {RBadValue{"Ширина", "abc", "Ширина: \"abc\" is not a whole number"},
                               RBadValue{"Ляво", "701", "Ляво: 701 is outside -700 to 700"},
                               RBadValue{"Цвят", "green", "Цвят: \"green\" is not a colour such as #FF0000"}}) {
    Inspect([&Bad](TFInspector& Inspector) {
      // A valid change goes along with each bad one. Top staying at 10 shows that Apply checks
      // everything before it changes anything.
      Set(Inspector, "Горе", "20");
      Set(Inspector, QString::fromUtf8(Bad.Name), QString::fromUtf8(Bad.Value));
      EXPECT_FALSE(Inspector.Apply());
      EXPECT_EQ(Inspector.ErrorText(), QString::fromUtf8(Bad.Error));
    });
    EXPECT_EQ(Bar->Top(), 10) << Bad.Name;
    EXPECT_EQ(Bar->Color, clGreen) << Bad.Name;
  }
  // The one step is the placing of the bar; the refused attempts left none.
  EXPECT_EQ(Form.UndoStack().count(), 1);
}

TEST_F(InspectorTest, WithoutOneSelectedObjectTheStatusLineSaysSo) {
  bool Opened = false;
  Inspect([&Opened](TFInspector&) { Opened = true; });
  EXPECT_FALSE(Opened);
  EXPECT_EQ(Form.StatusText(), QStringLiteral("Parameters: select one object first"));
}

} // namespace
