#include "tests/app/ScreenInvariant.h"

#include "app/Unit1.h"
#include "diagram/MultiConnector.h"
#include "drawing/Connect.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/Canvas.h"
#include "platform/ScreenBuffer.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/EditSession.h"

#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// How far beyond its paint bounds an object's other looks may reach: an
// outline at a zoom below 1 rounds to a column beyond them.
constexpr int Reach = 8;

// No object paints this colour: a pixel of a scratch image that keeps it was
// left alone by the look painted there.
constexpr QRgb Untouched = 0xFF01FE02u;

// On unless ZADU_EDIT_SCREEN_CHECK=0, which a measurement of its cost sets.
bool ScreenCheckOn() {
  static const bool On = qgetenv("ZADU_EDIT_SCREEN_CHECK") != "0";
  return On;
}

bool InsideGesture(const TDrawDispecherPro& Dispatcher) {
  return Dispatcher.Dragging || Dispatcher.GroupDragging || Dispatcher.Banding;
}

bool SameColour(QRgb A, QRgb B) { return ((A ^ B) & 0xFFFFFFu) == 0; }

std::vector<QPoint> DifferingPixels(const QImage& Shown, const QImage& Fresh) {
  std::vector<QPoint> Differing;
  const size_t RowBytes = static_cast<size_t>(Shown.width()) * sizeof(QRgb);
  for (int Y = 0; Y < Shown.height(); ++Y) {
    const auto* A = reinterpret_cast<const QRgb*>(Shown.constScanLine(Y));
    const auto* B = reinterpret_cast<const QRgb*>(Fresh.constScanLine(Y));
    if (std::memcmp(A, B, RowBytes) == 0)
      continue;
    for (int X = 0; X < Shown.width(); ++X)
      if (!SameColour(A[X], B[X]))
        Differing.emplace_back(X, Y);
  }
  return Differing;
}

QRect BoundsOf(const std::vector<QPoint>& Pixels) {
  QRect Bounds;
  for (const QPoint& P : Pixels)
    Bounds |= QRect(P, QSize(1, 1));
  return Bounds;
}

// A window coordinate as far off the image as matters, so that growing it
// by Reach cannot overflow.
int NearImage(int64_t Value) {
  constexpr int64_t Far = int64_t{1} << 24;
  return static_cast<int>(std::clamp(Value, -Far, Far));
}

// The part of the image where Object's looks may show: its paint bounds
// grown by Reach, the whole image when it does not say. Grown before it is
// cut to the image: an object just off the window may still show its
// outline in the first row or column.
QRect LooksArea(TDrawAbstract& Object, const QRect& Image) {
  TRect R;
  if (!Object.GetPaintBounds(R))
    return Image;
  // A bar thinner than a pixel at this zoom paints nothing, yet its outline
  // shows while it is selected: one pixel at its place still counts.
  const QPoint TopLeft(NearImage(int64_t{R.Left} - Reach), NearImage(int64_t{R.Top} - Reach));
  const QPoint BottomRight(NearImage(int64_t{std::max(R.Left, R.Right - 1)} + Reach),
                           NearImage(int64_t{std::max(R.Top, R.Bottom - 1)} + Reach));
  return QRect(TopLeft, BottomRight).intersected(Image);
}

// The looks Object may leave on the screen until its area is repainted: as
// it paints itself now, red while a connector or a junction point is
// selected, with its outline while a rectangle is selected or shows handles.
std::vector<std::function<void()>> LooksOf(TDrawAbstract& Object) {
  std::vector<std::function<void()>> Looks{[&Object] { Object.Paint(); }};
  if (auto* Connector = dynamic_cast<TConnectPro*>(Object.IsConnector() ? &Object : nullptr);
      Connector != nullptr && Connector->Selected)
    Looks.emplace_back([Connector] {
      const TColor Saved = Connector->Color;
      Connector->Color = SelectedLineColor;
      Connector->Paint();
      Connector->Color = Saved;
    });
  if (auto* Rectangle = dynamic_cast<TRectObj*>(&Object);
      Rectangle != nullptr && (Object.Selected || Object.ShowsHandles()))
    Looks.emplace_back([Rectangle] { Rectangle->DrawOutline(); });
  // Select fills a junction point red; its picture takes its own colour again
  // at the next Prepare (the release of a group drag), while it stays selected.
  if (dynamic_cast<TDrawPoint*>(&Object) != nullptr && Object.Selected)
    Looks.emplace_back([&Object] {
      Object.Canvas->Brush.Color = clRed;
      Object.Canvas->FillRect(FilledWindowArea(Object.GetRect()));
    });
  return Looks;
}

// Drops from Pixels those that one look of an object there paints as Shown
// shows them.
void DropPaintedOnTop(std::vector<QPoint>& Pixels, const QImage& Shown, TScreenBuffer& Screen,
                      TDrawDispecherPro& Dispatcher) {
  QImage Scratch(Shown.size(), QImage::Format_RGB32);
  const QRect Wanted = BoundsOf(Pixels);
  for (TDrawAbstract* Object : std::vector<TDrawAbstract*>(Dispatcher.Objects())) {
    if (!LooksArea(*Object, Shown.rect()).intersects(Wanted))
      continue;
    for (const std::function<void()>& Look : LooksOf(*Object)) {
      Scratch.fill(Untouched);
      Screen.PaintAside(Scratch, Look);
      std::erase_if(Pixels, [&](const QPoint& P) {
        const QRgb Painted = Scratch.pixel(P);
        return !SameColour(Painted, Untouched) &&
               SameColour(Painted, Shown.pixel(P));
      });
      if (Pixels.empty())
        return;
    }
  }
}

QString Hex(QRgb Colour) {
  return QString::number(Colour & 0xFFFFFFu, 16).rightJustified(6, QLatin1Char('0'));
}

std::string Describe(const std::vector<QPoint>& Pixels, const QImage& Shown, const QImage& Fresh) {
  const QRect Bounds = BoundsOf(Pixels);
  const QPoint First = Pixels.front();
  return QStringLiteral("%1 pixel(s) differ from a full repaint within (%2,%3)-(%4,%5); the "
                        "first at (%6,%7) shows %8, a repaint paints %9")
      .arg(Pixels.size())
      .arg(Bounds.left())
      .arg(Bounds.top())
      .arg(Bounds.right())
      .arg(Bounds.bottom())
      .arg(First.x())
      .arg(First.y())
      .arg(Hex(Shown.pixel(First)), Hex(Fresh.pixel(First)))
      .toStdString();
}

} // namespace

std::string CheckScreenShowsDrawing(TScreenBuffer& Screen, TDrawDispecherPro& Dispatcher) {
  if (InsideGesture(Dispatcher))
    return {};
  Screen.Update();
  const QImage Fresh = Screen.RepaintedWhole();
  const QImage& Shown = Screen.Image();
  std::vector<QPoint> Differing = DifferingPixels(Shown, Fresh);
  if (Differing.empty())
    return {};
  DropPaintedOnTop(Differing, Shown, Screen, Dispatcher);
  if (Differing.empty())
    return {};
  return "screen: " + Describe(Differing, Shown, Fresh);
}

std::string CheckScreen(TEditSession& Session) {
  if (!ScreenCheckOn())
    return {};
  TForm1& Form = Session.Form();
  std::string Wrong = CheckScreenShowsDrawing(Form.SC().Screen(), Form.Dispatcher());
  if (Wrong.empty())
    return {};
  return Wrong + " (zoom " + std::to_string(Form.SBT().value()) + ", scroll " +
         std::to_string(Form.SBX().value()) + "," + std::to_string(Form.SBY().value()) + ")";
}
