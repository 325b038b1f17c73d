#include "history/SnapshotCompanion.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "support/Mystr.h"

#include <algorithm>
#include <typeinfo>

namespace {

using RRectState = TDrawingSnapshot::RRectState;

RRectState RectState(int32_t Entry, RRectState::TKind Kind, const TResizeRectObj& Object) {
  RRectState State;
  State.Entry = Entry;
  State.Kind = Kind;
  State.Width = Object.Width();
  State.Height = Object.Height();
  State.DrawMode = Object.DrawMode;
  State.TransparentColor = Object.TransparentColor;
  State.SizeSet = Object.SizeSet;
  return State;
}

RRectState BitmapState(int32_t Entry, const TResizeBitMapObj& Bitmap) {
  const bool Text = typeid(Bitmap) == typeid(TResizeText);
  RRectState State = RectState(Entry, Text ? RRectState::kText : RRectState::kBitmap, Bitmap);
  State.Rotation = Bitmap.Rotation;
  State.Picture = Bitmap.Picture->Image();
  State.Image = Bitmap.Image->Image();
  return State;
}

RRectState BarState(int32_t Entry, const TSatoLine& Bar) {
  RRectState State = RectState(Entry, RRectState::kBar, Bar);
  State.Color = Bar.Color;
  return State;
}

void ApplyRectState(TResizeRectObj& Object, const RRectState& State) {
  Object.SetExtent(State.Width, State.Height);
  Object.DrawMode = State.DrawMode;
  Object.TransparentColor = State.TransparentColor;
  Object.SizeSet = State.SizeSet;
}

} // namespace

std::optional<RRectState> RectStateOf(int32_t Entry, TDrawAbstract& Object) {
  if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(&Object))
    return BitmapState(Entry, *Bitmap);
  if (auto* Bar = dynamic_cast<TSatoLine*>(&Object))
    return BarState(Entry, *Bar);
  return std::nullopt;
}

const RRectState* TSnapshotCompanion::Find(const std::vector<RRectState>& Rects, int32_t Entry) {
  const auto At =
      std::lower_bound(Rects.begin(), Rects.end(), Entry,
                       [](const RRectState& S, int32_t E) { return S.Entry < E; });
  return At != Rects.end() && At->Entry == Entry ? &*At : nullptr;
}

int32_t TSnapshotCompanion::SnapshotEntry(int32_t Entry) const {
  if (Entries == nullptr)
    return Entry;
  return Entry >= 0 && static_cast<size_t>(Entry) < Entries->size()
             ? (*Entries)[static_cast<size_t>(Entry)]
             : -1;
}

TDrawAbstract* TSnapshotCompanion::CreateLeftOut(const std::string& Name, int32_t Entry) {
  const RRectState* State = Find(Rects, SnapshotEntry(Entry));
  if (State == nullptr)
    return nullptr;
  if (State->Kind == State->kBitmap && EqualNoCase(Name, "TResizeBitMapObj"))
    return new TResizeBitMapObj;
  if (State->Kind == State->kBar && EqualNoCase(Name, "TSatoLine"))
    return new TSatoLine;
  return nullptr;
}

void TSnapshotCompanion::Loaded(TDrawAbstract& Object, int32_t LoadedEntry) {
  const int32_t Entry = SnapshotEntry(LoadedEntry);
  if (Entry >= 0 && static_cast<size_t>(Entry) < Selectable.size())
    Object.Selectable = Selectable[static_cast<size_t>(Entry)];
  if (Entry >= 0 && static_cast<size_t>(Entry) < HistoryIds.size())
    Object.HistoryId = HistoryIds[static_cast<size_t>(Entry)];
  const RRectState* State = Find(Rects, Entry);
  if (State == nullptr)
    return;
  if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(&Object);
      Bitmap != nullptr && (State->Kind == State->kBitmap || State->Kind == State->kText)) {
    ApplyRectState(*Bitmap, *State);
    Bitmap->Rotation = State->Rotation;
    Bitmap->Picture->SetImage(State->Picture);
    Bitmap->Image->SetImage(State->Image);
  } else if (auto* Bar = dynamic_cast<TSatoLine*>(&Object);
             Bar != nullptr && State->Kind == State->kBar) {
    ApplyRectState(*Bar, *State);
    Bar->Color = State->Color;
  }
}
