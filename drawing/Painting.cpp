#include "drawing/Painting.h"

#include "drawing/DrawAbstract.h"
#include "drawing/DrawingIndex.h"
#include "drawing/FetchAhead.h"
#include "drawing/Geometry.h"
#include "drawing/PaintArea.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <vector>

namespace {

void PaintBackground(TCanvas& Canvas, const RBackground& Background, const TPoint& Size) {
  if (Background.Bitmap != nullptr) {
    const TRect Area{0, 0, Background.Bitmap->Width() - 1, Background.Bitmap->Height() - 1};
    Canvas.CopyRect(Area, Background.Bitmap->Canvas(), Area);
  } else {
    Canvas.Brush.Color = Background.Color;
    Canvas.FillRect({0, 0, Size.X, Size.Y});
  }
}

} // namespace

void PaintDrawingOn(TCanvas& Canvas, const RBackground& Background, const TPoint& Size,
                    const TDrawingIndex& Index) {
  PaintBackground(Canvas, Background, Size);
  const TPaintArea Area(Canvas);
  if (Area.Empty())
    return;
  std::vector<TDrawAbstract*> Buffer;
  std::vector<TRect> Parts = Area.SparseParts();
  for (TRect& Part : Parts)
    Part = DrawingAreaOf(Canvas, Part);
  const std::vector<TDrawAbstract*>& Candidates =
      Parts.empty() ? Index.Candidates(DrawingAreaOf(Canvas, Area.WindowBounds()),
                                       TDrawingIndex::TQuery::Area, Buffer)
                    : Index.CandidatesInAny(Parts, TDrawingIndex::TQuery::Area, Buffer);
  for (size_t At = 0; At < Candidates.size(); ++At) {
    FetchAheadOf(Candidates, At);
    TDrawAbstract* Object = Candidates[At];
    if (MayShow(*Object, &Canvas, Area))
      Object->Paint();
  }
}

void PaintIfShown(TCanvas* Canvas, TDrawAbstract& Object) {
  if (Canvas == nullptr || MayShow(Object, Canvas, TPaintArea(*Canvas)))
    Object.Paint();
}

void DrawBandOutline(TCanvas& Canvas, const TPoint& A, const TPoint& B) {
  const TPen Saved = Canvas.Pen;
  Canvas.Pen.Mode = pmNotXor;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Style = psDot;
  Canvas.MoveTo(A.X, A.Y);
  Canvas.LineTo(B.X, A.Y);
  Canvas.MoveTo(A.X, A.Y);
  Canvas.LineTo(A.X, B.Y);
  Canvas.MoveTo(B.X, B.Y);
  Canvas.LineTo(A.X, B.Y);
  Canvas.MoveTo(B.X, B.Y);
  Canvas.LineTo(B.X, A.Y);
  Canvas.Pen.Mode = Saved.Mode;
  Canvas.Pen.Width = Saved.Width;
  Canvas.Pen.Style = Saved.Style;
}

void DrawFrameOn(TCanvas& Canvas, const TRect& R, TColor Color) {
  TRect W = R;
  RectToWindow(W);
  const TColor Saved = Canvas.Pen.Color;
  Canvas.Pen.Color = Color;
  Canvas.Polyline({{W.Left, W.Top},
                   {W.Right, W.Top},
                   {W.Right, W.Bottom},
                   {W.Left, W.Bottom},
                   {W.Left, W.Top}});
  Canvas.Pen.Color = Saved;
}
