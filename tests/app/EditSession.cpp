#include "tests/app/EditSession.h"

#include "app/UShow.h"
#include "diagram/CADDispatcher.h"
#include "drawing/Geometry.h"
#include "tests/app/DrawingInvariants.h"
#include "tests/app/MainWindowTestSupport.h"
#include "library/BlockResourceContainer.h"
#include "library/Editor.h"
#include "surface/SimpleCanvas.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <random>

namespace {

// Three types whose pins can make every kind of net: a source of two value
// types, a block with inputs and an output of one type, a sink of both.
TBytes SessionLibrary() {
  // The number after each Head is the count of its Pin calls, so the two change together. The
  // number of types has to agree with LibraryTypes, the range of indexes open to PlaceBlock.
  return TBytesBuilder()
      .Head("Gen", {3, 4}, {4, 5}, "G").Int(2)
      .Pin(1, false, "o1", vtInteger).Pin(3, false, "o2", vtString)
      .Head("Sum", {3, 4}, {4, 5}, "S").Int(3)
      .Pin(1, true, "a", vtInteger).Pin(3, true, "b", vtInteger).Pin(2, false, "s", vtInteger)
      .Head("Show", {4, 3}, {4, 5}, "V").Int(2)
      .Pin(1, true, "x", vtString).Pin(2, true, "y", vtInteger)
      .Data;
}

// Time that passes with every event, so that holds only come from waits.
constexpr uint32_t EventTicks = 10;

// Index 2 gives FirstPlace.X + 2 * PlaceStep + 8: each preview block is hit at the same offset
// from its own place.
int32_t PreviewX(int32_t Index) {
  return TFShow::FirstPlace.X + Index * TFShow::PlaceStep + 8;
}

// Zoom and handle size are globals that outlive a window. Resetting them at both ends of a session
// keeps one run from changing the next, which a seed needs to be repeatable.
void ResetGlobals() {
  ZoomFactor = 1.0;
  HandleSize = 7;
}

// QTemporaryDir replaces the X's with characters that make the name unique, so sessions running
// side by side do not share files.
QString ScratchTemplate() {
  const QFileInfo Memory(QStringLiteral("/dev/shm"));
  if (Memory.isDir() && Memory.isWritable())
    return QStringLiteral("/dev/shm/zadu-edit-XXXXXX");
  return QDir::temp().filePath(QStringLiteral("zadu-edit-XXXXXX"));
}

} // namespace

TEditSession::TEditSession()
    : Scratch(ScratchTemplate()), Previous(QDir::currentPath()) {
  QDir::setCurrent(Scratch.path());
  ResetGlobals();
  TScratchDir::Write(LibraryFileName, SessionLibrary());
  Window.RunContextMenu = nullptr;
  // A session replays alike whatever an earlier one copied.
  QGuiApplication::clipboard()->clear();
  Window.AskText = [](const QString&) { return QStringLiteral("T"); };
  // The settings outlive a session: each one starts without the grid.
  Window.SetGridShown(false);
  Window.SetSnapToGrid(false);
  Window.show();
  Window.SC().Screen().Update();
}

TEditSession::~TEditSession() {
  ResetGlobals();
  QDir::setCurrent(Previous);
}

QString TEditSession::ScratchFile(const char* Name) const {
  return QDir::current().filePath(QString::fromLatin1(Name));
}

void TEditSession::Apply(const REditEvent& Event) {
  Clock.Now += EventTicks;
  ++AppliedCount;
  LastApplied = Event.Kind;
  switch (Event.Kind) {
  case TEditKind::Press: return Press(Event.X, Event.Y, Qt::NoModifier);
  case TEditKind::ShiftPress: return Press(Event.X, Event.Y, Qt::ShiftModifier);
  case TEditKind::RightPress:
    SendMouse(Window.SC(), QEvent::MouseButtonPress, Event.X, Event.Y, Qt::RightButton, 0);
    return SendMouse(Window.SC(), QEvent::MouseButtonRelease, Event.X, Event.Y, Qt::RightButton, 0);
  case TEditKind::Move: return Move(Event.X, Event.Y);
  case TEditKind::Release: return Release(Event.X, Event.Y);
  case TEditKind::DoubleClick: return DoubleClick(Window.SC(), Event.X, Event.Y);
  case TEditKind::Wait: Clock.Now += static_cast<uint32_t>(Event.X); return;
  case TEditKind::DeleteKey: return PressKey(Qt::Key_Delete);
  case TEditKind::ScrollX: return Window.SBX().setValue(Event.X);
  case TEditKind::ScrollY: return Window.SBY().setValue(Event.X);
  case TEditKind::Zoom: return Window.SBT().setValue(Event.X);
  case TEditKind::PlaceBlock: return PlaceBlock(Event.X);
  case TEditKind::SatoLine: return Window.Button(QStringLiteral("SatoLine")).click();
  case TEditKind::Save: return Window.Button(QStringLiteral("SaveToFile")).click();
  case TEditKind::Load: return Window.Button(QStringLiteral("LoadFromFile")).click();
  case TEditKind::Editor: return EditLibrary(static_cast<uint32_t>(Event.X));
  case TEditKind::Hint: return Window.TOTTimeOutEvent();
  case TEditKind::Undo: return Shortcut(Qt::Key_Z, Qt::ControlModifier);
  case TEditKind::Redo:
    return Event.X == 0 ? Shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
                        : Shortcut(Qt::Key_Y, Qt::ControlModifier);
  case TEditKind::SelectAll: return Shortcut(Qt::Key_A, Qt::ControlModifier);
  case TEditKind::Arrow: return Arrow(Event.X, Event.Y != 0);
  case TEditKind::UpdateBlocks: return Window.UpdateBlocksFromLibrary();
  case TEditKind::Copy: return Shortcut(Qt::Key_C, Qt::ControlModifier);
  case TEditKind::Paste: return Shortcut(Qt::Key_V, Qt::ControlModifier);
  case TEditKind::Duplicate: return Shortcut(Qt::Key_D, Qt::ControlModifier);
  case TEditKind::Insert:
    return Window.InsertObjectAt(static_cast<TInsertKind>(Event.X % 6), std::nullopt);
  case TEditKind::Align: return Window.AlignSelection(static_cast<TAlignment>(Event.X % 8));
  case TEditKind::Grid: return Window.SetGridShown(Event.X != 0);
  case TEditKind::Snap: return Window.SetSnapToGrid(Event.X != 0);
  }
}

// The shortcuts belong to the main window, which the user has in front.
void TEditSession::Shortcut(int Key, int Modifiers) {
  // Qt fires window shortcuts only in the active window, and another window may have been active
  // before.
  QApplication::setActiveWindow(&Window);
  QTest::keyClick(&Window.SC(), Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
}

// Arrow keys reach the canvas, which took the focus when it was clicked.
void TEditSession::Arrow(int32_t Direction, bool Shift) {
  constexpr Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
  constexpr TPoint Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  // Keys and Steps run in parallel. Direction wraps around, so 5 becomes 1, the right arrow, and
  // with Shift the expected step is {10, 0}.
  const size_t Key = static_cast<size_t>(Direction) % std::size(Keys);
  const int32_t Size = Shift ? 10 : 1;
  // The check is told the expected step before the key goes out, while the objects still lie at
  // their old places.
  FArrowCheck.Before(Window.Dispatcher(), {Steps[Key].X * Size, Steps[Key].Y * Size});
  QTest::keyClick(&Window.SC(), Keys[Key], Shift ? Qt::ShiftModifier : Qt::NoModifier);
}

// Sent straight to the widget, as QTest does for widgets: Qt then makes no
// double clicks of its own from the timing, and a move without a button does
// not warp the real cursor.
void TEditSession::SendMouse(QWidget& Target, int Type, int32_t X, int32_t Y, int Button,
                             int Modifiers) {
  const QPointF At(X, Y);
  // Only the main canvas counts: events for the preview leave LastPointer alone, so a later
  // release at Pointer() lands where the drawing was last touched.
  if (&Target == &Window.SC())
    LastPointer = TPoint{X, Y};
  // Qt reports the buttons as they are after the event: a press includes its own button and a
  // release leaves it out. A left release during a drag therefore carries no button, and a right
  // press during one carries both.
  Qt::MouseButtons Held = LeftHeld ? Qt::LeftButton : Qt::NoButton;
  if (Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick)
    Held |= Qt::MouseButton(Button);
  else if (Type == QEvent::MouseButtonRelease)
    Held &= ~Qt::MouseButtons(Qt::MouseButton(Button));
  QMouseEvent Event(QEvent::Type(Type), At, Target.mapToGlobal(At), Qt::MouseButton(Button), Held,
                    Qt::KeyboardModifiers(Modifiers));
  QApplication::sendEvent(&Target, &Event);
}

void TEditSession::Press(int32_t X, int32_t Y, int Modifiers) {
  SendMouse(Window.SC(), QEvent::MouseButtonPress, X, Y, Qt::LeftButton, Modifiers);
  LeftHeld = true;
}

void TEditSession::Release(int32_t X, int32_t Y) {
  SendMouse(Window.SC(), QEvent::MouseButtonRelease, X, Y, Qt::LeftButton, 0);
  LeftHeld = false;
}

void TEditSession::Move(int32_t X, int32_t Y) {
  SendMouse(Window.SC(), QEvent::MouseMove, X, Y, Qt::NoButton, 0);
}

void TEditSession::DoubleClick(QWidget& Target, int32_t X, int32_t Y) {
  for (const QEvent::Type Type : DoubleClickEvents)
    SendMouse(Target, Type, X, Y, Qt::LeftButton, 0);
  // The sequence ends with the button up, even when it interrupts a drag.
  LeftHeld = false;
}

void TEditSession::PressKey(int Key) {
  QWidget* Focus = QApplication::focusWidget();
  QTest::keyClick(Focus != nullptr ? Focus : &Window, Qt::Key(Key));
}

void TEditSession::PlaceBlock(int32_t Index) {
  TSimpleCanvas& Preview = Window.FShow().SC();
  const int32_t X = PreviewX(Index);
  const int32_t Y = TFShow::FirstPlace.Y + 8;
  // The preview must not see a drag that belongs to the canvas, and DoubleClick clears LeftHeld.
  // The flag is set aside and put back, so placing a block in the middle of a drag does not end
  // the drag.
  const bool Held = std::exchange(LeftHeld, false);
  SendMouse(Preview, QEvent::MouseMove, X, Y, Qt::NoButton, 0);
  DoubleClick(Preview, X, Y);
  LeftHeld = Held;
}

// The editor runs modally, as the user opens it; its edits run inside its
// own event loop and end by closing it.
void TEditSession::EditLibrary(uint32_t Seed) {
  TFEdit& Edit = Window.FEdit();
  QTimer::singleShot(0, &Edit, [this, &Edit, Seed] {
    std::mt19937 Random(Seed);
    auto Pick = [&Random](int Count) { return static_cast<int>(Random() % unsigned(Count)); };
    for (int Step = Pick(5); Step >= 0; --Step) {
      const QString Word = QStringLiteral("n%1").arg(Pick(4));
      switch (Pick(12)) {
      case 0:
        Edit.E().setText(Word);
        Edit.E2().setText(QString::number(Pick(8)));
        Edit.CB().setChecked(Pick(2) == 1);
        Edit.RB().button(Pick(Edit.RB().buttons().size()))->setChecked(true);
        Edit.Button1Click();
        break;
      case 1: Edit.EName().setText(Word); Edit.Button3Click(); break;
      case 2: Edit.ECaption().setText(Word); Edit.Button4Click(); break;
      case 3:
        Edit.ESize().setText(QStringLiteral("%1,%2").arg(Pick(9)).arg(Pick(9)));
        Edit.BChangeSizeClick();
        break;
      case 4: Edit.BSaveClick(); break;
      case 5:
        if (Edit.LB().count() > 0) {
          Edit.LB().setCurrentRow(Pick(Edit.LB().count()));
          Edit.LBClick();
        }
        break;
      case 6: Edit.BClearBlockProClick(); break;
      case 8:
        // A stored type loaded, one of its pins removed or moved, and the
        // type written back, as a user changes a type in use.
        if (Edit.LB().count() > 0) {
          Edit.LB().setCurrentRow(Pick(Edit.LB().count()));
          Edit.LBClick();
        }
        if (Edit.PinList().count() > 0) {
          Edit.PinList().setCurrentRow(Pick(Edit.PinList().count()));
          Edit.E2().setText(QString::number(Pick(4) + 1));
          if (Pick(2) == 0)
            Edit.BRemovePinClick();
          else
            Edit.BChangePinClick();
        }
        Edit.BUpdateTypeClick();
        break;
      case 9:
        Edit.PinList().setCurrentRow(Pick(Edit.PinList().count() + 1) - 1);
        Edit.BRemovePinClick();
        break;
      case 10:
        Edit.PinList().setCurrentRow(Pick(Edit.PinList().count() + 1) - 1);
        Edit.E().setText(Word);
        Edit.E2().setText(QString::number(Pick(8)));
        Edit.CB().setChecked(Pick(2) == 1);
        Edit.BChangePinClick();
        break;
      case 11:
        if (Edit.LB().count() > 0) {
          Edit.LB().setCurrentRow(Pick(Edit.LB().count()));
          Edit.BDeleteTypeClick();
        }
        break;
      default:
        if (Edit.LB().count() > 0) {
          Edit.LB().setCurrentRow(Pick(Edit.LB().count()));
          Edit.BDeleteClick();
        }
        break;
      }
      if (FEditorFault.empty())
        FEditorFault = CheckEditorDrawing(Edit.Dispatcher(), Random());
    }
    Edit.accept();
  });
  // The editor's questions (update or delete a type) and the offer to update
  // the placed blocks after it are answered yes or no by the seed's bits.
  const TLabelledQuestionService Before =
      SetLabelledQuestionService([Bits = Seed](const std::string&, const RAnswerLabels&) mutable {
        const bool Yes = (Bits & 1) != 0;
        Bits = (Bits >> 1) | (Bits << 31);
        return Yes ? qaSave : qaCancel;
      });
  Window.Button(QStringLiteral("BEditor")).click();
  SetLabelledQuestionService(Before);
}
