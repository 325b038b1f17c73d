#pragma once

#include "drawing/ChangeJournal.h"
#include "drawing/DrawingFileReport.h"
#include "drawing/DrawingIndex.h"
#include "drawing/DrawingGrid.h"
#include "drawing/MouseGesture.h"
#include "drawing/ObjectList.h"
#include "drawing/PendingFree.h"
#include "drawing/Selection.h"
#include "platform/Types.h"
#include "support/NParams.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBitmap;
class TCanvas;
class TControl;
class TDrawAbstract;
class TMemo;
class TScreenBuffer;
class TStream;
class TWindowHandle;
struct RLeftOutState;
struct RTrailer;
class TTrailerWriter;

// What a drawing file does not hold, handed to a load by whoever kept it (a
// snapshot of the drawing in memory): objects whose records the class table
// cannot rebuild (bitmaps, bars), and state beyond the records.
class TLoadCompanion {
public:
  virtual ~TLoadCompanion() = default;
  // A new object for the entry at position Entry whose class Name the class
  // table leaves out, or null to skip the entry as a plain load does.
  virtual TDrawAbstract* CreateLeftOut(const std::string& Name, int32_t Entry) = 0;
  // Object was read from the entry at position Entry; it is added, prepared
  // and painted after this returns.
  virtual void Loaded(TDrawAbstract& Object, int32_t Entry) = 0;
  // The trailer the companion's state comes from, when a whole file is read;
  // the load then tells what became of it and what follows the entries.
  virtual const RTrailer* Trailer() const { return nullptr; }
};

// Owns the objects of one drawing, in painting order (the last one is on top),
// routes the window's mouse events to them and offers them the services they
// call: invalidation, frames, messages, cursor, deletion, bring to front.
// A facade: the list (TObjectList), the index of places (TDrawingIndex), the
// selection (TSelection), the mouse gesture (TMouseGesture), painting and
// invalidation (Painting.h, Invalidation.h) each live in files of their own;
// this class wires them together and keeps the names the objects call.
//
// Removing an object from the list and freeing it are two steps: DeleteGrObj
// and Clear take objects out at once and free them when the outermost event
// scope closes (every public mouse operation opens one; a window opens one
// around any other event that can delete objects), in FlushPendingFree, or in
// the destructor. An object taken out is no longer DragObject or NewPoint.
//
// What the mouse operations need to know of particular classes they ask
// through TDrawAbstract::IsConnector (connectors: unselected by a plain press,
// not selected when taken) and TResizeRectObj (a press on one of its handles
// keeps it selected).
class TDrawDispecherPro {
public:
  static constexpr int32_t NoObject = 1000;

  TDrawDispecherPro();
  TDrawDispecherPro(const TDrawDispecherPro&) = delete;
  TDrawDispecherPro& operator=(const TDrawDispecherPro&) = delete;
  virtual ~TDrawDispecherPro();

  // The list itself.
  int32_t Count() const { return List.Count(); }
  TDrawAbstract* Item(int32_t Index) const { return List.Item(Index); }
  const std::vector<TDrawAbstract*>& Objects() const { return List.Objects(); }
  // The first position of Object, or -1: the one way to ask where an object
  // stands. O(1) unless the list changed before Object's position since the
  // last look-up (then one pass renumbers the rest) or Object is listed more
  // than once; never reads an object that is not listed.
  int32_t IndexOf(const TDrawAbstract* Object) const { return List.IndexOf(Object); }
  // Whether Object is listed; never reads Object.
  bool Lists(const TDrawAbstract* Object) const { return List.Lists(Object); }
  // While open, IndexOf answers through Position instead: records written
  // meanwhile name objects (their own and those they link to) by the
  // positions it gives. Nothing else may run while it is open.
  class TIndexOverride {
  public:
    TIndexOverride(TDrawDispecherPro& Owner,
                   std::function<int32_t(const TDrawAbstract*)> Position);
    ~TIndexOverride();
    TIndexOverride(const TIndexOverride&) = delete;
    TIndexOverride& operator=(const TIndexOverride&) = delete;

  private:
    TDrawDispecherPro& Dispatcher;
  };
  void Add(TDrawAbstract* Object);
  void Insert(int32_t Index, TDrawAbstract* Object);
  // Takes the object at Index out of the list without freeing it.
  void RemoveAt(int32_t Index);
  // Takes every object out of the list at once without freeing any, and
  // gives them back in list order.
  std::vector<TDrawAbstract*> TakeAll();
  // For a drawing read apart for what it holds, never hit-tested nor
  // repainted: its objects are not placed in the index of places, and a
  // search by place scans the list.
  void KeepNoPlaceIndex() { Search.KeepNone(); }
  // Makes room for More objects beyond those listed, so that a load of many
  // objects grows the list and its look-ups once.
  void Reserve(int32_t More);
  // The first listed object whose SavedIndex is N, or null. A scan of the
  // list, unless a TSavedIndexLookup is open.
  TDrawAbstract* FindBySavedIndex(int32_t N) const;

  // While open, FindBySavedIndex answers through Find instead: a restore
  // that knows which object each saved position names.
  class TSavedIndexOverride {
  public:
    TSavedIndexOverride(TDrawDispecherPro& Owner, std::function<TDrawAbstract*(int32_t)> Find);
    ~TSavedIndexOverride();
    TSavedIndexOverride(const TSavedIndexOverride&) = delete;
    TSavedIndexOverride& operator=(const TSavedIndexOverride&) = delete;

  private:
    TDrawDispecherPro& Dispatcher;
  };

  // While open, FindBySavedIndex answers in constant time from a table of the
  // list as it stood at the opening; a change to the list drops the table and
  // the scan answers again. Open it around the resolution of a load's links,
  // where every link is looked up; the objects' SavedIndex must not change
  // while it is open.
  class TSavedIndexLookup {
  public:
    explicit TSavedIndexLookup(TDrawDispecherPro& Owner);
    ~TSavedIndexLookup();
    TSavedIndexLookup(const TSavedIndexLookup&) = delete;
    TSavedIndexLookup& operator=(const TSavedIndexLookup&) = delete;

  private:
    TDrawDispecherPro& Dispatcher;
  };

  TCanvas* Canvas = nullptr;
  // Dragging, Banding, GroupDragging, DragObject, the band's corners and
  // NewPoint are the mouse gesture's state (TMouseGesture names its states);
  // objects set some of them too.
  bool Dragging = false;
  TPoint BandEnd;
  TPoint BandStart;
  TPoint LastPoint;
  // The pointer at the last move in drawing units, before LastPoint snapped
  // it to the grid.
  TPoint LastPointer;
  TDrawAbstract* DragObject = nullptr;
  bool Banding = false;
  TColor BackColor = 0;
  std::unique_ptr<TBitmap> BackBitmap;
  bool UseBackBitmap = false;
  // The grid painted over the background while shown, which moves land on
  // while it snaps (off in both ways unless a window turns it on).
  TDrawingGrid Grid;
  // Where the labels of this dispatcher measure their texts: one canvas
  // keeps the metrics of a font for all of them.
  TCanvas& MeasuringCanvas();
  bool GroupDragging = false;
  TDrawAbstract* NewPoint = nullptr;
  TParamList* ParamList = nullptr;
  TControl* CursorControl = nullptr;
  TMemo* Memo = nullptr;
  TWindowHandle* WindowHandle = nullptr;
  TControl* CanvasControl = nullptr;

  // Paints on Screen, invalidates it, sets its cursor, and makes its paint
  // handler repaint the drawing (PaintAll of the screen's size). The handler
  // refers to this dispatcher: detach it (OnPaint = nullptr) if the screen
  // outlives the dispatcher and is still updated.
  void AttachScreen(TScreenBuffer& Screen);
  // A scroll of the view: every listed object's origin moves by Delta
  // (drawing units), inside one event and unnoted by the change journal.
  void ShiftOrigins(TPoint Delta);

  // Told by Object whenever where it paints or can be hit may have changed:
  // the spatial index of the listed objects follows.
  void ObjectGeometryChanged(TDrawAbstract* Object);
  // Object's record may have changed although its geometry did not (a link
  // to a connector): the journal notes it as a geometry change.
  void NoteChanged(TDrawAbstract* Object) { Changes.Touched(Object); }
  // What changed since an undo history last looked; off until one turns it on.
  TChangeJournal& Journal() { return Changes; }
  // Empty when the spatial index agrees with the objects, otherwise what
  // disagrees first: an object whose stored box is not what it reports now,
  // an object a hit test at P (drawing units) must ask or a repaint of Area
  // (window units; the canvas's image when empty) must paint that the index
  // does not give, or candidates out of list order.
  std::string CheckIndexAgainstFullScan(const TPoint& P, const TRect& Area = {});

  // The notes of marked and selected objects (TSelection): an object noted
  // here is found without a scan of the list.
  void NoteMarked(TDrawAbstract* Object) { Selection.NoteMarked(Object); }
  void ForEachMayBeMarked(const std::function<void(TDrawAbstract*)>& Visit) const {
    Selection.ForEachMayBeMarked(Visit);
  }
  void ForEachMayShowSelection(const std::function<void(TDrawAbstract*)>& Visit) const {
    Selection.ForEachMayShowSelection(Visit);
  }
  std::vector<TDrawAbstract*> MarkedInListOrder() const { return Selection.MarkedInListOrder(); }
  void ForgetMarks() const { Selection.ForgetMarks(); }
  void NoteSelected(TDrawAbstract* Object) { Selection.NoteSelected(Object); }
  bool NotesComplete() const { return Selection.Complete(); }

  int32_t AddObject(TDrawAbstract* Object);
  void DeleteGrObj(TDrawAbstract* Object);
  void Clear();
  // Makes Order the list. Listed objects left out of Order are taken out as
  // Clear takes them out; objects of Order not listed yet are listed as
  // AddObject lists them, without painting. Neither the list nor Order may
  // hold an object twice.
  void ReplaceList(const std::vector<TDrawAbstract*>& Order);
  void BringToFront(TDrawAbstract* Object);
  // Index of the topmost object at P, or NoObject, by the hit-test rule
  // (HitTest.h). In a list of more than 1000 objects the index 1000 reads as
  // NoObject: ObjectAt has no such limit.
  int32_t FindObjectAt(const TPoint& P);
  // The topmost object at P, or null; the same hit tests as FindObjectAt.
  TDrawAbstract* ObjectAt(const TPoint& P);
  // Replaces Out with the listed objects that a hit test anywhere in Area
  // (drawing units, both corners included) must ask, each once, in list
  // order (TDrawingIndex). A search by position asks these instead of every
  // object.
  void ObjectsMeeting(const TRect& Area, std::vector<TDrawAbstract*>& Out) const;

  // Paints the background and every object that may show in the area being
  // repainted (the canvas's image, cut to its clip), in list order; during a
  // band, the band too.
  void PaintAll(const TPoint& Size);
  // Object's Paint, unless all it would paint lies outside the canvas's image
  // or clip.
  void PaintObject(TDrawAbstract* Object);
  void InvalidateArea(const TRect& R);
  // R (drawing units) with its right and bottom edges: one unit beyond R,
  // and at least one window pixel beyond its converted corners, where an
  // outline of R rounds at a zoom below 1.
  void InvalidateWithEdges(const TRect& R);
  void InvalidateSegment(const TRect& Segment);
  void InvalidateFrame(const TRect& R);
  void DrawFrame(const TRect& R, TColor Color);
  void DrawBand(const TPoint& A, const TPoint& B);
  // Text is Windows-1251.
  void ShowError(int32_t Code, const std::string& Text);
  // The line ShowError logs.
  static std::string ErrorLine(int32_t Code, const std::string& Text);
  // Tells the user in plain English words what was refused and why ("Not
  // connected: both ends are outputs"), through OnRefusal when set; the coded
  // log line of the refusal is written apart by ShowError.
  void ReportRefusal(const std::string& Words);
  std::function<void(const std::string& Words)> OnRefusal;
  void SetCursor(TCursor Cursor);
  // No hint while the button is held: a drag, a group drag or a band. Gives
  // the object asked for its hint, or null.
  TDrawAbstract* GetHintAt(const TPoint& P, std::string& Text);

  // Idle unless a press has started a band or a drag that no release has
  // ended yet.
  TGestureState GestureState() const { return Gesture.State(); }
  // Points in window units, as the canvas control reports them.
  void MouseDown(TMouseButton Button, TShiftState Shift, const TPoint& P);
  void MouseMove(const TPoint& P);
  void MouseUp(const TPoint& P);
  // A connector whose line runs off the grid (as every wire from a pin's
  // connection point mostly does) lies under no grid point but its own
  // points: when nothing is hit at LastPoint, a connector under the pointer
  // itself takes the double click there.
  void DblClick();
  void SelectAt(const TPoint& P);
  void UnselectAll();
  void SelectInRect(const TRect& R);
  int32_t SelectedCount() const;

  virtual void EmptyDblClick(const TPoint& P);
  // Appends the file's objects. Throws EFOpenError when the file cannot be
  // opened (nothing read then); damage inside the file ends the load with a
  // log line and keeps the objects read so far.
  virtual void LoadFromFile(const QString& FileName);
  // LoadFromFile's reading of a whole file, its trailer too, from a stream
  // that can be positioned.
  void ReadFile(TStream& File);
  // The reading of the entries, from any stream; Companion may be null.
  virtual void ReadDrawing(TStream& Source, TLoadCompanion* Companion);
  // What the last load found beyond the objects it made.
  RDrawingFileReport FileReport;
  // New object for a stored class name (compared with EqualNoCase), or null.
  virtual TDrawAbstract* CreateObject(const std::string& Name);
  virtual void UpdateCursor(const TPoint& P);

  // Writes the drawing atomically. Throws EPlatformError when the file cannot
  // be written; the previous file is then left as it was.
  void SaveToFile(const QString& FileName);
  // Appends the bytes that SaveToFile writes to Target.
  void WriteDrawing(TStream& Target);
  // The bytes SaveToFile writes: the entries and, when an object holds more
  // than its entry keeps, the trailer. Throws EWriteError when an object
  // cannot be written.
  std::vector<uint8_t> FileBytes() const;
  // The entries alone, and where each entry ends in them.
  std::vector<uint8_t> FileBytes(std::vector<uint32_t>* EntryEnds) const;
  // The entries alone, into Bytes (its earlier content is dropped); with
  // Trailer, also what the entries lose of their objects.
  void GatherRecords(std::vector<uint8_t>& Bytes, std::vector<uint32_t>* EntryEnds,
                     TTrailerWriter* Trailer = nullptr) const;
  // The entries and the trailer, into Bytes.
  void GatherFile(std::vector<uint8_t>& Bytes) const;
  // Links the objects of Loaded, read by the base class's ReadDrawing into a
  // list that also holds objects kept from before, to the listed objects by
  // their SavedIndex, as a load of the whole list would.
  virtual void LinkLoaded(const std::vector<TDrawAbstract*>& Loaded);
  // The same for the few objects an undo reads again into a drawing the
  // program made, inside a TSavedIndexOverride: no object of such a drawing
  // is linked twice, so only the loaded objects' links are looked at.
  virtual void LinkRestored(const std::vector<TDrawAbstract*>& Loaded) { LinkLoaded(Loaded); }

  // Frees the objects taken out of the list so far. Safe only when no code
  // of a removed object is still running.
  void FlushPendingFree();

  // Open around every event that may delete objects.
  class TEventScope {
  public:
    explicit TEventScope(TDrawDispecherPro& Owner);
    ~TEventScope();
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

  private:
    TDrawDispecherPro& Dispatcher;
  };

protected:
  // Told of every object taken out of the list (DeleteGrObj, Clear), before
  // it is freed, so a subclass can forget its own references to it.
  virtual void ObjectRemoved(TDrawAbstract*) {}

private:
  friend class TMouseGesture;

  // Object has just been given a position in the list.
  void Listed(TDrawAbstract* Object);
  void Retire(TDrawAbstract* Object);
  void InvalidateBand();

  TObjectList List;
  TSelection Selection;
  // Where the listed objects may be hit or paint. An object on another canvas
  // than the dispatcher's is always asked and painted.
  TDrawingIndex Search;
  TMouseGesture Gesture;
  TPendingFree Retired;
  TChangeJournal Changes;
  std::function<TDrawAbstract*(int32_t)> SavedIndexFind;
  std::vector<TDrawAbstract*> HitCandidates;
  // The records of the latest save, kept for the next one.
  std::vector<uint8_t> SaveBuffer;
  std::unique_ptr<TCanvas> Measuring;
};
