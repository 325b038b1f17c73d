#pragma once

// The hit-test rule: which object a press, a hover or a double click at a
// point of the drawing meets.

#include "platform/Types.h"

#include <vector>

class TDrawAbstract;
class TDrawingIndex;

// The topmost object at P (drawing units), or null. Every object that may be
// hit is asked, in list order, also below a hit: a hit test may take a point
// of a line or a connector even when another object lies on top, so the last
// one that answers yes is the one met. Buffer is kept between calls so that
// a test allocates nothing; a hit test inside a hit test finds it empty.
TDrawAbstract* TopmostAt(const TDrawingIndex& Index, const TPoint& P,
                         std::vector<TDrawAbstract*>& Buffer);
