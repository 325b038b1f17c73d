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
// base record alone when no object can be made for it. A save asks every
// object instead (TDrawAbstract::SavedAs), which each of these classes
// answers.
struct RLeftOutClass {
  const char* Name;
  bool Dropped;
  bool MayBeSkipped;
};

const RLeftOutClass LeftOutClasses[] = {
    {"TResizePoint", true, true}, // handles are transient
    {"TResizeBitMapObj", true, true},
    {"TSatoLine", false, true},
    {"TResizeText", false, false},
};

// A class that is not listed gives null, which the callers read as neither dropped nor skippable.
const RLeftOutClass* LeftOutClass(const std::string& Name) {
  for (const RLeftOutClass& Row : LeftOutClasses)
    if (EqualNoCase(Name, Row.Name))
      return &Row;
  return nullptr;
}

RLeftOutFields RectFields(int32_t Entry, RLeftOutFields::TKind Kind, const TResizeRectObj& Object) {
  RLeftOutFields Fields;
  Fields.Entry = Entry;
  Fields.Kind = Kind;
  Fields.Width = Object.Width();
  Fields.Height = Object.Height();
  Fields.DrawMode = Object.DrawMode;
  Fields.TransparentColor = Object.TransparentColor;
  Fields.SizeSet = Object.SizeSet;
  Fields.Selectable = Object.Selectable;
  return Fields;
}

RLeftOutFields BitmapFields(int32_t Entry, const TResizeBitMapObj& Bitmap) {
  const bool Text = typeid(Bitmap) == typeid(TResizeText);
  RLeftOutFields Fields =
      RectFields(Entry, Text ? RLeftOutFields::kText : RLeftOutFields::kBitmap, Bitmap);
  Fields.Rotation = Bitmap.Rotation;
  return Fields;
}

RLeftOutFields BarFields(int32_t Entry, const TSatoLine& Bar) {
  RLeftOutFields Fields = RectFields(Entry, RLeftOutFields::kBar, Bar);
  Fields.Color = Bar.Color;
  return Fields;
}

// A bar is the one class of its kind, so its exact type tells it at once.
const TSatoLine* AsBar(const TDrawAbstract& Object) {
  return typeid(Object) == typeid(TSatoLine) ? static_cast<const TSatoLine*>(&Object) : nullptr;
}

const QImage NoPicture;

// The pictures are looked at last: a text whose entry keeps it all needs
// none when OnlyLost, and a deferred picture is made only when it is read.
std::optional<RLeftOutView> ViewOf(int32_t Entry, const TDrawAbstract& Object, bool OnlyLost) {
  if (const TSatoLine* Bar = AsBar(Object))
    return RLeftOutView{BarFields(Entry, *Bar), &NoPicture, &NoPicture};
  const auto* Bitmap = dynamic_cast<const TResizeBitMapObj*>(&Object);
  if (Bitmap == nullptr)
    return std::nullopt;
  const RLeftOutFields Fields = BitmapFields(Entry, *Bitmap);
  if (OnlyLost && !EntryLoses(Fields))
    return std::nullopt;
  return RLeftOutView{Fields, &Bitmap->Picture->Image(), &Bitmap->Image->Image()};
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
  return static_cast<const RLeftOutFields&>(*this) == Other && Picture == Other.Picture &&
         Image == Other.Image;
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
  const std::optional<RLeftOutView> View = ViewOf(Entry, Object, false);
  if (!View)
    return std::nullopt;
  RLeftOutState State;
  static_cast<RLeftOutFields&>(State) = View->Fields;
  State.Picture = *View->Picture;
  State.Image = *View->Image;
  return State;
}

// A scalable text's entry renders its text afresh at the text's own size,
// unturned, drawn opaquely; only a text changed from that needs more.
bool EntryLoses(const RLeftOutFields& State) {
  if (State.Kind != RLeftOutFields::kText)
    return true;
  return State.SizeSet || State.Rotation != 0 || State.DrawMode != 0 ||
         State.TransparentColor != 0 || State.Selectable;
}

std::optional<RLeftOutView> LostStateOf(int32_t Entry, const TDrawAbstract& Object) {
  return ViewOf(Entry, Object, true);
}

TDrawAbstract* NewLeftOutObject(const std::string& Name, const RLeftOutState& State) {
  // Both the kind and the stored name must agree, so a state paired with another class makes
  // nothing. Texts have no case here: their entries may not be skipped, so LoadEntry never asks
  // the companion for one.
  if (State.Kind == RLeftOutState::kBitmap && EqualNoCase(Name, "TResizeBitMapObj"))
    return new TResizeBitMapObj;
  if (State.Kind == RLeftOutState::kBar && EqualNoCase(Name, "TSatoLine"))
    return new TSatoLine;
  return nullptr;
}

bool ApplyLeftOutState(TDrawAbstract& Object, const RLeftOutState& State) {
  if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(&Object)) {
    const bool IsText = typeid(*Bitmap) == typeid(TResizeText);
    // The kind is checked before anything is set, so a refused object stays as its entry left it.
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
  // A binary search, right only for rising entries, as GatherRecords produces them. With entries
  // 2, 5 and 9, asking for 5 finds it; asking for 6 stops at 9, which differs, and gives null. The
  // result points into States and lasts only while that vector is unchanged.
  const auto At =
      std::lower_bound(States.begin(), States.end(), Entry,
                       [](const RLeftOutState& S, int32_t E) { return S.Entry < E; });
  return At != States.end() && At->Entry == Entry ? &*At : nullptr;
}

int32_t TLeftOutCompanion::StateEntry(int32_t Entry) const {
  // Without a map the loaded entries are numbered as the states are. With the map {4, 7}, loaded
  // entry 1 stands for state entry 7, and loaded entry 2 gives -1, which matches no state since
  // entries count from 0.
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
