#include "bench/BenchSummary.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace bench {

namespace {

struct RCaseInfo {
  const char* Name;
  const char* Ours;
  const char* Peer; // empty: no peer
  // True when the values are bytes, shown as MiB; otherwise they are seconds.
  bool Bytes;
};

constexpr RCaseInfo Cases[] = {
    {"FullRepaint", "InvalidateAll+Update (PaintAll)", "scene.render 1000x1000", false},
    {"AreaRepaint", "InvalidateRect 100x100+Update", "scene.render 100x100", false},
    {"HitTest", "FindObjectAt x10000", "scene.itemAt x10000", false},
    {"TextDrag", "per event: press, 100 moves, release", "", false},
    {"HandleDrag", "per event: press handle 5, 100 moves, release", "", false},
    {"Save", "SaveToFile", "one fwrite of as many bytes + fdatasync", false},
    {"Load", "LoadFromFile", "building the scene", false},
    {"PeakMemory", "VmHWM: load + full repaint", "VmHWM: scene built, indexed, rendered", true},
    {"Undo", "undo of a drag (restore, repaint apart)", "redo of the same drag", false},
    {"BlockDrag", "per event: press adder, 100 moves, release", "", false},
    {"EndDrag", "per event: press free end, 50 moves onto a pin, release", "", false},
    {"Hover", "per event: 200 moves across the screen at y 850", "", false},
    {"FirstPress", "per event: load, then press bar/adder, 100 moves, release", "", false},
    {"HoverRaise", "per event: moves onto the first 100 blocks listed, each raised", "", false},
    {"Step", "the undo step after a drag (Commit)", "", false},
    {"Paste", "a paste of 1,000 objects: read, append, step, repaint", "", false},
    {"AreaMedian", "InvalidateRect of the median 100x100 square+Update", "scene.render of it", false},
    {"AreaDensest", "InvalidateRect of the densest 100x100 square+Update", "scene.render of it", false},
    {"ZoomedRepaint", "InvalidateAll+Update at zoom 0.2, the whole drawing on screen",
     "scene.render of 5000x5000 onto 1000x1000", false},
    {"ZoomedDrag", "per event at zoom 0.2: press label/adder, 100 moves, release", "", false},
};

const RCaseInfo& Info(TCase Case) { return Cases[static_cast<size_t>(Case)]; }

// Samples stay raw here; medians, ratio and worst value are worked out when the table is printed.
// Growth stays NaN unless SetGrowth supplied a measured one.
struct RRow {
  std::vector<double> Ours;
  std::vector<double> Peer;
  std::string Note;
  double Growth = NAN;
};

using TKey = std::tuple<TSet, TCase, int32_t>;

// The key order sorts the output: drawing kind first, then case in enumerator order, then rising
// object count.
std::map<TKey, RRow>& Rows() {
  static std::map<TKey, RRow> Table;
  return Table;
}

std::string Format(double Value, const char* Unit) {
  char Text[32];
  // Three significant digits: 0.01234 s arrives here as 12.34 with the unit ms and prints as "12.3
  // ms".
  std::snprintf(Text, sizeof Text, "%.3g %s", Value, Unit);
  return Text;
}

std::string FormatSeconds(double Seconds) {
  if (std::isnan(Seconds))
    return "-";
  if (Seconds < 1e-3)
    return Format(Seconds * 1e6, "us");
  if (Seconds < 1)
    return Format(Seconds * 1e3, "ms");
  return Format(Seconds, "s");
}

std::string FormatValue(double Value, bool Bytes) {
  if (std::isnan(Value))
    return "-";
  return Bytes ? Format(Value / (1024.0 * 1024.0), "MiB") : FormatSeconds(Value);
}

std::string FormatRatio(double Ratio) {
  if (std::isnan(Ratio))
    return "-";
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.2f", Ratio);
  return Text;
}

// What a row is held to besides its ratio: its worst sample and how much
// longer it took than the same case at a tenth of the objects.
struct RMeasured {
  double Ratio = NAN;
  double Worst = NAN;
  double PeerWorst = NAN;
  double Growth = NAN;
};

std::string Verdict(const std::string& Goal, bool Met) {
  return Goal + (Met ? ": met" : ": NOT met");
}

// Undo and redo are events: held to a frame at a million objects.
std::string UndoTarget(int32_t Count, const RMeasured& M) {
  if (Count < 100000)
    return "";
  const double Limit = Count >= 1000000 ? 16e-3 : 4e-3;
  return Verdict(Count >= 1000000 ? "undo and redo < 16 ms" : "undo and redo < 4 ms",
                 M.Worst < Limit && M.PeerWorst < Limit);
}

std::string EventTarget(int32_t Count, double Worst) {
  if (Count >= 1000000)
    return Verdict("every event < 16 ms", Worst < 16e-3);
  if (Count >= 100000)
    return Verdict("every event < 4 ms", Worst < 4e-3);
  return Count >= 10000 ? Verdict("every event < 1 ms", Worst < 1e-3) : "";
}

// Load is held to the scene's build and to growing linearly: ten times the
// objects may take at most eleven times as long.
std::string LoadTarget(int32_t Count, const RMeasured& M) {
  if (Count < 100000)
    return "";
  // A run that leaves the scene out (a filter) has no ratio to judge.
  std::string Goal =
      std::isnan(M.Ratio) ? "<= 1.5x: the scene not run" : Verdict("<= 1.5x", M.Ratio <= 1.5);
  if (!std::isnan(M.Growth)) {
    char Text[48];
    std::snprintf(Text, sizeof Text, "; x%.1f of N/10 (<= 11)", M.Growth);
    Goal += Verdict(Text, M.Growth <= 11.0);
  }
  return Goal;
}

// The goal a row is held to, and whether this run meets it; empty when the
// row has none.
// The rows held to a ratio to their peer.
bool HeldToRatio(TCase Case) {
  switch (Case) {
  case TCase::FullRepaint:
  case TCase::AreaRepaint:
  case TCase::AreaMedian:
  case TCase::AreaDensest:
  case TCase::HitTest:
  case TCase::Save:
  case TCase::PeakMemory: return true;
  default: return false;
  }
}

std::string Target(TCase Case, int32_t Count, const RMeasured& M) {
  // Beyond the sizes whose scene is measured in the process there is no ratio.
  if (HeldToRatio(Case) && std::isnan(M.Ratio))
    return "";
  switch (Case) {
  case TCase::FullRepaint:
    return Count >= 10000 ? Verdict("<= 0.5x", M.Ratio <= 0.5) : "";
  case TCase::AreaRepaint:
  case TCase::AreaMedian:
  case TCase::AreaDensest:
    return Count >= 10000 ? Verdict("<= 2.0x", M.Ratio <= 2.0) : "";
  case TCase::HitTest:
    return Count >= 100000 ? Verdict("<= 1.0x", M.Ratio <= 1.0) : "";
  case TCase::TextDrag:
  case TCase::HandleDrag:
  case TCase::BlockDrag:
  case TCase::EndDrag:
  case TCase::Hover:
  case TCase::FirstPress:
  case TCase::HoverRaise:
    return EventTarget(Count, M.Worst);
  case TCase::Save:
    return Verdict(">= 1/4 of fwrite+fdatasync speed", M.Ratio <= 4.0);
  case TCase::Load:
    return LoadTarget(Count, M);
  case TCase::PeakMemory:
    return Count >= 100000 ? Verdict("<= 1.0x", M.Ratio <= 1.0) : "";
  case TCase::Undo:
    return UndoTarget(Count, M);
  case TCase::Step:
  case TCase::Paste:
    return EventTarget(Count, M.Worst);
  case TCase::ZoomedRepaint:
  case TCase::ZoomedDrag:
    return Count >= 100000 ? Verdict("every event < 16 ms", M.Worst < 16e-3) : "";
  }
  return "";
}

// Takes the first matching line; "unknown" comes back when the file cannot be read or has no such
// line.
std::string CpuModel() {
  std::ifstream CpuInfo("/proc/cpuinfo");
  std::string Line;
  while (std::getline(CpuInfo, Line))
    if (Line.rfind("model name", 0) == 0) {
      const size_t Colon = Line.find(':');
      return Colon == std::string::npos ? Line : Line.substr(Colon + 2);
    }
  return "unknown";
}

} // namespace

// Taken by value, since nth_element reorders the samples and the caller's row must keep its own.
double Median(std::vector<double> Values) {
  if (Values.empty())
    return NAN;
  const size_t Half = Values.size() / 2;
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Half), Values.end());
  const double Upper = Values[Half];
  if (Values.size() % 2 != 0)
    return Upper;
  // nth_element left nothing larger than Upper in front of it, so the largest value there is the
  // lower middle. For 4, 1, 3, 2 Half is 2, Upper is 3 and the largest before it is 2, which gives
  // 2.5.
  return (Upper + *std::max_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Half))) / 2;
}

const char* CaseName(TCase Case) { return Info(Case).Name; }

const char* SetName(TSet Set) {
  switch (Set) {
  case TSet::Plain: return "plain";
  case TSet::Diagram: return "diagram";
  case TSet::Spread: return "diagram-spread";
  }
  return "";
}

// Save and Undo are compared with something other than a graphics scene, so their peer side needs
// its own name.
const char* SideName(TCase Case, TSide Side) {
  if (Side == TSide::Ours)
    return "ours";
  if (Case == TCase::Undo)
    return "redo";
  return Case == TCase::Save ? "fwrite" : "scene";
}

void AddSample(TSet Set, TCase Case, int32_t Count, TSide Side, double Value) {
  // The first sample creates the row, so nothing has to be set up before recording.
  RRow& Row = Rows()[{Set, Case, Count}];
  (Side == TSide::Ours ? Row.Ours : Row.Peer).push_back(Value);
}

void SetGrowth(TSet Set, TCase Case, int32_t Count, double Growth) {
  Rows()[{Set, Case, Count}].Growth = Growth;
}

void AddNote(TSet Set, TCase Case, int32_t Count, const std::string& Note) {
  std::string& Notes = Rows()[{Set, Case, Count}].Note;
  Notes += (Notes.empty() ? "" : "; ") + Note;
}

std::string SummaryTable() {
  std::ostringstream Out;
  Out << "| drawing | case | N | ours | ours median | ours worst | peer | peer median | ours/peer | "
         "target | notes |\n"
      << "|---|---|---:|---|---:|---:|---|---:|---:|---|---|\n";
  for (const auto& [Key, Row] : Rows()) {
    const auto& [Set, Case, Count] = Key;
    const RCaseInfo& Described = Info(Case);
    const double Ours = Median(Row.Ours);
    const double Peer = Median(Row.Peer);
    RMeasured Measured;
    Measured.Ratio = Ours / Peer;
    if (!Row.Ours.empty())
      Measured.Worst = *std::max_element(Row.Ours.begin(), Row.Ours.end());
    if (!Row.Peer.empty())
      Measured.PeerWorst = *std::max_element(Row.Peer.begin(), Row.Peer.end());
    if (!std::isnan(Row.Growth))
      Measured.Growth = Row.Growth;
    else if (const auto Smaller = Rows().find({Set, Case, Count / 10}); Smaller != Rows().end())
      Measured.Growth = Ours / Median(Smaller->second.Ours);
    Out << "| " << SetName(Set) << " | " << Described.Name << " | " << Count << " | "
        << Described.Ours << " | " << FormatValue(Ours, Described.Bytes) << " | "
        << FormatValue(Measured.Worst, Described.Bytes) << " | "
        << (*Described.Peer != 0 ? Described.Peer : "-") << " | "
        << FormatValue(Peer, Described.Bytes) << " | " << FormatRatio(Measured.Ratio) << " | "
        << Target(Case, Count, Measured) << " | " << Row.Note << " |\n";
  }
  return Out.str();
}

std::string MachineDescription() {
  std::ostringstream Out;
  Out << "- nproc: " << std::thread::hardware_concurrency() << "\n"
      << "- CPU: " << CpuModel() << "\n"
      << "- Qt: " << qVersion() << " (QT_QPA_PLATFORM=offscreen)\n"
      << "- compiler: g++ " << __VERSION__ << "\n";
  return Out.str();
}

// Only the part between the markers is replaced, so the notes around the
// table survive a new run.
bool WriteResults(const std::string& FileName) {
  const std::string Begin = "<!-- results begin -->\n";
  const std::string End = "<!-- results end -->\n";
  std::string Before = "# Benchmark results\n\n";
  std::string After;
  {
    // The enclosing block closes the input before the same file is opened for writing, which
    // truncates it. A missing file leaves Text empty.
    std::ifstream In(FileName);
    std::stringstream Old;
    Old << In.rdbuf();
    const std::string Text = Old.str();
    const size_t First = Text.find(Begin);
    const size_t Last = Text.find(End);
    // Without both markers in this order the defaults stay, and the whole file is replaced by a
    // heading and the new results.
    if (First != std::string::npos && Last != std::string::npos && First < Last) {
      // Both marker lines are left out of the kept text, as the write below puts fresh ones in.
      Before = Text.substr(0, First);
      After = Text.substr(Last + End.size());
    }
  }
  std::ofstream Out(FileName);
  Out << Before << Begin << MachineDescription() << "\n" << SummaryTable() << End << After;
  return static_cast<bool>(Out);
}

} // namespace bench
