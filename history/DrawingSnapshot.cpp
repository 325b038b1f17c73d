#include "history/DrawingSnapshot.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"
#include "support/Mystr.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <typeinfo>

namespace {

constexpr quint32 SnapshotMagic = 0x5A44534E; // "ZDSN"
constexpr quint16 SnapshotVersion = 1;
// Bounds for a snapshot read back from disk: a drawing's file bytes and one
// picture's pixels. Far beyond any drawing made by hand.
constexpr qint64 MaxDrawingBytes = 256LL << 20;
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 64LL << 20;
// qCompress is run at its fastest level: a snapshot is taken after every
// gesture.
constexpr int CompressionLevel = 1;

bool IsHandle(const TDrawAbstract* Object) { return typeid(*Object) == typeid(TResizePoint); }

TDrawingSnapshot::RRectState RectState(int32_t Entry, TDrawingSnapshot::RRectState::TKind Kind,
                                       const TResizeRectObj& Object) {
  TDrawingSnapshot::RRectState State;
  State.Entry = Entry;
  State.Kind = Kind;
  State.Width = Object.Width();
  State.Height = Object.Height();
  State.DrawMode = Object.DrawMode;
  State.TransparentColor = Object.TransparentColor;
  State.SizeSet = Object.SizeSet;
  return State;
}

TDrawingSnapshot::RRectState BitmapState(int32_t Entry, const TResizeBitMapObj& Bitmap) {
  const bool Text = typeid(Bitmap) == typeid(TResizeText);
  TDrawingSnapshot::RRectState State = RectState(
      Entry, Text ? TDrawingSnapshot::RRectState::kText : TDrawingSnapshot::RRectState::kBitmap,
      Bitmap);
  State.Rotation = Bitmap.Rotation;
  State.Picture = Bitmap.Picture->Image();
  State.Image = Bitmap.Image->Image();
  return State;
}

TDrawingSnapshot::RRectState BarState(int32_t Entry, const TSatoLine& Bar) {
  TDrawingSnapshot::RRectState State = RectState(Entry, TDrawingSnapshot::RRectState::kBar, Bar);
  State.Color = Bar.Color;
  return State;
}

void ApplyRectState(TResizeRectObj& Object, const TDrawingSnapshot::RRectState& State) {
  Object.SetExtent(State.Width, State.Height);
  Object.DrawMode = State.DrawMode;
  Object.TransparentColor = State.TransparentColor;
  Object.SizeSet = State.SizeSet;
}

// Gives back, during a load, what the snapshot holds beyond the file bytes.
class TSnapshotCompanion final : public TLoadCompanion {
public:
  TSnapshotCompanion(const std::vector<bool>& SelectableBits,
                     const std::vector<TDrawingSnapshot::RRectState>& RectStates)
      : Selectable(SelectableBits), Rects(RectStates) {}

  TDrawAbstract* CreateLeftOut(const std::string& Name, int32_t Entry) override {
    const TDrawingSnapshot::RRectState* State = Find(Entry);
    if (State == nullptr)
      return nullptr;
    if (State->Kind == State->kBitmap && EqualNoCase(Name, "TResizeBitMapObj"))
      return new TResizeBitMapObj;
    if (State->Kind == State->kBar && EqualNoCase(Name, "TSatoLine"))
      return new TSatoLine;
    return nullptr;
  }

  void Loaded(TDrawAbstract& Object, int32_t Entry) override {
    if (Entry >= 0 && static_cast<size_t>(Entry) < Selectable.size())
      Object.Selectable = Selectable[static_cast<size_t>(Entry)];
    const TDrawingSnapshot::RRectState* State = Find(Entry);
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

private:
  const TDrawingSnapshot::RRectState* Find(int32_t Entry) const {
    const auto At = std::lower_bound(
        Rects.begin(), Rects.end(), Entry,
        [](const TDrawingSnapshot::RRectState& S, int32_t E) { return S.Entry < E; });
    return At != Rects.end() && At->Entry == Entry ? &*At : nullptr;
  }

  const std::vector<bool>& Selectable;
  const std::vector<TDrawingSnapshot::RRectState>& Rects;
};

// The size that qCompress wrote in front of its data.
qint64 DeclaredSize(const QByteArray& Compressed) {
  if (Compressed.size() < 4)
    return -1;
  return qFromBigEndian<quint32>(Compressed.constData());
}

QByteArray PngBytes(const QImage& Picture) {
  if (Picture.isNull())
    return {};
  QByteArray Bytes;
  QBuffer Target(&Bytes);
  Target.open(QIODevice::WriteOnly);
  Picture.save(&Target, "PNG");
  return Bytes;
}

// A picture stored by Serialize; false when the bytes are no bounded picture.
bool ReadPng(const QByteArray& Bytes, QImage& Picture) {
  Picture = QImage();
  if (Bytes.isEmpty())
    return true;
  QBuffer Source;
  Source.setData(Bytes);
  Source.open(QIODevice::ReadOnly);
  QImageReader Reader(&Source, "PNG");
  const QSize Size = Reader.size();
  if (!Size.isValid() || Size.width() > MaxPictureSide || Size.height() > MaxPictureSide ||
      static_cast<qint64>(Size.width()) * Size.height() > MaxPicturePixels)
    return false;
  Picture = Reader.read().convertToFormat(QImage::Format_RGB32);
  return !Picture.isNull();
}

void WriteRect(QDataStream& Out, const TDrawingSnapshot::RRectState& S) {
  Out << qint32(S.Entry) << quint8(S.Kind) << qint32(S.Width) << qint32(S.Height)
      << quint8(S.DrawMode) << qint32(S.TransparentColor) << S.SizeSet << qint32(S.Rotation)
      << qint32(S.Color) << PngBytes(S.Picture) << PngBytes(S.Image);
}

bool ReadRect(QDataStream& In, TDrawingSnapshot::RRectState& S) {
  qint32 Entry = 0, Width = 0, Height = 0, Transparent = 0, Rotation = 0, Color = 0;
  quint8 Kind = 0, DrawMode = 0;
  QByteArray PictureBytes, ImageBytes;
  In >> Entry >> Kind >> Width >> Height >> DrawMode >> Transparent >> S.SizeSet >> Rotation >>
      Color >> PictureBytes >> ImageBytes;
  if (In.status() != QDataStream::Ok || Kind > TDrawingSnapshot::RRectState::kBar)
    return false;
  S.Entry = Entry;
  S.Kind = static_cast<TDrawingSnapshot::RRectState::TKind>(Kind);
  S.Width = Width;
  S.Height = Height;
  S.DrawMode = DrawMode;
  S.TransparentColor = Transparent;
  S.Rotation = Rotation;
  S.Color = Color;
  return ReadPng(PictureBytes, S.Picture) && ReadPng(ImageBytes, S.Image);
}

std::optional<TDrawingSnapshot> Fail(QString* Error, const QString& Why) {
  if (Error != nullptr)
    *Error = Why;
  return std::nullopt;
}

} // namespace

bool TDrawingSnapshot::RRectState::operator==(const RRectState& Other) const {
  return Entry == Other.Entry && Kind == Other.Kind && Width == Other.Width &&
         Height == Other.Height && DrawMode == Other.DrawMode &&
         TransparentColor == Other.TransparentColor && SizeSet == Other.SizeSet &&
         Rotation == Other.Rotation && Color == Other.Color && Picture == Other.Picture &&
         Image == Other.Image;
}

TDrawingSnapshot TDrawingSnapshot::Capture(TDrawDispecherPro& Dispatcher) {
  TDrawingSnapshot Result;
  const std::vector<uint8_t> Bytes = Dispatcher.FileBytes();
  Result.Compressed =
      qCompress(Bytes.data(), static_cast<qsizetype>(Bytes.size()), CompressionLevel);
  Result.Selectable.reserve(Dispatcher.Objects().size());
  int32_t Entry = 0;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    if (IsHandle(Object))
      continue;
    Result.Selectable.push_back(Object->Selectable);
    if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(Object))
      Result.Rects.push_back(BitmapState(Entry, *Bitmap));
    else if (auto* Bar = dynamic_cast<TSatoLine*>(Object))
      Result.Rects.push_back(BarState(Entry, *Bar));
    ++Entry;
  }
  Result.Count = Entry;
  return Result;
}

void TDrawingSnapshot::Restore(TDrawDispecherPro& Dispatcher) const {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  Dispatcher.Clear();
  const QByteArray Plain = DrawingBytes();
  TMemoryStream Source;
  Source.SetData(std::vector<uint8_t>(Plain.begin(), Plain.end()));
  TSnapshotCompanion Companion(Selectable, Rects);
  Dispatcher.ReadDrawing(Source, &Companion);
}

QByteArray TDrawingSnapshot::DrawingBytes() const {
  if (Compressed.isEmpty())
    return QByteArray(4, '\0'); // no objects
  return qUncompress(Compressed);
}

int64_t TDrawingSnapshot::MemorySize() const {
  int64_t Total = Compressed.size() + static_cast<int64_t>(Selectable.size() / 8) +
                  static_cast<int64_t>(Rects.size() * sizeof(RRectState));
  for (const RRectState& S : Rects)
    Total += S.Picture.sizeInBytes() + S.Image.sizeInBytes();
  return Total;
}

bool TDrawingSnapshot::operator==(const TDrawingSnapshot& Other) const {
  return Count == Other.Count && Selectable == Other.Selectable && Rects == Other.Rects &&
         Compressed == Other.Compressed;
}

QByteArray TDrawingSnapshot::Serialize() const {
  QByteArray Result;
  QDataStream Out(&Result, QIODevice::WriteOnly);
  Out.setVersion(QDataStream::Qt_6_0);
  Out << SnapshotMagic << SnapshotVersion << qint32(Count) << qint32(ScrollPosition.X)
      << qint32(ScrollPosition.Y) << Compressed;
  for (const bool Bit : Selectable)
    Out << Bit;
  Out << quint32(Rects.size());
  for (const RRectState& S : Rects)
    WriteRect(Out, S);
  return Result;
}

std::optional<TDrawingSnapshot> TDrawingSnapshot::Deserialize(const QByteArray& Bytes,
                                                              QString* Error) {
  QDataStream In(Bytes);
  In.setVersion(QDataStream::Qt_6_0);
  quint32 Magic = 0;
  quint16 Version = 0;
  qint32 Count = 0, ScrollX = 0, ScrollY = 0;
  TDrawingSnapshot Result;
  In >> Magic >> Version >> Count >> ScrollX >> ScrollY >> Result.Compressed;
  if (In.status() != QDataStream::Ok || Magic != SnapshotMagic)
    return Fail(Error, QStringLiteral("not a drawing snapshot"));
  if (Version != SnapshotVersion)
    return Fail(Error, QStringLiteral("a snapshot of an unknown version %1").arg(Version));
  // Every entry of the file takes at least one byte of the compressed
  // drawing and one of the selection bits.
  if (Count < 0 || Count > Bytes.size())
    return Fail(Error, QStringLiteral("the snapshot's object count %1 is damaged").arg(Count));
  const qint64 Declared = DeclaredSize(Result.Compressed);
  if (Declared < 4 || Declared > MaxDrawingBytes)
    return Fail(Error, QStringLiteral("the snapshot's drawing is damaged"));
  const QByteArray Plain = qUncompress(Result.Compressed);
  if (Plain.size() != Declared || qFromLittleEndian<qint32>(Plain.constData()) != Count)
    return Fail(Error, QStringLiteral("the snapshot's drawing is damaged"));
  Result.Count = Count;
  Result.ScrollPosition = TPoint{ScrollX, ScrollY};
  Result.Selectable.resize(static_cast<size_t>(Count));
  for (qint32 I = 0; I < Count; ++I) {
    bool Bit = false;
    In >> Bit;
    Result.Selectable[static_cast<size_t>(I)] = Bit;
  }
  quint32 RectCount = 0;
  In >> RectCount;
  if (In.status() != QDataStream::Ok || RectCount > static_cast<quint32>(Count))
    return Fail(Error, QStringLiteral("the snapshot is cut short"));
  for (quint32 I = 0; I < RectCount; ++I) {
    RRectState S;
    const int32_t Previous = Result.Rects.empty() ? -1 : Result.Rects.back().Entry;
    if (!ReadRect(In, S) || S.Entry <= Previous || S.Entry >= Count)
      return Fail(Error, QStringLiteral("the snapshot's picture %1 is damaged").arg(I + 1));
    Result.Rects.push_back(std::move(S));
  }
  return Result;
}
