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

// Runs this binary again with PeakChildFlag and Args, so that each peak is
// measured in a fresh process. Returns the child's peak in bytes, -1 when the
// child failed.
int64_t PeakOfChild(const QStringList& Args);

// The child's side: "load FILE" or "load-diagram FILE" (load the drawing or
// diagram and repaint the screen), "scene N" or "diagram-scene N" (build,
// index and render the scene of the N objects) or "none" (the application
// alone). Prints the peak in bytes; returns the exit code.
int RunPeakChild(const QStringList& Args);

} // namespace bench
