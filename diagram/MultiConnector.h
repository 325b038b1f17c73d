#pragma once

#include "diagram/ConnectAttach.h"
#include "drawing/NotResizeRect.h"
#include "support/NStream.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCADConnect;

// What a diagram connector can be attached to: a block or a junction point.
// It owns its attachments; the slots after the 22 of TDrawAbstract let the
// connector and the diagram dispatcher show, make, check and drop
// connections.
class TMultiConnector : public TNotResizeRectObj {
public:
  TMultiConnector();
  ~TMultiConnector() override;

  std::vector<std::unique_ptr<TConnectAttach>> Attaches;
  // Loop guard of TDrawPoint::GetAttachType: whether the type question that
  // is open (TTypeQueryScope) has reached this object.
  bool TypeVisited() const;
  void SetTypeVisited();

  int32_t AttachCount() const { return static_cast<int32_t>(Attaches.size()); }
  TConnectAttach* Attach(int32_t Index) const { return Attaches[static_cast<size_t>(Index)].get(); }
  // The attachments, then what they name, then the connectors' points.
  void FetchForSave(int32_t Step) const override;

  // Moves the image, then makes every attached end its connector's active
  // point, so that the subclass can drag exactly those ends after it.
  void MouseMove(const TPoint& P) override;
  void Unselect() override;
  void ResolveLinks() override;
  const char* ClassName() const override { return "TMultiConnector"; }

  virtual void UnhighlightTarget();                            // 22
  virtual bool HighlightTarget(const TPoint& P);               // 23
  // Attaches the active point (PointIndex) of Connect here, or refuses; a
  // refusal may already have removed that point or the whole connector.
  virtual bool MakeConnect(TCADConnect* Connect, const TPoint& P); // 24
  virtual void Disconnect(TCADConnect* Connect);               // 25
  virtual TIOType GetAttachType(TConnectAttach* Attach);       // 26
  // Whether Connect already belongs to this object's contour, or the net
  // behind its far end meets that contour, so that attaching it here would
  // close a loop.
  virtual bool IsInContur(TCADConnect* Connect);               // 27

  // Point of Connect is about to be removed: a pin holding it lets it go, a
  // plain attachment holding it is dropped.
  void DetachPoint(const TCADConnect* Connect, const TConnectPoint* Point);

protected:
  // Appends an attachment owned from now on, with Owner set to this object.
  // A block's attachments are all pins; a junction point's plain ones.
  TConnectAttach* AddAttach(std::unique_ptr<TConnectAttach> Attach);
  void RemoveAttach(int32_t Index);
  void NoteAttachesChanged();
  // Makes every attached end, from the last attachment to the first, its
  // connector's active point, and paints the connector.
  void ActivateAttachedEnds();
  // Reads up to Count attachment records; a damaged one ends the list, so
  // the count is trusted only as far as the bytes go.
  // The type question that last reached this object; 0 for none.
  uint64_t TypeVisitedIn = 0;

  template <class T> void LoadAttaches(TStreamAttach& Stream, int32_t Count) {
    for (int32_t I = 0; I < Count && !Stream.ErrorFlag; ++I) {
      auto Loaded = std::make_unique<T>();
      Loaded->Owner = this;
      Loaded->LoadFromStream(Stream);
      if (Stream.ErrorFlag)
        return;
      AddAttach(std::move(Loaded));
    }
  }
};

// Object as a multi-connector, or null: the dynamic_cast that scans of the
// whole list make, answered for the diagram's final classes by comparing
// their type alone.
TMultiConnector* AsMultiConnector(TDrawAbstract* Object);

// A junction point: a small filled square where any number of connector ends
// meet, so that a contour can branch. A press held still for more than half a
// second before the first move starts a new connector from it; a move at once
// drags it with the attached ends.
class TDrawPoint final : public TMultiConnector {
public:
  TDrawPoint();

  TColor Color = clBlack;
  uint32_t DownTick = 0;
  bool Held = false;

  // Where every attached connector end lies: the middle of the square.
  TPoint Center() const;
  // Attaches the end point End of Connect here and moves it to Center.
  TConnectAttach* AttachEnd(TCADConnect* Connect, TConnectPoint* End);

  void Prepare() override;
  void MouseMove(const TPoint& P) override;
  void MouseDown(const TPoint& P) override;
  void MouseUp(const TPoint& P) override;
  void Select() override;
  void Delete() override;
  void SaveToStream(TStreamAttach& Stream) override;
  // The attachment count is trusted only as far as the record's bytes go.
  void LoadFromStream(TStreamAttach& Stream) override;
  void GetHint(const TPoint& P, std::string& Text) override;
  void MarkContur(TConnectAttach* Except) override;
  const char* ClassName() const override { return "TDrawPoint"; }
  bool GetPaintBounds(TRect& R) override { return ImagePaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return ImageOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }

  void UnhighlightTarget() override;
  bool HighlightTarget(const TPoint& P) override;
  bool MakeConnect(TCADConnect* Connect, const TPoint& P) override;
  void Disconnect(TCADConnect* Connect) override;
  TIOType GetAttachType(TConnectAttach* Except) override;
  bool IsInContur(TCADConnect* Connect) override;

protected:
  // A drag puts the centre, not the origin, where the pointer is.
  TPoint DragPointFor(const TPoint& Origin) const override;

private:
  void FillImage(TColor Fill);
  void StartConnection(const TPoint& P);
  void Drag(const TPoint& P);
  // The contour check of MakeConnect: false after reporting and removing the
  // end being attached.
  bool AcceptsJunction(TCADConnect* Connect);
};
