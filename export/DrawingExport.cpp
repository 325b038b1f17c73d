#include "export/DrawingExport.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "export/DrawingPages.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Png.h"
#include "platform/ScreenBuffer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace DrawingExport {

namespace {

TRect United(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

// Right and bottom are excluded edges, so equal edges already mean that no pixel is covered.
bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

TRect WindowBoundsOf(TDrawAbstract& Object) {
  TRect R;
  if (Object.GetPaintBounds(R))
    return R;
  // Without known paint bounds the object's own rectangle stands in; an
  // object with no extent of its own paints nothing there.
  R = Object.GetRect();
  if (R.Left == R.Right && R.Top == R.Bottom)
    return TRect{0, 0, 0, 0};
  RectToWindow(R);
  // The corners may come in either order, and the + 1 turns the last covered pixel into an
  // excluded edge: Left 20 and Right 10 become 10 and 21.
  return TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right) + 1,
               std::max(R.Top, R.Bottom) + 1};
}

// Qt's generator declares the size in millimetres at its resolution, 72 dpi,
// which other programs draw at their own 96 dpi a third larger than the PNG
// of the same picture. The size is given in pixels instead, the PNG's.
QByteArray WithPixelSize(QByteArray Svg, const QSize& Size) {
  // Only the root tag is cut out and edited, so the width and height of images further on stay as
  // they are. Without a complete tag the bytes go back unchanged.
  const qsizetype Start = Svg.indexOf("<svg");
  const qsizetype End = Start < 0 ? -1 : Svg.indexOf('>', Start);
  if (End < 0)
    return Svg;
  static const QRegularExpression Width(QStringLiteral(R"(\bwidth="[^"]*")"));
  static const QRegularExpression Height(QStringLiteral(R"(\bheight="[^"]*")"));
  QString Text = QString::fromUtf8(Svg.mid(Start, End - Start));
  Text.replace(Width, QStringLiteral("width=\"%1\"").arg(Size.width()));
  Text.replace(Height, QStringLiteral("height=\"%1\"").arg(Size.height()));
  return Svg.replace(Start, End - Start, Text.toUtf8());
}

QByteArray SvgOf(TScreenBuffer& Screen) {
  QBuffer Bytes;
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Bytes);
  Generator.setSize(Screen.Image().size());
  Generator.setViewBox(Screen.Image().rect());
  {
    // The generator completes the document when its painter ends, so this block must close before
    // Bytes is read. The recorder is detached first, as the canvas would otherwise keep a pointer
    // to a destroyed painter.
    QPainter Recorder(&Generator);
    Screen.Canvas().SetRecorder(&Recorder);
    Screen.InvalidateAll();
    Screen.Update();
    Screen.Canvas().SetRecorder(nullptr);
  }
  return WithPixelSize(Bytes.data(), Screen.Image().size());
}

// A page the picture's size, at the screen's 96 pixels per inch.
QByteArray PdfOf(TScreenBuffer& Screen) {
  QBuffer Bytes;
  Bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter Writer(&Bytes);
    Writer.setCreator(QStringLiteral("zaducad"));
    const QSizeF Points = QSizeF(Screen.Image().size()) * 0.75;
    Writer.setPageSize(QPageSize(Points, QPageSize::Point));
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (DrawingPages::Paint(Screen, Writer, std::nullopt) == 0)
      return QByteArray();
  }
  return Bytes.data();
}

} // namespace

TRect PaintedBounds(TDrawDispecherPro& Drawing) { return PaintedBoundsOf(Drawing.Objects()); }

TRect PaintedBoundsOf(const std::vector<TDrawAbstract*>& Objects) {
  TRect Result{0, 0, 0, 0};
  bool Any = false;
  for (TDrawAbstract* Object : Objects) {
    const TRect R = WindowBoundsOf(*Object);
    if (IsEmpty(R))
      continue;
    Result = Any ? United(Result, R) : R;
    Any = true;
  }
  return Result;
}

void PaintArea(TDrawDispecherPro& Drawing, TScreenBuffer& Screen, const TRect& Area) {
  // Objects keep drawing units: the shift is Area's corner at this zoom.
  const TPoint Shift{RoundHalfEven(Area.Left / ZoomFactor), RoundHalfEven(Area.Top / ZoomFactor)};
  if (Shift.X != 0 || Shift.Y != 0)
    Drawing.ShiftOrigins(Shift);
  Screen.Resize(Area.Right - Area.Left, Area.Bottom - Area.Top);
  Screen.InvalidateAll();
  Screen.Update();
}

bool PaintWhole(TDrawDispecherPro& Drawing, TScreenBuffer& Screen) {
  const TRect Bounds = PaintedBounds(Drawing);
  const TRect Area{Bounds.Left - Margin, Bounds.Top - Margin, Bounds.Right + Margin,
                   Bounds.Bottom + Margin};
  // The difference is taken in 64 bits because distant edges could overflow 32. The margins count
  // too: bounds 16364 wide give exactly 16384 and pass. Refusing here leaves the objects unmoved.
  if (int64_t{Area.Right} - Area.Left > MaxSide || int64_t{Area.Bottom} - Area.Top > MaxSide)
    return false;
  PaintArea(Drawing, Screen, Area);
  return true;
}

TPictureFormat PictureFormatOf(const QString& FileName) {
  if (FileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
    return TPictureFormat::Svg;
  if (FileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return TPictureFormat::Pdf;
  return TPictureFormat::Png;
}

QByteArray PictureBytes(TScreenBuffer& Screen, TPictureFormat Format) {
  switch (Format) {
  case TPictureFormat::Svg: return SvgOf(Screen);
  case TPictureFormat::Pdf: return PdfOf(Screen);
  case TPictureFormat::Png: break;
  }
  return PngOf(Screen.Image());
}

bool WritePicture(TScreenBuffer& Screen, const QString& FileName, TPhrase& Error) {
  const QByteArray Content = PictureBytes(Screen, PictureFormatOf(FileName));
  try {
    TAtomicFile Target(FileName);
    if (Content.isEmpty() || Target.Write(Content.constData(), Content.size()) != Content.size()) {
      Error = Content.isEmpty()
                  ? Phrase("Files", "Cannot write \"%1\": the picture could not be made")
                        .Arg(ShownFileName(FileName).toStdString())
                  : Target.FailureText();
      return false;
    }
    Target.Commit();
  } catch (const EPlatformError& Failure) {
    Error = Failure.Words();
    return false;
  }
  return true;
}

} // namespace DrawingExport
