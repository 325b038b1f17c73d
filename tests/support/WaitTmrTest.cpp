/*
 * Runs delayed requests on a live Qt event loop and records what the timer's event delivers. The
 * fixture sets a delay of 10 ms and a handler that appends to Fired, and the tests then start,
 * stop or destroy requests and let the loop run. Requests expire only while events are processed,
 * so nothing can fire between Start and the next wait. PendingCount shows which requests are still
 * held.
 */
#include "support/WaitTmr.h"

#include "platform/CodePage.h"
#include "tests/common/TestServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Comparison is by address for the object and by content for the text, which lets whole vectors be
// compared.
struct TFired {
  void* EventObj;
  std::string EventStr;
  friend bool operator==(const TFired&, const TFired&) = default;
};

// Runs the event loop for Milliseconds, or until Done holds.
template <typename TDone> void RunEvents(int Milliseconds, TDone Done) {
  // Done is tested before the deadline, so a condition that already holds returns at once. Each
  // pass is limited to about 5 ms, so both are checked again soon.
  QDeadlineTimer Deadline(Milliseconds);
  while (!Done() && !Deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void RunEvents(int Milliseconds) {
  RunEvents(Milliseconds, [] { return false; });
}

class TimeOutTimer : public ::testing::Test {
protected:
  TimeOutTimer() {
    Timer->TimeOut = 10;
    Timer->OnTimeOutEvent = [this](void* EventObj, const std::string& EventStr) {
      Fired.push_back({EventObj, EventStr});
    };
  }

  // The 5000 ms are only an upper limit for slow machines; the wait ends as soon as Count events
  // have arrived.
  void WaitForEvents(size_t Count) {
    RunEvents(5000, [&] { return Fired.size() >= Count; });
    // Room for a wrong extra event to show.
    RunEvents(50);
  }

  TMessageRecorder Messages;
  std::unique_ptr<TTimeOutTimer> Timer = std::make_unique<TTimeOutTimer>();
  std::vector<TFired> Fired;
  int A = 0;
  int B = 0;
};

TEST_F(TimeOutTimer, EachRequestFiresOnceWithItsOwnObjectAndText) {
  Timer->Start(&A, "first");
  Timer->Start(&B, "second");
  EXPECT_EQ(Timer->PendingCount(), 2u);
  WaitForEvents(2);
  EXPECT_EQ(Fired, (std::vector<TFired>{{&A, "first"}, {&B, "second"}}));
  EXPECT_EQ(Timer->PendingCount(), 0u);
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(TimeOutTimer, StopAllThenStartOnEveryMoveFiresOnlyTheLast) {
  for (int Move = 0; Move < 5; ++Move) {
    // Each round cancels the request of the round before, so five starts leave a single one to
    // expire.
    Timer->StopAll();
    Timer->Start(nullptr, "");
  }
  WaitForEvents(1);
  EXPECT_EQ(Fired, (std::vector<TFired>{{nullptr, ""}}));
}

TEST_F(TimeOutTimer, StopAllDropsEveryPendingRequest) {
  Timer->StopAll();
  Timer->Start(&A, "a");
  Timer->Start(&B, "b");
  Timer->StopAll();
  EXPECT_EQ(Timer->PendingCount(), 0u);
  RunEvents(100);
  EXPECT_TRUE(Fired.empty());
}

TEST_F(TimeOutTimer, DestructionFiresNothing) {
  QObject Owner;
  auto* Owned = new TTimeOutTimer(&Owner);
  Owned->TimeOut = 10;
  Owned->OnTimeOutEvent = Timer->OnTimeOutEvent;
  Owned->Start(&A, "owned");
  Timer->Start(&B, "own");
  // One timer goes through its unique_ptr and the other by delete, both with a request pending.
  // Deleting Owned also takes it off its parent, so Owner does not delete it again.
  Timer.reset();
  delete Owned;
  RunEvents(100);
  EXPECT_TRUE(Fired.empty());
}

// A request started with a zero delay still counts as pending and stays so until StopAll removes
// it.
TEST_F(TimeOutTimer, ZeroTimeOutNeverFires) {
  Timer->TimeOut = 0;
  Timer->Start(&A, "never");
  RunEvents(100);
  EXPECT_TRUE(Fired.empty());
  EXPECT_EQ(Timer->PendingCount(), 1u);
  Timer->StopAll();
  EXPECT_EQ(Timer->PendingCount(), 0u);
}

TEST_F(TimeOutTimer, TimeOutChangeKeepsTheDelayOfStartedRequests) {
  // The delay is taken when Start is called. The first request keeps 60000 ms although TimeOut
  // drops to 10 afterwards, and the second keeps 10 although it rises again.
  Timer->TimeOut = 60000;
  Timer->Start(&A, "late");
  Timer->TimeOut = 10;
  Timer->Start(&B, "soon");
  Timer->TimeOut = 60000;
  WaitForEvents(1);
  EXPECT_EQ(Fired, (std::vector<TFired>{{&B, "soon"}}));
  EXPECT_EQ(Timer->PendingCount(), 1u);
}

TEST_F(TimeOutTimer, HandlerMayStopAllAndStartAgain) {
  Timer->OnTimeOutEvent = [this](void* EventObj, const std::string& EventStr) {
    Fired.push_back({EventObj, EventStr});
    // Stopping and starting from inside the handler changes the list of requests while an expiry
    // is being handled. The 60000 ms request is dropped, and the new one fires after 10 ms.
    if (EventObj == &A) {
      Timer->StopAll();
      Timer->TimeOut = 10;
      Timer->Start(&B, "restarted");
    }
  };
  Timer->Start(&A, "first");
  Timer->TimeOut = 60000;
  Timer->Start(&B, "dropped");
  WaitForEvents(2);
  EXPECT_EQ(Fired, (std::vector<TFired>{{&A, "first"}, {&B, "restarted"}}));
  EXPECT_EQ(Timer->PendingCount(), 0u);
}

TEST_F(TimeOutTimer, UnassignedEventMakesExpirySilent) {
  Timer->OnTimeOutEvent = nullptr;
  Timer->Start(&A, "a");
  // The request must leave the pending list even when there is no handler to call.
  RunEvents(5000, [&] { return Timer->PendingCount() == 0; });
  EXPECT_EQ(Timer->PendingCount(), 0u);
  EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(TimeOutTimer, ExpiryOfAnUnknownTimerIsReported) {
  QTimer Stranger;
  // With a zero delay the pending request cannot expire by itself, so the direct call below is the
  // only expiry in this test.
  Timer->TimeOut = 0;
  Timer->Start(&A, "pending");
  Timer->TimerExpired(&Stranger);
  EXPECT_TRUE(Fired.empty());
  EXPECT_EQ(Timer->PendingCount(), 1u);
  EXPECT_EQ(Messages.Messages, std::vector<std::string>{Cp1251("Интересно: Неоткрит таймер !?!?")});
}

} // namespace
