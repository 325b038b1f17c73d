/*
 * Plays editing events one at a time on a window session and reports the first event after which a
 * check fails. RunSeed makes its events from a seed while it plays them and Replay takes them
 * ready-made; both end in Finish, which checks the state left by the completed run. Shrink replays
 * shortened copies of a failing sequence, each on a new session, and FailureReport prints the
 * outcome as code.
 */
#include "tests/app/EditReplay.h"

#include "tests/app/DrawingInvariants.h"
#include "tests/app/EditGenerator.h"
#include "tests/app/EditSession.h"

#include <algorithm>
#include <exception>

namespace {

std::string CheckedStep(TEditSession& Session, const REditEvent& Event) {
  try {
    Session.Apply(Event);
    return CheckDrawing(Session);
  } catch (const std::exception& Error) {
    // The fixed prefix makes Check() return "exception" whatever was thrown, so Shrink counts
    // different exceptions as the same check.
    return std::string("exception: ") + Error.what();
  }
}

// After the last event: the button is let go, the file round trip runs, and
// the whole undo history is walked down and up again; a fault counts as one
// of the last event.
REditFailure Finish(TEditSession& Session, const TEditEvents& Played) {
  // Without events the index returned below would be -1, which stands for a run where nothing
  // broke.
  if (Played.empty())
    return {};
  std::string Wrong;
  if (Session.ButtonHeld())
    Wrong = CheckedStep(Session, {TEditKind::Release, Session.Pointer().X, Session.Pointer().Y});
  if (Wrong.empty()) {
    try {
      Wrong = CheckFileRoundTrip(Session.Form().Dispatcher(), Session);
      if (Wrong.empty())
        Wrong = Session.Trail().WalkWholeHistory();
    } catch (const std::exception& Error) {
      Wrong = std::string("exception: ") + Error.what();
    }
  }
  if (Wrong.empty())
    return {};
  return {static_cast<int32_t>(Played.size()) - 1, Wrong};
}

} // namespace

REditFailure Replay(const TEditEvents& Events) {
  TEditSession Session;
  for (size_t I = 0; I < Events.size(); ++I) {
    const std::string Wrong = CheckedStep(Session, Events[I]);
    if (!Wrong.empty())
      return {static_cast<int32_t>(I), Wrong};
  }
  return Finish(Session, Events);
}

REditFailure RunSeed(uint64_t Seed, int32_t Count, TEditEvents& Played, int32_t FileCheckEvery) {
  TEditSession Session;
  Session.FileCheckEvery = std::max(FileCheckEvery, 1);
  TEditGenerator Generator(Seed);
  Played.clear();
  for (int32_t I = 0; I < Count; ++I) {
    // Next aims at the drawing as the previous event left it, so events cannot be generated ahead
    // of playing. Storing the event before it is checked makes Played end with the one that broke.
    Played.push_back(Generator.Next(Session.Form()));
    const std::string Wrong = CheckedStep(Session, Played.back());
    if (!Wrong.empty())
      return {I, Wrong};
  }
  return Finish(Session, Played);
}

// Dropping events may leave a press while the button is already down, which
// no mouse makes.
static bool Plausible(const TEditEvents& Events) {
  bool Held = false;
  for (const REditEvent& Event : Events) {
    const bool Press = Event.Kind == TEditKind::Press || Event.Kind == TEditKind::ShiftPress;
    if (Press && Held)
      return false;
    if (Press)
      Held = true;
    else if (Event.Kind == TEditKind::Release || Event.Kind == TEditKind::DoubleClick)
      Held = false;
  }
  return true;
}

// Drops ever smaller runs of events while the same check still breaks, and
// cuts the sequence after the event that breaks it each time.
TEditEvents Shrink(const TEditEvents& Events, const std::string& Check, int32_t Replays) {
  TEditEvents Current = Events;
  auto StillFails = [&](const TEditEvents& Candidate) {
    if (!Plausible(Candidate))
      return false;
    --Replays;
    const REditFailure Result = Replay(Candidate);
    if (!Result.Failed() || Result.Check() != Check)
      return false;
    Current = Candidate;
    // A failure at event 3 keeps events 0 to 3; one found by Finish carries the last index, so
    // nothing is cut.
    Current.resize(std::min(Candidate.size(), static_cast<size_t>(Result.Event) + 1));
    return true;
  };
  bool Changed = true;
  while (Changed && Replays > 0) {
    Changed = false;
    // From 8 events the runs are 4, 2 and 1 long. A pass that dropped something is followed by
    // another, starting at half of what is left.
    for (size_t Run = std::max<size_t>(Current.size() / 2, 1); Run >= 1 && Replays > 0; Run /= 2) {
      for (size_t From = 0; From < Current.size() && Replays > 0;) {
        TEditEvents Candidate = Current;
        Candidate.erase(Candidate.begin() + static_cast<std::ptrdiff_t>(From),
                        Candidate.begin() +
                            static_cast<std::ptrdiff_t>(std::min(From + Run, Candidate.size())));
        // After a success From stays, because later events have moved into the gap; only a failed
        // try steps over its run.
        if (StillFails(Candidate))
          Changed = true;
        else
          From += Run;
      }
      if (Run == 1)
        break;
    }
  }
  return Current;
}

std::string FailureReport(uint64_t Seed, const REditFailure& Failure, const TEditEvents& Shrunk) {
  return "seed " + std::to_string(Seed) + ", event " + std::to_string(Failure.Event) + ": " +
         Failure.Message + "\nshortest failing sequence (" + std::to_string(Shrunk.size()) +
         " events), for a replay test:\nconst TEditEvents Events = " + EventsAsCode(Shrunk) + ";\n";
}
