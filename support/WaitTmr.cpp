#include "support/WaitTmr.h"

#include "platform/CodePage.h"
#include "platform/Services.h"

#include <QTimer>
#include <algorithm>

TTimeOutTimer::TTimeOutTimer(QObject* Owner) : QObject(Owner) {}

TTimeOutTimer::~TTimeOutTimer() { StopAll(); }

void TTimeOutTimer::Start(void* EventObj, const std::string& EventStr) {
  // The timer is our child, so it cannot outlive us even while its deferred
  // release is still pending.
  auto* Timer = new QTimer(this);
  Timer->setSingleShot(true);
  Timer->setInterval(TimeOut);
  connect(Timer, &QTimer::timeout, this, [this, Timer] { TimerExpired(Timer); });
  auto Group = std::make_unique<TEventGroup>();
  Group->Timer = Timer;
  Group->EventObj = EventObj;
  Group->EventStr = EventStr;
  Groups.push_back(std::move(Group));
  // A zero interval would fire at the next event loop pass; a request without
  // a delay never fires instead.
  if (TimeOut > 0)
    Timer->start();
}

void TTimeOutTimer::StopAll() {
  std::vector<std::unique_ptr<TEventGroup>> Dropped;
  Dropped.swap(Groups);
  for (const auto& Group : Dropped)
    ReleaseTimer(Group->Timer);
}

void TTimeOutTimer::TimerExpired(QTimer* Sender) {
  const auto Found = std::find_if(Groups.begin(), Groups.end(),
                                  [Sender](const auto& Group) { return Group->Timer == Sender; });
  if (Found == Groups.end()) {
    ShowMessage(Cp1251("Интересно: Неоткрит таймер !?!?"));
    return;
  }
  const std::unique_ptr<TEventGroup> Group = std::move(*Found);
  Groups.erase(Found);
  ReleaseTimer(Group->Timer);
  // A copy, so the handler may replace OnTimeOutEvent while it runs.
  const TOnTimeOutEvent Handler = OnTimeOutEvent;
  if (Handler)
    Handler(Group->EventObj, Group->EventStr);
}

// Deferred, because the timer may be inside its own timeout notification.
void TTimeOutTimer::ReleaseTimer(QTimer* Timer) {
  Timer->stop();
  Timer->disconnect();
  Timer->deleteLater();
}
