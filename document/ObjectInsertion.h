#pragma once

#include "platform/Types.h"

#include <string>

class TDrawAbstract;
class TDrawDispecherPro;

// The objects a user places from the Insert menu, made as the window's own
// commands make them: each can be taken with the mouse and selected. A
// connector is a diagram wire with both ends free, to be dragged onto pins
// or junction points.
enum class TInsertKind { TextLabel, ScalableText, Line, Connector, Bar, JunctionPoint };

// The texts take Text (Windows-1251); the other kinds ignore it.
bool InsertTakesText(TInsertKind Kind);

// A new object of Kind with its top-left corner (a line's or a connector's
// first point) at At, drawing units, listed in Drawing, prepared and painted.
TDrawAbstract* InsertObject(TDrawDispecherPro& Drawing, TInsertKind Kind, TPoint At,
                            const std::string& Text);
