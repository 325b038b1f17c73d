#include "drawing/Occlusion.h"

#include "drawing/DrawAbstract.h"
#include "drawing/PaintArea.h"

#include <algorithm>

namespace {

// Below this many candidates the pass over them costs more than the
// painting it could save.
constexpr size_t FewestToCull = 16;
// Nor does it pay where objects do not pile up: with fewer candidates than
// one for this many pixels of the area (a sparse screen, a drawing of ten
// thousand objects at zoom 1) painting them all was faster, with more (the
// generated drawings of a hundred thousand, any drawing zoomed out) the
// pass was two to four times faster.
constexpr int64_t PixelsPerCandidate = 100;

bool PilesUp(size_t Candidates, const TPaintArea& Area) {
  const QRect& Bounds = Area.PixelBounds();
  return Candidates >= FewestToCull &&
         static_cast<int64_t>(Candidates) * PixelsPerCandidate >=
             int64_t{Bounds.width()} * Bounds.height();
}

// How many objects ahead of the one asked are fetched from memory.
constexpr size_t PrefetchAhead = 8;

constexpr uint64_t AllBits = ~uint64_t{0};

// The bits From..To-1 (0..64) of a word.
uint64_t BitsOf(int32_t From, int32_t To) {
  const uint64_t Low = From >= 64 ? 0 : AllBits << From;
  const uint64_t High = To >= 64 ? AllBits : ~(AllBits << To);
  return Low & High;
}

// The words of a row that hold the bits X0..X1-1 (X0 < X1), and the bits of
// its first and last word among them (one word: the first mask holds all).
struct TRowSpan {
  TRowSpan(int32_t X0, int32_t X1)
      : First(X0 / 64), Last((X1 - 1) / 64),
        FirstMask(BitsOf(X0 - First * 64, std::min(64, X1 - First * 64))),
        LastMask(BitsOf(0, X1 - Last * 64)) {}
  uint64_t MaskOf(int32_t Word) const {
    return Word == First ? FirstMask : Word == Last ? LastMask : AllBits;
  }
  int32_t First;
  int32_t Last;
  uint64_t FirstMask;
  uint64_t LastMask;
};

} // namespace

void TCoverMask::Reset(const QRect& Area) {
  Bounds = Area;
  const int32_t NewHeight = Area.isEmpty() ? 0 : Area.height();
  const int32_t NewWords = Area.isEmpty() ? 0 : (Area.width() + 63) / 64;
  // Only the levels whose runs fit the bounds are kept.
  int32_t NewLevels = 1;
  while (NewLevels < MostLevels && (1 << NewLevels) <= NewHeight)
    ++NewLevels;
  // A repaint of a sparse screen covers little: only what the last one
  // covered is cleared, not the whole screen's bits.
  if (NewHeight == Height && NewWords == WordsPerRow && NewLevels == UsedLevels)
    ClearDirty();
  else
    Bits.assign(static_cast<size_t>(NewLevels) * static_cast<size_t>(NewWords) *
                    static_cast<size_t>(NewHeight),
                0);
  Height = NewHeight;
  WordsPerRow = NewWords;
  UsedLevels = NewLevels;
  Dirty = {};
}

void TCoverMask::ClearDirty() {
  if (Dirty.Top >= Dirty.Bottom)
    return;
  for (int32_t Level = 0; Level < UsedLevels; ++Level)
    for (int32_t Row = Dirty.Top; Row < Dirty.Bottom; ++Row) {
      uint64_t* Words = RunAt(Level, Row);
      std::fill(Words + Dirty.Left, Words + Dirty.Right, 0);
    }
}

void TCoverMask::MarkDirty(int32_t Top, int32_t Bottom, int32_t FirstWord, int32_t LastWord) {
  if (Dirty.Top >= Dirty.Bottom) {
    Dirty = {FirstWord, Top, LastWord + 1, Bottom};
    return;
  }
  Dirty = {std::min(Dirty.Left, FirstWord), std::min(Dirty.Top, Top),
           std::max(Dirty.Right, LastWord + 1), std::max(Dirty.Bottom, Bottom)};
}

void TCoverMask::ResetTo(const QRect& Area, std::span<const QRect> Uncovered) {
  Reset(Area);
  std::fill(Bits.begin(), Bits.end(), AllBits);
  for (const QRect& Part : Uncovered) {
    int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    if (CutToBounds({Part.left(), Part.top(), Part.right() + 1, Part.bottom() + 1}, X0, Y0, X1, Y1))
      for (int32_t Row = Y0; Row < Y1; ++Row)
        SetRow(Row, X0, X1, false);
  }
  if (WordsPerRow > 0) {
    SettleRuns(0, Height, 0, WordsPerRow - 1);
    MarkDirty(0, Height, 0, WordsPerRow - 1);
  }
}

bool TCoverMask::CutToBounds(const TRect& R, int32_t& X0, int32_t& Y0, int32_t& X1,
                             int32_t& Y1) const {
  if (Bounds.isEmpty())
    return false;
  const int64_t Left = std::max<int64_t>(R.Left, Bounds.left());
  const int64_t Top = std::max<int64_t>(R.Top, Bounds.top());
  const int64_t Right = std::min<int64_t>(R.Right, int64_t{Bounds.right()} + 1);
  const int64_t Bottom = std::min<int64_t>(R.Bottom, int64_t{Bounds.bottom()} + 1);
  if (Left >= Right || Top >= Bottom)
    return false;
  X0 = static_cast<int32_t>(Left - Bounds.left());
  X1 = static_cast<int32_t>(Right - Bounds.left());
  Y0 = static_cast<int32_t>(Top - Bounds.top());
  Y1 = static_cast<int32_t>(Bottom - Bounds.top());
  return true;
}

void TCoverMask::SetRow(int32_t Row, int32_t X0, int32_t X1, bool Value) {
  uint64_t* Words = RunAt(0, Row);
  const TRowSpan Span(X0, X1);
  for (int32_t Word = Span.First; Word <= Span.Last; ++Word) {
    const uint64_t Mask = Span.MaskOf(Word);
    Words[Word] = Value ? Words[Word] | Mask : Words[Word] & ~Mask;
  }
}

void TCoverMask::SettleRuns(int32_t Y0, int32_t Y1, int32_t FirstWord, int32_t LastWord) {
  const size_t Stride = static_cast<size_t>(WordsPerRow);
  for (int32_t Level = 1; Level < UsedLevels; ++Level) {
    const int32_t Half = 1 << (Level - 1);
    const int32_t Run = Half * 2;
    // The runs that hold one of the rows, of those that fit the bounds.
    const int32_t From = std::max(0, Y0 - Run + 1);
    const int32_t To = std::min(Height - Run, Y1 - 1);
    if (From > To)
      continue;
    uint64_t* Words = RunAt(Level, From);
    const uint64_t* Upper = RunAt(Level - 1, From);
    const uint64_t* Lower = Upper + static_cast<size_t>(Half) * Stride;
    for (int32_t Row = From; Row <= To; ++Row, Words += Stride, Upper += Stride, Lower += Stride)
      for (int32_t Word = FirstWord; Word <= LastWord; ++Word)
        Words[Word] = Upper[Word] & Lower[Word];
  }
}

void TCoverMask::Cover(const TRect& R) {
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  if (!CutToBounds(R, X0, Y0, X1, Y1))
    return;
  for (int32_t Row = Y0; Row < Y1; ++Row)
    SetRow(Row, X0, X1, true);
  SettleRuns(Y0, Y1, X0 / 64, (X1 - 1) / 64);
  // A run holds a set bit only where its first row does: the rows covered
  // bound every level's set bits.
  MarkDirty(Y0, Y1, X0 / 64, (X1 - 1) / 64);
}

namespace {

// Whether Words hold every bit of Span.
inline bool HoldsSpan(const uint64_t* Words, const TRowSpan& Span) {
  if ((Words[Span.First] & Span.FirstMask) != Span.FirstMask)
    return false;
  if (Span.Last == Span.First)
    return true;
  for (int32_t Word = Span.First + 1; Word < Span.Last; ++Word)
    if (Words[Word] != AllBits)
      return false;
  return (Words[Span.Last] & Span.LastMask) == Span.LastMask;
}

} // namespace

bool TCoverMask::Covers(const TRect& R) const {
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  if (!CutToBounds(R, X0, Y0, X1, Y1))
    return true;
  const TRowSpan Span(X0, X1);
  // Runs of the longest level that fits, the last one ending with the
  // rectangle: they may overlap, as a bit set in every row of both is set
  // in every row between.
  int32_t Level = 0;
  while (Level + 1 < UsedLevels && (2 << Level) <= Y1 - Y0)
    ++Level;
  const int32_t Run = 1 << Level;
  for (int32_t Row = Y0;; Row += Run) {
    const int32_t At = std::min(Row, Y1 - Run);
    if (!HoldsSpan(RunAt(Level, At), Span))
      return false;
    if (At == Y1 - Run)
      return true;
  }
}

namespace {

void CollectMayShow(const TCanvas& Canvas, const TPaintArea& Area,
                    std::span<TDrawAbstract* const> Candidates,
                    std::vector<TDrawAbstract*>& Shown) {
  for (TDrawAbstract* Object : Candidates)
    if (MayShow(*Object, &Canvas, Area))
      Shown.push_back(Object);
}

void ResetToArea(TCoverMask& Mask, const TPaintArea& Area) {
  if (Area.IsRectangle()) {
    Mask.Reset(Area.PixelBounds());
    return;
  }
  // Pixels outside the clip never change: nothing painted there can show.
  const QRegion& Region = Area.PixelRegion();
  Mask.ResetTo(Area.PixelBounds(), std::span<const QRect>(Region.begin(), Region.end()));
}

} // namespace

void CollectShown(const TCanvas& Canvas, const TPaintArea& Area,
                  std::span<TDrawAbstract* const> Candidates, std::vector<TDrawAbstract*>& Shown) {
  if (Area.Empty() || !PilesUp(Candidates.size(), Area)) {
    CollectMayShow(Canvas, Area, Candidates, Shown);
    return;
  }
  // Kept between repaints: a repaint of the whole screen asks every object.
  thread_local TCoverMask Mask;
  thread_local std::vector<uint8_t> Keep;
  ResetToArea(Mask, Area);
  Keep.assign(Candidates.size(), 0);
  // From the top down: what an object covers hides only what lies beneath.
  for (size_t At = Candidates.size(); At-- > 0;) {
    if (At >= PrefetchAhead) {
      // A large drawing's objects lie apart in memory: asking each for its
      // bounds waits for memory unless it is fetched while others are asked.
      const char* Ahead = reinterpret_cast<const char*>(Candidates[At - PrefetchAhead]);
      __builtin_prefetch(Ahead);
      __builtin_prefetch(Ahead + 64);
    }
    TDrawAbstract& Object = *Candidates[At];
    TRect Bounds;
    if (Object.Canvas != &Canvas || !Object.GetPaintBounds(Bounds)) {
      Keep[At] = 1;
      continue;
    }
    // The mask counts every pixel outside the area as covered: an object
    // that cannot show there is passed by as one wholly hidden is.
    if (Mask.Covers(Bounds))
      continue;
    Keep[At] = 1;
    TRect Opaque;
    if (Object.GetOpaqueArea(Opaque))
      Mask.Cover(Opaque);
  }
  for (size_t At = 0; At < Candidates.size(); ++At)
    if (Keep[At] != 0)
      Shown.push_back(Candidates[At]);
}
