#pragma once

#include "platform/Font.h"
#include "platform/RegionBands.h"
#include "platform/Types.h"

#include <QLine>
#include <QPen>
#include <QRegion>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QImage;
class QPainter;
class TBitmap;

enum TPenMode : uint8_t { pmCopy, pmNotXor };
enum TPenStyle : uint8_t { psSolid, psDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TFillStyle : uint8_t { fsBorder, fsSurface };

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
  TPenMode Mode = pmCopy;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// Told about every area a canvas has drawn on, so a widget can show it.
class TCanvasObserver {
public:
  virtual ~TCanvasObserver() = default;
  virtual void CanvasChanged(const TRect& Area) = 0;
};

// Immediate-mode drawing on a QImage (Format_RGB32) with the classic pixel
// semantics: FillRect and Rectangle leave out the right and bottom edge, LineTo
// leaves out its end pixel, antialiasing is off. Text is Windows-1251.
// The canvas does not own its image.
class TCanvas {
public:
  explicit TCanvas(QImage* Target = nullptr);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void SetTarget(QImage* Target);
  QImage* Target() const { return Image; }
  void SetObserver(TCanvasObserver* Observer) { Watcher = Observer; }
  // While set, every drawing call is also made on Painter (an SVG generator's,
  // for a picture that stays vector); the image is painted as always, so
  // reads of its pixels keep working. Null stops it.
  void SetRecorder(QPainter* Painter) { Recorder = Painter; }
  // Whether drawing calls are repeated on a recorder now: a call that cannot
  // change the image may still add to the recorder's picture.
  bool Records() const { return Recorder != nullptr; }

  // Between BeginBatch and EndBatch the canvas keeps one painter open on its
  // image, so a repaint of many objects does not set one up per call. Calls
  // nest; the image must not be replaced while a batch is open.
  void BeginBatch();
  void EndBatch();

  // Painting outside Region is suppressed until ClearClip.
  void SetClip(const QRegion& Region);
  void ClearClip();
  bool HasClip() const { return Clipped; }
  const QRegion& ClipRegion() const { return Clip; }
  // Taken afresh, unique among all canvases, whenever the target or the clip
  // is set: what was worked out from them holds while it stays the same (the
  // target's size aside, which its owner may change).
  uint64_t SetUpSerial() const { return Serial; }

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;

  void MoveTo(int32_t X, int32_t Y);
  void LineTo(int32_t X, int32_t Y);
  // Each segment (start at Left, Top; end at Right, Bottom) as MoveTo and
  // LineTo would draw it, in turn, with the pixels and the changed areas
  // they give; the pen ends at the last segment's end.
  void LineSegments(std::span<const TRect> Segments);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& R);
  void FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle Style);
  // Stretches SourceRect of Source onto Dest.
  void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
  // Like CopyRect from a bitmap, but pixels of KeyColor are left out.
  void BrushCopy(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect,
                 TColor KeyColor);
  // Copies the whole bitmap with its top-left corner at (X, Y).
  void Draw(int32_t X, int32_t Y, const TBitmap& Source);
  // Stretches the whole bitmap onto Dest.
  void StretchDraw(const TRect& Dest, const TBitmap& Source);
  // Draws on an opaque background of Brush.Color unless Brush.Style is bsClear.
  void TextOut(int32_t X, int32_t Y, const std::string& Text);
  int32_t TextWidth(const std::string& Text) const;
  int32_t TextHeight(const std::string& Text) const;
  // Pixels outside the image read as clBlack and are not written.
  TColor Pixels(int32_t X, int32_t Y) const;
  void SetPixels(int32_t X, int32_t Y, TColor Color);

private:
  friend class TPainterLease;
  struct TFontCache;
  const TFontCache& Metrics() const;
  void Changed(const QRect& Area);
  // True when nothing drawn within Area can show: it lies wholly outside the
  // clip region.
  bool OutsideClip(const QRect& Area) const;
  // Whether painting is cut to one rectangle (the image's own, without a clip).
  bool ClipIsRectangle() const;
  template <class TDraw> void PaintWith(TPenMode Mode, TDraw&& Draw);
  template <class TDraw> void Record(TDraw&& Draw);
  // The Qt pen of Pen, made again only when Pen has changed since.
  const QPen& CurrentPen();
  void TakeSerial();
  QImage* Image = nullptr;
  uint64_t Serial = 0;
  // Where a change can show: the image cut to the clip's bounds, for the
  // set-up of ShownSerial and an image of ShownSize.
  QRect ShownBounds;
  uint64_t ShownSerial = 0;
  QSize ShownSize;
  mutable std::unique_ptr<TFontCache> Fonts;
  TCanvasObserver* Watcher = nullptr;
  QRegion Clip;
  TRegionBands ClipBands;
  bool Clipped = false;
  std::unique_ptr<QPainter> Held;
  int32_t BatchDepth = 0;
  QPainter* Recorder = nullptr;
  TPen PenMade;
  QPen MadePen;
  bool PenKnown = false;
  // The lines of one LineSegments call, kept so that each call need not
  // allocate them.
  std::vector<QLine> LineBuffer;
};
