#include "drawing/Painting.h"

#include "drawing/DrawAbstract.h"
#include "drawing/DrawingGrid.h"
#include "drawing/DrawingIndex.h"
#include "drawing/Geometry.h"
#include "drawing/Occlusion.h"
#include "drawing/PaintArea.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QRegion>
#include <vector>

namespace {

// A bitmap is copied at its own size and Size is ignored; without one, the brush keeps
// Background.Color afterwards.
void PaintBackground(TCanvas& Canvas, const RBackground& Background, const TPoint& Size) {
  if (Background.Bitmap != nullptr) {
    const TRect Area{0, 0, Background.Bitmap->Width() - 1, Background.Bitmap->Height() - 1};
    Canvas.CopyRect(Area, Background.Bitmap->Canvas(), Area);
  } else {
    Canvas.Brush.Color = Background.Color;
    Canvas.FillRect({0, 0, Size.X, Size.Y});
  }
}

// False when the brush stopped filling while objects painted: the fills
// counted on to cover what lay beneath may not have covered it.
bool PaintObjectsIn(TCanvas& Canvas, const TPaintArea& Area, const TRect& WindowArea,
                    const TDrawingIndex& Index, TOcclusion Occlusion) {
  std::vector<TDrawAbstract*> Buffer;
  const std::vector<TDrawAbstract*>& Candidates = Index.Candidates(
      DrawingAreaOf(Canvas, WindowArea), TDrawingIndex::TQuery::Area, Buffer);
  if (Occlusion == TOcclusion::PaintAll) {
    for (TDrawAbstract* Object : Candidates)
      if (MayShow(*Object, &Canvas, Area))
        Object->Paint();
    return true;
  }
  std::vector<TDrawAbstract*> Shown;
  CollectShown(Canvas, Area, Candidates, Shown);
  const TBrushStyle Style = Canvas.Brush.Style;
  for (TDrawAbstract* Object : Shown) {
    Object->Paint();
    if (Canvas.Brush.Style != Style)
      return false;
  }
  return true;
}

// The parts of a sparse area (a frame) are disjoint: painting each one with
// the objects that meet it, clipped to it alone, gives the pixels of one
// painting of the whole, while lines are cut to a rectangle instead of being
// drawn across the frame's inside against its region. A recorder would
// record the parts' objects once per part, and a wide pen's outline is cut
// to a rectangle otherwise than to a region: both get one painting.
bool PaintLayers(TCanvas& Canvas, const RBackground& Background, const TPoint& Size,
                 const TDrawingIndex& Index, TOcclusion Occlusion) {
  PaintBackground(Canvas, Background, Size);
  const TPaintArea Area(Canvas);
  if (Area.Empty())
    return true;
  if (Background.Grid != nullptr && Background.Grid->Shown)
    PaintGridOn(Canvas, *Background.Grid, Area.WindowBounds());
  // An SVG records every object, hidden or not.
  if (Canvas.Records())
    Occlusion = TOcclusion::PaintAll;
  const bool ByParts = !Canvas.Records() && Canvas.Pen.Width <= 1;
  const std::vector<TRect> Parts = ByParts ? Area.SparseParts() : std::vector<TRect>{};
  if (Parts.empty())
    return PaintObjectsIn(Canvas, Area, Area.WindowBounds(), Index, Occlusion);
  const QRegion Whole = Canvas.ClipRegion();
  bool Held = true;
  for (const TRect& Part : Parts) {
    Canvas.SetClip(QRegion(Part.Left, Part.Top, Part.Right - Part.Left, Part.Bottom - Part.Top));
    Held = Held && PaintObjectsIn(Canvas, TPaintArea(Canvas), Part, Index, Occlusion);
  }
  Canvas.SetClip(Whole);
  return Held;
}

} // namespace

// A repaint that found the brush not filling is made again in full, from
// the pen and brush it started with.
void PaintDrawingOn(TCanvas& Canvas, const RBackground& Background, const TPoint& Size,
                    const TDrawingIndex& Index, TOcclusion Occlusion) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TPoint PenPos = Canvas.PenPos;
  if (PaintLayers(Canvas, Background, Size, Index, Occlusion))
    return;
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
  Canvas.PenPos = PenPos;
  PaintLayers(Canvas, Background, Size, Index, TOcclusion::PaintAll);
}

void PaintIfShown(TCanvas* Canvas, TDrawAbstract& Object) {
  if (Canvas == nullptr || MayShow(Object, Canvas, PaintAreaOf(*Canvas)))
    Object.Paint();
}

// Each side starts at A or B: with A (10,10) and B (50,30), two lines leave A and two leave B,
// meeting at (50,10) and (10,30).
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
  // A copy, since RectToWindow converts in place.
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
