#include "history/DrawingSnapshot.h"

#include "history/InPlaceRestore.h"
#include "history/SnapshotCompanion.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/DrawingFileTrailer.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Streams.h"
#include "support/Mystr.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <algorithm>
#include <typeinfo>

namespace {

constexpr quint32 SnapshotMagic = 0x5A44534E; // "ZDSN"
// Deserialize accepts this exact number only, so a change to the layout Serialize writes needs a
// new one, or older copies would be misread.
constexpr quint16 SnapshotVersion = 2;
// The bound of a snapshot's drawing read back from disk: far beyond any
// drawing made by hand.
constexpr qint64 MaxDrawingBytes = 256LL << 20;
// qCompress is run at its fastest level: a snapshot is taken after every
// gesture.
constexpr int CompressionLevel = 1;

// The exact type is compared, so an object of a class derived from TResizePoint would count as an
// ordinary entry.
bool IsHandle(const TDrawAbstract* Object) { return typeid(*Object) == typeid(TResizePoint); }

// Who the objects are across every history of the process: never reused.
uint32_t LastHistoryId = 0;

// The size that qCompress wrote in front of its data.
qint64 DeclaredSize(const QByteArray& Compressed) {
  // Too short to hold the 4-byte prefix; -1 falls below the minimum Deserialize accepts.
  if (Compressed.size() < 4)
    return -1;
  return qFromBigEndian<quint32>(Compressed.constData());
}

std::optional<TDrawingSnapshot> Fail(QString* Error, const QString& Why) {
  if (Error != nullptr)
    *Error = Why;
  return std::nullopt;
}

} // namespace

uint32_t TDrawingSnapshot::NewHistoryId() { return ++LastHistoryId; }

TDrawingSnapshot TDrawingSnapshot::FromEntries(const std::vector<uint8_t>& Plain,
                                               std::vector<bool> Selectable,
                                               std::vector<RRectState> Rects,
                                               std::vector<uint32_t> EntryEnds,
                                               std::vector<uint32_t> HistoryIds) {
  TDrawingSnapshot Result;
  Result.Compressed =
      qCompress(Plain.data(), static_cast<qsizetype>(Plain.size()), CompressionLevel);
  Result.Count = static_cast<int32_t>(HistoryIds.size());
  Result.Selectable = std::move(Selectable);
  Result.Rects = std::move(Rects);
  Result.EntryEnds = std::move(EntryEnds);
  Result.HistoryIds = std::move(HistoryIds);
  return Result;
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
      Object->HistoryId = NewHistoryId();
    Result.HistoryIds.push_back(Object->HistoryId);
    if (auto State = LeftOutStateOf(Entry, *Object))
      Result.Rects.push_back(std::move(*State));
    ++Entry;
  }
  Result.Count = Entry;
  return Result;
}

void TDrawingSnapshot::Restore(TDrawDispecherPro& Dispatcher) const {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  // ReadDrawing appends to the list, so the old objects must go first.
  Dispatcher.Clear();
  const QByteArray Plain = DrawingBytes();
  TMemoryStream Source;
  Source.SetData(std::vector<uint8_t>(Plain.begin(), Plain.end()));
  TSnapshotCompanion Companion(Selectable, Rects, HistoryIds);
  Dispatcher.ReadDrawing(Source, &Companion);
}

void TDrawingSnapshot::RestoreInPlace(TDrawDispecherPro& Dispatcher, TPoint Shift) const {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  // A failed Run may already have shifted the drawing back or appended objects. Restore clears all
  // of that, and the shift is then applied here because Run's own was not reached.
  if (!TInPlaceRestore(*this, Dispatcher, Shift).Run()) {
    Restore(Dispatcher);
    ShiftAll(Dispatcher, Shift);
  }
}

bool TDrawingSnapshot::SameInAnyOrder(TDrawDispecherPro& Dispatcher) const {
  return TInPlaceRestore(*this, Dispatcher, TPoint{}).SameInAnyOrder();
}

bool TDrawingSnapshot::MadeAfter(const TDrawingSnapshot& Other) const {
  // Dereferencing min_element or max_element of an empty range is undefined, so a snapshot without
  // ids answers false.
  if (HistoryIds.empty() || Other.HistoryIds.empty())
    return false;
  // Ids only grow: {7, 8} against {3, 5} is true as 7 > 5, while {5, 8} against {3, 5} is false.
  return *std::min_element(HistoryIds.begin(), HistoryIds.end()) >
         *std::max_element(Other.HistoryIds.begin(), Other.HistoryIds.end());
}

TDrawingSnapshot TDrawingSnapshot::Renumbered(TDrawDispecherPro& Scratch, bool InOrderMade) const {
  TDrawDispecherPro::TEventScope Scope(Scratch);
  Restore(Scratch);
  if (!InOrderMade)
    return Capture(Scratch);
  std::vector<TDrawAbstract*> Order = Scratch.Objects();
  std::stable_sort(Order.begin(), Order.end(), [](const TDrawAbstract* A, const TDrawAbstract* B) {
    return A->HistoryId < B->HistoryId;
  });
  // The list must be in its new order before Capture, which writes the entries in list order.
  Scratch.ReplaceList(Order);
  return Capture(Scratch);
}

void TDrawingSnapshot::ShiftAll(TDrawDispecherPro& Dispatcher, TPoint Shift) {
  if (Shift.X != 0 || Shift.Y != 0)
    for (TDrawAbstract* Object : Dispatcher.Objects())
      Object->ShiftOrigin(Shift);
}

QByteArray TDrawingSnapshot::DrawingBytes() const {
  // Four zero bytes read as an entry count of 0, matching the Count of a default-constructed
  // snapshot.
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
  // Ids and scroll position are left out on purpose of the comparison, so a reloaded drawing made
  // of new objects can still be equal. The cheap count is compared first.
  return Count == Other.Count && Selectable == Other.Selectable && Rects == Other.Rects &&
         Compressed == Other.Compressed;
}

QByteArray TDrawingSnapshot::Serialize() const {
  QByteArray Result;
  QDataStream Out(&Result, QIODevice::WriteOnly);
  // A fixed stream version keeps the layout the same whichever Qt 6 release writes or reads it.
  Out.setVersion(QDataStream::Qt_6_0);
  Out << SnapshotMagic << SnapshotVersion << qint32(Count) << qint32(ScrollPosition.X)
      << qint32(ScrollPosition.Y) << Compressed;
  // One byte per flag with no length in front; the reader relies on Count from the header.
  for (const bool Bit : Selectable)
    Out << Bit;
  std::vector<uint8_t> States;
  WriteLeftOutStates(States, Rects);
  Out << QByteArray(reinterpret_cast<const char*>(States.data()),
                    static_cast<qsizetype>(States.size()));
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
  QByteArray States;
  In >> States;
  if (In.status() != QDataStream::Ok)
    return Fail(Error, QStringLiteral("the snapshot is cut short"));
  TPhrase Why;
  if (!ReadLeftOutStates(reinterpret_cast<const uint8_t*>(States.constData()),
                         static_cast<size_t>(States.size()), Count, Result.Rects, Why))
    return Fail(Error, QStringLiteral("the snapshot's pictures are damaged: %1")
                           .arg(QString::fromStdString(Why.English())));
  return Result;
}
