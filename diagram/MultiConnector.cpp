#include "diagram/MultiConnector.h"

#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/Contur.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PictureCache.h"
#include "platform/Services.h"
#include "platform/Translate.h"
#include "support/NStream.h"

namespace {

constexpr int32_t PointSide = 7;
// A press held longer than this before the first move starts a connector.
constexpr uint32_t HoldMilliseconds = 500;

} // namespace

TMultiConnector::TMultiConnector() { Selectable = true; }

TMultiConnector::~TMultiConnector() = default;

// A stamp counts only while the query that made it is open, so old stamps need no reset. The test
// for 0 keeps an object that was never reached from matching when OpenTypeQuery() returns 0.
bool TMultiConnector::TypeVisited() const {
  return TypeVisitedIn != 0 && TypeVisitedIn == OpenTypeQuery();
}

void TMultiConnector::SetTypeVisited() { TypeVisitedIn = OpenTypeQuery(); }

TConnectAttach* TMultiConnector::AddAttach(std::unique_ptr<TConnectAttach> Attach) {
  Attach->Owner = this;
  Attaches.push_back(std::move(Attach));
  NoteAttachesChanged();
  return Attaches.back().get();
}

void TMultiConnector::RemoveAttach(int32_t Index) {
  Attaches.erase(Attaches.begin() + Index);
  NoteAttachesChanged();
}

// The record lists the attachments: an undo history hears of the change as
// of a change of geometry.
void TMultiConnector::NoteAttachesChanged() {
  if (Dispatcher != nullptr)
    Dispatcher->NoteChanged(this);
}

void TMultiConnector::MouseMove(const TPoint& P) {
  TNotResizeRectObj::MouseMove(P);
  ActivateAttachedEnds();
}

void TMultiConnector::ActivateAttachedEnds() {
  for (int32_t I = AttachCount() - 1; I >= 0; --I) {
    const TConnectAttach* A = Attach(I);
    if (A->Connect == nullptr)
      continue;
    A->Connect->SetPointIndex(A->Connect->IndexOfPoint(A->ConnectPoint));
    A->Connect->Paint();
  }
}

void TMultiConnector::Unselect() {
  TNotResizeRectObj::Unselect();
  // TDrawPoint::Select paints red straight into the image, so the picture has to be built again
  // before it is shown unselected.
  Prepare();
  Paint();
}

void TMultiConnector::ResolveLinks() {
  for (const auto& A : Attaches)
    A->ResolveLinks();
}

// By default a target accepts nothing: no highlight, no connection, no contour, and the error type
// when asked. TDrawPoint overrides all six.
void TMultiConnector::UnhighlightTarget() {}

bool TMultiConnector::HighlightTarget(const TPoint&) { return false; }

bool TMultiConnector::MakeConnect(TCADConnect*, const TPoint&) { return false; }

void TMultiConnector::Disconnect(TCADConnect*) {}

TIOType TMultiConnector::GetAttachType(TConnectAttach*) { return tIOError; }

bool TMultiConnector::IsInContur(TCADConnect*) { return false; }

void TMultiConnector::DetachPoint(const TCADConnect* Connect, const TConnectPoint* Point) {
  int32_t I = 0;
  while (I < AttachCount()) {
    TConnectAttach* A = Attach(I);
    if (A->Connect != Connect || A->ConnectPoint != Point) {
      ++I;
    } else if (dynamic_cast<TInOut*>(A) != nullptr) {
      A->Link(nullptr, nullptr);
      ++I;
    } else {
      RemoveAttach(I);
    }
  }
}

TDrawPoint::TDrawPoint() {
  Image->SetSize(PointSide, PointSide);
  SetExtent(PointSide - 1, PointSide - 1);
}

TPoint TDrawPoint::Center() const {
  return TPoint{AddClamped(Left(), Image->Width() / 2), AddClamped(Top(), Image->Height() / 2)};
}

void TDrawPoint::FillImage(TColor Fill) {
  TCanvas& Canvas = Image->Canvas();
  Canvas.Brush.Color = Fill;
  Canvas.Pen.Color = Fill;
  Canvas.FillRect(TRect{0, 0, Image->Width() - 1, Image->Height() - 1});
}

void TDrawPoint::Prepare() {
  FillImage(Color);
  PictureCache::Share(*Image);
}

void TDrawPoint::MouseDown(const TPoint& P) {
  TMultiConnector::MouseDown(P);
  DownTick = GetTickCount();
  Held = true;
}

void TDrawPoint::MouseUp(const TPoint&) { Held = false; }

void TDrawPoint::MouseMove(const TPoint& P) {
  // The first drag step clears Held, so a press moved at once stays a drag however long it lasts.
  // A first move after 600 ms starts a connector; one after exactly 500 ms still drags.
  if (Dispatcher != nullptr && Dispatcher->SelectedCount() <= 1 && Held &&
      GetTickCount() - DownTick > HoldMilliseconds)
    StartConnection(P);
  else
    Drag(P);
}

// The point stays where it is and hands the drag to a new connector whose
// second point follows the pointer.
void TDrawPoint::StartConnection(const TPoint& P) {
  Dispatcher->ShowError(100, "New Connection With DrawPoint");
  auto* Connect = new TCADConnect;
  Connect->Dispatcher = Dispatcher;
  Connect->AddPoint(Center());
  Connect->AddPoint(P);
  // Point 0 is tied to this junction. Below, the connector becomes the drag object with point 1
  // active, so that further moves go to its free end.
  AttachEnd(Connect, Connect->PointAt(0));
  Dispatcher->AddObject(Connect);
  Dispatcher->DragObject = Connect;
  Dispatcher->Dragging = true;
  Connect->PressPoint = P;
  Connect->SetPointIndex(1);
}

void TDrawPoint::Drag(const TPoint& P) {
  // Half the side is taken off because the base places the origin: with a side of 7, a pointer at
  // 50 gives 47 and the centre lands on 50. The call also makes each attached end its connector's
  // active point, which the loop below relies on.
  TMultiConnector::MouseMove(
      TPoint{AddClamped(P.X, -(Image->Width() / 2)), AddClamped(P.Y, -(Image->Height() / 2))});
  for (const auto& A : Attaches) {
    TCADConnect* Connect = A->Connect;
    if (Connect == nullptr)
      continue;
    Connect->BringToFront();
    Connect->AttachMove = true;
    Connect->MouseMove(Center());
    Connect->AttachMove = false;
  }
  Held = false;
}

TPoint TDrawPoint::DragPointFor(const TPoint& Origin) const {
  const TPoint Pointer = TMultiConnector::DragPointFor(Origin);
  return {AddClamped(Pointer.X, Image->Width() / 2), AddClamped(Pointer.Y, Image->Height() / 2)};
}

void TDrawPoint::Select() {
  TMultiConnector::Select();
  Image->Canvas().Brush.Color = clRed;
  Image->Canvas().FillRect(TRect{0, 0, Image->Width() - 1, Image->Height() - 1});
  Paint();
}

// The attached connectors stay where they are, with free ends.
void TDrawPoint::Delete() {
  // The dispatcher must not keep this object as its connect target, so the target is let go before
  // the base deletes.
  if (TCADDrawDispecher* Owner = CADDispatcherOf(*this)) {
    if (Owner->ConnectTarget == this)
      Owner->ConnectTarget = nullptr;
    else
      Owner->ClearConnectTarget();
  }
  TMultiConnector::Delete();
}

// Each step follows pointers that the step before asked to have loaded into the cache, so the
// steps pay off only in rising order. No data changes.
void TMultiConnector::FetchForSave(int32_t Step) const {
  if (Step == 1) {
    __builtin_prefetch(Attaches.data());
    return;
  }
  for (const auto& A : Attaches) {
    if (Step == 2)
      __builtin_prefetch(A.get());
    else if (Step == 3)
      A->FetchLinks();
    else
      A->FetchLinksOfLinks();
  }
}

void TDrawPoint::SaveToStream(TStreamAttach& Stream) {
  TMultiConnector::SaveToStream(Stream);
  Stream.WriteColor(Color);
  Stream.WriteInteger(AttachCount());
  for (const auto& A : Attaches)
    A->SaveToStream(Stream);
}

void TDrawPoint::LoadFromStream(TStreamAttach& Stream) {
  TMultiConnector::LoadFromStream(Stream);
  TRecordReader Reader(Stream);
  Color = Reader.Color();
  LoadAttaches<TConnectAttach>(Stream, Reader.Integer());
}

void TDrawPoint::GetHint(const TPoint&, std::string& Text) {
  Text.clear();
  if (Dispatcher == nullptr)
    return;
  RConturInfo Info;
  ConturInfoOfPoint(*Dispatcher, this, Info);
  Text = ConturInfoText(Info);
}

void TDrawPoint::MarkContur(TConnectAttach* Except) {
  if (Marked)
    return;
  // Marked before the connectors are entered, so a net that loops back here stops at the test
  // above.
  Mark();
  for (const auto& A : Attaches)
    if (A.get() != Except && A->Connect != nullptr)
      EnterContur(A->Connect, A.get());
}

void TDrawPoint::UnhighlightTarget() {
  Prepare();
  Paint();
}

bool TDrawPoint::HighlightTarget(const TPoint&) {
  FillImage(clRed);
  Paint();
  return true;
}

bool TDrawPoint::AcceptsJunction(TCADConnect* Connect) {
  TConnectAttach* Far = AttachBehind(*Dispatcher, *Connect);
  if (Far == nullptr)
    return true;
  RConturInfo Behind;
  RConturInfo Here;
  ConturInfoBehind(*Dispatcher, Far, Behind);
  ConturInfoOfPoint(*Dispatcher, this, Here);
  if (!ContursIncompatible(Behind, Here))
    return true;
  Dispatcher->ReportRefusal(RefusalWords(TrCp1251("Refusal", "Not connected"), Behind, Here));
  Dispatcher->ShowError(1, ConturInfoText(Behind) + "---" + ConturInfoText(Here));
  Connect->DeleteCurrentPoint();
  return false;
}

bool TDrawPoint::MakeConnect(TCADConnect* Connect, const TPoint&) {
  // Only an end point may be attached. Dispatcher is tested here because AcceptsJunction uses it
  // without a test.
  if (Connect == nullptr || Dispatcher == nullptr || !Connect->PointIndexIsEnd())
    return false;
  if (!AcceptsJunction(Connect))
    return false;
  AttachEnd(Connect, Connect->PointAt(Connect->PointIndex()));
  return true;
}

// The end moves onto the centre, a few units from where the connector was
// painted ending: its last segment is repainted where it was and where it is.
TConnectAttach* TDrawPoint::AttachEnd(TCADConnect* Connect, TConnectPoint* End) {
  Connect->InvalidateSegmentsAt(End);
  Connect->MovePoint(End, Center());
  Connect->InvalidateSegmentsAt(End);
  auto A = std::make_unique<TConnectAttach>();
  A->Link(Connect, End);
  return AddAttach(std::move(A));
}

void TDrawPoint::Disconnect(TCADConnect* Connect) {
  int32_t I = 0;
  while (I < AttachCount()) {
    if (Attach(I)->Connect == Connect)
      RemoveAttach(I);
    else
      ++I;
  }
}

// Returns the highest type found at the other ends, so the order of the TIOType values matters.
// Except is left out of the search.
TIOType TDrawPoint::GetAttachType(TConnectAttach* Except) {
  TTypeQueryScope Scope(Dispatcher);
  if (TypeVisited())
    return tIOCircuitError;
  // Stamped before the connectors are asked, so a chain that leads back here gets the circuit
  // error instead of recursing without end.
  SetTypeVisited();
  TIOType Result = tNone;
  for (const auto& A : Attaches) {
    if (A.get() == Except || A->Connect == nullptr)
      continue;
    const TIOType Type = A->Connect->GetTypeOtherEnd(A->ConnectPoint);
    if (Type > Result)
      Result = Type;
  }
  return Result;
}

bool TDrawPoint::IsInContur(TCADConnect* Connect) {
  if (Dispatcher == nullptr || Connect == nullptr)
    return false;
  ClearConturMarks(*Dispatcher);
  MarkContur(nullptr);
  if (Connect->Marked)
    return true;
  // The trace stops at blocks, so a net that would reach one block through
  // two pins is found only where the two nets meet.
  const std::vector<const TDrawAbstract*> Here = MarkedObjects(*Dispatcher);
  RConturInfo Behind;
  // Behind is not read afterwards: the call is made for its trace, which TraceMeets compares with
  // the list taken above.
  ConturInfoBehind(*Dispatcher, AttachBehind(*Dispatcher, *Connect), Behind);
  return TraceMeets(Here);
}
