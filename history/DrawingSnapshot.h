#pragma once

#include "drawing/DrawingFileLeftOut.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TDrawDispecherPro;

// A drawing as it stands, kept in memory: the drawing file's bytes plus what
// the file does not hold (a bitmap's picture, a bar's size and colour, a text
// picture's size and turn, which objects the user may select). Restoring it
// gives back the same objects in the same order; saving them afterwards gives
// the same file bytes.
//
// The file bytes are kept compressed, and pictures share their pixels with
// the objects and with other snapshots until either changes, so a history of
// snapshots costs little more than the drawing's changes.
class TDrawingSnapshot final {
public:
  // The state of a resizable rectangle that the file's entries do not hold.
  using RRectState = RLeftOutState;

  TDrawingSnapshot() = default;

  // The drawing of Dispatcher as it stands (resize handles are left out, as
  // the file leaves them out).
  static TDrawingSnapshot Capture(TDrawDispecherPro& Dispatcher);
  // Empties Dispatcher and loads the snapshot into it. Every object is painted;
  // nothing else on the screen is erased.
  void Restore(TDrawDispecherPro& Dispatcher) const;
  // Makes Dispatcher's drawing what Restore followed by ShiftAll(Shift) makes
  // it: the same objects, in the same order, linked alike, saving the same
  // bytes and painting alike. The objects that such a restore would give back
  // unchanged stay in place, so a step back to a drawing that differs in a
  // few objects costs little more than those. Objects are not painted: the
  // caller repaints.
  void RestoreInPlace(TDrawDispecherPro& Dispatcher, TPoint Shift) const;
  // Whether Dispatcher's drawing, as it stands at the scroll this snapshot was
  // taken at, is this snapshot's drawing with at most its painting order
  // changed: the same objects (by HistoryId), the same records once named in
  // this snapshot's order, the same state beyond the records. False for a
  // snapshot read from disk, which keeps no table of its entries.
  bool SameInAnyOrder(TDrawDispecherPro& Dispatcher) const;
  // Moves every object of Dispatcher by Shift, as a scroll does.
  static void ShiftAll(TDrawDispecherPro& Dispatcher, TPoint Shift);

  // The drawing file's entries, as SaveToFile would write them now; the
  // trailer it writes after them keeps what Rects keep.
  QByteArray DrawingBytes() const;
  int32_t ObjectCount() const { return Count; }
  // Roughly what this snapshot keeps in memory, pictures counted in full.
  int64_t MemorySize() const;

  // A free slot for the window: the scroll position the drawing was taken at.
  TPoint ScrollPosition;

  // A self-contained form of the snapshot (pictures as PNG), for a copy on
  // disk.
  QByteArray Serialize() const;
  // Reads what Serialize wrote. The bytes are outside input: anything damaged,
  // cut short or out of bounds gives no snapshot and a reason in Error.
  static std::optional<TDrawingSnapshot> Deserialize(const QByteArray& Bytes, QString* Error);

  // Whether both were taken of the same objects (by HistoryId), in the same
  // order.
  bool SameObjects(const TDrawingSnapshot& Other) const { return HistoryIds == Other.HistoryIds; }
  // Whether every object of this snapshot was made after every object of
  // Other, as when a load replaced the whole drawing.
  bool MadeAfter(const TDrawingSnapshot& Other) const;
  // This drawing restored into Scratch and taken again, which numbers its
  // objects afresh (a snapshot taken while handles were listed numbers them
  // around the handles); with InOrderMade, its objects are put in the order
  // they were made first (a load makes them in file order).
  TDrawingSnapshot Renumbered(TDrawDispecherPro& Scratch, bool InOrderMade) const;

  // A snapshot of the given entries (Plain: the count and the entries, as
  // Capture gathers them).
  static TDrawingSnapshot FromEntries(const std::vector<uint8_t>& Plain, std::vector<bool> Selectable,
                                      std::vector<RRectState> Rects,
                                      std::vector<uint32_t> EntryEnds,
                                      std::vector<uint32_t> HistoryIds);
  // A HistoryId no object has had.
  static uint32_t NewHistoryId();

  bool operator==(const TDrawingSnapshot& Other) const;
  bool operator!=(const TDrawingSnapshot& Other) const { return !(*this == Other); }

private:
  friend class TInPlaceRestore;

  QByteArray Compressed;
  int32_t Count = 0;
  // Bit N: the object of the file's entry N may be selected.
  std::vector<bool> Selectable;
  std::vector<RRectState> Rects;
  // Kept by Capture and Restore only (not by Serialize): where each entry ends
  // in the file bytes, and the HistoryId of its object.
  std::vector<uint32_t> EntryEnds;
  std::vector<uint32_t> HistoryIds;
};
