#pragma once

#include <string>

class QImage;
class TDrawDispecherPro;
class TEditSession;
class TScreenBuffer;

// What the main window's canvas shows equals a fresh full repaint of the same
// view (zoom and scroll), once its pending region has been repainted as the
// widget's next paint event repaints it. Not asked inside a drag, a group
// drag or a rubber band, whose images are drawn straight on the screen and
// taken away by the gesture's next step. Answers "" or
// "screen: <where the two differ>".
//
// Painting is immediate-mode on purpose: an object paints itself at once on
// top when its look changes (selected, pressed, brought to front with its pin
// labels) without repainting what lies above it in the list, a selected
// connector stays red and a selected rectangle keeps its outline until their
// areas are next repainted. So a pixel that differs from the full repaint is
// a fault only when no object there paints it so itself (ScreenLooks).
std::string CheckScreen(TEditSession& Session);

// The same for any screen and the dispatcher that paints it.
std::string CheckScreenShowsDrawing(TScreenBuffer& Screen, TDrawDispecherPro& Dispatcher);
