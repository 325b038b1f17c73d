#pragma once

#include "platform/Types.h"

#include <map>
#include <string>

class TConnectPoint;
class TDrawAbstract;
class TDrawDispecherPro;

// Checks what an arrow key did: every selected object moved by exactly the
// key's step (a connector's points all did, but an attached end whose holder
// stays), or, with a gesture running, nothing moved. Attached ends that
// follow a moved holder are CheckAttachments' concern.
class TArrowStepCheck {
public:
  // Before the key reaches the window; Step is what it must move by.
  void Before(TDrawDispecherPro& Dispatcher, TPoint Step);
  // After every event: "" when no key was noted since the last call, or the
  // key kept the rule; else "arrow: <what is wrong>".
  std::string AfterEvent(TDrawDispecherPro& Dispatcher);

private:
  struct RWatched {
    TPoint Was;
    bool Moves = false;
  };
  void WatchConnector(TDrawDispecherPro& Dispatcher, TDrawAbstract& Connector);

  bool Armed = false;
  TPoint Expected;
  std::map<TDrawAbstract*, RWatched> Origins;
  std::map<const TConnectPoint*, RWatched> Points;
  std::map<const TConnectPoint*, TDrawAbstract*> PointOwners;
};
