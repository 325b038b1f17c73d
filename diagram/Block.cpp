#include "diagram/Block.h"

#include "diagram/BlockPicture.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "diagram/Contur.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PictureCache.h"
#include "platform/Translate.h"
#include "support/NStream.h"

#include <algorithm>
#include <typeinfo>

// Indexed by a pin's IsInput: 0 for false, 1 for true.
const char* const DirectionNames[2] = {"Output", "Input"};

namespace {

// What a diagram's list holds, by the exact class; Other for any class
// these final ones do not name (a type compared by address may also be
// another copy of one of them: Other is then answered by dynamic_cast).
enum class TListedClass : uint8_t { Label, Connector, Block, Junction, Other };

TListedClass ListedClass(const TDrawAbstract& Object) {
  const std::type_info* Type = &typeid(Object);
  if (Type == &typeid(TNotResizeText))
    return TListedClass::Label;
  if (Type == &typeid(TCADConnect))
    return TListedClass::Connector;
  if (Type == &typeid(TBlockPro))
    return TListedClass::Block;
  if (Type == &typeid(TDrawPoint))
    return TListedClass::Junction;
  return TListedClass::Other;
}

} // namespace

// The exact class settles the four known cases without a dynamic_cast; labels and connectors are
// no multi-connectors and give null. Another class falls to the dynamic_cast at the end, so it is
// still answered correctly.
TMultiConnector* AsMultiConnector(TDrawAbstract* Object) {
  if (Object == nullptr)
    return nullptr;
  switch (ListedClass(*Object)) {
  case TListedClass::Label:
  case TListedClass::Connector:
    return nullptr;
  case TListedClass::Block:
    return static_cast<TBlockPro*>(Object);
  case TListedClass::Junction:
    return static_cast<TDrawPoint*>(Object);
  case TListedClass::Other:
    break;
  }
  return dynamic_cast<TMultiConnector*>(Object);
}

// Differs from AsMultiConnector in the junction, which is a multi-connector but no block.
TBlockPro* AsBlock(TDrawAbstract* Object) {
  if (Object == nullptr)
    return nullptr;
  switch (ListedClass(*Object)) {
  case TListedClass::Label:
  case TListedClass::Connector:
  case TListedClass::Junction:
    return nullptr;
  case TListedClass::Block:
    return static_cast<TBlockPro*>(Object);
  case TListedClass::Other:
    break;
  }
  return dynamic_cast<TBlockPro*>(Object);
}

namespace {

// Clamped while still a double, because converting a value beyond int32 is undefined. A zero or
// negative side becomes 1 pixel.
int32_t ImageSide(double Pixels) {
  return static_cast<int32_t>(std::clamp(Pixels, 1.0, double{TBlockPro::MaxImageSide}));
}

} // namespace

TBlockPro::TBlockPro() {
  SetBlockSize(BlockSize);
  TCanvas& Canvas = Image->Canvas();
  Canvas.Brush.Color = BrushColor;
  Canvas.Font.Color = FontColor;
  Canvas.Pen.Color = PenColor;
}

// The unchecked cast holds because AddPin and LoadFromStream put nothing but TInOut among the
// attaches; adding another kind would break it.
TInOut* TBlockPro::Pin(int32_t Index) const { return static_cast<TInOut*>(Attach(Index)); }

// The products are taken in double, so large sizes from a file cannot overflow. With grid steps of
// 5, cells of 2 by 3 and a size of 10 by 8, the image is 5*10*2 = 100 wide and 5*8*3 - 10 = 110
// high, and the extent is 99 by 109.
void TBlockPro::SetBlockSize(const TPoint& Size) {
  BlockSize = Size;
  const int32_t W = ImageSide(static_cast<double>(GridStepX) * Size.X * CellSize.X);
  const int32_t H = ImageSide(static_cast<double>(GridStepY) * Size.Y * CellSize.Y - 2.0 * GridStepY);
  Image->SetSize(W, H);
  SetExtent(W - 1, H - 1);
}

// Needs a Dispatcher. The label is not yet in the dispatcher's list: the caller adds it once it is
// placed.
TNotResizeText* TBlockPro::NewLabel(const std::string& Text) {
  auto* Label = new TNotResizeText;
  Label->DrawMode = 0;
  Label->Dispatcher = Dispatcher;
  Label->BackColor = Dispatcher->BackColor;
  Label->FontColor = FontColor;
  Label->SetText(Text);
  return Label;
}

// The text is centred on the block, above it (type name) or below it
// (caption).
void TBlockPro::SetLabel(TNotResizeText*& Label, const std::string& Text, bool Above) {
  if (Dispatcher == nullptr)
    return;
  const bool Created = Label == nullptr;
  if (Created) {
    Label = NewLabel(Text);
  } else {
    // Erased before its text and place change, while it still covers the area it was painted on.
    Label->Erase();
    Label->BackColor = Dispatcher->BackColor;
    Label->FontColor = FontColor;
    Label->SetText(Text);
  }
  // The width and height used below are those of the label's image, so the label is prepared
  // first.
  Label->Prepare();
  const int64_t TextWidth = Label->Image->Width();
  // A text 60 wide on a block 100 wide starts 20 to the right of the block's left edge; one 140
  // wide starts 20 to the left of it. Two pixels stay free between text and block.
  Label->SetPosition(AddClamped(Left(), -(TextWidth - Image->Width()) / 2),
                     Above ? AddClamped(Top(), -int64_t{Label->Image->Height()} - 2)
                           : AddClamped(Top(), int64_t{Image->Height()} + 2));
  // A new label enters the list only now, already placed; an old one is in it and just needs
  // painting again.
  if (Created)
    Dispatcher->AddObject(Label);
  Label->Paint();
}

void TBlockPro::SetCaption(const std::string& Text) { SetLabel(CaptionText, Text, false); }

void TBlockPro::SetTypeName(const std::string& Text) { SetLabel(TypeText, Text, true); }

TInOut* TBlockPro::AddPin(int32_t Position, const std::string& Name, bool IsInput,
                          TValueType ValueType) {
  auto New = std::make_unique<TInOut>();
  New->Owner = this;
  New->Position = Position;
  New->IsInput = IsInput;
  New->Layout();
  New->ValueType = ValueType;
  // Without a dispatcher the pin stays without a label, so code that walks the pins has to allow
  // for a null Label.
  if (Dispatcher != nullptr)
    New->Label = NewLabel(Name);
  New->PlaceLabel();
  // AddAttach takes the pin over and New is empty afterwards; from here on the pin is reached
  // through Added.
  auto* Added = static_cast<TInOut*>(AddAttach(std::move(New)));
  if (Added->Label != nullptr)
    Dispatcher->AddObject(Added->Label);
  return Added;
}

void TBlockPro::RemovePin(int32_t Index) {
  TInOut* Removed = Pin(Index);
  Removed->Link(nullptr, nullptr);
  DeleteLabel(Removed->Label);
  if (HighlightedPin == Index)
    HighlightedPin = -1;
  else if (HighlightedPin > Index)
    --HighlightedPin;
  RemoveAttach(Index);
}

void TBlockPro::ChangePin(int32_t Index, int32_t Position, const std::string& Name, bool IsInput,
                          TValueType ValueType) {
  TInOut* Changed = Pin(Index);
  if (Dispatcher != nullptr)
    Dispatcher->NoteChanged(this);
  Changed->Position = Position;
  Changed->IsInput = IsInput;
  Changed->ValueType = ValueType;
  Changed->Layout();
  if (TNotResizeText* Label = Changed->Label) {
    Label->Erase();
    Label->SetText(Name);
    Label->Prepare();
  }
  Changed->PlaceLabel();
  if (Changed->Label != nullptr)
    Changed->Label->Paint();
}

void TBlockPro::PaintPins() {
  for (int32_t I = 0; I < PinCount(); ++I)
    Pin(I)->DrawPin(Image->Canvas(), PinColor(Pin(I)->ValueType));
}

// Where pins overlap the lowest index wins; -1 means that no pin is there.
int32_t TBlockPro::PinIndexAt(const TPoint& P) const {
  for (int32_t I = 0; I < PinCount(); ++I)
    if (Pin(I)->ContainsPoint(P))
      return I;
  return -1;
}

TInOut* TBlockPro::PinAt(const TPoint& P) const {
  const int32_t Index = PinIndexAt(P);
  return Index >= 0 ? Pin(Index) : nullptr;
}

void TBlockPro::DrawSeparator(bool Inputs) {
  const bool Any = std::any_of(Attaches.begin(), Attaches.end(), [Inputs](const auto& A) {
    return static_cast<const TInOut*>(A.get())->IsInput == Inputs;
  });
  if (!Any)
    return;
  const int64_t Cell = int64_t{GridStepX} * CellSize.X;
  // Inputs are on the left of a plain block and on the right of a mirrored one; outputs take the
  // other side.
  const bool LeftSide = Inputs != Mirrored;
  // The two lines are equally far from their edges: with a cell 10 wide and an image 100 wide they
  // stand at 11 and at 88, which is 99 - 11.
  const int32_t X = ClampToInt32(LeftSide ? Cell + 1 : Image->Width() - Cell - 2);
  Image->Canvas().MoveTo(X, 0);
  Image->Canvas().LineTo(X, Image->Height() - 1);
}

// The painting reads only the look; a blank image (a block just read or
// made) takes a picture painted before for the same look.
void TBlockPro::Prepare() {
  TCanvas& Canvas = Image->Canvas();
  const bool Blank = PictureCache::Sharing() && !Canvas.HasClip() && !Canvas.Records() &&
                     BlockPicture::Blank(*Image);
  const BlockPicture::RLook Look = Blank ? LookOf() : BlockPicture::RLook{};
  if (Blank)
    if (std::optional<BlockPicture::RPainted> Known = BlockPicture::Find(Look)) {
      Image->SetImage(Known->Picture);
      Canvas.Pen = Known->Pen;
      Canvas.Brush = Known->Brush;
      Canvas.PenPos = Known->PenPos;
      return;
    }
  Canvas.Pen.Color = Selected ? clRed : PenColor;
  Canvas.Brush.Color = BrushColor;
  Canvas.Rectangle(0, 0, Image->Width() - 1, Image->Height() - 1);
  DrawSeparator(false);
  DrawSeparator(true);
  PaintPins();
  if (HighlightedPin >= 0 && HighlightedPin < PinCount())
    Pin(HighlightedPin)->DrawPin(Canvas, clRed);
  PictureCache::Share(*Image);
  if (Blank)
    BlockPicture::Keep(Look, {Image->Image(), Canvas.Pen, Canvas.Brush, Canvas.PenPos});
}

BlockPicture::RLook TBlockPro::LookOf() const {
  const TCanvas& Canvas = Image->Canvas();
  BlockPicture::RLook Look;
  Look.Width = Image->Width();
  Look.Height = Image->Height();
  Look.Frame = Selected ? clRed : PenColor;
  Look.PenColor = PenColor;
  Look.BrushColor = BrushColor;
  Look.CellWidth = CellSize.X;
  Look.Mirrored = Mirrored;
  Look.HighlightedPin = HighlightedPin >= 0 && HighlightedPin < PinCount() ? HighlightedPin : -1;
  Look.PenWidthBefore = Canvas.Pen.Width;
  Look.PenModeBefore = Canvas.Pen.Mode;
  Look.PenStyleBefore = Canvas.Pen.Style;
  Look.BrushStyleBefore = Canvas.Brush.Style;
  Look.PenPosBefore = Canvas.PenPos;
  Look.Pins.reserve(static_cast<size_t>(PinCount()));
  for (int32_t I = 0; I < PinCount(); ++I) {
    const TInOut& P = *Pin(I);
    Look.Pins.push_back({P.BaseTop, P.Tip, P.BaseBottom, P.IsInput, P.ValueType});
  }
  return Look;
}

void TBlockPro::SetMirrored(bool Value) {
  if (Value == Mirrored)
    return;
  // Labels and connectors are erased at their old places first. Once Mirrored and the pin layout
  // change, their new places are worked out from the pins.
  for (int32_t I = 0; I < PinCount(); ++I) {
    TInOut* P = Pin(I);
    if (P->Label != nullptr) {
      P->Label->BringToFront();
      P->Label->Erase();
    }
    if (P->Connect != nullptr) {
      P->Connect->BringToFront();
      P->Connect->Erase();
    }
  }
  Mirrored = Value;
  for (int32_t I = 0; I < PinCount(); ++I)
    Pin(I)->Layout();
  for (int32_t I = 0; I < PinCount(); ++I) {
    TInOut* P = Pin(I);
    P->PlaceLabel();
    if (P->Label != nullptr)
      P->Label->Paint();
    // The connector's end follows the pin to the other side; its other points are not touched
    // here.
    if (P->Connect != nullptr && P->ConnectPoint != nullptr) {
      P->Connect->MovePoint(P->ConnectPoint, P->AttachPlace());
      P->Connect->Paint();
    }
  }
  Prepare();
  Paint();
}

void TBlockPro::MouseDown(const TPoint& P) {
  // The labels get the press too, since MouseMove later moves them along with the block.
  for (int32_t I = PinCount() - 1; I >= 0; --I) {
    if (TNotResizeText* Label = Pin(I)->Label) {
      Label->MouseDown(P);
      Label->Paint();
    }
  }
  ActivateAttachedEnds();
  for (TNotResizeText* Label : {CaptionText, TypeText}) {
    if (Label != nullptr) {
      Label->MouseDown(P);
      Label->Paint();
    }
  }
  // A press on a free pin pulls a new connector out of it and returns, so the block is not
  // dragged. On a pin already connected the press goes on to the block as usual.
  if (TInOut* Pressed = PinAt(P)) {
    if (Selected)
      Unselect();
    if (Pressed->Connect == nullptr) {
      StartConnection(*Pressed, P);
      return;
    }
  }
  TMultiConnector::MouseDown(P);
}

// The new connector runs from the pin to the press point; its second point
// follows the pointer, and the release goes to it.
void TBlockPro::StartConnection(TInOut& From, const TPoint& P) {
  if (Dispatcher == nullptr)
    return;
  auto* Connect = new TCADConnect;
  Connect->Dispatcher = Dispatcher;
  Connect->Canvas = Canvas;
  Connect->AddPoint(From.AttachPlace());
  Connect->AddPoint(P);
  // Point 0 has to exist before it is linked, as the pin keeps the connector together with the
  // point that is attached to it.
  From.Link(Connect, Connect->PointAt(0));
  Dispatcher->AddObject(Connect);
  Connect->Select();
  Dispatcher->DragObject = Connect;
  Dispatcher->Dragging = true;
  Connect->PressPoint = P;
  Connect->SetPointIndex(1);
}

void TBlockPro::MouseMove(const TPoint& P) {
  // The block moves first, so that AttachPlace below gives the pins' new places.
  TMultiConnector::MouseMove(P);
  for (int32_t I = 0; I < PinCount(); ++I) {
    if (TNotResizeText* Label = Pin(I)->Label) {
      Label->BringToFront();
      Label->MouseMove(P);
    }
  }
  for (int32_t I = 0; I < PinCount(); ++I) {
    const TInOut* Each = Pin(I);
    if (Each->Connect == nullptr)
      continue;
    Each->Connect->BringToFront();
    // Set for this one call: the connector is given the place of its pin, not the pointer's. The
    // flag must be off again before the connector is dragged by itself.
    Each->Connect->AttachMove = true;
    Each->Connect->MouseMove(Each->AttachPlace());
    Each->Connect->AttachMove = false;
  }
  for (TNotResizeText* Label : {CaptionText, TypeText}) {
    if (Label != nullptr) {
      Label->BringToFront();
      Label->MouseMove(P);
    }
  }
}

void TBlockPro::MouseUp(const TPoint&) {
  for (int32_t I = PinCount() - 1; I >= 0; --I) {
    if (TCADConnect* Connect = Pin(I)->Connect) {
      Connect->BringToFront();
      Connect->RemoveRedundantPoints();
    }
  }
}

void TBlockPro::Select() {
  TMultiConnector::Select();
  Prepare();
  Paint();
}

// A label no longer in the dispatcher's list is not touched, since it may have been deleted on its
// own. The pointer is cleared in either case.
void TBlockPro::DeleteLabel(TNotResizeText*& Label) {
  if (Label != nullptr && Dispatcher != nullptr && Dispatcher->IndexOf(Label) >= 0)
    Label->Delete();
  Label = nullptr;
}

// The connectors attached to the pins stay, with free ends.
void TBlockPro::Delete() {
  for (int32_t I = 0; I < PinCount(); ++I)
    DeleteLabel(Pin(I)->Label);
  DeleteLabel(CaptionText);
  DeleteLabel(TypeText);
  // Keeps the dispatcher from holding on to a deleted block as the target of a connection.
  if (TCADDrawDispecher* Owner = CADDispatcherOf(*this); Owner && Owner->ConnectTarget == this)
    Owner->ConnectTarget = nullptr;
  TMultiConnector::Delete();
}

void TBlockPro::BringToFront() {
  TMultiConnector::BringToFront();
  for (int32_t I = PinCount() - 1; I >= 0; --I)
    if (TNotResizeText* Label = Pin(I)->Label)
      Label->Paint();
  Paint();
}

// The order of the fields is the file format and must match LoadFromStream one for one. Labels are
// written as list indices, with -1 for none, and the pins follow their count.
void TBlockPro::SaveToStream(TStreamAttach& Stream) {
  TMultiConnector::SaveToStream(Stream);
  Stream.WritePoint(CellSize);
  Stream.WritePoint(BlockSize);
  Stream.WriteColor(BrushColor);
  Stream.WriteColor(FontColor);
  Stream.WriteColor(PenColor);
  Stream.WriteColor(SpareColor);
  Stream.WriteInteger(CaptionText != nullptr ? CaptionText->IndexInList() : -1);
  Stream.WriteInteger(TypeText != nullptr ? TypeText->IndexInList() : -1);
  Stream.WriteBool(Mirrored);
  Stream.WriteInteger(PinCount());
  for (int32_t I = 0; I < PinCount(); ++I)
    Pin(I)->SaveToStream(Stream);
}

void TBlockPro::LoadFromStream(TStreamAttach& Stream) {
  TMultiConnector::LoadFromStream(Stream);
  TRecordReader Reader(Stream);
  CellSize = Reader.Point();
  // SetBlockSize multiplies by CellSize, which therefore has to be read before it.
  SetBlockSize(Reader.Point());
  BrushColor = Reader.Color();
  FontColor = Reader.Color();
  PenColor = Reader.Color();
  SpareColor = Reader.Color();
  // Just indices so far: the labels may stand later in the file than the block.
  CaptionId = Reader.Integer();
  TypeTextId = Reader.Integer();
  Mirrored = Reader.Bool();
  LoadAttaches<TInOut>(Stream, Reader.Integer());
  for (int32_t I = 0; I < PinCount(); ++I)
    Pin(I)->Layout();
}

void TBlockPro::GetHint(const TPoint& P, std::string& Text) {
  Text.clear();
  const TInOut* Hovered = PinAt(P);
  if (Hovered == nullptr)
    return;
  Text = std::string(DirectionNames[Hovered->IsInput ? 1 : 0]) + ", " +
         ValueTypeName(Hovered->ValueType) + ", " +
         (CaptionText != nullptr ? CaptionText->Text : std::string());
}

void TBlockPro::ResolveLinks() {
  TMultiConnector::ResolveLinks();
  // An index that leads to an object of another class gives null through the cast, and the block
  // then has no such label.
  CaptionText = dynamic_cast<TNotResizeText*>(FindLinked(this, CaptionId));
  TypeText = dynamic_cast<TNotResizeText*>(FindLinked(this, TypeTextId));
}

// A block ends a contour: the trace marks the block and the pin it came
// through, and goes no further.
void TBlockPro::MarkContur(TConnectAttach* Except) {
  if (Marked)
    return;
  Mark();
  for (const auto& A : Attaches)
    if (A.get() == Except)
      A->Marked = true;
}

void TBlockPro::UnhighlightTarget() {
  HighlightedPin = -1;
  PaintPins();
  PictureCache::Share(*Image);
}

// Only one pin shows red: the others are repainted in their own colours.
bool TBlockPro::HighlightTarget(const TPoint& P) {
  const int32_t Index = PinIndexAt(P);
  TInOut* Hovered = Index >= 0 ? Pin(Index) : nullptr;
  // A connected pin is no target. Nothing has changed at this point, so an earlier highlight stays
  // as it was.
  if (Hovered == nullptr || Hovered->Connect != nullptr)
    return false;
  // Kept so that a later Prepare draws this pin red again.
  HighlightedPin = Index;
  PaintPins();
  Hovered->DrawPin(Image->Canvas(), clRed);
  Paint();
  return true;
}

bool TBlockPro::Refuses(const TInOut& Target, TCADConnect& Connect) {
  TConnectAttach* Far = AttachBehind(*Dispatcher, Connect);
  if (Far == nullptr)
    return false;
  RConturInfo Behind;
  ConturInfoBehind(*Dispatcher, Far, Behind);
  if (Behind.IOType == tNone)
    return false;
  const bool Refused = (Behind.IOType == tOutput && !Target.IsInput) ||
                       Behind.IOType == tIOError || Behind.IOType == tIOCircuitError ||
                       Behind.ValueType != Target.ValueType;
  if (Refused) {
    const RConturInfo Here{Target.IsInput ? tInput : tOutput, Target.ValueType, std::string()};
    Dispatcher->ReportRefusal(RefusalWords(TrCp1251("Refusal", "Not connected"), Behind, Here));
  }
  return Refused;
}

bool TBlockPro::MakeConnect(TCADConnect* Connect, const TPoint& P) {
  if (Connect == nullptr || Dispatcher == nullptr || !Connect->PointIndexIsEnd())
    return false;
  TInOut* Target = PinAt(P);
  if (Target == nullptr)
    return false;
  // On refusal the dropped point is removed from the connector and the pin stays as it was.
  if (Refuses(*Target, *Connect)) {
    Connect->DeleteCurrentPoint();
    return false;
  }
  TConnectPoint* End = Connect->PointAt(Connect->PointIndex());
  // The end was painted where it was dropped, a few units off the pin.
  Connect->InvalidateSegmentsAt(End);
  Connect->MovePoint(End, Target->AttachPlace());
  Target->Link(Connect, End);
  return true;
}

void TBlockPro::Disconnect(TCADConnect* Connect) {
  // Goes through all pins without stopping at the first match, because both ends of a connector
  // may be attached to the same block.
  for (const auto& A : Attaches)
    if (A->Connect == Connect)
      A->Link(nullptr, nullptr);
}

TIOType TBlockPro::GetAttachType(TConnectAttach* Attach) {
  // A null attach, or one that is no pin, gives null here and so tNone.
  const auto* Through = dynamic_cast<const TInOut*>(Attach);
  if (Through == nullptr)
    return tNone;
  return Through->IsInput ? tInput : tOutput;
}

bool TBlockPro::IsInContur(TCADConnect* Connect) {
  if (Dispatcher == nullptr || Connect == nullptr)
    return false;
  // Marks from an earlier trace would give a false answer, so they are cleared first. The trace
  // then enters through each connected pin, and Connect is in the contour if one of these walks
  // marked it. The marks stay set after the return.
  ClearConturMarks(*Dispatcher);
  for (int32_t I = 0; I < PinCount(); ++I)
    if (Pin(I)->Connect != nullptr)
      EnterContur(Pin(I)->Connect, Pin(I));
  return Connect->Marked;
}
