#pragma once

#include "drawing/DrawingGrid.h"
#include "platform/Types.h"
#include "support/NParams.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TCanvas;
class TConnectAttach;
class TControl;
class TDrawDispecherPro;
class TObjectList;
class TStreamAttach;

// Base of every drawing object. The virtual operations are declared in the
// design's slot order; points are in drawing units. An object added to a
// dispatcher is owned by it: Delete removes it from the list, and the memory
// is released after the outermost event being handled returns, so code that
// goes on after a Delete still reads valid memory.
class TDrawAbstract {
public:
  TDrawAbstract() = default;
  TDrawAbstract(const TDrawAbstract&) = delete;
  TDrawAbstract& operator=(const TDrawAbstract&) = delete;
  virtual ~TDrawAbstract() = default;
  // Drawing objects are kept close together in memory (ObjectPool.h).
  static void* operator new(std::size_t Size);
  static void operator delete(void* Object, std::size_t Size) noexcept;

  int32_t SavedIndex = 0;
  TPoint GrabOffset;
  // Who this object is across the snapshots of an undo history, so a restore
  // can tell which objects it may leave in place; 0 until a snapshot takes
  // it. No file holds it.
  uint32_t HistoryId = 0;
  TCanvas* Canvas = nullptr;
  TDrawDispecherPro* Dispatcher = nullptr;
  bool Clickable = false;
  bool Hidden = false;
  TPoint PressPoint;
  // Reads as a bool; written only through SetSelected, so that the
  // dispatcher always knows which of its objects may be selected.
  class TSelectedFlag {
  public:
    operator bool() const { return Value; }

  private:
    friend class TDrawAbstract;
    bool Value = false;
  };
  TSelectedFlag Selected;
  // Set only through Mark, cleared by whoever clears a contour's marks.
  bool Marked = false;
  bool Selectable = false;
  TControl* Control = nullptr;

  virtual TRect GetRect();                                    // 0
  virtual bool IsPointIn(const TPoint& P);                    // 1
  virtual void Paint();                                       // 2
  virtual void Prepare();                                     // 3
  virtual void MouseMove(const TPoint& P);                    // 4
  virtual void MouseDown(const TPoint& P);                    // 5
  virtual void MouseUp(const TPoint& P);                      // 6
  virtual void MouseDblClick(const TPoint& P);                // 7
  virtual void SetCursor(const TPoint& P);                    // 8
  virtual void Select();                                      // 9
  virtual void Unselect();                                    // 10
  virtual void Erase();                                       // 11
  virtual void Delete();                                      // 12
  virtual void BringToFront();                                // 13
  virtual void SaveToStream(TStreamAttach& Stream);           // 14
  virtual void LoadFromStream(TStreamAttach& Stream);         // 15
  virtual void GetHint(const TPoint& P, std::string& Text);   // 16
  virtual void ShiftOrigin(const TPoint& Delta);              // 17
  virtual void ResolveLinks();                                // 18
  virtual void MarkContur(TConnectAttach* Except);            // 19
  virtual void GetParams(TParamList& List);                   // 20
  virtual void ApplyParams();                                 // 21

  // The class name written to the drawing file ("TLine", ...).
  virtual const char* ClassName() const { return "TDrawAbstract"; }
  // How a save writes the object: a handle is not written, and the entry of
  // a bar, bitmap or scalable text leaves out state that the file's trailer
  // keeps (DrawingFileLeftOut.h). Asked of every object a save meets.
  enum class TSaved : uint8_t { Whole, NotSaved, LeavingOut };
  virtual TSaved SavedAs() const { return TSaved::Whole; }
  // True for connectors (TConnectPro and its subclasses): a plain press
  // unselects selected connectors, and taking one does not select it.
  virtual bool IsConnector() const { return false; }
  // True while the object shows resize handles (TResizeRectObj).
  virtual bool ShowsHandles() const { return false; }
  // Moves the object by exactly Delta as a drag of it would, with what such a
  // drag takes along (a block's labels and the connector ends attached to
  // it): what the arrow keys do to each selected object.
  virtual void MoveBy(const TPoint& Delta);
  // The point that a drag of the object lands on a snapping grid: its
  // origin, unless a class says otherwise; nothing when its drags stay on
  // the pointer (a wire's points go where pins are).
  virtual std::optional<TGridAnchor> GridAnchor() const;
  // A repaint during the object's drag (a scroll, a zoom, a pending update)
  // painted it whole, as it is outside a drag: its next drag step must take
  // that picture away, not only the outline the drag draws.
  virtual void RepaintedInDrag() {}

  // Where Paint, called now, can change pixels: R in window units, its right
  // and bottom edges left out. False when that is not known, and the object is
  // then always painted. A drawing class answers for itself only: an object of
  // a subclass answers "not known" until the subclass overrides this.
  virtual bool GetPaintBounds(TRect& R);
  // Where Paint, called now, sets every pixel to what does not depend on the
  // pixels beneath (a fill, a copy of an opaque picture): R in window units,
  // its right and bottom edges left out. A repaint leaves out what lies
  // wholly beneath such areas. False when there is none or it is not known;
  // as for GetPaintBounds, a class answers for itself only.
  virtual bool GetOpaqueArea(TRect& R);
  // False only when IsPointIn(P), asked now, would return false and change
  // nothing, so that a hit test may pass the object by. True unless known, as
  // for GetPaintBounds.
  virtual bool MayBeHitAt(const TPoint& P);
  // A box in drawing units, both corners included, that holds every point
  // where MayBeHitAt can be true (unless HitAnywhere) and, within a few window
  // pixels of a wide pen, all that Paint can change; an empty box (Left >
  // Right) when neither can happen. False when not known: the dispatcher then
  // always asks the object and always paints it. Whatever changes the answer
  // calls GeometryChanged.
  virtual bool GetIndexBounds(TRect& R);
  // True while MayBeHitAt is true everywhere, because a hit test anywhere
  // changes the object: every hit test asks it, and its index box serves
  // repaints only. Whatever changes the answer calls GeometryChanged.
  virtual bool HitAnywhere() { return false; }
  // Boxes inside the index box, in drawing units with both corners included,
  // that together hold every point where MayBeHitAt can be true, so that a
  // hit test reads fewer objects than their boxes meet. None (the default):
  // the index box serves. Asked only when GetIndexBounds is true, and kept
  // current the same way.
  virtual void GetHitPieces(std::vector<TRect>& Pieces);

  // The origin, drawing units. Written only through the setters, which tell
  // the dispatcher (GeometryChanged).
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  void SetLeft(int32_t Value);
  void SetTop(int32_t Value);
  void SetPosition(int32_t NewLeft, int32_t NewTop);

  // A save of a large drawing waits mostly for memory: before it writes an
  // object it asks the objects a few places ahead for what their records
  // will read, one step of links further for each place closer (Step 1 to
  // FetchSteps). Whatever Step - 1 asked for has arrived by then, so each
  // step reads only memory asked for before. Nothing changes.
  static constexpr int32_t FetchSteps = 4;
  virtual void FetchForSave(int32_t Step) const;

  // Tells the dispatcher that where the object paints or can be hit may have
  // changed. Every geometry setter calls it; code that writes a geometry
  // parameter through the list of GetParams calls it afterwards.
  void GeometryChanged();
  // Sets Marked, for a contour trace, and tells the dispatcher that lists
  // the object (TDrawDispecherPro::NoteMarked).
  void Mark();
  // Sets Selected; a selected object is noted by its dispatcher
  // (TDrawDispecherPro::NoteSelected), which must be the list that holds it.
  void SetSelected(bool Value);

  int32_t IndexInList() const;
  TDrawAbstract* FindBySavedIndex(int32_t N) const;
  void DrawOutline();

protected:
  // The pointer point at which MouseMove, in a drag that MouseDown began,
  // puts the origin at Origin.
  virtual TPoint DragPointFor(const TPoint& Origin) const;

  int32_t FLeft = 0;
  int32_t FTop = 0;

private:
  friend class TDrawDispecherPro;
  friend class TObjectList;
  // The position in a dispatcher's list when it was last known, so that
  // IndexOf is O(1); verified on use.
  int32_t ListPos = -1;
  // The object's rank in the list that ranked it last (RankedBy): ranks grow
  // along a list, so a position that moved is found again by a binary search
  // instead of a renumbering of all that follows it.
  uint64_t ListRank = 0;
  const TObjectList* RankedBy = nullptr;
};

// A rectangular object: GetRect is (Left, Top, Left + Width, Top + Height) and
// the hit test includes all four edges.
class TRectObj : public TDrawAbstract {
public:
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  void SetExtent(int32_t NewWidth, int32_t NewHeight);

  TRect GetRect() override;
  bool IsPointIn(const TPoint& P) override;
  const char* ClassName() const override { return "TRectObj"; }
  // Every class of this family that knows its paint bounds paints and is hit
  // within its rectangle.
  bool GetIndexBounds(TRect& R) override;

  // R is inclusive: SetBounds(10, 10, 19, 19) gives Width 10.
  void SetBounds(const TRect& R);

protected:
  // Paint of a solid rectangle: nothing while Hidden; otherwise GetRect in
  // window units filled with Color (right and bottom edges left out).
  void PaintFilled(TColor Color);
  // Where PaintFilled paints, for a class without a GetRect of its own.
  bool FilledPaintBounds(TRect& R);
  // What PaintFilled sets whatever lies beneath, for such a class: all it
  // fills, while the canvas's brush fills.
  bool FilledOpaqueArea(TRect& R);

  int32_t FWidth = 0;
  int32_t FHeight = 0;
};
