#include "drawing/Dispatcher.h"

#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/ResizeRect.h"
#include "drawing/SavedIndexTable.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PictureCache.h"
#include "platform/RegionBands.h"
#include "platform/CodePage.h"
#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"
#include "platform/Services.h"
#include "surface/MyGraph.h"

#include <QImage>
#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

namespace {

// Beyond this many pieces a segment is walked in longer pieces: the strips
// still cover it, and a hostile coordinate cannot make the walk run for ever.
constexpr int32_t MaxSegmentPieces = 4096;

// From this many index candidates on, they are put in list order by marking
// their positions instead of a sort.
constexpr size_t MinMarkedCandidates = 256;

// The pixels that painting on a canvas can change now: its image, cut to its
// clip region while it has one.
class TPaintArea {
public:
  explicit TPaintArea(const TCanvas& Canvas) {
    const QImage* Image = Canvas.Target();
    Bounds = Image != nullptr ? Image->rect() : QRect();
    if (Canvas.HasClip()) {
      Region = Canvas.ClipRegion().intersected(Bounds);
      Bounds = Region.boundingRect();
      Plain = Region.rectCount() <= 1;
      if (!Plain)
        Bands = TRegionBands(Region);
    }
    Nothing = Bounds.isEmpty();
  }

  bool Empty() const { return Nothing; }
  TRect WindowBounds() const {
    return {Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1};
  }

  // R in window units, right and bottom edges left out.
  bool Meets(const TRect& R) const {
    if (Nothing || R.Left >= R.Right || R.Top >= R.Bottom)
      return false;
    if (R.Right <= Bounds.left() || R.Left > Bounds.right() || R.Bottom <= Bounds.top() ||
        R.Top > Bounds.bottom())
      return false;
    if (Plain)
      return true;
    // Cut to the bounds first: R may reach beyond what a QRect can hold.
    const QRect Cut(QPoint(std::max(R.Left, Bounds.left()), std::max(R.Top, Bounds.top())),
                    QPoint(std::min(R.Right - 1, Bounds.right()),
                           std::min(R.Bottom - 1, Bounds.bottom())));
    return Bands.Meets(Cut);
  }

private:
  QRect Bounds;
  QRegion Region;
  TRegionBands Bands;
  bool Plain = true;
  bool Nothing = true;
};

// Loops that ask every object of a long list something cheap wait mostly for
// the objects' memory: the objects this far ahead are fetched meanwhile.
constexpr size_t FetchAhead = 8;

void FetchAheadOf(const std::vector<TDrawAbstract*>& Items, size_t Index) {
  if (Index + FetchAhead < Items.size()) {
    const auto* Object = reinterpret_cast<const char*>(Items[Index + FetchAhead]);
    __builtin_prefetch(Object);
    __builtin_prefetch(Object + 64);
  }
}

// Whether painting Object on Canvas can change a pixel of Area. An object that
// paints on another canvas, or does not know its bounds, may.
bool MayShow(TDrawAbstract& Object, const TCanvas* Canvas, const TPaintArea& Area) {
  TRect Bounds;
  return Object.Canvas != Canvas || !Object.GetPaintBounds(Bounds) || Area.Meets(Bounds);
}

int32_t FrameHalfWidth() {
  if (ZoomFactor < 0.3)
    return 5;
  if (ZoomFactor < 0.5)
    return 3;
  if (ZoomFactor < 0.9999)
    return 2;
  return 1;
}

} // namespace

TDrawDispecherPro::TDrawDispecherPro() : BackBitmap(std::make_unique<TBitmap>()) {}

TDrawDispecherPro::~TDrawDispecherPro() {
  SavedIndexes.reset();
  Clear();
  FlushPendingFree();
}

int32_t TDrawDispecherPro::IndexOf(const TDrawAbstract* Object) const {
  if (IndexOverride)
    return IndexOverride(Object);
  const auto Found = Slots.find(Object);
  if (Found == Slots.end())
    return -1;
  // Listed once, the object is alive and knows where it is, or is found
  // where it is by renumbering.
  const auto Valid = [this, Object] {
    const int32_t Position = Object->ListPos;
    return Position >= 0 && Position < Count() && Item(Position) == Object;
  };
  if (Found->second == 1 && Object != nullptr) {
    if (!Valid())
      Renumber();
    if (Valid())
      return Object->ListPos;
  }
  const auto Scanned = std::find(Items.begin(), Items.end(), Object);
  return Scanned == Items.end() ? -1 : static_cast<int32_t>(Scanned - Items.begin());
}

int32_t TDrawDispecherPro::IndexOfAlive(const TDrawAbstract* Object) const {
  return NumberedForSave ? CandidatePosition(Object) : IndexOf(Object);
}

TDrawDispecherPro::TIndexOverride::TIndexOverride(
    TDrawDispecherPro& Owner, std::function<int32_t(const TDrawAbstract*)> Position)
    : Dispatcher(Owner) {
  Q_ASSERT(!Dispatcher.IndexOverride);
  Dispatcher.IndexOverride = std::move(Position);
}

TDrawDispecherPro::TIndexOverride::~TIndexOverride() { Dispatcher.IndexOverride = nullptr; }

void TDrawDispecherPro::Renumber() const {
  for (int32_t Index = NumberedUpTo; Index < Count(); ++Index)
    if (TDrawAbstract* Object = Item(Index))
      Object->ListPos = Index;
  NumberedUpTo = Count();
}

TDrawAbstract* TDrawDispecherPro::FindBySavedIndex(int32_t N) const {
  if (SavedIndexes != nullptr)
    return SavedIndexes->Find(N);
  for (TDrawAbstract* Object : Items)
    if (Object->SavedIndex == N)
      return Object;
  return nullptr;
}

TDrawDispecherPro::TSavedIndexLookup::TSavedIndexLookup(TDrawDispecherPro& Owner)
    : Dispatcher(Owner) {
  Dispatcher.SavedIndexes = std::make_unique<TSavedIndexTable>(Dispatcher.Items);
}

TDrawDispecherPro::TSavedIndexLookup::~TSavedIndexLookup() { Dispatcher.SavedIndexes.reset(); }

const std::vector<TDrawAbstract*>* TDrawDispecherPro::NotedMarks() const {
  // An object listed twice is met twice by a scan.
  return NotesComplete() ? &Marks : nullptr;
}

void TDrawDispecherPro::Listed(TDrawAbstract* Object, int32_t Position) {
  SavedIndexes.reset();
  ++ListChanges;
  ++Slots[Object];
  if (Object != nullptr) {
    if (Object->Dispatcher != this)
      ListedStranger = true;
    if (Object->Marked)
      NoteMarked(Object);
    if (Object->Selected || Object->ShowsHandles())
      NoteSelected(Object);
    Object->ListPos = Position;
    Reindex(Object);
  }
}

void TDrawDispecherPro::Unlisted(const TDrawAbstract* Object) {
  SavedIndexes.reset();
  ++ListChanges;
  UnlistedInBatch = true;
  const auto Found = Slots.find(Object);
  if (Found != Slots.end() && --Found->second == 0) {
    Slots.erase(Found);
    Index.Remove(Object);
  }
}

void TDrawDispecherPro::Reindex(TDrawAbstract* Object) {
  if (IndexBatchDepth > 0) {
    Batched.push_back(Object);
    return;
  }
  TRect Box;
  bool HitAnywhere = false;
  const bool Known = CurrentIndexPlace(Object, Box, HitPieces, HitAnywhere);
  Index.Place(Object, Known, Box, HitPieces, HitAnywhere);
}

bool TDrawDispecherPro::CurrentIndexPlace(TDrawAbstract* Object, TRect& Box,
                                          std::vector<TRect>& Pieces, bool& HitAnywhere) const {
  Pieces.clear();
  HitAnywhere = false;
  const bool Known = Object->Canvas == Canvas && Object->GetIndexBounds(Box);
  if (!Known)
    return false;
  HitAnywhere = Object->HitAnywhere();
  if (!HitAnywhere)
    Object->GetHitPieces(Pieces);
  return true;
}

void TDrawDispecherPro::ObjectGeometryChanged(TDrawAbstract* Object) {
  if (Object != nullptr && Slots.count(Object) != 0)
    Reindex(Object);
}

bool TDrawDispecherPro::IndexCandidates(const TRect& Area, std::vector<TDrawAbstract*>& Out,
                                        TSpatialIndex::TQuery Query) const {
  // An object listed twice is asked twice by a scan.
  if (IndexBatchDepth > 0 || Slots.size() != Items.size() || !Index.Collect(Area, Out, Query))
    return false;
  if (NumberedUpTo < Count())
    Renumber();
  if (Out.size() >= MinMarkedCandidates)
    OrderByMarks(Out);
  else
    OrderBySort(Out);
  return true;
}

// For a list that holds no object twice, renumbered: objects know where they
// are, unless another list has numbered them since.
int32_t TDrawDispecherPro::CandidatePosition(const TDrawAbstract* Object) const {
  const int32_t Position = Object->ListPos;
  return Position >= 0 && Position < Count() && Item(Position) == Object ? Position
                                                                         : IndexOf(Object);
}

void TDrawDispecherPro::OrderBySort(std::vector<TDrawAbstract*>& Candidates) const {
  PlacedCandidates.clear();
  for (TDrawAbstract* Object : Candidates)
    PlacedCandidates.emplace_back(CandidatePosition(Object), Object);
  std::sort(PlacedCandidates.begin(), PlacedCandidates.end());
  Candidates.clear();
  for (size_t I = 0; I < PlacedCandidates.size(); ++I)
    if (I == 0 || PlacedCandidates[I].second != PlacedCandidates[I - 1].second)
      Candidates.push_back(PlacedCandidates[I].second);
}

// A sort of many candidates costs more than a mark per candidate and a pass
// over one bit per listed object; repeats fall away on the way.
void TDrawDispecherPro::OrderByMarks(std::vector<TDrawAbstract*>& Candidates) const {
  const size_t Words = (Items.size() + 63) / 64;
  PositionMarks.assign(Words, 0);
  for (const TDrawAbstract* Object : Candidates) {
    const int32_t Position = CandidatePosition(Object);
    if (Position >= 0)
      PositionMarks[static_cast<size_t>(Position) / 64] |= uint64_t{1} << (Position % 64);
  }
  Candidates.clear();
  for (size_t Word = 0; Word < Words; ++Word)
    for (uint64_t Bits = PositionMarks[Word]; Bits != 0; Bits &= Bits - 1)
      Candidates.push_back(Items[Word * 64 + static_cast<size_t>(std::countr_zero(Bits))]);
}

// window = round(drawing * ZoomFactor); the margin covers wide pens, which
// paint beyond the boxes of the objects.
TRect TDrawDispecherPro::DrawingAreaOf(const TRect& Bounds) const {
  const double Zoom = ZoomFactor;
  const double Margin = (std::abs(static_cast<double>(Canvas->Pen.Width)) + 4.0) / Zoom + 2.0;
  const auto Clamp = [](double Value) {
    return static_cast<int32_t>(std::clamp(Value, -2147483648.0, 2147483647.0));
  };
  return {Clamp(std::floor((Bounds.Left - 1.0) / Zoom - Margin)),
          Clamp(std::floor((Bounds.Top - 1.0) / Zoom - Margin)),
          Clamp(std::ceil((Bounds.Right + 1.0) / Zoom + Margin)),
          Clamp(std::ceil((Bounds.Bottom + 1.0) / Zoom + Margin))};
}

TDrawDispecherPro::TIndexBatch::TIndexBatch(TDrawDispecherPro& Owner) : Dispatcher(Owner) {
  if (Dispatcher.IndexBatchDepth++ == 0)
    Dispatcher.UnlistedInBatch = false;
}

TDrawDispecherPro::TIndexBatch::~TIndexBatch() {
  if (--Dispatcher.IndexBatchDepth == 0)
    Dispatcher.PlaceBatched();
}

void TDrawDispecherPro::PlaceBatched() {
  std::vector<TDrawAbstract*> Changed;
  Changed.swap(Batched);
  std::sort(Changed.begin(), Changed.end());
  Changed.erase(std::unique(Changed.begin(), Changed.end()), Changed.end());
  // Only listed objects are read: the others may be waiting to be freed.
  const bool AllListed = !UnlistedInBatch;
  Index.BeginBulk(Changed.size());
  for (TDrawAbstract* Object : Changed)
    if (AllListed || Slots.count(Object) != 0)
      Reindex(Object);
  Index.EndBulk();
}

TCanvas& TDrawDispecherPro::MeasuringCanvas() {
  if (Measuring == nullptr)
    Measuring = std::make_unique<TCanvas>();
  return *Measuring;
}

void TDrawDispecherPro::Reserve(int32_t More) {
  if (More <= 0)
    return;
  const size_t Room = Items.size() + static_cast<size_t>(More);
  Items.reserve(Room);
  Slots.reserve(Room);
}

void TDrawDispecherPro::Add(TDrawAbstract* Object) {
  Items.push_back(Object);
  Listed(Object, Count() - 1);
  if (NumberedUpTo == Count() - 1)
    NumberedUpTo = Count();
}

void TDrawDispecherPro::Insert(int32_t Index, TDrawAbstract* Object) {
  Index = std::clamp(Index, 0, Count());
  Items.insert(Items.begin() + Index, Object);
  Listed(Object, Index);
  NumberedUpTo = std::min(NumberedUpTo, Index);
}

void TDrawDispecherPro::RemoveAt(int32_t Index) {
  if (Index < 0 || Index >= Count())
    return;
  Unlisted(Item(Index));
  Items.erase(Items.begin() + Index);
  NumberedUpTo = std::min(NumberedUpTo, Index);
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

void TDrawDispecherPro::PaintObject(TDrawAbstract* Object) {
  if (Canvas == nullptr || MayShow(*Object, Canvas, TPaintArea(*Canvas)))
    Object->Paint();
}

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
  while (!Items.empty()) {
    std::vector<TDrawAbstract*> Taken;
    Taken.swap(Items);
    ++ListChanges;
    UnlistedInBatch = true;
    Slots.clear();
    Index.Clear();
    NumberedUpTo = 0;
    for (TDrawAbstract* Object : Taken)
      Retire(Object);
  }
}

void TDrawDispecherPro::ReplaceList(const std::vector<TDrawAbstract*>& Order) {
  const std::unordered_set<const TDrawAbstract*> Staying(Order.begin(), Order.end());
  Q_ASSERT(Staying.size() == Order.size());
  std::vector<TDrawAbstract*> Leaving;
  for (TDrawAbstract* Object : Items)
    if (Staying.count(Object) == 0)
      Leaving.push_back(Object);
  for (TDrawAbstract* Object : Leaving)
    Unlisted(Object);
  Items = Order;
  ++ListChanges;
  NumberedUpTo = 0;
  for (int32_t Position = 0; Position < Count(); ++Position) {
    TDrawAbstract* Object = Item(Position);
    if (Slots.count(Object) != 0)
      continue;
    Object->Canvas = Canvas;
    Object->Control = CanvasControl;
    Listed(Object, Position);
  }
  Renumber();
  SavedIndexes.reset();
  for (TDrawAbstract* Object : Leaving)
    Retire(Object);
}

void TDrawDispecherPro::Retire(TDrawAbstract* Object) {
  if (DragObject == Object)
    DragObject = nullptr;
  if (NewPoint == Object)
    NewPoint = nullptr;
  ObjectRemoved(Object);
  PendingFree.push_back(Object);
}

void TDrawDispecherPro::FlushPendingFree() {
  // A destructor may take further objects out (a resizable rectangle deletes
  // its handles), so the list is drained until it stays empty.
  while (!PendingFree.empty()) {
    std::vector<TDrawAbstract*> Batch;
    Batch.swap(PendingFree);
    for (TDrawAbstract* Object : Batch)
      delete Object;
    PictureCache::Released(Batch.size());
  }
}

TDrawDispecherPro::TEventScope::TEventScope(TDrawDispecherPro& Owner) : Dispatcher(Owner) {
  ++Dispatcher.EventDepth;
}

TDrawDispecherPro::TEventScope::~TEventScope() {
  if (--Dispatcher.EventDepth == 0)
    Dispatcher.FlushPendingFree();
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
  // Every object that may be hit is asked, in list order, also below a hit:
  // a hit test may take a point of a line or a connector even when another
  // object lies on top.
  TDrawAbstract* Result = nullptr;
  // The buffer of earlier hit tests, so that a test allocates nothing; a hit
  // test inside a hit test finds it empty.
  std::vector<TDrawAbstract*> Candidates;
  Candidates.swap(HitCandidates);
  Candidates.clear();
  const bool Indexed =
      IndexCandidates({P.X, P.Y, P.X, P.Y}, Candidates, TSpatialIndex::TQuery::Hit);
  if (Indexed) {
    // Hit tests insert connector points and so move index entries: the
    // candidates are a copy.
    for (TDrawAbstract* Object : Candidates)
      if (Object->MayBeHitAt(P) && Object->IsPointIn(P))
        Result = Object;
  }
  HitCandidates.swap(Candidates);
  if (Indexed)
    return Result;
  for (int32_t Position = 0; Position < Count(); ++Position) {
    FetchAheadOf(Items, static_cast<size_t>(Position));
    TDrawAbstract* Object = Item(Position);
    if (Object->MayBeHitAt(P) && Object->IsPointIn(P))
      Result = Object;
  }
  return Result;
}

void TDrawDispecherPro::ObjectsMeeting(const TRect& Area, std::vector<TDrawAbstract*>& Out) const {
  Out.clear();
  if (!IndexCandidates(Area, Out))
    Out = Items;
}

void TDrawDispecherPro::PaintAll(const TPoint& Size) {
  if (Canvas == nullptr)
    return;
  PaintDrawing(Size);
  TellDraggedOfRepaint();
  // A repaint during a band keeps the band where it repaints, so that the
  // band's next NOT-XOR pass takes away exactly what is shown.
  if (Banding)
    RedrawBand();
}

void TDrawDispecherPro::TellDraggedOfRepaint() {
  if (GroupDragging) {
    for (TDrawAbstract* Object : SelectedSnapshot())
      Object->RepaintedInDrag();
  } else if (Dragging && DragObject != nullptr && IndexOf(DragObject) >= 0) {
    DragObject->RepaintedInDrag();
  }
}

void TDrawDispecherPro::PaintDrawing(const TPoint& Size) {
  if (UseBackBitmap) {
    const TRect Area{0, 0, BackBitmap->Width() - 1, BackBitmap->Height() - 1};
    Canvas->CopyRect(Area, BackBitmap->Canvas(), Area);
  } else {
    Canvas->Brush.Color = BackColor;
    Canvas->FillRect({0, 0, Size.X, Size.Y});
  }
  // Only objects that may show in the area being repainted are painted.
  const TPaintArea Area(*Canvas);
  if (Area.Empty())
    return;
  std::vector<TDrawAbstract*> Candidates;
  if (ZoomFactor > 0 && IndexCandidates(DrawingAreaOf(Area.WindowBounds()), Candidates)) {
    for (TDrawAbstract* Object : Candidates)
      if (MayShow(*Object, Canvas, Area))
        Object->Paint();
    return;
  }
  for (int32_t Position = 0; Position < Count(); ++Position) {
    FetchAheadOf(Items, static_cast<size_t>(Position));
    TDrawAbstract* Object = Item(Position);
    if (MayShow(*Object, Canvas, Area))
      Object->Paint();
  }
}

void TDrawDispecherPro::InvalidateWindowRect(int64_t Left, int64_t Top, int64_t Right,
                                             int64_t Bottom) {
  if (WindowHandle != nullptr)
    WindowHandle->InvalidateRect({ClampToInt32(Left), ClampToInt32(Top), ClampToInt32(Right),
                                  ClampToInt32(Bottom)});
}

void TDrawDispecherPro::InvalidateArea(const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  InvalidateWindowRect(W.Left, W.Top, W.Right, W.Bottom);
}

void TDrawDispecherPro::InvalidateWithEdges(const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  TRect Grown{R.Left, R.Top, AddClamped(R.Right, 1), AddClamped(R.Bottom, 1)};
  RectToWindow(Grown);
  InvalidateWindowRect(W.Left, W.Top, std::max(int64_t{W.Right} + 1, int64_t{Grown.Right}),
                       std::max(int64_t{W.Bottom} + 1, int64_t{Grown.Bottom}));
}

void TDrawDispecherPro::InvalidateSegment(const TRect& Segment) {
  if (WindowHandle == nullptr)
    return;
  const TRect S = SegmentToWindow(Segment);
  const auto InvalidateAround = [this](const TPoint& A, const TPoint& B) {
    TRect R{A.X, A.Y, B.X, B.Y};
    NormalizeRect(R);
    InvalidateWindowRect(int64_t{R.Left} - 1, int64_t{R.Top} - 1, int64_t{R.Right} + 1,
                         int64_t{R.Bottom} + 1);
  };
  const TPoint Start{S.Left, S.Top};
  const TPoint End{S.Right, S.Bottom};
  const int32_t Pieces = std::min(SegmentLength(S) / 7, MaxSegmentPieces);
  float StepX = 0.2F;
  float StepY = 0.2F;
  if (Pieces != 0) {
    StepX = static_cast<float>((static_cast<double>(End.X) - Start.X) / Pieces);
    StepY = static_cast<float>((static_cast<double>(End.Y) - Start.Y) / Pieces);
  }
  if (std::fabs(StepX) < 1.0F || std::fabs(StepY) < 1.0F) {
    InvalidateAround(Start, End);
    return;
  }
  TPoint Previous = Start;
  float X = static_cast<float>(Start.X);
  float Y = static_cast<float>(Start.Y);
  for (int32_t Piece = 1; Piece <= Pieces; ++Piece) {
    TPoint Next = End;
    if (Piece < Pieces) {
      X += StepX;
      Y += StepY;
      Next = {RoundHalfEven(X), RoundHalfEven(Y)};
    }
    InvalidateAround(Previous, Next);
    Previous = Next;
  }
}

// An outline of R (DrawOutline) runs one drawing unit inside R's right and
// bottom edges: more than a window pixel inside at a zoom above 1. The right
// and bottom strips reach in to it.
void TDrawDispecherPro::InvalidateFrame(const TRect& R) {
  TRect W = R;
  RectToWindow(W);
  TRect Outline{R.Left, R.Top, AddClamped(R.Right, -1), AddClamped(R.Bottom, -1)};
  RectToWindow(Outline);
  const int64_t Left = int64_t{W.Left} + 1;
  const int64_t Top = int64_t{W.Top} + 1;
  const int64_t Right = int64_t{W.Right} - 1;
  const int64_t Bottom = int64_t{W.Bottom} - 1;
  const int64_t RightInside = std::min(Right, int64_t{Outline.Right});
  const int64_t BottomInside = std::min(Bottom, int64_t{Outline.Bottom});
  const int64_t D = FrameHalfWidth();
  InvalidateWindowRect(Left - D, Top - D, Left + D, Bottom + D);
  InvalidateWindowRect(Left - D, Top - D, Right + D, Top + D);
  InvalidateWindowRect(RightInside - D, Top - D, Right + D, Bottom + D);
  InvalidateWindowRect(Left - D, BottomInside - D, Right + D, Bottom + D);
}

void TDrawDispecherPro::DrawFrame(const TRect& R, TColor Color) {
  if (Canvas == nullptr)
    return;
  TRect W = R;
  RectToWindow(W);
  const TColor Saved = Canvas->Pen.Color;
  Canvas->Pen.Color = Color;
  Canvas->Polyline({{W.Left, W.Top},
                    {W.Right, W.Top},
                    {W.Right, W.Bottom},
                    {W.Left, W.Bottom},
                    {W.Left, W.Top}});
  Canvas->Pen.Color = Saved;
}

void TDrawDispecherPro::RedrawBand() {
  const TColor Saved = Canvas->Pen.Color;
  Canvas->Pen.Color = BandColor;
  DrawBand(BandStart, BandEnd);
  Canvas->Pen.Color = Saved;
}

// What was painted into the band's lines while they showed (an object placed
// or painted on top meanwhile) turns to its negative under the NOT-XOR pass
// that takes them away: where the band was is repainted from the drawing
// (with the band where it is now, PaintAll).
void TDrawDispecherPro::InvalidateBand() {
  const int64_t Left = std::min(BandStart.X, BandEnd.X);
  const int64_t Top = std::min(BandStart.Y, BandEnd.Y);
  const int64_t Right = int64_t{std::max(BandStart.X, BandEnd.X)} + 1;
  const int64_t Bottom = int64_t{std::max(BandStart.Y, BandEnd.Y)} + 1;
  InvalidateWindowRect(Left, Top, Right, Top + 1);
  InvalidateWindowRect(Left, Bottom - 1, Right, Bottom);
  InvalidateWindowRect(Left, Top, Left + 1, Bottom);
  InvalidateWindowRect(Right - 1, Top, Right, Bottom);
}

void TDrawDispecherPro::DrawBand(const TPoint& A, const TPoint& B) {
  if (Canvas == nullptr)
    return;
  const TPen Saved = Canvas->Pen;
  Canvas->Pen.Mode = pmNotXor;
  Canvas->Pen.Width = 1;
  Canvas->Pen.Style = psDot;
  Canvas->MoveTo(A.X, A.Y);
  Canvas->LineTo(B.X, A.Y);
  Canvas->MoveTo(A.X, A.Y);
  Canvas->LineTo(A.X, B.Y);
  Canvas->MoveTo(B.X, B.Y);
  Canvas->LineTo(A.X, B.Y);
  Canvas->MoveTo(B.X, B.Y);
  Canvas->LineTo(B.X, A.Y);
  Canvas->Pen.Mode = Saved.Mode;
  Canvas->Pen.Width = Saved.Width;
  Canvas->Pen.Style = Saved.Style;
}

void TDrawDispecherPro::ReportRefusal(const std::string& Words) {
  if (OnRefusal)
    OnRefusal(Words);
}

void TDrawDispecherPro::ShowError(int32_t Code, const std::string& Text) {
  const std::string Line = "Code:" + std::to_string(Code) + ", " + Text;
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
  // in the middle of a drag, it would make the next move drag that point.
  if (Dragging || GroupDragging || Banding)
    return nullptr;
  TEventScope Scope(*this);
  TPoint R = P;
  ToModel(R);
  TDrawAbstract* Found = ObjectAt(SnapPoint(R));
  if (Found != nullptr)
    Found->GetHint(R, Text);
  return Found;
}

namespace {

bool NeedsUnselect(const TDrawAbstract* Object) {
  return Object->Selected || Object->ShowsHandles();
}

} // namespace

// An object listed twice is met twice by a scan.
bool TDrawDispecherPro::NotesComplete() const {
  return !ListedStranger && Slots.size() == Items.size();
}

std::vector<TDrawAbstract*> TDrawDispecherPro::SelectionCandidates() const {
  std::vector<TDrawAbstract*> Result;
  if (!NotesComplete()) {
    std::copy_if(Items.begin(), Items.end(), std::back_inserter(Result), NeedsUnselect);
    return Result;
  }
  std::vector<std::pair<int32_t, TDrawAbstract*>> Found;
  for (TDrawAbstract* Object : Selection)
    if (Lists(Object) && NeedsUnselect(Object))
      Found.emplace_back(IndexOf(Object), Object);
  std::sort(Found.begin(), Found.end());
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  Selection.clear();
  for (const auto& Each : Found) {
    Result.push_back(Each.second);
    Selection.push_back(Each.second);
  }
  return Result;
}

int32_t TDrawDispecherPro::SelectedCount() const {
  const std::vector<TDrawAbstract*> Candidates = SelectionCandidates();
  return static_cast<int32_t>(std::count_if(Candidates.begin(), Candidates.end(),
                                            [](const TDrawAbstract* O) { return O->Selected; }));
}

std::vector<TDrawAbstract*> TDrawDispecherPro::SelectedSnapshot() const {
  std::vector<TDrawAbstract*> Result = SelectionCandidates();
  Result.erase(std::remove_if(Result.begin(), Result.end(),
                              [](const TDrawAbstract* O) { return !O->Selected; }),
               Result.end());
  return Result;
}

void TDrawDispecherPro::UnselectConnectors() {
  for (TDrawAbstract* Object : SelectedSnapshot()) {
    if (!Object->IsConnector() || IndexOf(Object) < 0)
      continue;
    Object->Unselect();
    ShowError(111, "Unselect Connect.");
  }
}

// An object that is not Selectable shows its handles without being Selected;
// a press on one of them must drag it as on those of a selected object, not
// unselect the object and so free the very handle pressed. Only selected
// objects and objects with handles can answer yes, so only they are asked.
bool TDrawDispecherPro::SelectedObjectAt(const TPoint& Q) const {
  const std::vector<TDrawAbstract*> Candidates = SelectionCandidates();
  return std::any_of(Candidates.begin(), Candidates.end(), [&Q](TDrawAbstract* O) {
    if (O->Selected && O->IsPointIn(Q))
      return true;
    if (!O->Selected && !O->ShowsHandles())
      return false;
    const auto* Resizable = dynamic_cast<const TResizeRectObj*>(O);
    return Resizable != nullptr && Resizable->HandleAt(Q) != nullptr;
  });
}

void TDrawDispecherPro::PressGroup(const TPoint& Q) {
  // A press may add or remove objects; the scan then starts again, and an
  // object already pressed is not pressed a second time.
  std::unordered_set<const TDrawAbstract*> Pressed;
  int32_t Index = 0;
  while (Index < Count()) {
    TDrawAbstract* Object = Item(Index);
    if (!Object->Selected || Pressed.count(Object) != 0) {
      ++Index;
      continue;
    }
    Pressed.insert(Object);
    const int32_t Before = Count();
    Object->PressPoint = Q;
    Object->MouseDown(Q);
    Index = Count() != Before ? 0 : Index + 1;
  }
  GroupDragging = !Pressed.empty();
}

void TDrawDispecherPro::TakeObject(TDrawAbstract* Object, const TPoint& P, const TPoint& Q) {
  DragObject = Object;
  const int32_t Index = IndexOf(Object);
  if (Index != Count() - 1) {
    RemoveAt(Index);
    Add(Object);
    Object->Paint();
  }
  if (!Object->IsConnector())
    Object->Select();
  Dragging = true;
  Object->PressPoint = P;
  Object->MouseDown(Q);
  if (ParamList != nullptr && IndexOf(Object) >= 0)
    Object->GetParams(*ParamList);
}

void TDrawDispecherPro::MouseDown(TMouseButton Button, TShiftState Shift, const TPoint& P) {
  TEventScope Scope(*this);
  if (Button != mbLeft)
    return;
  // A second press during a band (its release never came) starts afresh: the
  // band drawn so far is taken away, or its image would stay for good.
  EndBand();
  if ((Shift & ssShift) != 0) {
    SelectAt(P);
    return;
  }
  UnselectConnectors();
  TPoint Q = SnapPoint(P);
  ToModel(Q);
  if (!SelectedObjectAt(Q))
    UnselectAll();
  if (SelectedCount() > 1) {
    PressGroup(Q);
    return;
  }
  if (DragObject != nullptr && IndexOf(DragObject) >= 0 && DragObject->Selected) {
    auto* Resizable = dynamic_cast<TResizeRectObj*>(DragObject);
    if (Resizable != nullptr && !Resizable->IsPointIn(Q) && Resizable->HandleAt(Q) == nullptr)
      Resizable->Unselect();
  }
  if (TDrawAbstract* Found = ObjectAt(Q)) {
    TakeObject(Found, P, Q);
    return;
  }
  BandStart = P;
  BandEnd = P;
  Banding = true;
}

void TDrawDispecherPro::MouseMove(const TPoint& P) {
  TEventScope Scope(*this);
  if (Banding) {
    if (Canvas != nullptr)
      Canvas->Pen.Color = BandColor;
    DrawBand(BandStart, BandEnd);
    InvalidateBand();
    DrawBand(BandStart, P);
    BandEnd = P;
    return;
  }
  TPoint R = P;
  ToModel(R);
  const TPoint S = SnapPoint(R);
  LastPoint = S;
  LastPointer = R;
  if (GroupDragging) {
    for (TDrawAbstract* Object : SelectedSnapshot())
      if (IndexOf(Object) >= 0)
        Object->MouseMove(S);
  } else if (Dragging) {
    if (DragObject != nullptr && IndexOf(DragObject) >= 0)
      DragObject->MouseMove(S);
    else
      ShowError(100, Cp1251("Липсващ DMove->MainMouseMove!"));
  } else {
    UpdateCursor(S);
  }
}

// The band is removed where it was last drawn, also when the release comes at
// another point than the last move.
void TDrawDispecherPro::EndBand() {
  if (!Banding)
    return;
  if (Canvas != nullptr)
    Canvas->Pen.Color = BandColor;
  DrawBand(BandStart, BandEnd);
  Banding = false;
  InvalidateBand();
}

void TDrawDispecherPro::MouseUp(const TPoint& P) {
  TEventScope Scope(*this);
  if (NewPoint != nullptr) {
    TDrawAbstract* Made = NewPoint;
    Made->Unselect();
    NewPoint = nullptr;
    // The press of the double click that made the point may have missed it
    // (it is snapped otherwise than the point's place) and started a band: the
    // band ends here too, or the next press would drag with the band still
    // set and its release would select instead of ending the drag.
    EndBand();
    // The release that follows the double click only unselects the new
    // point, also when a second press took it. Another object that a press
    // took was erased for its drag, and only its release paints it back; so
    // were the objects of a group that the press took.
    TPoint R = P;
    ToModel(R);
    if (GroupDragging) {
      EndGroupDrag(R);
      return;
    }
    if (DragObject == Made) {
      Dragging = false;
      return;
    }
    EndDrag(R);
    return;
  }
  // Every release ends the gesture: a drag left set here (a group press on
  // a free pin starts a wire and sets it) would hand the next hover to the
  // old drag object, and a move without the button would drag it.
  if (Banding) {
    Dragging = false;
    EndBand();
    TRect R{BandStart.X, BandStart.Y, P.X, P.Y};
    NormalizeRect(R);
    RectToModel(R);
    SelectInRect(R);
    return;
  }
  TPoint R = P;
  ToModel(R);
  if (GroupDragging) {
    EndGroupDrag(R);
    return;
  }
  EndDrag(R);
}

void TDrawDispecherPro::EndGroupDrag(const TPoint& R) {
  GroupDragging = false;
  Dragging = false;
  const std::vector<TDrawAbstract*> Group = SelectedSnapshot();
  for (TDrawAbstract* Object : Group)
    if (IndexOf(Object) >= 0 && Object->Selected)
      Object->Prepare();
  for (TDrawAbstract* Object : Group)
    if (IndexOf(Object) >= 0 && Object->Selected)
      Object->MouseUp(R);
}

void TDrawDispecherPro::EndDrag(const TPoint& R) {
  if (Dragging && DragObject != nullptr) {
    DragObject->MouseUp(R);
    if (DragObject != nullptr && DragObject->PressPoint == R)
      DragObject->Select();
  }
  Dragging = false;
}

void TDrawDispecherPro::DblClick() {
  TEventScope Scope(*this);
  if (TDrawAbstract* Found = ObjectAt(LastPoint))
    Found->MouseDblClick(LastPoint);
  else if (TDrawAbstract* Connector = ConnectorAtPointer())
    Connector->MouseDblClick(LastPointer);
  else
    EmptyDblClick(LastPoint);
}

TDrawAbstract* TDrawDispecherPro::ConnectorAtPointer() {
  if (LastPointer == LastPoint)
    return nullptr;
  TDrawAbstract* Found = ObjectAt(LastPointer);
  return Found != nullptr && Found->IsConnector() ? Found : nullptr;
}

void TDrawDispecherPro::SelectAt(const TPoint& P) {
  TEventScope Scope(*this);
  TPoint T = P;
  ToModel(T);
  if (TDrawAbstract* Found = ObjectAt(T))
    Found->Select();
}

// Walks the list as a scan from the start would: each object that needs it
// is unselected in turn, and a change of the list's length starts the walk
// again from the top. The walk visits only the selection's candidates, taken
// again whenever the list or the selection changed under it.
void TDrawDispecherPro::UnselectAll() {
  TEventScope Scope(*this);
  if (!NotesComplete()) {
    UnselectAllByScan();
    return;
  }
  int32_t Index = 0;
  std::vector<TDrawAbstract*> Pending;
  size_t Next = 0;
  uint64_t TakenAt = ListChanges + 1;
  size_t NotedAt = 0;
  while (Index < Count()) {
    if (TakenAt != ListChanges || NotedAt != Selection.size()) {
      Pending = SelectionCandidates();
      Next = 0;
      while (Next < Pending.size() && IndexOf(Pending[Next]) < Index)
        ++Next;
      TakenAt = ListChanges;
      NotedAt = Selection.size();
    }
    if (Next == Pending.size())
      return;
    TDrawAbstract* Object = Pending[Next++];
    const int32_t Position = IndexOf(Object);
    const int32_t Before = Count();
    if (NeedsUnselect(Object))
      Object->Unselect();
    Index = Count() != Before ? 0 : Position + 1;
  }
}

void TDrawDispecherPro::UnselectAllByScan() {
  int32_t Index = 0;
  while (Index < Count()) {
    FetchAheadOf(Items, static_cast<size_t>(Index));
    const int32_t Before = Count();
    TDrawAbstract* Object = Item(Index);
    if (NeedsUnselect(Object))
      Object->Unselect();
    Index = Count() != Before ? 0 : Index + 1;
  }
}

void TDrawDispecherPro::SelectInRect(const TRect& R) {
  TEventScope Scope(*this);
  const std::vector<TDrawAbstract*> Snapshot = Items;
  for (TDrawAbstract* Object : Snapshot) {
    if (IndexOf(Object) < 0)
      continue;
    if (!Object->Selectable)
      Object->Unselect();
    else if (RectCornerIn(Object->GetRect(), R))
      Object->Select();
  }
}

void TDrawDispecherPro::EmptyDblClick(const TPoint&) {}

void TDrawDispecherPro::UpdateCursor(const TPoint& P) {
  if (TDrawAbstract* Found = ObjectAt(P))
    Found->SetCursor(P);
  else
    SetCursor(crDefault);
}

std::string TDrawDispecherPro::CheckIndexAgainstFullScan(const TPoint& P, const TRect& Area) {
  const auto Name = [this](int32_t Position) {
    return "object " + std::to_string(Position) + " (" + Item(Position)->ClassName() + ")";
  };
  for (int32_t Position = 0; Position < Count(); ++Position) {
    TDrawAbstract* Object = Item(Position);
    TRect Box;
    std::vector<TRect> Pieces;
    bool HitAnywhere = false;
    const bool Known = CurrentIndexPlace(Object, Box, Pieces, HitAnywhere);
    bool StoredKnown = false;
    TRect Stored;
    if (!Index.StoredBox(Object, StoredKnown, Stored))
      return Name(Position) + " is not in the index";
    if (StoredKnown != Known || (Known && Stored != Box))
      return Name(Position) + ": the index holds an outdated box";
    if (Index.StoredHitAnywhere(Object) != HitAnywhere)
      return Name(Position) + ": the index does not know whether it is hit anywhere";
    if (Known && Index.StoredHitPieces(Object) != Pieces)
      return Name(Position) + ": the index holds outdated hit pieces";
  }
  const auto Missing = [&](const std::vector<TDrawAbstract*>& Candidates, const auto& Needed,
                           const std::string& What) -> std::string {
    for (size_t I = 1; I < Candidates.size(); ++I)
      if (IndexOf(Candidates[I - 1]) >= IndexOf(Candidates[I]))
        return What + ": candidates out of list order";
    for (int32_t Position = 0; Position < Count(); ++Position)
      if (Needed(Item(Position)) &&
          !std::binary_search(Candidates.begin(), Candidates.end(), Item(Position),
                              [this](const TDrawAbstract* A, const TDrawAbstract* B) {
                                return IndexOf(A) < IndexOf(B);
                              }))
        return What + ": " + Name(Position) + " is not a candidate";
    return {};
  };
  std::vector<TDrawAbstract*> Candidates;
  if (IndexCandidates({P.X, P.Y, P.X, P.Y}, Candidates, TSpatialIndex::TQuery::Hit)) {
    const std::string Fault = Missing(
        Candidates, [&P](TDrawAbstract* Object) { return Object->MayBeHitAt(P); }, "hit test");
    if (!Fault.empty())
      return Fault;
  }
  if (Canvas == nullptr || ZoomFactor <= 0)
    return {};
  const QImage* Image = Canvas->Target();
  if (Image == nullptr)
    return {};
  const TRect Window =
      Area.Left < Area.Right ? Area : TRect{0, 0, Image->width(), Image->height()};
  Candidates.clear();
  if (!IndexCandidates(DrawingAreaOf(Window), Candidates))
    return {};
  const TPaintArea Painted(*Canvas);
  return Missing(
      Candidates,
      [&](TDrawAbstract* Object) {
        TRect Bounds;
        return Object->Canvas != Canvas || !Object->GetPaintBounds(Bounds) ||
               (Bounds.Left < Window.Right && Window.Left < Bounds.Right &&
                Bounds.Top < Window.Bottom && Window.Top < Bounds.Bottom &&
                Bounds.Left < Bounds.Right && Bounds.Top < Bounds.Bottom);
      },
      "repaint");
}
