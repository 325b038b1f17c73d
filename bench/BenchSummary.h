#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The cases of the run, in the order the table lists them.
enum class TCase : uint8_t {
  FullRepaint,
  AreaRepaint,
  HitTest,
  TextDrag,
  HandleDrag,
  Save,
  Load,
  PeakMemory,
  Undo,
  BlockDrag,
  EndDrag,
  Hover,
  FirstPress,
  HoverRaise,
  Step,
  Paste,
  AreaMedian,
  AreaDensest,
  ZoomedRepaint,
  ZoomedDrag,
};

// The kind of drawing a case runs on: the plain drawing of labels,
// connectors and bars, the block diagram on an area of fixed size (denser
// with every size), or the same diagram on an area that grows with it, so
// that a screen holds as many objects at every size.
enum class TSet : uint8_t { Plain, Diagram, Spread };
const char* SetName(TSet Set);

enum class TSide : uint8_t { Ours, Peer };

// Names that the benchmark registry and the table share.
const char* CaseName(TCase Case);
const char* SideName(TCase Case, TSide Side);

// One measured value: seconds, or bytes for PeakMemory. The table shows the
// median of every sample a side recorded for a case and object count.
void AddSample(TSet Set, TCase Case, int32_t Count, TSide Side, double Value);
// How many times as long the case took as at a tenth of the objects, when
// measured side by side; the table holds a row to this instead of the ratio
// of the two rows' medians.
void SetGrowth(TSet Set, TCase Case, int32_t Count, double Growth);
// A remark shown beside the row; remarks on one row are joined with "; ".
void AddNote(TSet Set, TCase Case, int32_t Count, const std::string& Note);

// NaN when Values is empty.
double Median(std::vector<double> Values);

// The table of every drawing, case and count with samples, as Markdown.
std::string SummaryTable();
// nproc, CPU model, Qt version, compiler.
std::string MachineDescription();
// Writes the machine and the table to FileName; false when it cannot.
bool WriteResults(const std::string& FileName);

} // namespace bench
