#include "tests/app/EditGenerator.h"

#include "app/UShow.h"
#include "app/Unit1.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeRect.h"
#include "surface/SimpleCanvas.h"
#include "tests/app/EditSession.h"

#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace {

TPoint OnScreen(TPoint P) {
  ToWindow(P);
  return P;
}

TPoint Middle(const TRect& R) {
  return OnScreen(TPoint{R.Left + (R.Right - R.Left) / 2, R.Top + (R.Bottom - R.Top) / 2});
}

// Where the dispatcher takes a press at the window point P, and a move or
// release there: a press is snapped before it is converted, the others after.
TPoint PressedAt(TPoint P) {
  P = SnapPoint(P);
  ToModel(P);
  return P;
}

TPoint MovedTo(TPoint P) {
  ToModel(P);
  return SnapPoint(P);
}

// A window point near the drawing point Model that the dispatcher takes as
// lying in Hits both for a press and for a move, or one of the two, or the
// plain conversion of Model when no point near it does.
template <class F> TPoint Reach(const TPoint& Model, F Hits) {
  const TPoint Base = OnScreen(Model);
  TPoint Either = Base;
  bool FoundEither = false;
  // Searches in square rings outward from Base, so a nearer point is found before a farther one.
  // Radius 0 is Base itself.
  for (int32_t Radius = 0; Radius <= 6; ++Radius)
    for (int32_t DY = -Radius; DY <= Radius; ++DY)
      for (int32_t DX = -Radius; DX <= Radius; ++DX) {
        // Skips the inside of the square, which earlier rings have covered: at radius 2, 16 of the
        // 25 places are tested.
        if (std::max(std::abs(DX), std::abs(DY)) != Radius)
          continue;
        const TPoint P{Base.X + DX, Base.Y + DY};
        const bool OnPress = Hits(PressedAt(P));
        const bool OnMove = Hits(MovedTo(P));
        if (OnPress && OnMove)
          return P;
        // Remembers only the first point that works in one of the two ways. The search goes on,
        // since a point farther out that works for both is still preferred.
        if ((OnPress || OnMove) && !FoundEither) {
          Either = P;
          FoundEither = true;
        }
      }
  return Either;
}

void AddBlock(TBlockPro& Block, std::vector<RTarget>& Targets) {
  Targets.push_back({Middle(Block.GetRect()), TTargetKind::BlockBody});
  for (int32_t I = 0; I < Block.PinCount(); ++I) {
    TInOut* Pin = Block.Pin(I);
    // Aims through PinAt, because snapping can move the pin's exact place onto something else.
    // Comparing with Pin also rules out places where a neighbouring pin would answer.
    Targets.push_back({Reach(Pin->AttachPlace(), [&](const TPoint& P) { return Block.PinAt(P) == Pin; }),
                       TTargetKind::Pin});
    if (Pin->Label != nullptr)
      Targets.push_back({Middle(Pin->Label->GetRect()), TTargetKind::PinLabel});
  }
}

void AddConnector(const TConnectPro& Connect, std::vector<RTarget>& Targets) {
  for (int32_t I = 0; I < Connect.PointCount(); ++I) {
    const TPoint P = Connect.GetPoint(I);
    Targets.push_back({OnScreen(P), TTargetKind::ConnectorPoint});
    // The last point starts no segment, so a connector with n points gives n - 1 segment middles.
    if (I + 1 < Connect.PointCount()) {
      const TPoint Q = Connect.GetPoint(I + 1);
      Targets.push_back({OnScreen(TPoint{(P.X + Q.X) / 2, (P.Y + Q.Y) / 2}), TTargetKind::Segment});
    }
  }
}

// The zoom bar's positions a user tends to: mostly the natural size.
constexpr int32_t ZoomStops[] = {1000, 1000, 1000, 200, 450, 800, 830, 1500, 3000, 10000};

} // namespace

std::vector<RTarget> CollectTargets(TForm1& Form) {
  std::vector<RTarget> Targets;
  // The first matching cast decides, so each object is entered as one type. A TNotResizeText gets
  // no target of its own here; a pin's label is entered together with its block.
  for (TDrawAbstract* Object : Form.Dispatcher().Objects()) {
    if (auto* Block = dynamic_cast<TBlockPro*>(Object))
      AddBlock(*Block, Targets);
    else if (auto* Connect = dynamic_cast<TConnectPro*>(Object))
      AddConnector(*Connect, Targets);
    else if (auto* Junction = dynamic_cast<TDrawPoint*>(Object))
      Targets.push_back({Reach(Junction->Center(),
                               [&](const TPoint& P) { return Junction->IsPointIn(P); }),
                         TTargetKind::Junction});
    else if (dynamic_cast<TResizePoint*>(Object) != nullptr)
      Targets.push_back({Middle(Object->GetRect()), TTargetKind::Handle});
    else if (dynamic_cast<TNotResizeText*>(Object) == nullptr)
      Targets.push_back({Middle(Object->GetRect()), TTargetKind::OtherObject});
  }
  // What lies outside the canvas is out of the user's reach until scrolled in.
  const QRect Visible = Form.SC().rect();
  std::erase_if(Targets, [&](const RTarget& T) { return !Visible.contains(T.At.X, T.At.Y); });
  return Targets;
}

TEditGenerator::TEditGenerator(uint64_t Seed) : Random(Seed) {}

// Gives 0 to Count - 1. A Count of 0 gives 0 instead of dividing by zero, so callers that use the
// result as an index must make sure that their list is not empty.
int32_t TEditGenerator::Pick(int32_t Count) {
  return static_cast<int32_t>(Random() % static_cast<uint64_t>(std::max(Count, 1)));
}

REditEvent TEditGenerator::Next(TForm1& Form) {
  // The interrupting event is returned without touching Plan, so the gesture goes on where it
  // stopped at a later call.
  if (InGesture && !Plan.empty() && Chance(4))
    return Interruption(Form);
  if (Plan.empty()) {
    // No mouse presses a button twice without letting it go in between.
    if (Held)
      Plan.push_back({TEditKind::Release, Pointer.X, Pointer.Y});
    else
      PlanGesture(Form);
  }
  const REditEvent Event = Plan.front();
  Plan.pop_front();
  // True only while events of a started gesture remain, so a plan of a single event is not
  // interrupted.
  InGesture = !Plan.empty();
  Follow(Event);
  return Event;
}

void TEditGenerator::Follow(const REditEvent& Event) {
  switch (Event.Kind) {
  // RightPress stands for down and up together and concerns the other button, so it leaves Held as
  // it was.
  case TEditKind::Press:
  case TEditKind::ShiftPress: Held = true; break;
  case TEditKind::Release:
  case TEditKind::DoubleClick: Held = false; break;
  default: break;
  }
  // Depends on the order of TEditKind: the kinds up to DoubleClick are those whose X and Y are a
  // point. A kind without a point placed before DoubleClick would put a false position into
  // Pointer.
  if (Event.Kind <= TEditKind::DoubleClick)
    Pointer = TPoint{Event.X, Event.Y};
}

TPoint TEditGenerator::EmptyPlace(TForm1& Form) {
  // Takes any pixel of the canvas without looking at the objects, so the place may lie on one of
  // them.
  return TPoint{Pick(Form.SC().width()), Pick(Form.SC().height())};
}

// A target of a random kind among those on screen, hit exactly or a few
// pixels beside; the empty canvas is always among the kinds.
TPoint TEditGenerator::Aim(TForm1& Form, const std::vector<RTarget>& Targets, TTargetKind* Kind,
                           bool Connecting) {
  // The kind is drawn first and the target second, so numerous targets do not crowd out rare ones.
  // With forty pins and one junction on screen, Empty, Pin and Junction each have one chance in
  // three.
  std::vector<TTargetKind> Kinds{TTargetKind::Empty};
  for (const RTarget& Target : Targets)
    if (std::find(Kinds.begin(), Kinds.end(), Target.Kind) == Kinds.end())
      Kinds.push_back(Target.Kind);
  TTargetKind Chosen = Kinds[static_cast<size_t>(Pick(static_cast<int32_t>(Kinds.size())))];
  // A connector end is mostly carried to where it can be attached.
  constexpr TTargetKind Attachable[] = {TTargetKind::Pin, TTargetKind::Pin, TTargetKind::Junction,
                                        TTargetKind::ConnectorPoint};
  // Pin stands in the table twice and so comes up in two of four draws. If no target of the wanted
  // kind is on screen, the earlier choice stays.
  const TTargetKind Wanted = Attachable[Pick(static_cast<int32_t>(std::size(Attachable)))];
  if (Connecting && Chance(70) && std::find(Kinds.begin(), Kinds.end(), Wanted) != Kinds.end())
    Chosen = Wanted;
  if (Kind != nullptr)
    *Kind = Chosen;
  if (Chosen == TTargetKind::Empty)
    return EmptyPlace(Form);
  // Cannot end up empty: Empty has returned above, and any other kind in Kinds came from at least
  // one target.
  std::vector<TPoint> Places;
  for (const RTarget& Target : Targets)
    if (Target.Kind == Chosen)
      Places.push_back(Target.At);
  TPoint At = Places[static_cast<size_t>(Pick(static_cast<int32_t>(Places.size())))];
  if (Chance(20)) {
    // Shifts each coordinate by -3 to 3.
    At.X += Pick(7) - 3;
    At.Y += Pick(7) - 3;
  }
  return At;
}

// Multiplying before dividing makes the last step land exactly on To. From 0 to 10 in three steps
// gives 3, 6 and 10.
void TEditGenerator::PlanMoves(TPoint From, TPoint To) {
  const int32_t Steps = 1 + Pick(6);
  for (int32_t I = 1; I <= Steps; ++I)
    Plan.push_back({TEditKind::Move, From.X + (To.X - From.X) * I / Steps,
                    From.Y + (To.Y - From.Y) * I / Steps});
}

void TEditGenerator::PlanDrag(TForm1& Form, const std::vector<RTarget>& Targets) {
  TTargetKind Kind = TTargetKind::Empty;
  const TPoint Start = Aim(Form, Targets, &Kind);
  // Now and then the snap changes before a drag, so drags, resizes and
  // bends run both ways.
  if (Chance(10))
    Plan.push_back({TEditKind::Snap, Form.SnapsToGrid() ? 0 : 1, 0});
  Plan.push_back({TEditKind::Move, Start.X, Start.Y});
  Plan.push_back({TEditKind::Press, Start.X, Start.Y});
  if (Kind == TTargetKind::Junction ? Chance(50) : Chance(3))
    Plan.push_back({TEditKind::Wait, 510 + Pick(400), 0});
  const bool Connecting = Kind == TTargetKind::Pin || Kind == TTargetKind::Junction ||
                          Kind == TTargetKind::ConnectorPoint || Kind == TTargetKind::Segment;
  TPoint At = Start;
  for (int32_t Leg = Pick(3); Leg >= 0; --Leg) {
    const TPoint To = Aim(Form, Targets, nullptr, Connecting);
    PlanMoves(At, To);
    At = To;
  }
  if (Chance(95))
    Plan.push_back({TEditKind::Release, At.X, At.Y});
}

// A connector drawn from one pin or junction point straight to another pin.
bool TEditGenerator::PlanWire(const std::vector<RTarget>& Targets) {
  std::vector<TPoint> Pins;
  std::vector<TPoint> Starts;
  for (const RTarget& Target : Targets) {
    if (Target.Kind == TTargetKind::Pin)
      Pins.push_back(Target.At);
    if (Target.Kind == TTargetKind::Pin || Target.Kind == TTargetKind::Junction)
      Starts.push_back(Target.At);
  }
  // Every pin is also a start, so a lone pin would leave only a wire from the pin to itself. One
  // pin and one junction are enough.
  if (Pins.empty() || Starts.size() < 2)
    return false;
  // The two ends are drawn independently, so even with several pins a wire may start and end at
  // the same one.
  const TPoint From = Starts[static_cast<size_t>(Pick(static_cast<int32_t>(Starts.size())))];
  const TPoint To = Pins[static_cast<size_t>(Pick(static_cast<int32_t>(Pins.size())))];
  Plan.push_back({TEditKind::Move, From.X, From.Y});
  Plan.push_back({TEditKind::Press, From.X, From.Y});
  if (Chance(50))
    Plan.push_back({TEditKind::Wait, 510 + Pick(300), 0});
  PlanMoves(From, To);
  Plan.push_back({TEditKind::Release, To.X, To.Y});
  return true;
}

void TEditGenerator::PlanBand(TForm1& Form) {
  const TPoint Start = EmptyPlace(Form);
  const TPoint End = EmptyPlace(Form);
  Plan.push_back({TEditKind::Press, Start.X, Start.Y});
  PlanMoves(Start, End);
  Plan.push_back({TEditKind::Release, End.X, End.Y});
}

void TEditGenerator::PlanGesture(TForm1& Form) {
  const std::vector<RTarget> Targets = CollectTargets(Form);
  // The limits are cumulative: 14 in 100 for a wire, 20 for a drag, 12 for a click, 8 for a double
  // click, 6 for a band, 4 for a hover and the remaining 36 for a lone event. When PlanWire finds
  // too few targets it has queued nothing, and its share goes to the drag.
  const int32_t Choice = Pick(100);
  if (Choice < 14 && PlanWire(Targets))
    return;
  if (Choice < 34)
    return PlanDrag(Form, Targets);
  if (Choice < 46) {
    const TPoint At = Aim(Form, Targets);
    Plan.push_back({Chance(30) ? TEditKind::ShiftPress : TEditKind::Press, At.X, At.Y});
    Plan.push_back({TEditKind::Release, At.X, At.Y});
    return;
  }
  if (Choice < 54) {
    const TPoint At = Chance(50) ? EmptyPlace(Form) : Aim(Form, Targets);
    Plan.push_back({TEditKind::Move, At.X, At.Y});
    Plan.push_back({TEditKind::DoubleClick, At.X, At.Y});
    return;
  }
  if (Choice < 60)
    return PlanBand(Form);
  if (Choice < 64) {
    const TPoint At = Aim(Form, Targets);
    Plan.push_back({TEditKind::Move, At.X, At.Y});
    Plan.push_back({TEditKind::Hint, 0, 0});
    return;
  }
  const REditEvent Lone = LoneEvent(Form, Pick(100));
  Plan.push_back(Lone);
  if (Lone.Kind == TEditKind::PlaceBlock && Chance(80))
    PlanCarryNewBlock(Form);
}

// A placed block lands where the last one did: the user mostly drags it away
// at once, by its body.
void TEditGenerator::PlanCarryNewBlock(TForm1& Form) {
  // Worked out before the placing event has been applied, so it relies on MainPlace and not on an
  // object in the list.
  const TPoint Grip = OnScreen(TPoint{TFShow::MainPlace.X + 6, TFShow::MainPlace.Y + 9});
  const TPoint To = EmptyPlace(Form);
  Plan.push_back({TEditKind::Move, Grip.X, Grip.Y});
  Plan.push_back({TEditKind::Press, Grip.X, Grip.Y});
  PlanMoves(Grip, To);
  Plan.push_back({TEditKind::Release, To.X, To.Y});
}

// Something a user does between or in the middle of gestures.
REditEvent TEditGenerator::LoneEvent(TForm1& Form, int32_t Choice) {
  const auto Blocks = std::count_if(
      Form.Dispatcher().Objects().begin(), Form.Dispatcher().Objects().end(),
      [](TDrawAbstract* O) { return dynamic_cast<TBlockPro*>(O) != nullptr; });
  if (Choice < 7)
    return {TEditKind::DeleteKey, 0, 0};
  if (Choice < 32)
    return Blocks < 10 ? REditEvent{TEditKind::PlaceBlock, Pick(TEditSession::LibraryTypes), 0}
                       : REditEvent{TEditKind::DeleteKey, 0, 0};
  if (Choice < 39) {
    const bool Horizontal = Chance(50);
    const QScrollBar& Bar = Horizontal ? Form.SBX() : Form.SBY();
    const int32_t To = Chance(80) ? std::clamp(Bar.value() + Pick(61) - 30, 0, 500) : Pick(501);
    return {Horizontal ? TEditKind::ScrollX : TEditKind::ScrollY, To, 0};
  }
  if (Choice < 44)
    return {TEditKind::Zoom, ZoomStops[Pick(static_cast<int32_t>(std::size(ZoomStops)))], 0};
  if (Choice < 47)
    return {TEditKind::SatoLine, 0, 0};
  if (Choice < 54)
    return {TEditKind::Save, 0, 0};
  if (Choice < 60)
    return {TEditKind::Load, 0, 0};
  if (Choice < 62)
    return {TEditKind::Editor, Pick(1 << 30), 0};
  if (Choice < 69)
    return {TEditKind::Wait, Pick(1200), 0};
  if (Choice < 72) {
    const TPoint At = EmptyPlace(Form);
    return {TEditKind::RightPress, At.X, At.Y};
  }
  if (Choice < 76)
    return {TEditKind::Hint, 0, 0};
  if (Choice < 84)
    return {TEditKind::Undo, 0, 0};
  if (Choice < 89)
    return {TEditKind::Redo, Pick(2), 0};
  if (Choice < 92)
    return {TEditKind::SelectAll, 0, 0};
  if (Choice < 93)
    return {TEditKind::UpdateBlocks, 0, 0};
  if (Choice < 97)
    return EverydayEvent(Form);
  return {TEditKind::Arrow, Pick(4), Chance(30) ? 1 : 0};
}

// The clipboard, the Insert menu, Align and Distribute, the grid and its snap turned over; a
// paste is held back while the drawing is large, so that the sessions stay as quick as before.
REditEvent TEditGenerator::EverydayEvent(TForm1& Form) {
  const int32_t Choice = Pick(15);
  if (Choice == 12)
    return {TEditKind::Grid, Form.GridShown() ? 0 : 1, 0};
  if (Choice >= 13)
    return {TEditKind::Snap, Form.SnapsToGrid() ? 0 : 1, 0};
  if (Choice < 3)
    return {TEditKind::Copy, 0, 0};
  if (Choice < 6 && Form.Dispatcher().Count() < 300)
    return {TEditKind::Paste, 0, 0};
  if (Choice < 8 && Form.Dispatcher().Count() < 300)
    return {TEditKind::Duplicate, 0, 0};
  if (Choice < 10)
    return {TEditKind::Insert, Pick(6), 0};
  return {TEditKind::Align, Pick(8), 0};
}

// LoneEvent yields no left-button event, so a held button stays held. Follow is still needed for
// RightPress, which moves Pointer.
REditEvent TEditGenerator::Interruption(TForm1& Form) {
  const REditEvent Event = LoneEvent(Form, Pick(100));
  Follow(Event);
  return Event;
}
