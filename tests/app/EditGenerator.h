#pragma once

#include "platform/Types.h"
#include "tests/app/EditEvent.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

class TForm1;

// What a generated pointer event is aimed at.
enum class TTargetKind : uint8_t {
  Pin, PinLabel, BlockBody, Segment, ConnectorPoint, Junction, Handle, OtherObject, Empty
};

struct RTarget {
  TPoint At; // canvas pixels
  TTargetKind Kind = TTargetKind::Empty;
};

// Every place of the drawing on screen worth aiming at, in list order.
std::vector<RTarget> CollectTargets(TForm1& Form);

// Makes random but plausible editing from a seed alone: whole gestures
// (press, moves, release) aimed at what the drawing shows at the moment the
// gesture starts, interrupted now and then as a restless user would. The
// same seed on the same window gives the same events.
class TEditGenerator {
public:
  explicit TEditGenerator(uint64_t Seed);
  REditEvent Next(TForm1& Form);

private:
  int32_t Pick(int32_t Count);
  bool Chance(int32_t Percent) { return Pick(100) < Percent; }
  // Connecting: the aim of a dragged connector end.
  TPoint Aim(TForm1& Form, const std::vector<RTarget>& Targets, TTargetKind* Kind = nullptr,
             bool Connecting = false);
  TPoint EmptyPlace(TForm1& Form);
  void PlanGesture(TForm1& Form);
  void PlanDrag(TForm1& Form, const std::vector<RTarget>& Targets);
  void PlanMoves(TPoint From, TPoint To);
  bool PlanWire(const std::vector<RTarget>& Targets);
  void PlanBand(TForm1& Form);
  void PlanCarryNewBlock(TForm1& Form);
  REditEvent Interruption(TForm1& Form);
  REditEvent EverydayEvent(TForm1& Form);
  REditEvent LoneEvent(TForm1& Form, int32_t Choice);
  // Keeps track of the left button and the pointer.
  void Follow(const REditEvent& Event);

  std::mt19937_64 Random;
  std::deque<REditEvent> Plan;
  bool InGesture = false;
  bool Held = false;
  TPoint Pointer;
};
