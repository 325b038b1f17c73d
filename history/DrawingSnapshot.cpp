#include "history/DrawingSnapshot.h"

#include "history/InPlaceRestore.h"
#include "history/SnapshotCompanion.h"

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

// Who the objects are across every history of the process: never reused.
uint32_t LastHistoryId = 0;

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
  const std::vector<uint8_t> Bytes = Dispatcher.FileBytes(&Result.EntryEnds);
  Result.Compressed =
      qCompress(Bytes.data(), static_cast<qsizetype>(Bytes.size()), CompressionLevel);
  Result.Selectable.reserve(Dispatcher.Objects().size());
  Result.HistoryIds.reserve(Dispatcher.Objects().size());
  int32_t Entry = 0;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    if (IsHandle(Object))
      continue;
    Result.Selectable.push_back(Object->Selectable);
    if (Object->HistoryId == 0)
      Object->HistoryId = ++LastHistoryId;
    Result.HistoryIds.push_back(Object->HistoryId);
    if (auto State = RectStateOf(Entry, *Object))
      Result.Rects.push_back(std::move(*State));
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
  TSnapshotCompanion Companion(Selectable, Rects, HistoryIds);
  Dispatcher.ReadDrawing(Source, &Companion);
}

void TDrawingSnapshot::RestoreInPlace(TDrawDispecherPro& Dispatcher, TPoint Shift) const {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  if (!TInPlaceRestore(*this, Dispatcher, Shift).Run()) {
    Restore(Dispatcher);
    ShiftAll(Dispatcher, Shift);
  }
}

bool TDrawingSnapshot::SameInAnyOrder(TDrawDispecherPro& Dispatcher) const {
  return TInPlaceRestore(*this, Dispatcher, TPoint{}).SameInAnyOrder();
}

void TDrawingSnapshot::ShiftAll(TDrawDispecherPro& Dispatcher, TPoint Shift) {
  if (Shift.X != 0 || Shift.Y != 0)
    for (TDrawAbstract* Object : Dispatcher.Objects())
      Object->ShiftOrigin(Shift);
}

QByteArray TDrawingSnapshot::DrawingBytes() const {
  if (Compressed.isEmpty())
    return QByteArray(4, '\0'); // no objects
  return qUncompress(Compressed);
}

int64_t TDrawingSnapshot::MemorySize() const {
  int64_t Total = Compressed.size() + static_cast<int64_t>(Selectable.size() / 8) +
                  static_cast<int64_t>(Rects.size() * sizeof(RRectState)) +
                  static_cast<int64_t>((EntryEnds.size() + HistoryIds.size()) * sizeof(uint32_t));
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
