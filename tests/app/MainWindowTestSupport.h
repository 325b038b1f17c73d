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

// The main window, shown, on a library of the given types, in a scratch
// folder with message boxes recorded; the global zoom is restored after.
class TMainWindowTest : public ::testing::Test {
public:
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
  TMessageRecorder Messages;
  TForm1 Form;
};
