#pragma once

#include <cstdint>

// Whether the process ProcessId runs now, this process included: a file
// named after a process (a recovery copy, a save's temporary) belongs to a
// writer that may still use it exactly when its process runs. A process of
// another user counts as running.
bool IsProcessRunning(int64_t ProcessId);

// This process's id, as files named after their writer carry it.
int64_t OwnProcessId();
