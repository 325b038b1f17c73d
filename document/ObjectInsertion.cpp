#include "document/ObjectInsertion.h"

#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"

namespace {

// The extent of a new line, connector or bar: long enough to take at either
// end, as the designed bar button's 100 x 30.
constexpr TPoint LineExtent{60, 30};
constexpr TPoint BarExtent{100, 30};

// Both kinds of text take the drawing's background behind their letters.
template <class TText>
TDrawAbstract* NewText(TDrawDispecherPro& Drawing, TPoint At, const std::string& Text) {
  auto* Label = new TText;
  Label->Dispatcher = &Drawing;
  Label->SetPosition(At.X, At.Y);
  Label->BackColor = Drawing.BackColor;
  Label->Selectable = true;
  Label->SetText(Text);
  return Label;
}

TDrawAbstract* NewLine(TDrawDispecherPro& Drawing, TPoint At) {
  auto* Line = new TLine;
  Line->Dispatcher = &Drawing;
  Line->Selectable = true;
  Line->P1 = At;
  Line->P2 = TPoint{At.X + LineExtent.X, At.Y + LineExtent.Y};
  return Line;
}

TDrawAbstract* NewConnector(TDrawDispecherPro& Drawing, TPoint At) {
  auto* Wire = new TCADConnect;
  Wire->Dispatcher = &Drawing;
  Wire->AddPoint(At);
  Wire->AddPoint(TPoint{At.X + LineExtent.X, At.Y});
  Wire->AddPoint(TPoint{At.X + LineExtent.X, At.Y + LineExtent.Y});
  return Wire;
}

TDrawAbstract* NewBar(TDrawDispecherPro& Drawing, TPoint At) {
  auto* Bar = new TSatoLine;
  Bar->Dispatcher = &Drawing;
  Bar->SetPosition(At.X, At.Y);
  Bar->Selectable = true;
  Bar->TransparentColor = Drawing.BackColor;
  Bar->Color = clGreen;
  Bar->SetBounds(TRect{At.X, At.Y, At.X + BarExtent.X, At.Y + BarExtent.Y});
  return Bar;
}

TDrawAbstract* NewJunctionPoint(TDrawDispecherPro& Drawing, TPoint At) {
  auto* Point = new TDrawPoint;
  Point->Dispatcher = &Drawing;
  Point->DrawMode = 0;
  Point->SetPosition(At.X, At.Y);
  return Point;
}

TDrawAbstract* NewObject(TDrawDispecherPro& Drawing, TInsertKind Kind, TPoint At,
                         const std::string& Text) {
  switch (Kind) {
  case TInsertKind::TextLabel: return NewText<TNotResizeText>(Drawing, At, Text);
  case TInsertKind::ScalableText: return NewText<TResizeText>(Drawing, At, Text);
  case TInsertKind::Line: return NewLine(Drawing, At);
  case TInsertKind::Connector: return NewConnector(Drawing, At);
  case TInsertKind::Bar: return NewBar(Drawing, At);
  case TInsertKind::JunctionPoint: break;
  }
  return NewJunctionPoint(Drawing, At);
}

} // namespace

bool InsertTakesText(TInsertKind Kind) {
  return Kind == TInsertKind::TextLabel || Kind == TInsertKind::ScalableText;
}

// As a load adds an object: listed, then prepared, then painted.
TDrawAbstract* InsertObject(TDrawDispecherPro& Drawing, TInsertKind Kind, TPoint At,
                            const std::string& Text) {
  TDrawDispecherPro::TEventScope Scope(Drawing);
  TDrawAbstract* Object = NewObject(Drawing, Kind, At, Text);
  Object->Clickable = true;
  Drawing.AddObject(Object);
  Object->Prepare();
  Drawing.PaintObject(Object);
  return Object;
}
