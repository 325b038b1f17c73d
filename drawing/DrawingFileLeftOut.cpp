#include "drawing/DrawingFileLeftOut.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "drawing/ResizeRect.h"
#include "platform/Bitmap.h"
#include "support/Mystr.h"

#include <algorithm>
#include <typeinfo>

namespace {

// The one list of the classes whose entries cannot keep their objects, and
// how a load of the entries alone treats each: the class table makes no
// object of a dropped class, and an entry that may be skipped is read as its
// base record alone when no object can be made for it. Saving asks the
// type of every object, so it is listed beside the stored name.
struct RLeftOutClass {
  const char* Name;
  const std::type_info& Type;
  bool Dropped;
  bool MayBeSkipped;
};

const RLeftOutClass LeftOutClasses[] = {
    {"TResizePoint", typeid(TResizePoint), true, true}, // handles are transient
    {"TResizeBitMapObj", typeid(TResizeBitMapObj), true, true},
    {"TSatoLine", typeid(TSatoLine), false, true},
    {"TResizeText", typeid(TResizeText), false, false},
};

const RLeftOutClass* LeftOutClass(const std::string& Name) {
  for (const RLeftOutClass& Row : LeftOutClasses)
    if (EqualNoCase(Name, Row.Name))
      return &Row;
  return nullptr;
}

RLeftOutState RectState(int32_t Entry, RLeftOutState::TKind Kind, const TResizeRectObj& Object) {
  RLeftOutState State;
  State.Entry = Entry;
  State.Kind = Kind;
  State.Width = Object.Width();
  State.Height = Object.Height();
  State.DrawMode = Object.DrawMode;
  State.TransparentColor = Object.TransparentColor;
  State.SizeSet = Object.SizeSet;
  State.Selectable = Object.Selectable;
  return State;
}

RLeftOutState BitmapState(int32_t Entry, const TResizeBitMapObj& Bitmap) {
  const bool Text = typeid(Bitmap) == typeid(TResizeText);
  RLeftOutState State =
      RectState(Entry, Text ? RLeftOutState::kText : RLeftOutState::kBitmap, Bitmap);
  State.Rotation = Bitmap.Rotation;
  State.Picture = Bitmap.Picture->Image();
  State.Image = Bitmap.Image->Image();
  return State;
}

RLeftOutState BarState(int32_t Entry, const TSatoLine& Bar) {
  RLeftOutState State = RectState(Entry, RLeftOutState::kBar, Bar);
  State.Color = Bar.Color;
  return State;
}

void ApplyRectState(TResizeRectObj& Object, const RLeftOutState& State) {
  Object.SetExtent(State.Width, State.Height);
  Object.DrawMode = State.DrawMode;
  Object.TransparentColor = State.TransparentColor;
  Object.SizeSet = State.SizeSet;
  Object.Selectable = State.Selectable;
}

} // namespace

bool RLeftOutState::operator==(const RLeftOutState& Other) const {
  return Entry == Other.Entry && Kind == Other.Kind && Width == Other.Width &&
         Height == Other.Height && DrawMode == Other.DrawMode &&
         TransparentColor == Other.TransparentColor && SizeSet == Other.SizeSet &&
         Selectable == Other.Selectable && Rotation == Other.Rotation && Color == Other.Color &&
         Picture == Other.Picture && Image == Other.Image;
}

bool MayLeaveOut(const TDrawAbstract& Object) {
  const std::type_info& Type = typeid(Object);
  return std::any_of(std::begin(LeftOutClasses), std::end(LeftOutClasses),
                     [&Type](const RLeftOutClass& Row) { return Row.Type == Type; });
}

bool EntryIsDropped(const std::string& Name) {
  const RLeftOutClass* Row = LeftOutClass(Name);
  return Row != nullptr && Row->Dropped;
}

bool EntryMayBeSkipped(const std::string& Name) {
  const RLeftOutClass* Row = LeftOutClass(Name);
  return Row != nullptr && Row->MayBeSkipped;
}

std::optional<RLeftOutState> LeftOutStateOf(int32_t Entry, const TDrawAbstract& Object) {
  if (const auto* Bitmap = dynamic_cast<const TResizeBitMapObj*>(&Object))
    return BitmapState(Entry, *Bitmap);
  if (const auto* Bar = dynamic_cast<const TSatoLine*>(&Object))
    return BarState(Entry, *Bar);
  return std::nullopt;
}

// A scalable text's entry renders its text afresh at the text's own size,
// unturned, drawn opaquely; only a text changed from that needs more.
bool EntryLoses(const RLeftOutState& State) {
  if (State.Kind != RLeftOutState::kText)
    return true;
  return State.SizeSet || State.Rotation != 0 || State.DrawMode != 0 ||
         State.TransparentColor != 0 || State.Selectable;
}

TDrawAbstract* NewLeftOutObject(const std::string& Name, const RLeftOutState& State) {
  if (State.Kind == RLeftOutState::kBitmap && EqualNoCase(Name, "TResizeBitMapObj"))
    return new TResizeBitMapObj;
  if (State.Kind == RLeftOutState::kBar && EqualNoCase(Name, "TSatoLine"))
    return new TSatoLine;
  return nullptr;
}

bool ApplyLeftOutState(TDrawAbstract& Object, const RLeftOutState& State) {
  if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(&Object)) {
    const bool IsText = typeid(*Bitmap) == typeid(TResizeText);
    if (State.Kind != (IsText ? RLeftOutState::kText : RLeftOutState::kBitmap))
      return false;
    ApplyRectState(*Bitmap, State);
    Bitmap->Rotation = State.Rotation;
    Bitmap->Picture->SetImage(State.Picture);
    Bitmap->Image->SetImage(State.Image);
    return true;
  }
  auto* Bar = dynamic_cast<TSatoLine*>(&Object);
  if (Bar == nullptr || State.Kind != RLeftOutState::kBar)
    return false;
  ApplyRectState(*Bar, State);
  Bar->Color = State.Color;
  return true;
}

const RLeftOutState* FindLeftOutState(const std::vector<RLeftOutState>& States, int32_t Entry) {
  const auto At =
      std::lower_bound(States.begin(), States.end(), Entry,
                       [](const RLeftOutState& S, int32_t E) { return S.Entry < E; });
  return At != States.end() && At->Entry == Entry ? &*At : nullptr;
}

int32_t TLeftOutCompanion::StateEntry(int32_t Entry) const {
  if (Entries == nullptr)
    return Entry;
  return Entry >= 0 && static_cast<size_t>(Entry) < Entries->size()
             ? (*Entries)[static_cast<size_t>(Entry)]
             : -1;
}

// A load asks for its entries in rising order: the search walks on from
// where the last one ended instead of halving the states again each time,
// which at a million entries reads a new cache line at almost every step.
const RLeftOutState* TLeftOutCompanion::StateOf(int32_t Entry) {
  if (Next > 0 && States[Next - 1].Entry >= Entry)
    return FindLeftOutState(States, Entry);
  while (Next < States.size() && States[Next].Entry < Entry)
    ++Next;
  return Next < States.size() && States[Next].Entry == Entry ? &States[Next] : nullptr;
}

TDrawAbstract* TLeftOutCompanion::CreateLeftOut(const std::string& Name, int32_t Entry) {
  const RLeftOutState* State = StateOf(StateEntry(Entry));
  return State != nullptr ? NewLeftOutObject(Name, *State) : nullptr;
}

void TLeftOutCompanion::Loaded(TDrawAbstract& Object, int32_t Entry) {
  if (States.empty())
    return;
  if (const RLeftOutState* State = StateOf(StateEntry(Entry)))
    ApplyLeftOutState(Object, *State);
}
