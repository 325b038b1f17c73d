#pragma once

#include "app/Unit1.h"
#include "tests/app/ArrowStepCheck.h"
#include "tests/app/EditEvent.h"
#include "tests/app/UndoStepCheck.h"
#include "tests/app/UndoTrail.h"
#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <string>

// A main window as a user finds it: shown, with its library preview on a small
// library of typed blocks, in a scratch working directory, message boxes
// recorded and the tick counter in the session's hand. Events reach the window
// through its widgets' own event handlers, as the user's would.
class TEditSession {
public:
  TEditSession();
  ~TEditSession();
  TEditSession(const TEditSession&) = delete;
  TEditSession& operator=(const TEditSession&) = delete;

  // The preview blocks that PlaceBlock may name.
  static constexpr int32_t LibraryTypes = 3;

  TForm1& Form() { return Window; }
  // A scratch file name beside the drawing, for checks that need files.
  QString ScratchFile(const char* Name) const;
  void Apply(const REditEvent& Event);
  // How many events were applied, and the kind of the last.
  int64_t Applied() const { return AppliedCount; }
  TEditKind LastKind() const { return LastApplied; }
  bool ButtonHeld() const { return LeftHeld; }
  TPoint Pointer() const { return LastPointer; }
  // The first broken invariant of the block type editor's own drawing, seen
  // while it was open; empty while none broke.
  const std::string& EditorFault() const { return FEditorFault; }
  TUndoTrail& Trail() { return FTrail; }
  TArrowStepCheck& ArrowCheck() { return FArrowCheck; }
  TUndoStepCheck& UndoCheck() { return FUndoCheck; }
  // The file round trip, the dearest check, runs after every this many
  // events, and after the last.
  int32_t FileCheckEvery = 1;

private:
  void SendMouse(QWidget& Target, int Type, int32_t X, int32_t Y, int Button, int Modifiers);
  void Press(int32_t X, int32_t Y, int Modifiers);
  void Release(int32_t X, int32_t Y);
  void Move(int32_t X, int32_t Y);
  void DoubleClick(QWidget& Target, int32_t X, int32_t Y);
  void PressKey(int Key);
  void Shortcut(int Key, int Modifiers);
  void Arrow(int32_t Direction, bool Shift);
  void PlaceBlock(int32_t Index);
  void EditLibrary(uint32_t Seed);

  // Files go to memory where the system offers it: the checks save and load
  // the drawing after every event, and a disk makes each save wait for it.
  QTemporaryDir Scratch;
  QString Previous;
  TMessageRecorder Messages;
  TFakeClock Clock;
  bool LeftHeld = false;
  TPoint LastPointer;
  int64_t AppliedCount = 0;
  TEditKind LastApplied = TEditKind::Wait;
  std::string FEditorFault;
  TForm1 Window;
  TUndoTrail FTrail{Window};
  TArrowStepCheck FArrowCheck;
  TUndoStepCheck FUndoCheck{Window};
};
