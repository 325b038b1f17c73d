#include "drawing/DrawingFileTrailer.h"

#include "drawing/DrawingFileChecksum.h"
#include "platform/Png.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace {

constexpr char Marker[TrailerMarkerSize + 1] = "ZaduLOut";
constexpr char EndMarker[5] = "ZLOE";
constexpr uint32_t Version = 1;
constexpr size_t HeadSize = TrailerMarkerSize + 4 + 4;
constexpr size_t TailSize = 4 + 4;
constexpr size_t ChecksumSize = 4;
// The fixed fields of one state, without its pictures' bytes.
constexpr size_t MinStateSize = 4 + 1 + 4 + 4 + 1 + 4 + 1 + 4 + 4 + 4;
// One picture's bounds: far beyond any bitmap placed by hand.
constexpr int MaxPictureSide = 16384;
// Holds together with the side limit: 8192 by 8192 is exactly 67108864 pixels and passes, while
// 16384 by 16384 keeps to the side limit but is refused here.
constexpr int64_t MaxPicturePixels = 64LL << 20;

enum TStateFlags : uint8_t { sfSizeSet = 1, sfSelectable = 2, sfImageIsPicture = 4 };

class TByteWriter {
public:
  explicit TByteWriter(std::vector<uint8_t>& Target) : Out(Target) {}
  void U32(uint32_t Value) {
    const uint8_t Little[4] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8),
                               static_cast<uint8_t>(Value >> 16),
                               static_cast<uint8_t>(Value >> 24)};
    Bytes(Little, sizeof Little);
  }
  void I32(int32_t Value) { U32(static_cast<uint32_t>(Value)); }
  // A bar's pictures have no bytes, and an insert of none is still a call.
  void Bytes(const void* Data, size_t Size) {
    if (Size == 0)
      return;
    const auto* First = static_cast<const uint8_t*>(Data);
    Out.insert(Out.end(), First, First + Size);
  }
  void Block(const QByteArray& Data) {
    U32(static_cast<uint32_t>(Data.size()));
    Bytes(Data.constData(), static_cast<size_t>(Data.size()));
  }

private:
  std::vector<uint8_t>& Out;
};

// Reads within Size bytes; a read past them sets Failed and gives zeros.
class TByteReader {
public:
  TByteReader(const uint8_t* Bytes, size_t Count) : Data(Bytes), Size(Count) {}
  bool Failed = false;
  size_t Left() const { return Size - At; }
  uint8_t U8() { return Has(1) ? Data[At++] : 0; }
  uint32_t U32() {
    if (!Has(4))
      return 0;
    uint32_t Value = 0;
    for (int Shift = 0; Shift < 32; Shift += 8)
      Value |= static_cast<uint32_t>(Data[At++]) << Shift;
    return Value;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  QByteArray Block() {
    const uint32_t Length = U32();
    if (!Has(Length))
      return {};
    QByteArray Result(reinterpret_cast<const char*>(Data + At), static_cast<qsizetype>(Length));
    At += Length;
    return Result;
  }

private:
  // Compares with what is left instead of adding to At, so a huge stored length cannot overflow.
  // Failed stays set, so a caller may read a run of fields and look at it once at the end.
  bool Has(size_t Count) {
    if (!Failed && Count <= Left())
      return true;
    Failed = true;
    return false;
  }
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
};

// A stored picture; false when the bytes are no bounded PNG picture.
bool ReadPng(const QByteArray& Bytes, QImage& Picture) {
  Picture = QImage();
  if (Bytes.isEmpty())
    return true;
  QBuffer Source;
  Source.setData(Bytes);
  Source.open(QIODevice::ReadOnly);
  QImageReader Reader(&Source, "PNG");
  // The size comes from the picture's header, so an oversized picture is refused before its pixels
  // are decoded.
  const QSize Size = Reader.size();
  if (!Size.isValid() || Size.width() > MaxPictureSide || Size.height() > MaxPictureSide ||
      static_cast<int64_t>(Size.width()) * Size.height() > MaxPicturePixels)
    return false;
  // The picture ends up as RGB32 without a color space whatever the PNG held; a failed read stays
  // null through this and gives false.
  Picture = Reader.read().convertToFormat(QImage::Format_RGB32);
  Picture.setColorSpace(QColorSpace());
  return !Picture.isNull();
}

// The fixed fields of a state and its picture's length, built apart and
// added at once: a save writes them for every bar of the drawing.
class TFixedFields {
public:
  void U8(uint8_t Value) { *At++ = Value; }
  // Through a local pointer, so that the four bytes become one store: a byte
  // written through At might be At itself.
  void U32(uint32_t Value) {
    uint8_t* Next = At;
    Next[0] = static_cast<uint8_t>(Value);
    Next[1] = static_cast<uint8_t>(Value >> 8);
    Next[2] = static_cast<uint8_t>(Value >> 16);
    Next[3] = static_cast<uint8_t>(Value >> 24);
    At = Next + 4;
  }
  void I32(int32_t Value) { U32(static_cast<uint32_t>(Value)); }
  void AddTo(TByteWriter& Out) const { Out.Bytes(Bytes, static_cast<size_t>(At - Bytes)); }

private:
  uint8_t Bytes[4 + 1 + 4 + 4 + 1 + 4 + 1 + 4 + 4 + 4];
  uint8_t* At = Bytes;
};

void WriteState(TByteWriter& Out, const RLeftOutFields& S, const QImage& Picture,
                const QImage& Image) {
  // A bar's two null pictures are one.
  const bool ImageIsPicture = &Image == &Picture || Image == Picture;
  const QByteArray PictureBytes = PngOf(Picture);
  TFixedFields Fixed;
  Fixed.I32(S.Entry);
  Fixed.U8(S.Kind);
  Fixed.I32(S.Width);
  Fixed.I32(S.Height);
  Fixed.U8(S.DrawMode);
  Fixed.U32(S.TransparentColor);
  Fixed.U8(static_cast<uint8_t>((S.SizeSet ? sfSizeSet : 0) | (S.Selectable ? sfSelectable : 0) |
                                (ImageIsPicture ? sfImageIsPicture : 0)));
  Fixed.I32(S.Rotation);
  Fixed.U32(S.Color);
  Fixed.U32(static_cast<uint32_t>(PictureBytes.size()));
  Fixed.AddTo(Out);
  Out.Bytes(PictureBytes.constData(), static_cast<size_t>(PictureBytes.size()));
  Out.Block(ImageIsPicture ? QByteArray() : PngOf(Image));
}

bool ReadState(TByteReader& In, RLeftOutState& S) {
  S.Entry = In.I32();
  const uint8_t Kind = In.U8();
  S.Width = In.I32();
  S.Height = In.I32();
  S.DrawMode = In.U8();
  S.TransparentColor = In.U32();
  const uint8_t Flags = In.U8();
  S.Rotation = In.I32();
  S.Color = In.U32();
  const QByteArray PictureBytes = In.Block();
  const QByteArray ImageBytes = In.Block();
  // One look at Failed covers all the reads above, and Kind is checked before the cast so that no
  // value outside the enum gets into S.
  if (In.Failed || Kind > RLeftOutState::kBar || S.Width < 0 || S.Height < 0)
    return false;
  S.Kind = static_cast<RLeftOutState::TKind>(Kind);
  S.SizeSet = (Flags & sfSizeSet) != 0;
  S.Selectable = (Flags & sfSelectable) != 0;
  if (!ReadPng(PictureBytes, S.Picture))
    return false;
  if ((Flags & sfImageIsPicture) != 0) {
    S.Image = S.Picture;
    // The writer leaves this block empty when the flag is set, so bytes here mean damage.
    return ImageBytes.isEmpty();
  }
  return ReadPng(ImageBytes, S.Image);
}

RTrailer Damaged(TPhrase Why) {
  RTrailer Result;
  Result.State = RTrailer::tsDamaged;
  Result.Problem = std::move(Why);
  return Result;
}

uint32_t ReadU32At(const std::vector<uint8_t>& Bytes, size_t At) {
  TByteReader In(Bytes.data() + At, Bytes.size() - At);
  return In.U32();
}

// The trailer's bytes without its tail, Length of them from Start.
RTrailer ReadTrailerBytes(const std::vector<uint8_t>& Bytes, int64_t Start) {
  if (!StartsLikeTrailer(Bytes.data(), Bytes.size()))
    return Damaged(Phrase("Drawing", "it does not begin with its marker"));
  RTrailer Result;
  Result.Start = Start;
  const uint32_t StoredVersion = ReadU32At(Bytes, TrailerMarkerSize);
  if (StoredVersion != Version) {
    Result.State = RTrailer::tsUnknownVersion;
    Result.Problem = Phrase("Drawing", "it has the unknown version %1").Arg(static_cast<int64_t>(StoredVersion));
    return Result;
  }
  const uint32_t BodySize = ReadU32At(Bytes, TrailerMarkerSize + 4);
  if (BodySize < 4 || BodySize != Bytes.size() - HeadSize - ChecksumSize)
    return Damaged(Phrase("Drawing", "its length does not match"));
  const size_t Checked = HeadSize + BodySize;
  if (DrawingFileChecksum(Bytes.data(), Checked) != ReadU32At(Bytes, Checked))
    return Damaged(Phrase("Drawing", "its checksum does not match"));
  TByteReader Body(Bytes.data() + HeadSize, BodySize);
  Result.EntryCount = Body.I32();
  TPhrase Why;
  if (!ReadLeftOutStates(Bytes.data() + HeadSize + 4, BodySize - 4, Result.EntryCount,
                         Result.States, Why))
    return Damaged(Why);
  Result.State = RTrailer::tsRead;
  return Result;
}

} // namespace

void WriteLeftOutStates(std::vector<uint8_t>& Out, const std::vector<RLeftOutState>& States) {
  TByteWriter Writer(Out);
  Writer.U32(static_cast<uint32_t>(States.size()));
  for (const RLeftOutState& State : States)
    WriteState(Writer, State, State.Picture, State.Image);
}

bool ReadLeftOutStates(const uint8_t* Data, size_t Size, int32_t EntryCount,
                       std::vector<RLeftOutState>& States, TPhrase& Why) {
  States.clear();
  TByteReader In(Data, Size);
  const uint32_t Count = In.U32();
  if (In.Failed || Count > In.Left() / MinStateSize) {
    Why = Phrase("Drawing", "its number of objects is damaged");
    return false;
  }
  States.reserve(Count);
  for (uint32_t Index = 0; Index < Count; ++Index) {
    RLeftOutState State;
    const int32_t Previous = States.empty() ? -1 : States.back().Entry;
    if (!ReadState(In, State) || State.Entry <= Previous || State.Entry >= EntryCount) {
      Why = Phrase("Drawing", "its object %1 is damaged").Arg(static_cast<int64_t>(Index) + 1);
      States.clear();
      return false;
    }
    States.push_back(std::move(State));
  }
  if (In.Left() != 0) {
    Why = Phrase("Drawing", "it holds more than its objects");
    States.clear();
    return false;
  }
  return true;
}

TTrailerWriter::TTrailerWriter(std::vector<uint8_t>& Room) : States(Room) { States.clear(); }

void TTrailerWriter::Add(int32_t Entry, const TDrawAbstract& Object) {
  const std::optional<RLeftOutView> Lost = LostStateOf(Entry, Object);
  if (!Lost)
    return;
  TByteWriter Out(States);
  WriteState(Out, Lost->Fields, *Lost->Picture, *Lost->Image);
  ++Count;
}

// The body is the entry count, the states' count and the states, as
// WriteLeftOutStates writes them.
void TTrailerWriter::AppendTo(std::vector<uint8_t>& File, int32_t EntryCount) const {
  const size_t Start = File.size();
  const size_t BodySize = 4 + 4 + States.size();
  File.reserve(Start + HeadSize + BodySize + ChecksumSize + TailSize);
  TByteWriter Out(File);
  Out.Bytes(Marker, TrailerMarkerSize);
  Out.U32(Version);
  Out.U32(static_cast<uint32_t>(BodySize));
  Out.I32(EntryCount);
  Out.U32(Count);
  Out.Bytes(States.data(), States.size());
  Out.U32(DrawingFileChecksum(File.data() + Start, File.size() - Start));
  Out.U32(static_cast<uint32_t>(File.size() - Start));
  Out.Bytes(EndMarker, 4);
}

RTrailer FindTrailer(TStream& File) {
  const int64_t Size = File.Size();
  const int64_t Was = File.Position();
  if (Size < static_cast<int64_t>(4 + TailSize))
    return {};
  std::vector<uint8_t> Tail(TailSize);
  File.SetPosition(Size - static_cast<int64_t>(TailSize));
  const bool TailRead = File.Read(Tail.data(), TailSize) == static_cast<int64_t>(TailSize);
  File.SetPosition(Was);
  if (!TailRead || std::memcmp(Tail.data() + 4, EndMarker, 4) != 0)
    return {};
  const uint32_t Length = ReadU32At(Tail, 0);
  // The object count comes before any trailer.
  if (Length < HeadSize + 4 + ChecksumSize ||
      Length > static_cast<uint64_t>(Size) - TailSize - 4)
    return Damaged(Phrase("Drawing", "its length is out of bounds"));
  const int64_t Start = Size - static_cast<int64_t>(TailSize) - Length;
  std::vector<uint8_t> Bytes(Length);
  File.SetPosition(Start);
  const bool Read = File.Read(Bytes.data(), Length) == static_cast<int64_t>(Length);
  File.SetPosition(Was);
  if (!Read)
    return Damaged(Phrase("Drawing", "it cannot be read"));
  return ReadTrailerBytes(Bytes, Start);
}

bool StartsLikeTrailer(const uint8_t* Bytes, size_t Size) {
  return Size >= TrailerMarkerSize && std::memcmp(Bytes, Marker, TrailerMarkerSize) == 0;
}
