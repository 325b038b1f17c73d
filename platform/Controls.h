#pragma once

#include "platform/Types.h"

#include <string>

// What the drawing layer needs of windows and controls, without Qt Widgets.

// A window whose client area can be invalidated (no background erase). The
// invalid area is repainted before the window is next shown, or at once by
// the control's Update.
class TWindowHandle {
public:
  virtual ~TWindowHandle() = default;
  virtual void InvalidateRect(const TRect& Area) = 0;
};

// A control: repaints its invalid area at once, and shows a cursor.
class TControl {
public:
  virtual ~TControl() = default;
  virtual void Update() = 0;
  virtual void SetCursor(TCursor Cursor) = 0;
};

// A log memo: one line appended per message, Windows-1251.
class TMemo {
public:
  virtual ~TMemo() = default;
  virtual void AddLine(const std::string& Line) = 0;
};
