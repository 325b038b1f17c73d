// The paste half of the clipboard: a copy is read apart first, and only a
// sound one is appended to the drawing.
#include "document/DrawingClipboard.h"

#include "check/DiagramCheck.h"
#include "diagram/CADDispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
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
  THeadlessDrawing Scratch;
  TMemoryStream Source;
  ReadInto(Source, Bytes);
  if (!Scratch.Read(Source)) {
    Refusal = QCoreApplication::translate("TForm1", "Not pasted: the drawing on the clipboard is damaged");
    return std::nullopt;
  }
  if (Scratch.Dispatcher().Count() == 0) {
    Refusal = QCoreApplication::translate("TForm1", "Not pasted: the clipboard holds no objects");
    return std::nullopt;
  }
  if (BreaksNetRules(CheckDiagram(Scratch.Dispatcher(), nullptr))) {
    Refusal = QCoreApplication::translate(
        "TForm1",
        "Not pasted: a net on the clipboard joins two outputs, two value types or closes a loop");
    return std::nullopt;
  }
  const TRect Painted = DrawingExport::PaintedBounds(Scratch.Dispatcher());
  const TPoint TopLeft{RoundHalfEven(Painted.Left / ZoomFactor),
                       RoundHalfEven(Painted.Top / ZoomFactor)};
  return RClip{Bytes, TopLeft, PlacedCorner(Scratch.Dispatcher()).value_or(TopLeft)};
}

std::vector<TDrawAbstract*> AppendClip(TCADDrawDispecher& Drawing, const RClip& Clip, TPoint Move) {
  TDrawDispecherPro::TEventScope Scope(Drawing);
  const int32_t First = Drawing.Count();
  TMemoryStream Source;
  ReadInto(Source, Clip.Bytes);
  Drawing.ReadFile(Source);
  std::vector<TDrawAbstract*> Pasted(Drawing.Objects().begin() + First, Drawing.Objects().end());
  for (TDrawAbstract* Object : Pasted)
    Object->ShiftOrigin(TPoint{-Move.X, -Move.Y});
  return Pasted;
}

} // namespace DrawingClipboard
