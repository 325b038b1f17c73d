// The copy half of the clipboard: which objects a copy takes, and their
// drawing bytes and pictures, made in a drawing of their own.
#include "document/DrawingClipboard.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "drawing/Selection.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "history/DrawingSnapshot.h"

#include <QScopeGuard>
#include <unordered_set>

namespace DrawingClipboard {

namespace {

using TObjectSet = std::unordered_set<const TDrawAbstract*>;

void AddBlockLabels(TBlockPro& Block, TObjectSet& Copied) {
  Copied.insert(Block.TypeText);
  Copied.insert(Block.CaptionText);
  for (int32_t I = 0; I < Block.PinCount(); ++I)
    Copied.insert(Block.Pin(I)->Label);
}

// Whether every attached end of Wire is held by a copied block or junction
// point, and at least one end is held unless the wire is selected itself.
bool WireStaysInside(TDrawDispecherPro& Drawing, TCADConnect& Wire, const TObjectSet& Copied) {
  int32_t Held = 0;
  for (const TConnectAttach* Attach : AttachesHolding(&Wire)) {
    if (Attach->Owner == nullptr || !Drawing.Lists(Attach->Owner))
      continue;
    if (Copied.count(Attach->Owner) == 0)
      return false;
    ++Held;
  }
  return Held > 0 || Wire.Selected;
}

// The objects of Scratch, restored from a snapshot of Drawing, that stand
// for Copied: the snapshot keeps the list's order and leaves handles out.
TObjectSet InScratch(TDrawDispecherPro& Drawing, TDrawDispecherPro& Scratch,
                     const std::vector<TDrawAbstract*>& Copied) {
  const TObjectSet Wanted(Copied.begin(), Copied.end());
  TObjectSet Result;
  int32_t At = 0;
  for (const TDrawAbstract* Object : Drawing.Objects()) {
    if (IsHandle(*Object))
      continue;
    if (Wanted.count(Object) != 0 && At < Scratch.Count())
      Result.insert(Scratch.Item(At));
    ++At;
  }
  return Result;
}

// Wires go first, so that no object of the copy is left holding one that is
// gone; then blocks, which take their labels with them; then the rest.
void DeleteAllBut(TDrawDispecherPro& Scratch, const TObjectSet& Kept) {
  TDrawDispecherPro::TEventScope Scope(Scratch);
  const auto DeleteWhere = [&](const auto& Which) {
    const std::vector<TDrawAbstract*> Listed = Scratch.Objects();
    for (TDrawAbstract* Object : Listed)
      if (Kept.count(Object) == 0 && Scratch.Lists(Object) && Which(*Object))
        Object->Delete();
  };
  DeleteWhere([](const TDrawAbstract& Object) { return Object.IsConnector(); });
  DeleteWhere([](TDrawAbstract& Object) { return AsBlock(&Object) != nullptr; });
  DeleteWhere([](const TDrawAbstract&) { return true; });
}

void TakePictures(THeadlessDrawing& Scratch, RCopy& Copy) {
  const double WindowZoom = ZoomFactor;
  ZoomFactor = 1.0;
  const auto RestoreZoom = qScopeGuard([WindowZoom] { ZoomFactor = WindowZoom; });
  if (!DrawingExport::PaintWhole(Scratch.Dispatcher(), Scratch.Screen()))
    return;
  Copy.Png = DrawingExport::PictureBytes(Scratch.Screen(), DrawingExport::TPictureFormat::Png);
  Copy.Svg = DrawingExport::PictureBytes(Scratch.Screen(), DrawingExport::TPictureFormat::Svg);
}

} // namespace

std::vector<TDrawAbstract*> CopiedObjects(TDrawDispecherPro& Drawing) {
  TObjectSet Copied;
  for (TDrawAbstract* Object : Drawing.Objects()) {
    if (!SelectedAndNotHandle(*Object) || Object->IsConnector())
      continue;
    Copied.insert(Object);
    if (TBlockPro* Block = AsBlock(Object))
      AddBlockLabels(*Block, Copied);
  }
  for (TDrawAbstract* Object : Drawing.Objects()) {
    auto* Wire = dynamic_cast<TCADConnect*>(Object);
    if (Wire != nullptr ? WireStaysInside(Drawing, *Wire, Copied) : Object->IsConnector() &&
                                                                       Object->Selected)
      Copied.insert(Object);
  }
  std::vector<TDrawAbstract*> Result;
  for (TDrawAbstract* Object : Drawing.Objects())
    if (Copied.count(Object) != 0)
      Result.push_back(Object);
  return Result;
}

RCopy CopySelection(TCADDrawDispecher& Drawing, TPoint Scroll, TCopyPictures Pictures) {
  RCopy Copy;
  const std::vector<TDrawAbstract*> Copied = CopiedObjects(Drawing);
  if (Copied.empty())
    return Copy;
  THeadlessDrawing Scratch;
  TDrawingSnapshot::Capture(Drawing).Restore(Scratch.Dispatcher());
  DeleteAllBut(Scratch.Dispatcher(), InScratch(Drawing, Scratch.Dispatcher(), Copied));
  Scratch.Dispatcher().ShiftOrigins(TPoint{-Scroll.X, -Scroll.Y});
  const std::vector<uint8_t> Bytes = Scratch.Dispatcher().FileBytes();
  Copy.Drawing = QByteArray(reinterpret_cast<const char*>(Bytes.data()),
                            static_cast<qsizetype>(Bytes.size()));
  if (Pictures == TCopyPictures::Yes)
    TakePictures(Scratch, Copy);
  return Copy;
}

} // namespace DrawingClipboard
