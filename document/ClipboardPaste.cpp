// The paste half of the clipboard: a copy is read apart once, and only a
// sound one is appended to the drawing, by moving the objects read into it.
#include "document/DrawingClipboard.h"

#include "check/DiagramCheck.h"
#include "diagram/CADDispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"

#include <QCoreApplication>
#include <algorithm>

namespace DrawingClipboard {

namespace {

const char* const BrokenNetKinds[] = {"two-outputs", "type-mismatch", "loop"};

bool BreaksNetRules(const RCheckReport& Report) {
  return std::any_of(Report.Errors.begin(), Report.Errors.end(), [](const RCheckFinding& Error) {
    return std::find(std::begin(BrokenNetKinds), std::end(BrokenNetKinds), Error.Kind) !=
           std::end(BrokenNetKinds);
  });
}

void ReadInto(TMemoryStream& Source, const QByteArray& Bytes) {
  const auto* First = reinterpret_cast<const uint8_t*>(Bytes.constData());
  Source.SetData(std::vector<uint8_t>(First, First + Bytes.size()));
}

// False when Bytes are damaged; Apart then holds what was read before the
// damage. Apart is never searched by place: its objects are placed once, in
// the drawing they are moved into.
bool ReadApart(THeadlessDrawing& Apart, const QByteArray& Bytes) {
  Apart.Dispatcher().KeepNoPlaceIndex();
  TMemoryStream Source;
  ReadInto(Source, Bytes);
  return Apart.Read(Source);
}

// The objects are moved before they join Drawing, so each is painted once,
// where it lands; their links to each other were resolved apart.
std::vector<TDrawAbstract*> MoveInto(TCADDrawDispecher& Drawing, THeadlessDrawing& Apart,
                                     TPoint Move) {
  std::vector<TDrawAbstract*> Moved = Apart.Dispatcher().TakeAll();
  for (TDrawAbstract* Object : Moved)
    Object->ShiftOrigin(TPoint{-Move.X, -Move.Y});
  TCanvas* Painted = Drawing.Canvas;
  if (Painted != nullptr)
    Painted->BeginBatch();
  for (TDrawAbstract* Object : Moved) {
    Object->Dispatcher = &Drawing;
    Drawing.AddObject(Object);
  }
  if (Painted != nullptr)
    Painted->EndBatch();
  // As a read of the copy into the drawing would leave it.
  Drawing.FileReport = Apart.Dispatcher().FileReport;
  return Moved;
}

std::optional<TPoint> PlacedCorner(TDrawDispecherPro& Drawing) {
  std::optional<TPoint> Corner;
  for (TDrawAbstract* Object : Drawing.Objects()) {
    if (!Object->Selectable || !Object->GridAnchor())
      continue;
    const TPoint At{Object->Left(), Object->Top()};
    Corner = Corner ? TPoint{std::min(Corner->X, At.X), std::min(Corner->Y, At.Y)} : At;
  }
  return Corner;
}

} // namespace

std::optional<RClip> ReadClip(const QByteArray& Bytes, QString& Refusal) {
  auto Scratch = std::make_shared<THeadlessDrawing>(THeadlessDrawing::TUnshown{});
  if (!ReadApart(*Scratch, Bytes)) {
    Refusal = QCoreApplication::translate("TForm1", "Not pasted: the drawing on the clipboard is damaged");
    return std::nullopt;
  }
  if (Scratch->Dispatcher().Count() == 0) {
    Refusal = QCoreApplication::translate("TForm1", "Not pasted: the clipboard holds no objects");
    return std::nullopt;
  }
  if (BreaksNetRules(CheckNets(Scratch->Dispatcher()))) {
    Refusal = QCoreApplication::translate(
        "TForm1",
        "Not pasted: a net on the clipboard joins two outputs, two value types or closes a loop");
    return std::nullopt;
  }
  const TRect Painted = DrawingExport::PaintedBounds(Scratch->Dispatcher());
  const TPoint TopLeft{RoundHalfEven(Painted.Left / ZoomFactor),
                       RoundHalfEven(Painted.Top / ZoomFactor)};
  const TPoint Corner = PlacedCorner(Scratch->Dispatcher()).value_or(TopLeft);
  return RClip{Bytes, TopLeft, Corner, std::move(Scratch)};
}

// A clip pasted before reads its bytes again: the objects of its check went
// with the first paste.
std::vector<TDrawAbstract*> AppendClip(TCADDrawDispecher& Drawing, const RClip& Clip, TPoint Move) {
  TDrawDispecherPro::TEventScope Scope(Drawing);
  if (Clip.Read != nullptr && Clip.Read->Dispatcher().Count() > 0)
    return MoveInto(Drawing, *Clip.Read, Move);
  THeadlessDrawing Again(THeadlessDrawing::TUnshown{});
  ReadApart(Again, Clip.Bytes);
  return MoveInto(Drawing, Again, Move);
}

} // namespace DrawingClipboard
