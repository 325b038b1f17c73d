#pragma once

#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TCADDrawDispecher;
class TDrawAbstract;
class TDrawDispecherPro;
class THeadlessDrawing;

// Copies of a part of a drawing, as the clipboard carries them: the bytes of
// a drawing file (its entries and, when needed, the trailer that keeps what
// the entries leave out), in scroll-free coordinates (as the drawing stands
// at scroll position (0, 0)), so that any editor can paste them wherever it
// is scrolled to. No copy links to an object outside it.
namespace DrawingClipboard {

// What a copy of the selection takes, in list order: the selected objects;
// a block's type, caption and pin labels with it; every diagram wire whose
// attached ends are all held by copied blocks or junction points and that
// either has an attached end or is selected itself. A wire that reaches an
// object outside the copy is left out, whether selected or not. Resize
// handles are never taken.
std::vector<TDrawAbstract*> CopiedObjects(TDrawDispecherPro& Drawing);

struct RCopy {
  // Empty when nothing is selected.
  QByteArray Drawing;
  // Pictures of the copied objects at zoom 1 for other programs; empty when
  // the copy is too large for a picture.
  QByteArray Png;
  QByteArray Svg;
};

enum class TCopyPictures { No, Yes };
// The selection of Drawing, which stands scrolled to Scroll, as a copy, with
// its pictures or without. Drawing is not changed.
RCopy CopySelection(TCADDrawDispecher& Drawing, TPoint Scroll, TCopyPictures Pictures);

// A copy read apart from any drawing, so that a damaged one or one that
// breaks the rules of nets is refused before anything changes.
struct RClip {
  QByteArray Bytes;
  // The top-left corner of what the copy paints, scroll-free drawing units.
  TPoint TopLeft;
  // The smallest left and top of the copied objects that a user places
  // (selectable, landing on a grid: not wires, labels or handles), which a
  // snapping paste puts on the grid; TopLeft when there are none.
  TPoint Corner;
  // The objects the check read, shown nowhere, which the first paste of the
  // clip takes instead of reading Bytes again; shared by copies of the clip.
  std::shared_ptr<THeadlessDrawing> Read;
};
// Nothing, with Refusal set in plain words, when Bytes are damaged, hold no
// object or hold a net with two outputs, two value types or a loop.
std::optional<RClip> ReadClip(const QByteArray& Bytes, QString& Refusal);

// Appends the objects of Clip to Drawing, each moved by Move from where the
// copy keeps it, and returns them in list order. Their nets join only each
// other: no copy is attached to an object that was there before. The work
// is the clip's alone, whatever the size of Drawing.
std::vector<TDrawAbstract*> AppendClip(TCADDrawDispecher& Drawing, const RClip& Clip, TPoint Move);

} // namespace DrawingClipboard
