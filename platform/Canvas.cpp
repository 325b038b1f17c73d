#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Color.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

// Remembers the font it was built from, so that Metrics can tell when it is stale. Face must stay
// declared before Measure, which is initialised from it.
struct TCanvas::TFontCache {
  TFont Source;
  QFont Face;
  QFontMetrics Measure;
  explicit TFontCache(const TFont& Font)
      : Source(Font), Face(Font.ToQFont()), Measure(Face) {}
};

namespace {

// Far beyond any screen, yet small enough that Qt's rasterizer and QRect
// arithmetic cannot overflow on coordinates read from a damaged file.
constexpr int32_t CoordLimit = 1 << 22;

int32_t Bounded(int32_t Value) { return std::clamp(Value, -CoordLimit, CoordLimit); }

QPoint ToQPoint(const TPoint& P) { return QPoint(Bounded(P.X), Bounded(P.Y)); }

// How far beside its line a pen can change pixels, with a unit to spare.
int32_t PenReach(const TPen& Pen) { return std::clamp(Pen.Width, 1, CoordLimit) + 1; }

QPen MakePen(const TPen& Pen) {
  if (Pen.Style == psClear)
    return QPen(Qt::NoPen);
  QPen Result(ToQColor(Pen.Color));
  // Widths of 0 or less are drawn as one pixel; Qt would take 0 as a cosmetic pen.
  Result.setWidth(std::max(1, Pen.Width));
  // A flat cap leaves out the last pixel of a line, as the classic LineTo.
  Result.setCapStyle(Qt::FlatCap);
  Result.setJoinStyle(Qt::MiterJoin);
  // The classic dotted pen alternates single pixels; wide pens are solid.
  if (Pen.Style == psDot && Pen.Width <= 1)
    Result.setDashPattern({1.0, 1.0});
  return Result;
}

// Classic rectangles exclude their right and bottom edge.
QRect ClassicRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  // Bounding comes before the subtraction, so the extents cannot overflow. Swapped corners give
  // the same area: Left 30 and Right 10 become columns 10 to 29.
  Left = Bounded(Left);
  Top = Bounded(Top);
  Right = Bounded(Right);
  Bottom = Bounded(Bottom);
  if (Left > Right)
    std::swap(Left, Right);
  if (Top > Bottom)
    std::swap(Top, Bottom);
  return QRect(Left, Top, Right - Left, Bottom - Top);
}

QRect ClassicRect(const TRect& R) { return ClassicRect(R.Left, R.Top, R.Right, R.Bottom); }

bool SamePen(const TPen& A, const TPen& B) {
  return A.Color == B.Color && A.Width == B.Width && A.Mode == B.Mode && A.Style == B.Style;
}

QRect SpanOf(QPoint A, QPoint B, int32_t Margin) {
  Margin = std::clamp(Margin, 0, CoordLimit);
  return QRect(QPoint(std::min(A.x(), B.x()), std::min(A.y(), B.y())),
               QPoint(std::max(A.x(), B.x()), std::max(A.y(), B.y())))
      .adjusted(-Margin, -Margin, Margin, Margin);
}

// Each point counts as a 1 x 1 rectangle, because uniting with a null one would lose the point.
// Points (10, 10) and (20, 10) with margin 1 span columns 9 to 21 and rows 9 to 11.
QRect SpanOf(const std::vector<TPoint>& Points, int32_t Margin) {
  QRect Bounds;
  for (const TPoint& P : Points)
    Bounds |= QRect(ToQPoint(P), QSize(1, 1));
  Margin = std::clamp(Margin, 0, CoordLimit);
  return Bounds.adjusted(-Margin, -Margin, Margin, Margin);
}

QPolygon ToPolygon(const std::vector<TPoint>& Points) {
  QPolygon Result;
  Result.reserve(static_cast<qsizetype>(Points.size()));
  for (const TPoint& P : Points)
    Result << ToQPoint(P);
  return Result;
}

// Only opposite directions flip: Dest running from 100 to 50 against a source from 0 to 50 is
// mirrored, but two reversed rectangles cancel out.
bool FlipsX(const TRect& Dest, const TRect& SourceRect) {
  return (Dest.Right - Dest.Left < 0) != (SourceRect.Right - SourceRect.Left < 0);
}

bool FlipsY(const TRect& Dest, const TRect& SourceRect) {
  return (Dest.Bottom - Dest.Top < 0) != (SourceRect.Bottom - SourceRect.Top < 0);
}

bool IsMirrored(const TRect& Dest, const TRect& SourceRect) {
  return FlipsX(Dest, SourceRect) || FlipsY(Dest, SourceRect);
}

// The part SourceRect of Source, mirrored where the two rectangles run in
// opposite directions (as a stretching copy with a negative extent does).
QImage OrientedPart(const QImage& Source, const TRect& Dest, const TRect& SourceRect) {
  const bool FlipX = FlipsX(Dest, SourceRect);
  const bool FlipY = FlipsY(Dest, SourceRect);
  // QImage::copy fills whatever lies beyond the source picture with zero pixels, so the part keeps
  // its full size and the scale stays right.
  QImage Part = Source.copy(ClassicRect(SourceRect));
  if (FlipX || FlipY)
    Part = Part.mirrored(FlipX, FlipY);
  return Part;
}

// Tests for equality, not for a negative extent, since a negative one is valid and means
// mirroring.
bool IsEmptyExtent(const TRect& R) { return R.Right == R.Left || R.Bottom == R.Top; }

} // namespace

TCanvas::TCanvas(QImage* Target) : Image(Target) { TakeSerial(); }

TCanvas::~TCanvas() = default;

void TCanvas::TakeSerial() {
  static std::atomic<uint64_t> Next{1};
  Serial = Next.fetch_add(1, std::memory_order_relaxed);
}

void TCanvas::SetTarget(QImage* Target) {
  Image = Target;
  TakeSerial();
}

void TCanvas::SetClip(const QRegion& Region) {
  TakeSerial();
  Clip = Region;
  ClipBands = TRegionBands(Region);
  Clipped = true;
  if (Held)
    Held->setClipRegion(Clip);
}

void TCanvas::ClearClip() {
  TakeSerial();
  Clip = QRegion();
  ClipBands = TRegionBands();
  Clipped = false;
  if (Held)
    Held->setClipping(false);
}

bool TCanvas::ClipIsRectangle() const { return !Clipped || Clip.rectCount() == 1; }

bool TCanvas::OutsideClip(const QRect& Area) const { return Clipped && !ClipBands.Meets(Area); }

// Cutting to the image and then to the clip's bounds is cutting once to
// their common part, which holds while the set-up and the image's size do.
void TCanvas::Changed(const QRect& Area) {
  if (!Watcher || !Image)
    return;
  const QSize Size = Image->size();
  if (ShownSerial != Serial || ShownSize != Size) {
    ShownBounds = QRect(QPoint(0, 0), Size);
    if (Clipped)
      ShownBounds &= Clip.boundingRect();
    ShownSerial = Serial;
    ShownSize = Size;
  }
  const QRect Shown = Area & ShownBounds;
  if (Shown.isEmpty())
    return;
  Watcher->CanvasChanged(
      TRect{Shown.left(), Shown.top(), Shown.right() + 1, Shown.bottom() + 1});
}

// The painter of one canvas call: the batch's painter when one is open,
// otherwise a painter of its own set up for classic pixel work.
class TPainterLease {
public:
  // Qt allows one active painter per image, so a call within a batch must borrow the batch's
  // painter instead of opening another. SetClip and ClearClip keep that painter's clip current.
  TPainterLease(TCanvas& Canvas, TPenMode Mode) {
    if (Canvas.Held) {
      Painter = Canvas.Held.get();
    } else {
      Own.emplace(Canvas.Image);
      Painter = &*Own;
      Painter->setRenderHint(QPainter::Antialiasing, false);
      if (Canvas.Clipped)
        Painter->setClipRegion(Canvas.Clip);
    }
    // Set on each lease, because a batch painter keeps the mode of the call before. Drawing the
    // same NOT-XOR shape twice restores the pixels: bit 1 with pen bit 0 gives 0, then 1 again.
    Painter->setCompositionMode(Mode == pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                 : QPainter::CompositionMode_SourceOver);
  }
  QPainter* operator->() { return Painter; }
  QPainter& operator*() { return *Painter; }

private:
  std::optional<QPainter> Own;
  QPainter* Painter = nullptr;
};

// Every drawing call paints the image and, while a recorder is set, repeats
// itself on the recorder. The NOT-XOR band is no part of a picture and is
// not recorded.
template <class TDraw> void TCanvas::PaintWith(TPenMode Mode, TDraw&& Draw) {
  {
    // The lease ends with this block, so a painter of its own is finished before the recorder runs
    // or the caller reports the change.
    TPainterLease P(*this, Mode);
    Draw(*P);
  }
  // Draw runs a second time here, so the lambdas must be repeatable and must not move the pen or
  // consume their data.
  if (Recorder && Mode != pmNotXor)
    Record(Draw);
}

template <class TDraw> void TCanvas::Record(TDraw&& Draw) {
  // Saving and restoring keeps this call's pen, brush, font and clip from leaking into later use
  // of the recorder.
  Recorder->save();
  Recorder->setRenderHint(QPainter::Antialiasing, false);
  if (Clipped)
    Recorder->setClipRegion(Clip);
  Draw(*Recorder);
  Recorder->restore();
}

void TCanvas::BeginBatch() {
  // The depth is counted even without an image, so that the matching EndBatch stays balanced. Only
  // the outermost call opens a painter.
  if (BatchDepth++ > 0 || !Image || Image->isNull())
    return;
  Held = std::make_unique<QPainter>(Image);
  Held->setRenderHint(QPainter::Antialiasing, false);
  if (Clipped)
    Held->setClipRegion(Clip);
}

void TCanvas::EndBatch() {
  if (BatchDepth == 0 || --BatchDepth > 0)
    return;
  Held.reset();
}

const QPen& TCanvas::CurrentPen() {
  if (!PenKnown || !SamePen(PenMade, Pen)) {
    PenMade = Pen;
    MadePen = MakePen(Pen);
    PenKnown = true;
  }
  return MadePen;
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { PenPos = TPoint{X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint From = PenPos;
  PenPos = TPoint{X, Y};
  if (!Image || Pen.Style == psClear || (From.X == X && From.Y == Y))
    return;
  const QPoint A = ToQPoint(From);
  const QPoint B = ToQPoint(PenPos);
  if (OutsideClip(SpanOf(A, B, PenReach(Pen))))
    return;
  PaintWith(Pen.Mode, [&](QPainter& P) {
    P.setPen(CurrentPen());
    P.drawLine(A, B);
  });
  Changed(SpanOf(A, B, Pen.Width));
}

// One painter set-up and one pen serve every segment; the areas are reported
// once all are drawn, in the order LineTo would report them.
void TCanvas::LineSegments(std::span<const TRect> Segments) {
  if (Segments.empty())
    return;
  if (Recorder) {
    for (const TRect& S : Segments) {
      MoveTo(S.Left, S.Top);
      LineTo(S.Right, S.Bottom);
    }
    return;
  }
  PenPos = TPoint{Segments.back().Right, Segments.back().Bottom};
  if (!Image || Pen.Style == psClear)
    return;
  LineBuffer.clear();
  const int32_t Reach = PenReach(Pen);
  for (const TRect& S : Segments) {
    if (S.Left == S.Right && S.Top == S.Bottom)
      continue;
    const QLine Line(ToQPoint(TPoint{S.Left, S.Top}), ToQPoint(TPoint{S.Right, S.Bottom}));
    if (!OutsideClip(SpanOf(Line.p1(), Line.p2(), Reach)))
      LineBuffer.push_back(Line);
  }
  if (LineBuffer.empty())
    return;
  PaintWith(Pen.Mode, [&](QPainter& P) {
    P.setPen(CurrentPen());
    for (const QLine& Line : LineBuffer)
      P.drawLine(Line);
  });
  for (const QLine& Line : LineBuffer)
    Changed(SpanOf(Line.p1(), Line.p2(), Pen.Width));
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (!Image || Points.size() < 2 || Pen.Style == psClear ||
      OutsideClip(SpanOf(Points, PenReach(Pen))))
    return;
  PaintWith(Pen.Mode, [&](QPainter& P) {
    P.setPen(CurrentPen());
    P.drawPolyline(ToPolygon(Points));
  });
  Changed(SpanOf(Points, Pen.Width));
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  if (!Image || Points.size() < 2)
    return;
  PaintWith(Pen.Mode, [&](QPainter& P) {
    P.setPen(CurrentPen());
    if (Brush.Style == bsClear)
      P.setBrush(Qt::NoBrush);
    else
      P.setBrush(ToQColor(Brush.Color));
    P.drawPolygon(ToPolygon(Points));
  });
  Changed(SpanOf(Points, Pen.Width));
}

void TCanvas::Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  const QRect Area = ClassicRect(Left, Top, Right, Bottom);
  if (!Image || Area.isEmpty())
    return;
  PaintWith(Pen.Mode, [&](QPainter& P) {
    // A one-pixel pen around QRect(x, y, w, h) covers (w + 1) x (h + 1) pixels.
    const QRect Outline = Area.adjusted(0, 0, -1, -1);
    if (Pen.Style == psClear) {
      if (Brush.Style != bsClear)
        P.fillRect(Outline, ToQColor(Brush.Color));
    } else {
      P.setPen(CurrentPen());
      P.setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
      P.drawRect(Outline);
    }
  });
  const int32_t Margin = std::clamp(Pen.Width, 0, CoordLimit);
  Changed(Area.adjusted(-Margin, -Margin, Margin, Margin));
}

void TCanvas::FillRect(const TRect& R) {
  const QRect Area = ClassicRect(R);
  if (!Image || Area.isEmpty() || Brush.Style == bsClear || OutsideClip(Area))
    return;
  // Fills copy their colour whatever Pen.Mode says.
  PaintWith(pmCopy, [&](QPainter& P) {
    P.fillRect(Area, ToQColor(Brush.Color));
  });
  Changed(Area);
}

void TCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle Style) {
  if (!Image || !Image->rect().contains(X, Y) || Brush.Style == bsClear)
    return;
  const int W = Image->width();
  const int H = Image->height();
  const QRgb Key = ToQRgb(Color) & 0xFFFFFF;
  // With fsBorder, Color is the boundary and all else is filled; otherwise Color is the area to be
  // replaced. The mask leaves alpha out of the comparison.
  auto Fillable = [&](int PX, int PY) {
    const QRgb Here = Image->pixel(PX, PY) & 0xFFFFFF;
    return Style == fsBorder ? Here != Key : Here == Key;
  };
  if (!Fillable(X, Y))
    return;
  // Spans are found on the unchanged picture first and painted afterwards,
  // so the fill colour itself never stops or feeds the search.
  std::vector<uint8_t> Seen(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  std::vector<QRect> Spans;
  std::vector<QPoint> Seeds{QPoint(X, Y)};
  // The search ignores the clip, so the fill can pass through clipped pixels; only the painting of
  // the spans is clipped.
  while (!Seeds.empty()) {
    const QPoint Seed = Seeds.back();
    Seeds.pop_back();
    const int SY = Seed.y();
    auto Index = [&](int PX) { return static_cast<size_t>(SY) * static_cast<size_t>(W) + static_cast<size_t>(PX); };
    // The same pixel can be queued from several places before it is visited, so seeds already
    // covered by a span are dropped here.
    if (Seen[Index(Seed.x())] || !Fillable(Seed.x(), SY))
      continue;
    int L = Seed.x();
    while (L > 0 && !Seen[Index(L - 1)] && Fillable(L - 1, SY))
      --L;
    int R = Seed.x();
    while (R + 1 < W && !Seen[Index(R + 1)] && Fillable(R + 1, SY))
      ++R;
    for (int PX = L; PX <= R; ++PX)
      Seen[Index(PX)] = 1;
    Spans.emplace_back(L, SY, R - L + 1, 1);
    // Fillable pixels above and below the span become seeds. Neighbours are thus joined by edges
    // only, and the fill does not slip through a diagonal gap.
    for (const int NY : {SY - 1, SY + 1}) {
      if (NY < 0 || NY >= H)
        continue;
      for (int PX = L; PX <= R; ++PX)
        if (!Seen[static_cast<size_t>(NY) * static_cast<size_t>(W) + static_cast<size_t>(PX)] && Fillable(PX, NY))
          Seeds.emplace_back(PX, NY);
    }
  }
  QRect Bounds;
  PaintWith(pmCopy, [&](QPainter& P) {
    const QColor Fill = ToQColor(Brush.Color);
    for (const QRect& Span : Spans) {
      P.fillRect(Span, Fill);
      Bounds |= Span;
    }
  });
  Changed(Bounds);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  if (!Image || !Source.Image || IsEmptyExtent(Dest) || IsEmptyExtent(SourceRect))
    return;
  const QRect Target = ClassicRect(Dest);
  if (OutsideClip(Target))
    return;
  const QRect From = ClassicRect(SourceRect);
  // A copy of a part that lies in another image needs no copy of that part
  // first; a copy from this very canvas or a mirrored one does. Qt stretches
  // a part in place with the samples of a copy of it only while the clip is
  // a rectangle: against a region it samples by a transform, whose rounding
  // may move by the part's offset. A recorder is given the copied part, as
  // a picture holds it.
  const bool Stretched = From.size() != Target.size();
  if (Source.Image != Image && !IsMirrored(Dest, SourceRect) &&
      Source.Image->rect().contains(From) &&
      (!Stretched || (ClipIsRectangle() && Recorder == nullptr))) {
    if (Stretched)
      PaintWith(pmCopy, [&](QPainter& P) { P.drawImage(Target, *Source.Image, From); });
    else
      PaintWith(pmCopy, [&](QPainter& P) { P.drawImage(Target.topLeft(), *Source.Image, From); });
  } else {
    const QImage Part = OrientedPart(*Source.Image, Dest, SourceRect);
    PaintWith(pmCopy, [&](QPainter& P) { P.drawImage(Target, Part); });
  }
  Changed(Target);
}

void TCanvas::BrushCopy(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect,
                        TColor KeyColor) {
  if (!Image || Source.Empty() || IsEmptyExtent(Dest) || IsEmptyExtent(SourceRect))
    return;
  const QRect Target = ClassicRect(Dest);
  if (OutsideClip(Target))
    return;
  // The format needs an alpha channel, as pixels of the key colour are set to 0, fully
  // transparent, and leave the destination visible.
  QImage Part = OrientedPart(Source.Image(), Dest, SourceRect).convertToFormat(QImage::Format_ARGB32);
  const QRgb Key = ToQRgb(KeyColor) & 0xFFFFFF;
  for (int Y = 0; Y < Part.height(); ++Y) {
    auto* Row = reinterpret_cast<QRgb*>(Part.scanLine(Y));
    for (int X = 0; X < Part.width(); ++X)
      if ((Row[X] & 0xFFFFFF) == Key)
        Row[X] = 0;
  }
  PaintWith(pmCopy, [&](QPainter& P) {
    P.drawImage(Target, Part);
  });
  Changed(Target);
}

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Source) {
  if (!Image || Source.Empty())
    return;
  PaintWith(pmCopy, [&](QPainter& P) {
    P.drawImage(ToQPoint(TPoint{X, Y}), Source.Image());
  });
  Changed(QRect(ToQPoint(TPoint{X, Y}), Source.Image().size()));
}

void TCanvas::StretchDraw(const TRect& Dest, const TBitmap& Source) {
  if (Source.Empty())
    return;
  // Canvas() makes a deferred picture first, so CopyRect finds real pixels behind the source
  // canvas.
  CopyRect(Dest, Source.Canvas(), TRect{0, 0, Source.Width(), Source.Height()});
}

const TCanvas::TFontCache& TCanvas::Metrics() const {
  // The returned reference lasts only until a call finds Font changed and replaces the cache.
  if (!Fonts || !(Fonts->Source == Font))
    Fonts = std::make_unique<TFontCache>(Font);
  return *Fonts;
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const TFontCache& Cache = Metrics();
  const QString Line = FromCp1251(Text);
  const int Width = Cache.Measure.horizontalAdvance(Line);
  const QRect Area(ToQPoint(TPoint{X, Y}), QSize(Width, Cache.Measure.height()));
  // Added in 64 bits and capped: X 2147483600 with a width of 100 stops at 2147483647 instead of
  // overflowing. The pen advances even without an image.
  PenPos = TPoint{static_cast<int32_t>(std::min<int64_t>(int64_t{X} + Width, INT32_MAX)), Y};
  if (!Image)
    return;
  PaintWith(pmCopy, [&](QPainter& P) {
    if (Brush.Style != bsClear)
      P.fillRect(Area, ToQColor(Brush.Color));
    P.setFont(Cache.Face);
    P.setPen(ToQColor(Font.Color));
    // Qt places text by its baseline while Y is the top of the line: Y 20 with an ascent of 12
    // draws at 32.
    P.drawText(Area.topLeft() + QPoint(0, Cache.Measure.ascent()), Line);
  });
  Changed(Area);
}

int32_t TCanvas::TextWidth(const std::string& Text) const {
  return Metrics().Measure.horizontalAdvance(FromCp1251(Text));
}

int32_t TCanvas::TextHeight(const std::string&) const { return Metrics().Measure.height(); }

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
  // Points outside the picture read as black, so the result alone does not tell them from black
  // pixels.
  if (!Image || !Image->rect().contains(X, Y))
    return clBlack;
  return FromQRgb(Image->pixel(X, Y));
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
  // The clip is tested here because QImage::setPixel knows nothing of it.
  if (!Image || !Image->rect().contains(X, Y) || (Clipped && !Clip.contains(QPoint(X, Y))))
    return;
  if (Held)
    Held->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  else
    Image->setPixel(X, Y, ToQRgb(Color));
  if (Recorder)
    Record([&](QPainter& P) { P.fillRect(QRect(X, Y, 1, 1), ToQColor(Color)); });
  Changed(QRect(X, Y, 1, 1));
}
