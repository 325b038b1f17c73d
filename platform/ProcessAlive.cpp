/*
 * Probes a process id with signal 0, which checks that it exists without delivering anything.
 */
#include "platform/ProcessAlive.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

bool IsProcessRunning(int64_t ProcessId) {
  // To kill, zero and negative ids mean process groups.
  if (ProcessId <= 0 || ProcessId != static_cast<pid_t>(ProcessId))
    return false;
  if (ProcessId == OwnProcessId())
    return true;
  return kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM;
}

int64_t OwnProcessId() { return getpid(); }
