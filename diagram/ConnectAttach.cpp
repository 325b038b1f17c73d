#include "diagram/ConnectAttach.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/NStream.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr const char* IOTypeNames[] = {"tNone", "tInput", "tOutput", "tIOCircuitError",
                                       "tIOError"};

// A pin whose value type has no entry in PinColors.
constexpr TColor UnknownPinColor = clGray;

using THolderIndex = std::unordered_map<const TCADConnect*, std::vector<TConnectAttach*>>;

// Never destroyed: attachments of objects freed at exit still leave it.
THolderIndex& Holders() {
  static auto* Index = new THolderIndex;
  return *Index;
}

void Unindex(const TCADConnect* Connect, TConnectAttach* Attach) {
  if (Connect == nullptr)
    return;
  const auto Found = Holders().find(Connect);
  if (Found == Holders().end())
    return;
  std::vector<TConnectAttach*>& List = Found->second;
  // The find has to succeed, as erasing end() is undefined. It does because Link lists an
  // attachment whenever it sets Connect to a connector, and unlists it before changing that.
  List.erase(std::find(List.begin(), List.end(), Attach));
  if (List.empty())
    Holders().erase(Found);
}

} // namespace

// The reference is to the live list, which Link and the destructor change, so a caller that
// detaches while walking it must gather what it needs first.
const std::vector<TConnectAttach*>& AttachesHolding(const TCADConnect* Connect) {
  static const std::vector<TConnectAttach*> None;
  const auto Found = Holders().find(Connect);
  return Found != Holders().end() ? Found->second : None;
}

const TColor PinColors[8] = {clRed, clGreen, clBlue, clYellow, clLime, 0x800080, clSilver,
                             clFuchsia};

std::string IOTypeName(uint8_t Value) {
  return Value < std::size(IOTypeNames) ? IOTypeNames[Value] : std::string();
}

TColor PinColor(uint8_t ValueType) {
  return ValueType < std::size(PinColors) ? PinColors[ValueType] : UnknownPinColor;
}

TDrawAbstract* FindLinked(const TDrawAbstract* Owner, int32_t SavedIndex) {
  if (Owner == nullptr || SavedIndex < 0)
    return nullptr;
  return Owner->FindBySavedIndex(SavedIndex);
}

TRecordReader::TRecordReader(TStreamAttach& Stream) : Source(Stream), Broken(Stream.ErrorFlag) {}

// Failure sticks: after one failed read the later ones return a zero value without touching the
// source, so a record cut short gives no half-read fields.
template <class T, class F> T TRecordReader::Read(F ReadField) {
  if (Broken)
    return T{};
  T Value = ReadField();
  if (Source.ErrorFlag) {
    Broken = true;
    return T{};
  }
  return Value;
}

int32_t TRecordReader::Integer() {
  return Read<int32_t>([this] { return Source.ReadInteger(); });
}

TColor TRecordReader::Color() {
  return Read<TColor>([this] { return Source.ReadColor(); });
}

bool TRecordReader::Bool() {
  return Read<bool>([this] { return Source.ReadBool(); });
}

uint8_t TRecordReader::Enum() {
  return Read<uint8_t>([this] { return Source.ReadEnum(); });
}

TPoint TRecordReader::Point() {
  return Read<TPoint>([this] {
    TPoint P;
    Source.ReadPoint(P);
    return P;
  });
}

TConnectAttach::~TConnectAttach() { Unindex(Connect, this); }

void TConnectAttach::Link(TCADConnect* To, TConnectPoint* Point) {
  if (Owner != nullptr && Owner->Dispatcher != nullptr &&
      (To != Connect.Value || Point != ConnectPoint.Value))
    Owner->Dispatcher->NoteChanged(Owner);
  if (To != Connect.Value) {
    Unindex(Connect, this);
    if (To != nullptr)
      Holders()[To].push_back(this);
    Connect.Value = To;
  }
  ConnectPoint.Value = Point;
}

void TConnectAttach::SaveToStream(TStreamAttach& Stream) {
  // The connector is saved as its list position and the point as its index; -1 twice means free,
  // which FindLinked turns back into null.
  if (Connect != nullptr) {
    Stream.WriteInteger(Connect->IndexInList());
    Stream.WriteInteger(Connect->IndexOfPoint(ConnectPoint));
  } else {
    Stream.WriteInteger(-1);
    Stream.WriteInteger(-1);
  }
}

// A prefetch is only a hint and does not fault on a bad address, so a null Connect needs no test
// here.
void TConnectAttach::FetchLinks() const { __builtin_prefetch(Connect.Value); }

void TConnectAttach::FetchLinksOfLinks() const {
  if (Connect != nullptr)
    Connect->FetchPoints();
}

void TConnectAttach::LoadFromStream(TStreamAttach& Stream) {
  TRecordReader Reader(Stream);
  ConnectId = Reader.Integer();
  PointId = Reader.Integer();
}

// Only an end of the connector can hold an attachment: an inner point may be
// swept away by RemoveRedundantPoints, which knows nothing of attachments.
void TConnectAttach::ResolveLinks() {
  auto* To = dynamic_cast<TCADConnect*>(FindLinked(Owner, ConnectId));
  TConnectPoint* Point = nullptr;
  // With four points, PointId 0 or 3 is accepted; 1 or 2 leaves the point null while the connector
  // is still linked.
  if (To != nullptr && PointId >= 0 && PointId < To->PointCount() &&
      (PointId == 0 || PointId == To->PointCount() - 1))
    Point = To->PointAt(PointId);
  Link(To, Point);
}

void TInOut::SaveToStream(TStreamAttach& Stream) {
  TConnectAttach::SaveToStream(Stream);
  Stream.WriteInteger(Position);
  Stream.WriteBool(IsInput);
  Stream.WriteInteger(Label != nullptr ? Label->IndexInList() : -1);
  Stream.WriteEnum(ValueType);
}

void TInOut::FetchLinks() const {
  TConnectAttach::FetchLinks();
  __builtin_prefetch(Label);
}

void TInOut::LoadFromStream(TStreamAttach& Stream) {
  TConnectAttach::LoadFromStream(Stream);
  // This second reader starts from the stream's ErrorFlag, so a failure in the base part leaves
  // these fields zero too.
  TRecordReader Reader(Stream);
  Position = Reader.Integer();
  IsInput = Reader.Bool();
  LabelId = Reader.Integer();
  ValueType = static_cast<TValueType>(Reader.Enum());
}

void TInOut::ResolveLinks() {
  TConnectAttach::ResolveLinks();
  Label = dynamic_cast<TNotResizeText*>(FindLinked(Owner, LabelId));
}

TBlockPro* TInOut::Block() const { return dynamic_cast<TBlockPro*>(Owner); }

// Sizes and positions read from a file may be anywhere in the 32-bit range:
// the products are formed in floating point and the results saturate.
void TInOut::Layout() {
  const TBlockPro* Owning = Block();
  if (Owning == nullptr)
    return;
  const int64_t W = int64_t{GridStepX} * Owning->CellSize.X;
  const int64_t H = int64_t{GridStepY} * Owning->CellSize.Y;
  const int64_t Wb = Owning->Image->Width();
  // The tip lies halfway between the base corners. If H were 15 and GridStepY 3, Position 2 would
  // give Row 30, corners at 20 and 32 and the tip at 26.
  const double Row = static_cast<double>(Position) * static_cast<double>(H);
  BaseTop.Y = ClampToInt32(Row - static_cast<double>(H / 2 + GridStepY));
  BaseBottom.Y = ClampToInt32(Row + static_cast<double>(H / 2 - GridStepY - 2));
  Tip.Y = ClampToInt32(Row - static_cast<double>(GridStepY + 1));
  int64_t BaseX = 0;
  int64_t TipX = 0;
  // With W 12 and an image 40 wide, an input has its base at 0 and tip at 12, an output 25 and 37.
  // Mirrored, the input has 38 and 26, the output 12 and 0.
  if (!Owning->Mirrored) {
    BaseX = IsInput ? 0 : Wb - W - 3;
    TipX = IsInput ? W : Wb - 3;
  } else {
    BaseX = IsInput ? Wb - 2 : W;
    TipX = IsInput ? Wb - W - 2 : 0;
  }
  BaseTop.X = ClampToInt32(BaseX);
  BaseBottom.X = BaseTop.X;
  Tip.X = ClampToInt32(TipX);
  // A wire meets an output at its tip, but an input at the image's edge, level with the tip.
  if (!IsInput)
    ConnectPos = Tip;
  else
    ConnectPos = TPoint{Owning->Mirrored ? ClampToInt32(Wb - 1) : 0, Tip.Y};
}

void TInOut::DrawPin(TCanvas& Canvas, TColor Color) {
  const TBlockPro* Owning = Block();
  if (Owning == nullptr)
    return;
  // The outline takes the fill colour because the flood fill below spreads until it meets that
  // colour.
  Canvas.Pen.Color = Color;
  Canvas.Polygon({BaseTop, Tip, BaseBottom});
  Canvas.Pen.Color = Owning->PenColor;
  Canvas.Brush.Color = Color;
  // The fill must start inside the triangle, so it starts just right of its leftmost part: the tip
  // when mirrored, otherwise the base.
  const TPoint Start = Owning->Mirrored ? TPoint{AddClamped(Tip.X, 2), Tip.Y}
                                        : TPoint{AddClamped(BaseTop.X, 1), AddClamped(BaseTop.Y, 2)};
  Canvas.FloodFill(Start.X, Start.Y, Color, fsBorder);
  Canvas.Brush.Color = Owning->BrushColor;
}

bool TInOut::ContainsPoint(const TPoint& P) const {
  const TBlockPro* Owning = Block();
  if (Owning == nullptr)
    return false;
  const int64_t X = Owning->Left();
  const int64_t Y = Owning->Top();
  // Tests the triangle's bounding box, edges included. Mirroring puts the tip on the left, so the
  // two sides swap; 64-bit sums keep extreme positions from overflowing.
  const int64_t BoxLeft = X + (Owning->Mirrored ? Tip.X : BaseTop.X);
  const int64_t BoxRight = X + (Owning->Mirrored ? BaseTop.X : Tip.X);
  return BoxLeft <= P.X && P.X <= BoxRight && Y + BaseTop.Y <= P.Y && P.Y <= Y + BaseBottom.Y;
}

void TInOut::PlaceLabel() {
  const TBlockPro* Owning = Block();
  if (Owning == nullptr || Label == nullptr)
    return;
  // True for a plain input or a mirrored output, whose label goes left of the block: one 30 wide
  // starts 32 before it, leaving a gap of 2. The label's bottom is level with the tip.
  const int64_t Beside = IsInput != Owning->Mirrored ? -int64_t{Label->Image->Width()} - 2
                                                      : int64_t{Owning->Image->Width()} + 2;
  Label->SetPosition(AddClamped(Owning->Left(), Beside),
                     AddClamped(Owning->Top(), int64_t{Tip.Y} - Label->Image->Height()));
}

TPoint TInOut::AttachPlace() const {
  const TBlockPro* Owning = Block();
  if (Owning == nullptr)
    return ConnectPos;
  return TPoint{AddClamped(Owning->Left(), ConnectPos.X), AddClamped(Owning->Top(), ConnectPos.Y)};
}
