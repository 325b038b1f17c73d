#pragma once

#include "app/Unit1.h"
#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include <QEvent>
#include <QPoint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

class QWidget;
class TBlockPro;

// The mouse events of a double click, in the order a window system delivers
// them: the first press and release reach the widget before the double click.
inline constexpr QEvent::Type DoubleClickEvents[] = {
    QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
    QEvent::MouseButtonRelease};

// Sends a move without buttons to At, then a left-button double click there,
// event by event as DoubleClickEvents lists them, straight to Target: a
// QTest move of the real cursor sends nothing when the cursor is there
// already.
void SendDoubleClick(QWidget& Target, QPoint At);

// A library of two types: "Src" with a real output, "Dst" with a real input.
inline const TBytes SourceAndSink = TBytesBuilder()
                                        .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                                        .Head("Dst", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtReal)
                                        .Data;

// Points the program's settings (the recent files) into Folder while it
// lives.
class TSettingsIn {
public:
  explicit TSettingsIn(const QString& Folder);
};

// The one main-window fixture: the main window in a scratch working folder
// that also keeps its settings, with message boxes recorded; the global
// zoom is restored after. Given a library, it writes it and shows the
// window; without one, the test writes what it needs and shows it.
class TMainWindowTest : public ::testing::Test {
public:
  TMainWindowTest();
  explicit TMainWindowTest(const TBytes& Library);
  ~TMainWindowTest() override;

  // Places a block of Type at P as the preview does; the drawing with it is
  // the start of the undo history.
  TBlockPro* Place(const std::string& Type, TPoint P);
  // Mouse events on the canvas: a hover at From, a press there, a move to
  // each of Moves, and a release at the last.
  void MouseDrag(TPoint From, std::initializer_list<TPoint> Moves);
  // A double click on the canvas as a window system delivers one after a
  // hover at At (SendDoubleClick).
  void DoubleClick(TPoint At);
  // A key with the main window in front, so its shortcuts work, on the canvas.
  void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = {});

  TScratchDir Scratch;
  TSettingsIn Settings{Scratch.path()};
  TMessageRecorder Messages;
  TForm1 Form;
};
