#include "library/BlockResource.h"

#include "diagram/Block.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Streams.h"
#include "support/NStream.h"

namespace {

// Position, direction, an empty name and the value type.
constexpr int64_t MinPinRecordSize = 4 + 1 + 4 + 1;

bool InRange(int32_t Value, int32_t Min, int32_t Max) { return Min <= Value && Value <= Max; }

bool SizeInRange(const TPoint& Size) {
  return InRange(Size.X, BlockLimits::MinSize, BlockLimits::MaxSize) &&
         InRange(Size.Y, BlockLimits::MinSize, BlockLimits::MaxSize);
}

std::string SizeText(const TPoint& Size) {
  return std::to_string(Size.X) + "," + std::to_string(Size.Y);
}

// Value, a text of ours, lies outside Min to Max.
TPhrase OutOfRange(TPhrase Value, int32_t Min, int32_t Max) {
  return Phrase("TBlockResource", "%1, outside %2 to %3")
      .Arg(std::move(Value))
      .Arg(static_cast<int64_t>(Min))
      .Arg(static_cast<int64_t>(Max));
}

// The fallback is static because a reference is returned, which has to stay valid after the call.
const std::string& LabelText(const TNotResizeText* Label) {
  static const std::string None;
  return Label ? Label->Text : None;
}

TPhrase PinFault(size_t Index, const TIOResource& Pin) {
  if (InRange(Pin.Position, BlockLimits::MinPosition, BlockLimits::MaxPosition))
    return TPhrase();
  return OutOfRange(Phrase("TBlockResource", "pin %1 has the position %2")
                        .Arg(static_cast<int64_t>(Index) + 1)
                        .Arg(static_cast<int64_t>(Pin.Position)),
                    BlockLimits::MinPosition, BlockLimits::MaxPosition);
}

// Reads values in turn until one cannot be read; the reads after it do
// nothing, so a damaged record shows one message and leaves ErrorFlag set.
class TTypeReader {
public:
  explicit TTypeReader(TStreamAttach& Adapter) : Adapter(Adapter) {}
  bool Failed() const { return Stopped; }

  void Integer(int32_t& Value) {
    Read([&] { Value = Adapter.ReadInteger(); });
  }
  void Bool(bool& Value) {
    Read([&] { Value = Adapter.ReadBool(); });
  }
  void ValueType(TValueType& Value) {
    Read([&] { Value = static_cast<TValueType>(Adapter.ReadEnum()); });
  }
  void String(std::string& Text) {
    Read([&] { Adapter.ReadString(Text); });
  }
  void Point(TPoint& P) {
    Read([&] { Adapter.ReadPoint(P); });
  }

private:
  // Each typed read goes through here. Stopped takes over ErrorFlag after a read, so the first
  // failure turns the later calls into no-ops and their targets keep the values they had.
  template <class TRead> void Read(TRead ReadValue) {
    if (Stopped)
      return;
    ReadValue();
    Stopped = Adapter.ErrorFlag;
  }

  TStreamAttach& Adapter;
  bool Stopped = false;
};

} // namespace

void TBlockResource::AddIO(int32_t Position, const std::string& Name, bool IsInput,
                           TValueType ValueType) {
  IOList.push_back(TIOResource{Position, Name, IsInput, ValueType});
}

void TBlockResource::ClearIO() { IOList.clear(); }

// The order and types of these writes are the record's format, and LoadFromStream repeats them;
// changing one side alone breaks reading back. The pin count goes before the pins because nothing
// else marks where they end.
void TBlockResource::SaveToStream(TStreamAttach& Adapter) const {
  Adapter.WriteString(TypeName);
  Adapter.WritePoint(CellSize);
  Adapter.WriteColor(BrushColor);
  Adapter.WriteColor(FontColor);
  Adapter.WriteColor(PenColor);
  Adapter.WriteColor(SpareColor);
  Adapter.WritePoint(BlockSize);
  Adapter.WriteString(Caption);
  Adapter.WriteInteger(static_cast<int32_t>(IOList.size()));
  for (const TIOResource& Pin : IOList) {
    Adapter.WriteInteger(Pin.Position);
    Adapter.WriteBool(Pin.IsInput);
    Adapter.WriteString(Pin.Name);
    Adapter.WriteEnum(Pin.ValueType);
  }
}

void TBlockResource::LoadFromStream(TStreamAttach& Adapter) {
  ClearIO();
  TTypeReader In(Adapter);
  In.String(TypeName);
  In.Point(CellSize);
  // The colours are read in the order they are written: brush, font, pen, spare.
  for (TColor* Color : {&BrushColor, &FontColor, &PenColor, &SpareColor})
    In.Integer(*Color);
  In.Point(BlockSize);
  In.String(Caption);
  int32_t Count = 0;
  In.Integer(Count);
  if (In.Failed())
    return;
  // The count is checked before the first pin is read. A pin takes at least 10 bytes, so with 29
  // bytes left a count of 3 is refused, while a count of 2 goes on to the loop.
  if (Count < 0 || Count > BlockLimits::MaxPins ||
      Count * MinPinRecordSize > Adapter.Stream->Remaining()) {
    Adapter.GetStreamError();
    return;
  }
  for (int32_t i = 0; i < Count; ++i) {
    TIOResource Pin;
    In.Integer(Pin.Position);
    In.Bool(Pin.IsInput);
    In.String(Pin.Name);
    In.ValueType(Pin.ValueType);
    // A pin joins the list only when its four values were read, so a record cut inside a pin keeps
    // just the whole pins before it.
    if (In.Failed())
      return;
    AddIO(Pin.Position, Pin.Name, Pin.IsInput, Pin.ValueType);
  }
}

TPhrase TBlockResource::FaultSaid() const {
  if (!SizeInRange(CellSize))
    return OutOfRange(Phrase("TBlockResource", "the cell size is %1").Arg(SizeText(CellSize)),
                      BlockLimits::MinSize, BlockLimits::MaxSize);
  if (!SizeInRange(BlockSize))
    return OutOfRange(Phrase("TBlockResource", "the block size is %1").Arg(SizeText(BlockSize)),
                      BlockLimits::MinSize, BlockLimits::MaxSize);
  // The image leaves out two grid rows of the cells' height.
  if (GridStepY * BlockSize.Y * CellSize.Y <= 2 * GridStepY)
    return Phrase("TBlockResource", "the block size %1 gives an image without height")
        .Arg(SizeText(BlockSize));
  if (IOList.size() > size_t(BlockLimits::MaxPins))
    return Phrase("TBlockResource", "it has more than %1 pins")
        .Arg(static_cast<int64_t>(BlockLimits::MaxPins));
  for (size_t i = 0; i < IOList.size(); ++i)
    if (TPhrase Fault = PinFault(i, IOList[i]); !Fault.Empty())
      return Fault;
  return TPhrase();
}

std::unique_ptr<TBlockPro> TBlockResource::CreateBlock(const TPoint& At,
                                                       TDrawDispecherPro& Dispatcher) const {
  auto Block = std::make_unique<TBlockPro>();
  Block->SetPosition(At.X, At.Y);
  // Set before the labels and pins are made, because their labels are added to this dispatcher.
  Block->Dispatcher = &Dispatcher;
  Block->Clickable = true;
  Block->CellSize = CellSize;
  Block->BrushColor = BrushColor;
  Block->FontColor = FontColor;
  Block->PenColor = PenColor;
  Block->SpareColor = SpareColor;
  // The size goes before the labels and pins: a block resized later leaves them where they were.
  Block->SetBlockSize(BlockSize);
  Block->SetTypeName(TypeName);
  Block->SetCaption(Caption);
  for (const TIOResource& Pin : IOList)
    Block->AddPin(Pin.Position, Pin.Name, Pin.IsInput, Pin.ValueType);
  return Block;
}

// Pins are copied in the block's own order, and CreateBlock adds them in that order again.
std::unique_ptr<TBlockResource> BlockToResource(const TBlockPro& Block) {
  auto Resource = std::make_unique<TBlockResource>();
  Resource->TypeName = LabelText(Block.TypeText);
  Resource->Caption = LabelText(Block.CaptionText);
  Resource->CellSize = Block.CellSize;
  Resource->BlockSize = Block.BlockSize;
  Resource->BrushColor = Block.BrushColor;
  Resource->FontColor = Block.FontColor;
  Resource->PenColor = Block.PenColor;
  Resource->SpareColor = Block.SpareColor;
  for (int32_t i = 0; i < Block.PinCount(); ++i) {
    const TInOut* Pin = Block.Pin(i);
    Resource->AddIO(Pin->Position, LabelText(Pin->Label), Pin->IsInput, Pin->ValueType);
  }
  return Resource;
}
