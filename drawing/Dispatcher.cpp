#include "drawing/Dispatcher.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/HitTest.h"
#include "drawing/Invalidation.h"
#include "drawing/Painting.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"
#include "platform/Services.h"

#include <QImage>
#include <algorithm>

TDrawDispecherPro::TDrawDispecherPro()
    : BackBitmap(std::make_unique<TBitmap>()), Selection(List), Search(List, Canvas),
      Gesture(*this) {}

TDrawDispecherPro::~TDrawDispecherPro() {
  List.CloseSavedIndexTable();
  Clear();
  FlushPendingFree();
}

TDrawDispecherPro::TIndexOverride::TIndexOverride(
    TDrawDispecherPro& Owner, std::function<int32_t(const TDrawAbstract*)> Position)
    : Dispatcher(Owner) {
  Dispatcher.List.OpenOverride(std::move(Position));
}

TDrawDispecherPro::TIndexOverride::~TIndexOverride() { Dispatcher.List.CloseOverride(); }

TDrawAbstract* TDrawDispecherPro::FindBySavedIndex(int32_t N) const {
  if (SavedIndexFind)
    return SavedIndexFind(N);
  return List.FindBySavedIndex(N);
}

TDrawDispecherPro::TSavedIndexOverride::TSavedIndexOverride(
    TDrawDispecherPro& Owner, std::function<TDrawAbstract*(int32_t)> Find)
    : Dispatcher(Owner) {
  Dispatcher.SavedIndexFind = std::move(Find);
}

TDrawDispecherPro::TSavedIndexOverride::~TSavedIndexOverride() {
  Dispatcher.SavedIndexFind = nullptr;
}

TDrawDispecherPro::TSavedIndexLookup::TSavedIndexLookup(TDrawDispecherPro& Owner)
    : Dispatcher(Owner) {
  Dispatcher.List.OpenSavedIndexTable();
}

TDrawDispecherPro::TSavedIndexLookup::~TSavedIndexLookup() {
  Dispatcher.List.CloseSavedIndexTable();
}

TDrawDispecherPro::TEventScope::TEventScope(TDrawDispecherPro& Owner) : Dispatcher(Owner) {
  Dispatcher.Retired.EnterEvent();
}

TDrawDispecherPro::TEventScope::~TEventScope() {
  if (!Dispatcher.Retired.LeaveEvent())
    return;
  Dispatcher.FlushPendingFree();
  Q_ASSERT(Dispatcher.List.CheckPositions());
}

void TDrawDispecherPro::FlushPendingFree() {
  Q_ASSERT(Retired.EventDepth() == 0);
  Retired.Flush();
}

void TDrawDispecherPro::Listed(TDrawAbstract* Object) {
  if (Object == nullptr)
    return;
  Selection.Listed(*Object, Object->Dispatcher != this);
  Search.Place(Object);
  Changes.Touched(Object);
  Changes.OrderChanged();
}

void TDrawDispecherPro::ObjectGeometryChanged(TDrawAbstract* Object) {
  if (Object != nullptr && List.ListsLive(Object))
    Search.Place(Object);
  Changes.Touched(Object);
}

TCanvas& TDrawDispecherPro::MeasuringCanvas() {
  if (Measuring == nullptr)
    Measuring = std::make_unique<TCanvas>();
  return *Measuring;
}

void TDrawDispecherPro::Reserve(int32_t More) { List.Reserve(More); }

void TDrawDispecherPro::Add(TDrawAbstract* Object) {
  List.Append(Object);
  Changes.ListInserted(Count() - 1, Object);
  Listed(Object);
}

void TDrawDispecherPro::Insert(int32_t Index, TDrawAbstract* Object) {
  List.Insert(Index, Object);
  // The list puts an index out of its bounds at the nearer end.
  Changes.ListInserted(std::clamp(Index, 0, Count() - 1), Object);
  Listed(Object);
}

void TDrawDispecherPro::RemoveAt(int32_t Index) {
  if (Index < 0 || Index >= Count())
    return;
  const TDrawAbstract* Object = Item(Index);
  List.RemoveAt(Index);
  Search.Unlisted(Object);
  Changes.ListRemovedAt(Index);
}

void TDrawDispecherPro::AttachScreen(TScreenBuffer& Screen) {
  Canvas = &Screen.Canvas();
  WindowHandle = &Screen;
  CanvasControl = &Screen;
  CursorControl = &Screen;
  Screen.OnPaint = [this, &Screen] {
    PaintAll({Screen.Image().width(), Screen.Image().height()});
  };
}

void TDrawDispecherPro::ShiftOrigins(TPoint Delta) {
  TEventScope Scope(*this);
  // A scroll changes no record: the history keeps records as at no scroll.
  TChangeJournal::TPause Unnoted(Changes);
  for (int32_t I = 0; I < Count(); ++I)
    Item(I)->ShiftOrigin(Delta);
}

int32_t TDrawDispecherPro::AddObject(TDrawAbstract* Object) {
  // Listed twice, an object would be freed twice. An object that no list has
  // held (a new one) has no position yet and is not looked for.
  if (Object->ListPos >= 0)
    if (const int32_t Index = IndexOf(Object); Index >= 0)
      return Index;
  Object->Canvas = Canvas;
  Object->Control = CanvasControl;
  PaintObject(Object);
  Add(Object);
  return Count() - 1;
}

void TDrawDispecherPro::PaintObject(TDrawAbstract* Object) { PaintIfShown(Canvas, *Object); }

void TDrawDispecherPro::DeleteGrObj(TDrawAbstract* Object) {
  const int32_t Index = IndexOf(Object);
  if (Index < 0) {
    ShowMessage("Obj not Found ?!!!, DeleteGrObj");
    return;
  }
  RemoveAt(Index);
  Retire(Object);
}

// The whole list is taken out at once, then its objects are retired in list
// order (so they are freed first to last); whatever a subclass adds meanwhile
// goes the same way.
void TDrawDispecherPro::Clear() {
  while (Count() > 0)
    for (TDrawAbstract* Object : TakeAll())
      Retire(Object);
}

std::vector<TDrawAbstract*> TDrawDispecherPro::TakeAll() {
  std::vector<TDrawAbstract*> Taken = List.TakeAll();
  Changes.OrderUnknown();
  Search.RemoveAll();
  return Taken;
}

void TDrawDispecherPro::ReplaceList(const std::vector<TDrawAbstract*>& Order) {
  std::vector<TDrawAbstract*> Leaving;
  std::vector<TDrawAbstract*> Arriving;
  List.Replace(Order, Leaving, Arriving);
  Changes.OrderUnknown();
  for (const TDrawAbstract* Object : Leaving)
    Search.Unlisted(Object);
  for (TDrawAbstract* Object : Arriving) {
    Object->Canvas = Canvas;
    Object->Control = CanvasControl;
    Listed(Object);
  }
  for (TDrawAbstract* Object : Leaving)
    Retire(Object);
}

void TDrawDispecherPro::Retire(TDrawAbstract* Object) {
  if (DragObject == Object)
    DragObject = nullptr;
  if (NewPoint == Object)
    NewPoint = nullptr;
  ObjectRemoved(Object);
  Changes.Removed(Object);
  Retired.Add(Object);
}

void TDrawDispecherPro::BringToFront(TDrawAbstract* Object) {
  const int32_t Index = IndexOf(Object);
  if (Index == Count() - 1)
    return;
  if (Index < 0) {
    ShowMessage(Cp1251("Неоткрит Обект!"));
    return;
  }
  RemoveAt(Index);
  Add(Object);
}

int32_t TDrawDispecherPro::FindObjectAt(const TPoint& P) {
  const TDrawAbstract* Found = ObjectAt(P);
  return Found != nullptr ? IndexOf(Found) : NoObject;
}

TDrawAbstract* TDrawDispecherPro::ObjectAt(const TPoint& P) {
  return TopmostAt(Search, P, HitCandidates);
}

void TDrawDispecherPro::ObjectsMeeting(const TRect& Area, std::vector<TDrawAbstract*>& Out) const {
  const std::vector<TDrawAbstract*>& Met =
      Search.Candidates(Area, TDrawingIndex::TQuery::Area, Out);
  if (&Met != &Out)
    Out = Met;
}

std::string TDrawDispecherPro::CheckIndexAgainstFullScan(const TPoint& P, const TRect& Area) {
  return Search.CheckAgainstFullScan(P, Area);
}

void TDrawDispecherPro::PaintAll(const TPoint& Size) {
  if (Canvas == nullptr)
    return;
  const RBackground Background{BackColor, UseBackBitmap ? BackBitmap.get() : nullptr, &Grid};
  PaintDrawingOn(*Canvas, Background, Size, Search);
  Gesture.Repainted();
}

void TDrawDispecherPro::InvalidateArea(const TRect& R) { InvalidateDrawingArea(WindowHandle, R); }

void TDrawDispecherPro::InvalidateWithEdges(const TRect& R) {
  InvalidateDrawingAreaWithEdges(WindowHandle, R);
}

void TDrawDispecherPro::InvalidateSegment(const TRect& Segment) {
  InvalidateDrawingSegment(WindowHandle, Segment);
}

void TDrawDispecherPro::InvalidateFrame(const TRect& R) { InvalidateDrawingFrame(WindowHandle, R); }

void TDrawDispecherPro::InvalidateBand() { InvalidateBandLines(WindowHandle, BandStart, BandEnd); }

void TDrawDispecherPro::DrawFrame(const TRect& R, TColor Color) {
  if (Canvas != nullptr)
    DrawFrameOn(*Canvas, R, Color);
}

void TDrawDispecherPro::DrawBand(const TPoint& A, const TPoint& B) {
  if (Canvas != nullptr)
    DrawBandOutline(*Canvas, A, B);
}

void TDrawDispecherPro::ReportRefusal(const std::string& Words) {
  if (OnRefusal)
    OnRefusal(Words);
}

std::string TDrawDispecherPro::ErrorLine(int32_t Code, const std::string& Text) {
  return "Code:" + std::to_string(Code) + ", " + Text;
}

void TDrawDispecherPro::ShowError(int32_t Code, const std::string& Text) {
  const std::string Line = ErrorLine(Code, Text);
  if (Memo != nullptr)
    Memo->AddLine(Line);
  else
    ShowMessage(Line);
}

void TDrawDispecherPro::SetCursor(TCursor Cursor) {
  if (CursorControl != nullptr)
    CursorControl->SetCursor(Cursor);
}

TDrawAbstract* TDrawDispecherPro::GetHintAt(const TPoint& P, std::string& Text) {
  // A hit test may take another point of a connector (its PointIndex): asked
  // in the middle of a gesture, it would make the next move drag that point.
  if (Gesture.State() != TGestureState::Idle)
    return nullptr;
  TEventScope Scope(*this);
  TPoint R = P;
  ToModel(R);
  TDrawAbstract* Found = ObjectAt(SnapPoint(R));
  if (Found != nullptr)
    Found->GetHint(R, Text);
  return Found;
}

void TDrawDispecherPro::MouseDown(TMouseButton Button, TShiftState Shift, const TPoint& P) {
  TEventScope Scope(*this);
  Gesture.Press(Button, Shift, P);
}

void TDrawDispecherPro::MouseMove(const TPoint& P) {
  TEventScope Scope(*this);
  Gesture.Move(P);
}

void TDrawDispecherPro::MouseUp(const TPoint& P) {
  TEventScope Scope(*this);
  Gesture.Release(P);
}

void TDrawDispecherPro::DblClick() {
  TEventScope Scope(*this);
  Gesture.DoubleClick();
}

void TDrawDispecherPro::SelectAt(const TPoint& P) {
  TEventScope Scope(*this);
  TPoint T = P;
  ToModel(T);
  if (TDrawAbstract* Found = ObjectAt(T))
    Found->Select();
}

void TDrawDispecherPro::UnselectAll() {
  TEventScope Scope(*this);
  Selection.UnselectAll();
}

void TDrawDispecherPro::SelectInRect(const TRect& R) {
  TEventScope Scope(*this);
  Selection.SelectInRect(R);
}

int32_t TDrawDispecherPro::SelectedCount() const { return Selection.SelectedCount(); }

void TDrawDispecherPro::EmptyDblClick(const TPoint&) {}

void TDrawDispecherPro::UpdateCursor(const TPoint& P) {
  if (TDrawAbstract* Found = ObjectAt(P))
    Found->SetCursor(P);
  else
    SetCursor(crDefault);
}
