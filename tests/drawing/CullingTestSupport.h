#pragma once

#include "drawing/Connect.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "DrawingTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ScreenBuffer.h"

#include <QImage>
#include <gtest/gtest.h>
#include <QRegion>
#include <algorithm>
#include <cstring>
#include <vector>

// The proofs that a dispatcher passing objects by (in repaints and hit
// tests) gives what asking every object gives, shared by the drawing and the
// diagram classes.

// A picture of Image at At, stretched to Size (drawing units), white seen
// through where DrawMode makes it so.
inline TResizeBitMapObj* AddPictureOf(TDrawingBench& Bench, TPoint At, const QImage& Image,
                                      TPoint Size, uint8_t DrawMode) {
  auto* Picture = new TResizeBitMapObj;
  Picture->Dispatcher = &Bench.Dispatcher;
  Picture->SetPosition(At.X, At.Y);
  Picture->Clickable = true;
  Picture->Selectable = true;
  Picture->DrawMode = DrawMode;
  Picture->TransparentColor = 0xFFFFFF;
  Picture->Picture->SetImage(Image);
  Picture->SetSize(TRect{0, 0, Size.X, Size.Y});
  return Bench.Add(Picture);
}

inline TConnectPro* AddConnector(TDrawingBench& Bench, const std::vector<TPoint>& Points) {
  auto* Connector = new TConnectPro;
  Connector->Dispatcher = &Bench.Dispatcher;
  for (const TPoint& P : Points)
    Connector->AddPoint(P);
  return Bench.Add(Connector);
}

inline TSatoLine* AddBar(TDrawingBench& Bench, TPoint At, int32_t Width, int32_t Height,
                         TColor Color) {
  auto* Bar = new TSatoLine;
  Bar->Dispatcher = &Bench.Dispatcher;
  Bar->SetPosition(At.X, At.Y);
  Bar->SetExtent(Width, Height);
  Bar->Color = Color;
  Bar->Clickable = true;
  Bar->Selectable = true;
  return Bench.Add(Bar);
}

inline TLine* AddLine(TDrawingBench& Bench, TPoint From, TPoint To) {
  auto* Line = new TLine;
  Line->Dispatcher = &Bench.Dispatcher;
  Line->P1 = From;
  Line->P2 = To;
  return Bench.Add(Line);
}

// A picture no repaint produces, so that what a repaint leaves alone shows.
inline void Scribble(QImage& Screen) {
  static QImage Pattern;
  if (Pattern.size() != Screen.size() || Pattern.format() != Screen.format()) {
    Pattern = QImage(Screen.size(), Screen.format());
    for (int Y = 0; Y < Pattern.height(); ++Y)
      for (int X = 0; X < Pattern.width(); ++X)
        Pattern.setPixel(X, Y, 0xFF000000 | static_cast<QRgb>((X * 7 + Y * 13) % 251 * 0x010101));
  }
  std::memcpy(Screen.bits(), Pattern.constBits(), static_cast<size_t>(Pattern.sizeInBytes()));
}

inline void ResetPens(TCanvas& Canvas, int32_t PenWidth) {
  Canvas.Pen = TPen{};
  Canvas.Pen.Width = PenWidth;
  Canvas.Brush = TBrush{};
}

inline QRect ScreenRect(TScreenBuffer& Screen) { return Screen.Image().rect(); }

// The screen after the dispatcher repaints Area.
inline QImage CulledRepaint(TScreenBuffer& Screen, const QRegion& Area, int32_t PenWidth) {
  Scribble(Screen.Image());
  ResetPens(Screen.Canvas(), PenWidth);
  for (const QRect& R : Area)
    Screen.InvalidateRect({R.left(), R.top(), R.right() + 1, R.bottom() + 1});
  Screen.Update();
  return Screen.Image().copy();
}

// The screen after a repaint of Area that paints every object.
inline QImage PlainRepaint(TScreenBuffer& Screen, TDrawDispecherPro& Dispatcher,
                           const QRegion& Area, int32_t PenWidth) {
  Scribble(Screen.Image());
  TCanvas& Canvas = Screen.Canvas();
  ResetPens(Canvas, PenWidth);
  const QRect Whole = ScreenRect(Screen);
  Canvas.SetClip(Area.intersected(Whole));
  Canvas.BeginBatch();
  Canvas.Brush.Color = Dispatcher.BackColor;
  Canvas.FillRect({0, 0, Whole.width(), Whole.height()});
  for (TDrawAbstract* Object : Dispatcher.Objects())
    Object->Paint();
  Canvas.EndBatch();
  Canvas.ClearClip();
  return Screen.Image().copy();
}

// How many objects a repaint of Area may pass by.
inline int32_t PassedBy(TScreenBuffer& Screen, TDrawDispecherPro& Dispatcher,
                        const QRegion& Area) {
  int32_t Count = 0;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    TRect R;
    if (Object->GetPaintBounds(R) &&
        (R.Left >= R.Right || R.Top >= R.Bottom ||
         !Area.intersected(ScreenRect(Screen))
              .intersects(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top))))
      ++Count;
  }
  return Count;
}

// Thin strips just outside the object's rectangle, or just outside the span
// of a connector's or line's points, in window units: where an outline or a
// wide pen reaches past what a fill covers.
inline QRegion EdgesOf(TDrawAbstract& Object) {
  std::vector<TPoint> Points;
  if (auto* Connector = dynamic_cast<TConnectPro*>(&Object)) {
    for (int32_t I = 0; I < Connector->PointCount(); ++I)
      Points.push_back(Connector->GetPoint(I));
  } else if (auto* Line = dynamic_cast<TLine*>(&Object)) {
    Points = {Line->P1, Line->P2};
  }
  TRect R = Object.GetRect();
  RectToWindow(R);
  if (!Points.empty()) {
    for (TPoint& P : Points)
      ToWindow(P);
    R = {Points[0].X, Points[0].Y, Points[0].X + 1, Points[0].Y + 1};
    for (const TPoint& P : Points)
      R = {std::min(R.Left, P.X), std::min(R.Top, P.Y), std::max(R.Right, P.X + 1),
           std::max(R.Bottom, P.Y + 1)};
  }
  QRegion Edges;
  Edges += QRect(R.Right, R.Top - 2, 2, R.Bottom - R.Top + 4);
  Edges += QRect(R.Left - 2, R.Top - 2, 2, R.Bottom - R.Top + 4);
  Edges += QRect(R.Left, R.Bottom, R.Right - R.Left, 2);
  Edges += QRect(R.Left, R.Top - 2, R.Right - R.Left, 2);
  return Edges;
}

// The whole screen, two strips as a drag leaves them, scattered small areas,
// an area reaching past the screen, and the edges of every object.
inline std::vector<QRegion> RepaintAreas(TScreenBuffer& Screen, TDrawDispecherPro& Dispatcher) {
  QRegion Scattered;
  for (int I = 0; I < 12; ++I)
    Scattered += QRect(I * 71 % 280, I * 113 % 280, 9 + I % 5 * 7, 6 + I % 4 * 9);
  std::vector<QRegion> Areas = {
      QRegion(ScreenRect(Screen)),
      QRegion(95, 40, 4, 200) + QRegion(40, 180, 200, 3),
      Scattered,
      QRegion(250, -20, 100, 60),
  };
  for (TDrawAbstract* Object : Dispatcher.Objects())
    Areas.push_back(EdgesOf(*Object));
  return Areas;
}

// What a hit test may change: the points of a connector and the one it took,
// the grabbed end of a line. Other objects' hit tests change nothing.
inline std::vector<int32_t> StateOf(TDrawAbstract& Object) {
  std::vector<int32_t> State;
  if (auto* Connector = dynamic_cast<TConnectPro*>(&Object)) {
    for (int32_t I = 0; I < Connector->PointCount(); ++I)
      State.insert(State.end(), {Connector->GetPoint(I).X, Connector->GetPoint(I).Y});
    State.push_back(Connector->PointIndex());
  }
  if (auto* Line = dynamic_cast<TLine*>(&Object))
    State.push_back(Line->Grabbed == nullptr ? 0 : Line->Grabbed == &Line->P1 ? 1 : 2);
  return State;
}

// The hit test of the design: every object asked in list order.
inline int32_t PlainFindObjectAt(TDrawDispecherPro& Dispatcher, const TPoint& P) {
  int32_t Result = TDrawDispecherPro::NoObject;
  for (int32_t Index = 0; Index < Dispatcher.Count(); ++Index)
    if (Dispatcher.Item(Index)->IsPointIn(P))
      Result = Index;
  return Result;
}

// One hit test at P of two copies of one drawing: A by its dispatcher, which
// passes objects by, B by asking every object. Both give the same answer and
// every object ends in the same state; an object A passes by misses on its
// twin in B and changes nothing. Counts the hits and the objects passed by.
inline void ExpectSameHitTest(TDrawDispecherPro& A, TDrawDispecherPro& B, const TPoint& P,
                              int32_t& Hits, int32_t& Skipped) {
  for (int32_t Index = 0; Index < A.Count(); ++Index) {
    if (A.Item(Index)->MayBeHitAt(P))
      continue;
    ++Skipped;
    TDrawAbstract* Twin = B.Item(Index);
    const std::vector<int32_t> Before = StateOf(*Twin);
    ASSERT_FALSE(Twin->IsPointIn(P)) << Twin->ClassName() << " at " << P.X << "," << P.Y;
    ASSERT_EQ(StateOf(*Twin), Before) << Twin->ClassName();
  }
  const int32_t Found = A.FindObjectAt(P);
  ASSERT_EQ(Found, PlainFindObjectAt(B, P)) << P.X << "," << P.Y;
  Hits += Found != TDrawDispecherPro::NoObject;
  ASSERT_EQ(A.Count(), B.Count());
  for (int32_t Index = 0; Index < A.Count(); ++Index) {
    ASSERT_STREQ(A.Item(Index)->ClassName(), B.Item(Index)->ClassName());
    ASSERT_EQ(StateOf(*A.Item(Index)), StateOf(*B.Item(Index))) << "object " << Index;
  }
}

// ExpectSameHitTest at points Step apart down and Step + 2 across Area
// (drawing units, right and bottom left out).
inline void ExpectSameHitTests(TDrawDispecherPro& A, TDrawDispecherPro& B, const TRect& Area,
                               int32_t Step, int32_t& Hits, int32_t& Skipped) {
  for (int32_t Y = Area.Top; Y < Area.Bottom; Y += Step)
    for (int32_t X = Area.Left; X < Area.Right; X += Step + 2) {
      ExpectSameHitTest(A, B, {X, Y}, Hits, Skipped);
      if (::testing::Test::HasFatalFailure())
        return;
    }
}
