#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

// EventObj is not owned; EventStr is Windows-1251.
using TOnTimeOutEvent = std::function<void(void* EventObj, const std::string& EventStr)>;

// Delayed one-shot events: every Start is a request with its own Qt timer that
// fires OnTimeOutEvent once, TimeOut milliseconds (as TimeOut was at Start)
// later, on the UI thread. Requests started with TimeOut <= 0 never fire; they
// stay pending until StopAll or destruction, which drop requests silently.
class TTimeOutTimer final : public QObject {
  Q_OBJECT

public:
  explicit TTimeOutTimer(QObject* Owner = nullptr);
  ~TTimeOutTimer() override;

  int32_t TimeOut = 0;
  TOnTimeOutEvent OnTimeOutEvent;

  void Start(void* EventObj, const std::string& EventStr);
  void StopAll();
  // The expiry of a request's timer. The request is complete before
  // OnTimeOutEvent runs, so the handler may Start new requests or StopAll.
  // A timer that belongs to no pending request is reported and ignored.
  void TimerExpired(QTimer* Sender);
  size_t PendingCount() const { return Groups.size(); }

private:
  struct TEventGroup {
    QTimer* Timer = nullptr;
    void* EventObj = nullptr;
    std::string EventStr;
  };
  static void ReleaseTimer(QTimer* Timer);
  std::vector<std::unique_ptr<TEventGroup>> Groups;
};
