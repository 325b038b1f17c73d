#include "bench/BenchCases.h"

#include "bench/BenchDrawing.h"
#include "bench/BenchSummary.h"
#include "bench/PeakMemory.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeRect.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

constexpr int32_t Counts[] = {1000, 10000, 100000};
constexpr int32_t HitPoints = 10000;
constexpr double HitSweepCap = 25.0;
constexpr uint64_t HitSeed = 77;
constexpr int32_t DragMoves = 100;
// Three grid steps: every move reaches a new snapped point.
constexpr int32_t DragStep = 3;
constexpr int32_t DragReach = DragMoves * DragStep;
const TRect Area{450, 450, 550, 550};

// Timed iterations per object count (1,000, 10,000, 100,000), chosen so that
// the whole run stays within minutes on two cores.
struct RPlan {
  int32_t Iterations[std::size(Counts)];
};

RPlan PlanOf(TCase Case) {
  switch (Case) {
  case TCase::FullRepaint: return {{50, 30, 10}};
  case TCase::AreaRepaint: return {{300, 100, 50}};
  case TCase::HitTest: return {{5, 2, 1}};
  case TCase::TextDrag: return {{10, 5, 3}};
  case TCase::HandleDrag: return {{5, 3, 2}};
  case TCase::Save: return {{20, 10, 5}};
  case TCase::Load: return {{5, 3, 2}};
  case TCase::PeakMemory: break;
  }
  return {{1, 1, 1}};
}

using TClock = std::chrono::steady_clock;

double Elapsed(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

double Timed(const std::function<void()>& Work) {
  const auto Start = TClock::now();
  Work();
  return Elapsed(Start);
}

std::string Milliseconds(double Seconds) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.3g ms", Seconds * 1e3);
  return Text;
}

QString DrawingFile(const QString& WorkDir, int32_t Count) {
  return WorkDir + "/drawing-" + QString::number(Count) + ".zad";
}

// The file of the fixture's drawing, written once if no Save case wrote it.
QString EnsureDrawingFile(const QString& WorkDir, int32_t Count) {
  const QString Name = DrawingFile(WorkDir, Count);
  if (!QFileInfo::exists(Name))
    Fixture(Count).Drawing.Dispatcher.SaveToFile(Name);
  return Name;
}

void RepaintOurs(benchmark::State& State, int32_t Count, TCase Case) {
  TScreenDrawing& Drawing = Fixture(Count).Drawing;
  for (auto _ : State) {
    const double Seconds = Timed([&] {
      if (Case == TCase::FullRepaint)
        Drawing.Screen.InvalidateAll();
      else
        Drawing.Screen.InvalidateRect(Area);
      Drawing.Screen.Update();
    });
    State.SetIterationTime(Seconds);
    AddSample(Case, Count, TSide::Ours, Seconds);
  }
}

void RepaintScene(benchmark::State& State, int32_t Count, TCase Case) {
  TBenchFixture& F = Fixture(Count);
  const QRectF Source = Case == TCase::FullRepaint
                            ? QRectF(0, 0, ScreenSide, ScreenSide)
                            : QRectF(Area.Left, Area.Top, Area.Right - Area.Left,
                                     Area.Bottom - Area.Top);
  for (auto _ : State) {
    const double Seconds = Timed([&] { RenderScene(*F.Scene, F.SceneImage, Source); });
    State.SetIterationTime(Seconds);
    AddSample(Case, Count, TSide::Peer, Seconds);
  }
}

// Each sweep starts from the generated connectors: the hit test inserts a
// point into every connector segment it finds under a point. A sweep that
// would run past HitSweepCap is cut short and its time scaled up from the
// points it reached (the points are independent draws, so the first ones are
// a fair sample); the note says so.
void HitTestOurs(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = Fixture(Count);
  const std::vector<TPoint> Points = RandomPoints(HitPoints, HitSeed);
  int32_t Hits = 0;
  size_t Fewest = Points.size();
  for (auto _ : State) {
    Hits = 0;
    size_t Reached = 0;
    const auto Start = TClock::now();
    while (Reached < Points.size() && (Reached % 64 != 0 || Elapsed(Start) < HitSweepCap)) {
      Hits += F.Drawing.Dispatcher.FindObjectAt(Points[Reached]) != TDrawDispecherPro::NoObject;
      ++Reached;
    }
    const double Seconds = Elapsed(Start) * static_cast<double>(Points.size()) /
                           static_cast<double>(Reached);
    Fewest = std::min(Fewest, Reached);
    State.SetIterationTime(Seconds);
    AddSample(TCase::HitTest, Count, TSide::Ours, Seconds);
    F.RestoreConnectors();
  }
  State.counters["hits"] = Hits;
  State.counters["points"] = static_cast<double>(Fewest);
  if (Fewest < Points.size())
    AddNote(TCase::HitTest, Count,
            "ours: a sweep measured on the first " + std::to_string(Fewest) + " of " +
                std::to_string(Points.size()) + " points (time cap), scaled up");
}

void HitTestScene(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = Fixture(Count);
  const std::vector<TPoint> Points = RandomPoints(HitPoints, HitSeed);
  int32_t Hits = 0;
  for (auto _ : State) {
    Hits = 0;
    const double Seconds = Timed([&] {
      for (const TPoint& P : Points)
        Hits += F.Scene->itemAt(QPointF(P.X, P.Y), QTransform()) != nullptr;
    });
    State.SetIterationTime(Seconds);
    AddSample(TCase::HitTest, Count, TSide::Peer, Seconds);
  }
  State.counters["hits"] = Hits;
}

struct REventTime {
  double Handler = 0; // the dispatcher's mouse operation
  double Repaint = 0; // the screen's Update afterwards
  double Total() const { return Handler + Repaint; }
};

// One drag through the dispatcher, in window units, as the canvas control
// reports it. After every event the screen repaints what the event left
// invalid, as the window does before it shows the next frame.
std::vector<REventTime> Drag(TScreenDrawing& Drawing, const TPoint& Press, int32_t Direction) {
  TDrawDispecherPro& Dispatcher = Drawing.Dispatcher;
  std::vector<REventTime> Times;
  Times.reserve(DragMoves + 2);
  const auto Event = [&](const std::function<void()>& Call) {
    REventTime Time;
    Time.Handler = Timed(Call);
    Time.Repaint = Timed([&] { Drawing.Screen.Update(); });
    Times.push_back(Time);
  };
  Event([&] { Dispatcher.MouseDown(mbLeft, 0, Press); });
  TPoint P = Press;
  for (int32_t Move = 1; Move <= DragMoves; ++Move) {
    P = {Press.X + Direction * Move * DragStep, Press.Y + Direction * Move * DragStep};
    Event([&] { Dispatcher.MouseMove(P); });
  }
  Event([&] { Dispatcher.MouseUp(P); });
  return Times;
}

double Largest(const std::vector<double>& Values) {
  return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
}

// Records every event as a sample; the note tells press, moves and release
// apart, and the handler from the repaint that follows it.
void RecordDrags(benchmark::State& State, TCase Case, int32_t Count,
                 const std::vector<std::vector<REventTime>>& Drags) {
  std::vector<double> Presses;
  std::vector<double> Moves;
  std::vector<double> Releases;
  std::vector<double> Handlers;
  std::vector<double> Repaints;
  for (const std::vector<REventTime>& Times : Drags) {
    for (size_t I = 0; I < Times.size(); ++I) {
      const double Total = Times[I].Total();
      (I == 0 ? Presses : I + 1 == Times.size() ? Releases : Moves).push_back(Total);
      Handlers.push_back(Times[I].Handler);
      Repaints.push_back(Times[I].Repaint);
      AddSample(Case, Count, TSide::Ours, Total);
    }
  }
  AddNote(Case, Count,
          "worst press " + Milliseconds(Largest(Presses)) + ", move " +
              Milliseconds(Largest(Moves)) + ", release " + Milliseconds(Largest(Releases)) +
              "; median handler " + Milliseconds(Median(Handlers)) + " + Update " +
              Milliseconds(Median(Repaints)));
  State.counters["events"] = static_cast<double>(Handlers.size());
}

double DragTime(const std::vector<REventTime>& Times) {
  double Total = 0;
  for (const REventTime& Time : Times)
    Total += Time.Total();
  return Total;
}

// The label goes 300 units down and to the right, and back on the next drag.
void TextDragOurs(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = Fixture(Count);
  auto* Text = static_cast<TNotResizeText*>(F.Objects[F.Spec.DragText]);
  const int32_t Home = F.Spec.Items[F.Spec.DragText].Origin.X;
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    const int32_t Direction = Text->Left() < Home + DragReach / 2 ? 1 : -1;
    const int32_t Before = Text->Left();
    Drags.push_back(Drag(F.Drawing, {Text->Left() + 5, Text->Top() + 5}, Direction));
    State.SetIterationTime(DragTime(Drags.back()));
    if (Text->Left() != Before + Direction * DragReach) {
      State.SkipWithError("the press did not take the label");
      return;
    }
  }
  RecordDrags(State, TCase::TextDrag, Count, Drags);
}

// A click selects the bar (its handles appear); every drag then takes handle
// 5, the bottom-right corner, and grows the bar by 300 units, or shrinks it
// back.
void HandleDragOurs(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = Fixture(Count);
  auto* Bar = static_cast<TResizeRectObj*>(F.Objects[F.Spec.DragBar]);
  const int32_t HomeWidth = F.Spec.Items[F.Spec.DragBar].Width;
  if (!Bar->HasHandles()) {
    const TPoint Click{Bar->Left() + 10, Bar->Top() + 10};
    F.Drawing.Dispatcher.MouseDown(mbLeft, 0, Click);
    F.Drawing.Dispatcher.MouseUp(Click);
    F.Drawing.Screen.Update();
  }
  if (!Bar->HasHandles() || Bar->Handles[5] == nullptr) {
    State.SkipWithError("the bar shows no handles after a click");
    return;
  }
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    const TResizePoint* Handle = Bar->Handles[5];
    const int32_t Direction = Bar->Width() < HomeWidth + DragReach / 2 ? 1 : -1;
    const int32_t Before = Bar->Width();
    Drags.push_back(Drag(F.Drawing, {Handle->Left() + 3, Handle->Top() + 3}, Direction));
    State.SetIterationTime(DragTime(Drags.back()));
    // The handle begins one unit outside the bar: every drag adds that unit.
    if (Bar->Width() != Before + Direction * DragReach + 1) {
      State.SkipWithError("the handle drag did not resize the bar");
      return;
    }
  }
  RecordDrags(State, TCase::HandleDrag, Count, Drags);
}

void SaveOurs(benchmark::State& State, int32_t Count, const QString& WorkDir) {
  TDrawDispecherPro& Dispatcher = Fixture(Count).Drawing.Dispatcher;
  const QString Name = DrawingFile(WorkDir, Count);
  for (auto _ : State) {
    const double Seconds = Timed([&] { Dispatcher.SaveToFile(Name); });
    State.SetIterationTime(Seconds);
    AddSample(TCase::Save, Count, TSide::Ours, Seconds);
  }
  const qint64 Bytes = QFileInfo(Name).size();
  State.counters["bytes"] = static_cast<double>(Bytes);
  AddNote(TCase::Save, Count, std::to_string(Bytes) + " bytes");
}

// Writes Bytes to FileName with one fwrite; with Durable, waits for the disk
// as well, as the drawing's atomic save does before its rename.
bool WriteOnce(const std::string& FileName, const QByteArray& Bytes, bool Durable) {
  std::FILE* File = std::fopen(FileName.c_str(), "wb");
  if (File == nullptr)
    return false;
  const auto Size = static_cast<size_t>(Bytes.size());
  bool Written = std::fwrite(Bytes.constData(), 1, Size, File) == Size;
  if (Durable)
    Written = std::fflush(File) == 0 && fdatasync(fileno(File)) == 0 && Written;
  return std::fclose(File) == 0 && Written;
}

// The same number of bytes as the drawing file, written with one fwrite. The
// note adds the same write followed by fdatasync, which the atomic save pays.
void SaveFwrite(benchmark::State& State, int32_t Count, const QString& WorkDir) {
  QFile Source(EnsureDrawingFile(WorkDir, Count));
  if (!Source.open(QIODevice::ReadOnly)) {
    State.SkipWithError("the drawing file cannot be read");
    return;
  }
  const QByteArray Bytes = Source.readAll();
  const std::string Target = (WorkDir + "/fwrite-" + QString::number(Count)).toStdString();
  std::vector<double> Durable;
  for (auto _ : State) {
    bool Written = false;
    const double Seconds = Timed([&] { Written = WriteOnce(Target, Bytes, false); });
    Durable.push_back(Timed([&] { Written = WriteOnce(Target, Bytes, true) && Written; }));
    if (!Written) {
      State.SkipWithError("fwrite failed");
      return;
    }
    State.SetIterationTime(Seconds);
    AddSample(TCase::Save, Count, TSide::Peer, Seconds);
  }
  AddNote(TCase::Save, Count, "fwrite + fdatasync " + Milliseconds(Median(Durable)));
}

void LoadOurs(benchmark::State& State, int32_t Count, const QString& WorkDir) {
  const QString Name = EnsureDrawingFile(WorkDir, Count);
  double Freeing = 0;
  for (auto _ : State) {
    auto Drawing = std::make_unique<TScreenDrawing>();
    const double Seconds = Timed([&] { Drawing->Dispatcher.LoadFromFile(Name); });
    if (Drawing->Dispatcher.Count() != Count) {
      State.SkipWithError("the drawing did not load whole");
      return;
    }
    State.SetIterationTime(Seconds);
    AddSample(TCase::Load, Count, TSide::Ours, Seconds);
    Freeing = Timed([&] { Drawing.reset(); });
  }
  AddNote(TCase::Load, Count, "freeing the loaded drawing took " + Milliseconds(Freeing));
}

void LoadScene(benchmark::State& State, int32_t Count) {
  const RDrawingSpec& Spec = Fixture(Count).Spec;
  for (auto _ : State) {
    std::unique_ptr<QGraphicsScene> Scene;
    const double Seconds = Timed([&] { Scene = BuildScene(Spec); });
    State.SetIterationTime(Seconds);
    AddSample(TCase::Load, Count, TSide::Peer, Seconds);
  }
}

void PeakMemory(benchmark::State& State, int32_t Count, const QString& WorkDir) {
  const QString Name = EnsureDrawingFile(WorkDir, Count);
  static const int64_t Baseline = PeakOfChild({"none"});
  for (auto _ : State) {
    int64_t Ours = -1;
    int64_t Scene = -1;
    const double Seconds = Timed([&] {
      Ours = PeakOfChild({"load", Name});
      Scene = PeakOfChild({"scene", QString::number(Count)});
    });
    if (Ours < 0 || Scene < 0) {
      State.SkipWithError("a measuring child failed");
      return;
    }
    State.SetIterationTime(Seconds);
    AddSample(TCase::PeakMemory, Count, TSide::Ours, static_cast<double>(Ours));
    AddSample(TCase::PeakMemory, Count, TSide::Peer, static_cast<double>(Scene));
    State.counters["ours_MiB"] = static_cast<double>(Ours) / (1 << 20);
    State.counters["scene_MiB"] = static_cast<double>(Scene) / (1 << 20);
  }
  char Text[64];
  std::snprintf(Text, sizeof Text, "an empty process peaks at %.3g MiB",
                static_cast<double>(Baseline) / (1 << 20));
  AddNote(TCase::PeakMemory, Count, Text);
}

template <class Function>
void Register(TCase Case, const char* Side, int32_t Count, int32_t Iterations, Function Body) {
  const std::string Name = std::string(CaseName(Case)) + "/" + Side + "/" + std::to_string(Count);
  benchmark::RegisterBenchmark(Name.c_str(), Body)
      ->Iterations(Iterations)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterCases(const QString& WorkDir) {
  for (size_t Index = 0; Index < std::size(Counts); ++Index) {
    const int32_t N = Counts[Index];
    const auto Iterations = [Index](TCase Case) { return PlanOf(Case).Iterations[Index]; };
    for (const TCase Case : {TCase::FullRepaint, TCase::AreaRepaint}) {
      Register(Case, "ours", N, Iterations(Case),
               [N, Case](benchmark::State& S) { RepaintOurs(S, N, Case); });
      Register(Case, "scene", N, Iterations(Case),
               [N, Case](benchmark::State& S) { RepaintScene(S, N, Case); });
    }
    const int32_t Hit = Iterations(TCase::HitTest);
    Register(TCase::HitTest, "ours", N, Hit, [N](benchmark::State& S) { HitTestOurs(S, N); });
    Register(TCase::HitTest, "scene", N, Hit, [N](benchmark::State& S) { HitTestScene(S, N); });
    Register(TCase::TextDrag, "ours", N, Iterations(TCase::TextDrag),
             [N](benchmark::State& S) { TextDragOurs(S, N); });
    Register(TCase::HandleDrag, "ours", N, Iterations(TCase::HandleDrag),
             [N](benchmark::State& S) { HandleDragOurs(S, N); });
    const int32_t Save = Iterations(TCase::Save);
    Register(TCase::Save, "ours", N, Save,
             [N, WorkDir](benchmark::State& S) { SaveOurs(S, N, WorkDir); });
    Register(TCase::Save, "fwrite", N, Save,
             [N, WorkDir](benchmark::State& S) { SaveFwrite(S, N, WorkDir); });
    const int32_t Load = Iterations(TCase::Load);
    Register(TCase::Load, "ours", N, Load,
             [N, WorkDir](benchmark::State& S) { LoadOurs(S, N, WorkDir); });
    Register(TCase::Load, "scene", N, Load, [N](benchmark::State& S) { LoadScene(S, N); });
    Register(TCase::PeakMemory, "both", N, 1,
             [N, WorkDir](benchmark::State& S) { PeakMemory(S, N, WorkDir); });
  }
}

} // namespace bench
