#pragma once

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"

#include <string>
#include <vector>

// The objects of class T in the dispatcher's list, in list order.
template <class T> std::vector<T*> ObjectsOf(const TDrawDispecherPro& Dispatcher) {
  std::vector<T*> Result;
  for (TDrawAbstract* Object : Dispatcher.Objects())
    if (auto* Typed = dynamic_cast<T*>(Object))
      Result.push_back(Typed);
  return Result;
}

// A window that records every invalidated rectangle.
class TRecordingWindow final : public TWindowHandle {
public:
  std::vector<TRect> Rects;
  void InvalidateRect(const TRect& Area) override { Rects.push_back(Area); }
};

class TRecordingMemo final : public TMemo {
public:
  std::vector<std::string> Lines;
  void AddLine(const std::string& Line) override { Lines.push_back(Line); }
};

// Restores the global zoom and handle size that a test changes.
class TZoomGuard {
public:
  TZoomGuard() = default;
  TZoomGuard(const TZoomGuard&) = delete;
  TZoomGuard& operator=(const TZoomGuard&) = delete;
  ~TZoomGuard() {
    ZoomFactor = SavedZoom;
    HandleSize = SavedHandleSize;
  }

private:
  double SavedZoom = ZoomFactor;
  int32_t SavedHandleSize = HandleSize;
};

// A dispatcher on a 300 x 300 screen whose paint handler repaints the drawing,
// with a log memo attached.
class TDrawingBench {
public:
  TDrawingBench() : Screen(300, 300) {
    Dispatcher.AttachScreen(Screen);
    Dispatcher.Memo = &Memo;
    Dispatcher.BackColor = DefaultBackColor;
  }

  // Sets Dispatcher and hands the object to AddObject.
  template <class T> T* Add(T* Object) {
    Object->Dispatcher = &Dispatcher;
    Dispatcher.AddObject(Object);
    return Object;
  }

  void Press(int32_t X, int32_t Y, TShiftState Shift = 0) {
    Dispatcher.MouseDown(mbLeft, Shift, {X, Y});
  }
  void Move(int32_t X, int32_t Y) { Dispatcher.MouseMove({X, Y}); }
  void Release(int32_t X, int32_t Y) { Dispatcher.MouseUp({X, Y}); }

  TZoomGuard Zoom;
  TScreenBuffer Screen;
  TRecordingMemo Memo;
  // Declared last: destroyed first, while the screen still exists.
  TDrawDispecherPro Dispatcher;
};
