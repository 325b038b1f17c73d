#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace bench {

// The flag that makes the bench binary a measuring child instead of running
// the benchmarks.
inline constexpr const char* PeakChildFlag = "--peak-child";

// VmHWM of this process, bytes; -1 when /proc does not tell.
int64_t PeakResidentBytes();

// Runs this binary again with Flag and Args; false when the child failed.
bool RunChild(const char* Flag, const QStringList& Args, QByteArray& Output);

// What PeakOfChild returns for a child that ran out of the memory it was
// allowed.
inline constexpr int64_t OutOfMemoryPeak = -2;

// Runs this binary again with PeakChildFlag and Args, so that each peak is
// measured in a fresh process. The child may take the address space that the
// machine has available less a margin: a child too large for the machine
// fails by itself instead of waking the kernel's OOM killer, which may kill
// another process instead. Returns the child's peak in bytes,
// OutOfMemoryPeak when it ran out of the memory it was allowed (Limit, when
// given, gets that limit), -1 when it failed otherwise.
int64_t PeakOfChild(const QStringList& Args, int64_t* Limit = nullptr);

// The child's side: "load FILE" or "load-diagram FILE" (load the drawing or
// diagram and repaint the screen), "scene N" or "diagram-scene N" (build,
// index and render the scene of the N objects) or "none" (the application
// alone). Prints the peak in bytes; returns the exit code. Within an address
// space limit, an allocation that fails ends it with its own exit code.
int RunPeakChild(const QStringList& Args);

} // namespace bench
