#pragma once

#include "tests/app/EditEvent.h"

#include <cstdint>
#include <string>

// The first broken invariant of a run: the index of the event after which
// it was found, and the check's text. Event -1: nothing broke.
struct REditFailure {
  int32_t Event = -1;
  std::string Message;
  bool Failed() const { return Event >= 0; }
  // The name of the broken check: the message up to its colon.
  std::string Check() const { return Message.substr(0, Message.find(':')); }
};

// Plays the events on a fresh session and checks every invariant after
// each; stops at the first failure. After the last event the button is let
// go and the whole undo history walked down and up.
REditFailure Replay(const TEditEvents& Events);
// Generates Count events from Seed, playing and checking each at once (the
// file round trip only after every FileCheckEvery-th); Played receives the
// events up to the failure or all of them.
REditFailure RunSeed(uint64_t Seed, int32_t Count, TEditEvents& Played,
                     int32_t FileCheckEvery = 1);
// The shortest sequence found by dropping events from Events that still
// breaks the check Check; at most Replays replays are spent.
TEditEvents Shrink(const TEditEvents& Events, const std::string& Check, int32_t Replays = 4000);
// The text a failing seed prints: seed, event, message, and the shrunk
// events as code for a replay test.
std::string FailureReport(uint64_t Seed, const REditFailure& Failure, const TEditEvents& Shrunk);
