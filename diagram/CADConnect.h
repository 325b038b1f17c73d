#pragma once

#include "diagram/ConnectAttach.h"
#include "drawing/Connect.h"

class TCADDrawDispecher;

// The connector of a block diagram: its ends can be attached to block pins
// and junction points. The attachments live on the side of the blocks and
// points; this class keeps them consistent when it is released, split,
// shortened or deleted, and is the trace step from one end to the other.
class TCADConnect final : public TConnectPro {
public:
  // The far end of the end point P; null for an inner point or a point that
  // is not this connector's. A single point is its own far end.
  TConnectPoint* GetOtherEndConnectPoint(const TConnectPoint* P) const;
  TIOType GetTypeOtherEnd(const TConnectPoint* P);
  // As TConnectPro's, and every attachment that holds the removed point is
  // dropped first, so none is left pointing at a freed point.
  void DeleteCurrentPoint();
  bool PointIndexIsEnd() const;

  void MouseDown(const TPoint& P) override;
  void MouseUp(const TPoint& P) override;
  void MouseDblClick(const TPoint& P) override;
  // Every multi-connector forgets its attachments to this connector first.
  void Delete() override;
  void MarkContur(TConnectAttach* Except) override;
  const char* ClassName() const override { return "TCADConnect"; }
  bool GetPaintBounds(TRect& R) override { return PolylinePaintBounds(R); }
  bool MayBeHitAt(const TPoint& P) override { return PolylineMayBeHitAt(P); }

protected:
  // An attached end moves with what holds it, or not at all.
  bool PointHeld(int32_t Index) const override;

private:
  // The release over the dispatcher's ConnectTarget; false when the release
  // is over (the connector or its end is gone).
  bool ReleaseOnTarget(const TPoint& P);
  void Split(const TPoint& P);
  // An end left free where it looks attached (on a pin that has a wire, on
  // another wire's middle) gets words in the status line; it stays free.
  void TellWhyLeftFree(TCADDrawDispecher& Owner, const TPoint& End);
};
