#pragma once

// When objects taken out of a drawing are freed: at the end of the outermost
// event being handled, since code of a removed object may still run until
// then (a connector that deletes itself inside its own release handler).

#include <cstdint>
#include <vector>

class TDrawAbstract;

class TPendingFree {
public:
  TPendingFree() = default;
  TPendingFree(const TPendingFree&) = delete;
  TPendingFree& operator=(const TPendingFree&) = delete;

  void Add(TDrawAbstract* Object) { Waiting.push_back(Object); }
  // Frees what waits, also what the destructors take out meanwhile (a
  // resizable rectangle deletes its handles).
  void Flush();

  void EnterEvent() { ++Depth; }
  // True when the outermost event ends. Every EnterEvent pairs with one
  // LeaveEvent, which the event scopes guarantee.
  bool LeaveEvent();
  int32_t EventDepth() const { return Depth; }

private:
  std::vector<TDrawAbstract*> Waiting;
  int32_t Depth = 0;
};
