#include "diagram/CADConnect.h"

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/Contur.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/Translate.h"
#include "surface/MyGraph.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t SplitReach = 5;
// A release this close to the start deletes a new two-point connector.
constexpr int32_t ShortestConnection = 5;
// A split that leaves a two-point piece this short is refused.
constexpr int32_t ShortestPiece = 20;

int32_t FirstToSecond(const TCADConnect& C) {
  return SegmentLength(SegmentFromPoints(C.GetPoint(0), C.GetPoint(1)));
}

bool IsShortPiece(const TCADConnect& C) {
  return C.PointCount() == 2 && FirstToSecond(C) <= ShortestPiece;
}

// The first segment within reach of P and whose box holds P, or -1.
int32_t SegmentUnder(const TCADConnect& C, const TPoint& P) {
  for (int32_t I = 0; I + 1 < C.PointCount(); ++I) {
    const TRect Segment = SegmentFromPoints(C.GetPoint(I), C.GetPoint(I + 1));
    const float K = Slope(Segment);
    TRect Box = Segment;
    NormalizeRect(Box);
    if (DistanceToLine(P, K, LineOffset(C.GetPoint(I), K)) <= SplitReach && PointInRect(P, Box))
      return I;
  }
  return -1;
}

// Within Reach of the segment from A to B as the eye sees it: unlike the hit
// test, beside a horizontal or vertical segment too, not only on its line.
bool NearSegment(const TPoint& P, const TPoint& A, const TPoint& B, int32_t Reach) {
  const TRect Span = PointSpan(A, B);
  const TRect Box{AddClamped(Span.Left, -Reach), AddClamped(Span.Top, -Reach),
                  AddClamped(Span.Right, Reach), AddClamped(Span.Bottom, Reach)};
  const float K = Slope(SegmentFromPoints(A, B));
  return PointInRect(P, Box) && DistanceToLine(P, K, LineOffset(A, K)) <= Reach;
}

// Near a segment and away from both ends, where no end is ever attached.
bool OnMiddle(const TCADConnect& C, const TPoint& P) {
  if (C.PointCount() < 2 || NearPoint(P, C.GetPoint(0)) ||
      NearPoint(P, C.GetPoint(C.PointCount() - 1)))
    return false;
  for (int32_t I = 0; I + 1 < C.PointCount(); ++I)
    if (NearSegment(P, C.GetPoint(I), C.GetPoint(I + 1), SplitReach))
      return true;
  return false;
}

// Why an end released at End with no target stays free although it lies on
// what looks like a place to attach it; "" where nothing looks so.
std::string WhyLeftFree(TCADDrawDispecher& Owner, const TCADConnect& Dropped, const TPoint& End) {
  if (auto* Block = dynamic_cast<TBlockPro*>(Owner.FindMultiConnectorAt(End)))
    if (const TInOut* Pin = Block->PinAt(End); Pin != nullptr && Pin->Connect != nullptr)
      return TrCp1251("Refusal", "Not connected: the pin already has a wire");
  std::vector<TDrawAbstract*> Near;
  Owner.ObjectsMeeting({End.X, End.Y, End.X, End.Y}, Near);
  for (TDrawAbstract* Object : Near)
    if (auto* Other = dynamic_cast<const TCADConnect*>(Object);
        Other != nullptr && Other != &Dropped && OnMiddle(*Other, End))
      return TrCp1251("Refusal", "Not connected: a wire takes another only at a junction point; "
                                 "double-click the wire to place one");
  return std::string();
}

TConnectAttach* AttachOf(const TCADConnect& C, int32_t Index) {
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  FindAttach(*C.Dispatcher, &C, C.PointAt(Index), Attach, Owner);
  return Attach;
}

// The listed multi-connectors holding an end of C, each once, in list order:
// the only ones for which DetachPoint or Disconnect has anything to drop.
std::vector<TMultiConnector*> ListedHolders(const TDrawDispecherPro& List, const TCADConnect& C) {
  std::vector<std::pair<int32_t, TMultiConnector*>> Found;
  for (const TConnectAttach* A : AttachesHolding(&C))
    if (A->Owner != nullptr)
      if (const int32_t Position = List.IndexOf(A->Owner); Position >= 0)
        Found.emplace_back(Position, A->Owner);
  std::sort(Found.begin(), Found.end());
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  std::vector<TMultiConnector*> Multis;
  for (const auto& Each : Found)
    Multis.push_back(Each.second);
  return Multis;
}

} // namespace

TConnectPoint* TCADConnect::GetOtherEndConnectPoint(const TConnectPoint* P) const {
  if (P == nullptr || PointCount() == 0)
    return nullptr;
  TConnectPoint* First = PointAt(0);
  TConnectPoint* Last = PointAt(PointCount() - 1);
  if (P == First)
    return Last;
  if (P == Last)
    return First;
  return nullptr;
}

TIOType TCADConnect::GetTypeOtherEnd(const TConnectPoint* P) {
  TTypeQueryScope Scope(Dispatcher);
  const TConnectPoint* Other = GetOtherEndConnectPoint(P);
  if (Other == nullptr) {
    if (Dispatcher != nullptr)
      Dispatcher->ShowError(2, Cp1251("Търси се край на връзка при PointIndex не сочещ в края ?!?!?"));
    return tIOError;
  }
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  if (Dispatcher == nullptr || !FindAttach(*Dispatcher, this, Other, Attach, Owner))
    return tNone;
  return Owner->GetAttachType(Attach);
}

bool TCADConnect::PointIndexIsEnd() const {
  return PointCount() > 0 && (PointIndex() == 0 || PointIndex() == PointCount() - 1);
}

void TCADConnect::DeleteCurrentPoint() {
  if (PointIndex() < 0 || PointIndex() >= PointCount())
    return;
  if (PointCount() != 2 && Dispatcher != nullptr) {
    const TConnectPoint* Doomed = PointAt(PointIndex());
    for (TMultiConnector* Multi : ListedHolders(*Dispatcher, *this))
      Multi->DetachPoint(this, Doomed);
  }
  TConnectPro::DeleteCurrentPoint();
}

void TCADConnect::MouseDown(const TPoint& P) {
  TConnectPro::MouseDown(P);
  if (Dispatcher == nullptr || !PointIndexIsEnd() || AttachOf(*this, PointIndex()) == nullptr)
    return;
  TDrawAbstract* Dragged = Dispatcher->DragObject;
  if (Dragged != nullptr && Dispatcher->IndexOf(Dragged) >= 0) {
    if (Dragged->Selected)
      Dragged->Unselect();
    Dispatcher->Dragging = false;
    Dispatcher->DragObject = nullptr;
  }
  Dispatcher->GroupDragging = false;
  Dispatcher->ReportRefusal(
      TrCp1251("Refusal", "Not moved: the end of a wire that is attached stays where it is"));
  Dispatcher->ShowError(1, Cp1251("Не мести закачена връзка!"));
}

// An end is attached only when it is the point being dragged: an inner
// point on a target is left where it was released.
bool TCADConnect::ReleaseOnTarget(const TPoint& P) {
  TCADDrawDispecher* Owner = CADDispatcherOf(*this);
  if (Owner == nullptr || Owner->ConnectTarget == nullptr || !PointIndexIsEnd())
    return true;
  TMultiConnector* Target = Owner->ConnectTarget;
  if (Target->IsInContur(this)) {
    Owner->ReportRefusal(TrCp1251("Refusal", "Not connected: the wire would close a loop"));
    Owner->ShowError(12, "Connect.Move->Not HaveContur.");
    DeleteCurrentPoint();
    return false;
  }
  if (Target->MakeConnect(this, P)) {
    Owner->ShowError(12, "Connect.Move->MakeConnect.");
    Erase();
    Paint();
    return true;
  }
  if (Owner->IndexOf(this) < 0) {
    Owner->ShowError(1, "Connect not found!");
    return false;
  }
  return true;
}

// The sweep of redundant points does not follow PointIndex; the point being
// dragged is looked up again after it, so the release acts on that point.
void TCADConnect::MouseUp(const TPoint& P) {
  if (Dispatcher == nullptr)
    return;
  const TConnectPoint* Active =
      PointIndex() >= 0 && PointIndex() < PointCount() ? PointAt(PointIndex()) : nullptr;
  RemoveRedundantPoints();
  SetPointIndex(IndexOfPoint(Active));
  TCADDrawDispecher* Diagram = CADDispatcherOf(*this);
  const bool EndWithoutTarget =
      Diagram != nullptr && Diagram->ConnectTarget == nullptr && PointIndexIsEnd();
  const TPoint End = EndWithoutTarget ? GetPoint(PointIndex()) : TPoint{};
  if (!ReleaseOnTarget(P))
    return;
  if (PointCount() == 2 && FirstToSecond(*this) <= ShortestConnection) {
    Dispatcher->ReportRefusal(TrCp1251("Refusal", "Not placed: the wire is too short and was removed"));
    Dispatcher->ShowError(12, "Connect.Move->SmallLength. Delete");
    Delete();
    return;
  }
  TCADConnect* Other = nullptr;
  int32_t JoinIndex = -1;
  FindJoinableConnect(*Dispatcher, P, this, Other, JoinIndex);
  SetPointIndex(JoinIndex);
  if (Other == nullptr) {
    if (EndWithoutTarget)
      TellWhyLeftFree(*Diagram, End);
    return;
  }
  TDrawDispecherPro* Owner = Dispatcher;
  JoinConnects(*Owner, this, Other, P);
  Owner->Dragging = false;
  Owner->DragObject = nullptr;
}

void TCADConnect::TellWhyLeftFree(TCADDrawDispecher& Owner, const TPoint& End) {
  const std::string Words = WhyLeftFree(Owner, *this, End);
  if (!Words.empty())
    Owner.ReportRefusal(Words);
}

void TCADConnect::MouseDblClick(const TPoint& P) { Split(P); }

bool TCADConnect::PointHeld(int32_t Index) const {
  return (Index == 0 || Index == PointCount() - 1) && AttachOf(*this, Index) != nullptr;
}

// The connector is replaced by two that meet at a new junction point at P;
// the attachments of its ends move to the new connectors.
void TCADConnect::Split(const TPoint& P) {
  if (PointCount() < 2 || Dispatcher == nullptr)
    return;
  TConnectAttach* AtFirst = AttachOf(*this, 0);
  TConnectAttach* AtLast = AttachOf(*this, PointCount() - 1);
  const int32_t Segment = SegmentUnder(*this, P);
  if (Segment == -1)
    return;
  auto Head = std::make_unique<TCADConnect>();
  auto Tail = std::make_unique<TCADConnect>();
  Head->Dispatcher = Dispatcher;
  Tail->Dispatcher = Dispatcher;
  for (int32_t I = 0; I <= Segment; ++I)
    Head->AddPoint(GetPoint(I));
  Head->AddPoint(P);
  Tail->AddPoint(P);
  for (int32_t I = Segment + 1; I < PointCount(); ++I)
    Tail->AddPoint(GetPoint(I));
  if (IsShortPiece(*Head) || IsShortPiece(*Tail))
    return;
  TCADConnect* C1 = Head.release();
  TCADConnect* C2 = Tail.release();
  Dispatcher->AddObject(C1);
  Dispatcher->AddObject(C2);
  auto* Junction = new TDrawPoint;
  Junction->Dispatcher = Dispatcher;
  Junction->SetPosition(P.X, P.Y);
  Junction->Clickable = true;
  Junction->Prepare();
  Dispatcher->AddObject(Junction);
  Junction->AttachEnd(C1, C1->PointAt(C1->PointCount() - 1));
  Junction->AttachEnd(C2, C2->PointAt(0));
  Erase();
  C1->RemoveRedundantPoints();
  C2->RemoveRedundantPoints();
  RelinkEnds(AtFirst, C1, AtLast, C2);
  Delete();
}

void TCADConnect::Delete() {
  if (Dispatcher != nullptr)
    for (TMultiConnector* Multi : ListedHolders(*Dispatcher, *this))
      Multi->Disconnect(this);
  TConnectPro::Delete();
}

// The step from the end the trace came through to the far end and on to
// whatever holds it.
void TCADConnect::MarkContur(TConnectAttach* Except) {
  if (Marked)
    return;
  Mark();
  const TConnectPoint* Through = nullptr;
  if (Except != nullptr)
    Through = Except->ConnectPoint;
  const TConnectPoint* Other = GetOtherEndConnectPoint(Through);
  if (Other == nullptr) {
    ShowMessage("Error GetOtherEndConnectPoint In MarkContur");
    return;
  }
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  if (Dispatcher != nullptr && FindAttach(*Dispatcher, this, Other, Attach, Owner))
    EnterContur(Owner, Attach);
}
