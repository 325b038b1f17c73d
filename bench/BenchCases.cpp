#include "bench/BenchCases.h"

#include "bench/BenchFixture.h"
#include "bench/BenchSummary.h"
#include "bench/PeakMemory.h"
#include "bench/TimedChild.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "document/DrawingClipboard.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeRect.h"
#include "history/DrawingHistory.h"
#include "history/DrawingSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

constexpr int32_t Counts[] = {1000, 10000, 100000, 1000000};
constexpr size_t MillionIndex = 3;
constexpr int32_t HitPoints = 10000;
constexpr double HitSweepCap = 25.0;
constexpr uint64_t HitSeed = 77;
constexpr int32_t DragMoves = 100;
// Three grid steps: every move reaches a new snapped point.
constexpr int32_t DragStep = 3;
constexpr int32_t DragReach = DragMoves * DragStep;
const TRect Area{450, 450, 550, 550};
constexpr int32_t HoverRow = 850;

// Timed iterations per object count (1,000, 10,000, 100,000, 1,000,000),
// chosen so that the whole run stays within minutes on two cores; the run at
// a million takes longer and is one of its own.
struct RPlan {
  int32_t Iterations[std::size(Counts)];
};

RPlan PlanOf(TCase Case) {
  switch (Case) {
  case TCase::FullRepaint: return {{50, 30, 10, 5}};
  case TCase::AreaRepaint:
  case TCase::AreaMedian:
  case TCase::AreaDensest: return {{300, 100, 50, 20}};
  case TCase::HitTest: return {{5, 2, 1, 1}};
  case TCase::TextDrag: return {{10, 5, 3, 2}};
  case TCase::HandleDrag: return {{5, 3, 2, 2}};
  case TCase::Save: return {{20, 10, 5, 3}};
  // The first two loads of a size run on memory the process has not used yet
  // (the allocator hands out fresh pages until it has freed that much twice);
  // with five, the median is a load on settled memory at every size.
  case TCase::Load: return {{5, 5, 5, 3}};
  case TCase::Undo: return {{20, 10, 10, 4}};
  case TCase::Step: break;
  case TCase::Paste: return {{10, 10, 10, 4}};
  case TCase::BlockDrag: return {{10, 5, 3, 2}};
  case TCase::EndDrag: return {{10, 5, 3, 2}};
  case TCase::Hover: return {{5, 3, 2, 2}};
  case TCase::FirstPress: return {{5, 3, 2, 1}};
  case TCase::HoverRaise: return {{5, 3, 2, 2}};
  case TCase::PeakMemory: break;
  case TCase::ZoomedRepaint: return {{20, 10, 10, 4}};
  case TCase::ZoomedDrag: return {{6, 4, 2, 2}};
  }
  return {{1, 1, 1, 1}};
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

QString DrawingFile(const QString& WorkDir, TSet Set, int32_t Count) {
  return WorkDir + "/" + SetName(Set) + "-" + QString::number(Count) + ".zad";
}

// The file of the drawing, written once if no Save case wrote it: the
// plain fixture's drawing, or the generated diagram.
QString EnsureDrawingFile(const QString& WorkDir, TSet Set, int32_t Count) {
  const QString Name = DrawingFile(WorkDir, Set, Count);
  if (QFileInfo::exists(Name))
    return Name;
  if (Set == TSet::Plain)
    PlainFixture(Count).Screen.Dispatcher.SaveToFile(Name);
  else
    WriteBenchDiagram(Name, Count);
  return Name;
}

void RepaintOurs(benchmark::State& State, TSet Set, int32_t Count, TCase Case) {
  TScreenBuffer& Screen = Fixture(Set, Count).Drawing().Screen;
  for (auto _ : State) {
    const double Seconds = Timed([&] {
      if (Case == TCase::FullRepaint)
        Screen.InvalidateAll();
      else
        Screen.InvalidateRect(Area);
      Screen.Update();
    });
    State.SetIterationTime(Seconds);
    AddSample(Set, Case, Count, TSide::Ours, Seconds);
  }
}

constexpr int32_t SquareSide = 100;

// The squares of a 10 x 10 grid over the screen by how many objects a
// repaint of each asks (the index's candidates), fewest first.
std::vector<std::pair<size_t, TRect>> SquaresByDensity(TDrawDispecherPro& Dispatcher) {
  std::vector<std::pair<size_t, TRect>> Squares;
  std::vector<TDrawAbstract*> Met;
  for (int32_t Y = 0; Y < ScreenSide; Y += SquareSide)
    for (int32_t X = 0; X < ScreenSide; X += SquareSide) {
      Dispatcher.ObjectsMeeting({X, Y, X + SquareSide - 1, Y + SquareSide - 1}, Met);
      Squares.emplace_back(Met.size(), TRect{X, Y, X + SquareSide, Y + SquareSide});
    }
  std::stable_sort(Squares.begin(), Squares.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  return Squares;
}

// The square a case repaints: the fixed area, or the median or densest square
// of the screen; Objects is how many objects a repaint of it asks.
TRect SquareOf(TFixture& F, TCase Case, size_t* Objects = nullptr) {
  if (Case == TCase::AreaRepaint)
    return Area;
  const auto Squares = SquaresByDensity(F.Drawing().List());
  const auto& Chosen = Case == TCase::AreaDensest ? Squares.back() : Squares[Squares.size() / 2];
  if (Objects != nullptr)
    *Objects = Chosen.first;
  return Chosen.second;
}

void RepaintSquareOurs(benchmark::State& State, TSet Set, int32_t Count, TCase Case) {
  TFixture& F = Fixture(Set, Count);
  size_t Objects = 0;
  const TRect Square = SquareOf(F, Case, &Objects);
  TScreenBuffer& Screen = F.Drawing().Screen;
  for (auto _ : State) {
    const double Seconds = Timed([&] {
      Screen.InvalidateRect(Square);
      Screen.Update();
    });
    State.SetIterationTime(Seconds);
    AddSample(Set, Case, Count, TSide::Ours, Seconds);
  }
  AddNote(Set, Case, Count,
          "(" + std::to_string(Square.Left) + ", " + std::to_string(Square.Top) + "): " +
              std::to_string(Objects) + " objects asked");
}

void RepaintScene(benchmark::State& State, TSet Set, int32_t Count, TCase Case) {
  TFixture& F = Fixture(Set, Count);
  const TRect Square = Case == TCase::FullRepaint ? Area : SquareOf(F, Case);
  const QRectF Source = Case == TCase::FullRepaint
                            ? QRectF(0, 0, ScreenSide, ScreenSide)
                            : QRectF(Square.Left, Square.Top, Square.Right - Square.Left,
                                     Square.Bottom - Square.Top);
  for (auto _ : State) {
    const double Seconds = Timed([&] { RenderScene(*F.Scene, F.SceneImage, Source); });
    State.SetIterationTime(Seconds);
    AddSample(Set, Case, Count, TSide::Peer, Seconds);
  }
}

// Over the drawing area, or over the screen for the spread diagram, whose
// density is the same everywhere and whose area grows with it.
std::vector<TPoint> HitPointsOf(TSet Set) {
  return RandomPoints(HitPoints, HitSeed, Set == TSet::Spread ? ScreenSide : DrawingSide);
}

// Each sweep starts from the generated connectors: the hit test inserts a
// point into every connector segment it finds under a point. A sweep that
// would run past HitSweepCap is cut short and its time scaled up from the
// points it reached (the points are independent draws, so the first ones are
// a fair sample); the note says so.
void HitTestOurs(benchmark::State& State, TSet Set, int32_t Count) {
  TFixture& F = Fixture(Set, Count);
  TDrawDispecherPro& Dispatcher = F.Drawing().List();
  const std::vector<TPoint> Points = HitPointsOf(Set);
  int32_t Hits = 0;
  size_t Fewest = Points.size();
  for (auto _ : State) {
    Hits = 0;
    size_t Reached = 0;
    const auto Start = TClock::now();
    while (Reached < Points.size() && (Reached % 64 != 0 || Elapsed(Start) < HitSweepCap)) {
      Hits += Dispatcher.FindObjectAt(Points[Reached]) != TDrawDispecherPro::NoObject;
      ++Reached;
    }
    const double Seconds = Elapsed(Start) * static_cast<double>(Points.size()) /
                           static_cast<double>(Reached);
    Fewest = std::min(Fewest, Reached);
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::HitTest, Count, TSide::Ours, Seconds);
    F.RestoreConnectors();
  }
  State.counters["hits"] = Hits;
  State.counters["points"] = static_cast<double>(Fewest);
  if (Fewest < Points.size())
    AddNote(Set, TCase::HitTest, Count,
            "ours: a sweep measured on the first " + std::to_string(Fewest) + " of " +
                std::to_string(Points.size()) + " points (time cap), scaled up");
}

void HitTestScene(benchmark::State& State, TSet Set, int32_t Count) {
  TFixture& F = Fixture(Set, Count);
  const std::vector<TPoint> Points = HitPointsOf(Set);
  int32_t Hits = 0;
  for (auto _ : State) {
    Hits = 0;
    const double Seconds = Timed([&] {
      for (const TPoint& P : Points)
        Hits += F.Scene->itemAt(QPointF(P.X, P.Y), QTransform()) != nullptr;
    });
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::HitTest, Count, TSide::Peer, Seconds);
  }
  State.counters["hits"] = Hits;
}

struct REventTime {
  double Handler = 0; // the dispatcher's mouse operation
  double Repaint = 0; // the screen's Update afterwards
  double Total() const { return Handler + Repaint; }
};

// The points from From, Moves steps of Step after it.
std::vector<TPoint> Line(const TPoint& From, const TPoint& Step, int32_t Moves) {
  std::vector<TPoint> Path{From};
  for (int32_t Move = 1; Move <= Moves; ++Move)
    Path.push_back({From.X + Move * Step.X, From.Y + Move * Step.Y});
  return Path;
}

// One gesture through the dispatcher, in window units, as the canvas control
// reports it: with Pressed, a press at the first point, a move to each later
// one and the release at the last; without, a hover: a move to every point.
// After every event the screen repaints what the event left invalid, as the
// window does before it shows the next frame.
std::vector<REventTime> Gesture(TScreenBase& Drawing, const std::vector<TPoint>& Path,
                                bool Pressed) {
  TDrawDispecherPro& Dispatcher = Drawing.List();
  std::vector<REventTime> Times;
  Times.reserve(Path.size() + 1);
  const auto Event = [&](const std::function<void()>& Call) {
    REventTime Time;
    Time.Handler = Timed(Call);
    Time.Repaint = Timed([&] { Drawing.Screen.Update(); });
    Times.push_back(Time);
  };
  for (size_t I = 0; I < Path.size(); ++I) {
    if (Pressed && I == 0)
      Event([&] { Dispatcher.MouseDown(mbLeft, 0, Path[I]); });
    else
      Event([&] { Dispatcher.MouseMove(Path[I]); });
  }
  if (Pressed)
    Event([&] { Dispatcher.MouseUp(Path.back()); });
  return Times;
}

// A drag of DragMoves steps of DragStep down and to the right (Direction 1)
// or up and to the left (-1).
std::vector<REventTime> Drag(TScreenBase& Drawing, const TPoint& Press, int32_t Direction) {
  const int32_t Step = Direction * DragStep;
  return Gesture(Drawing, Line(Press, {Step, Step}, DragMoves), true);
}

double Largest(const std::vector<double>& Values) {
  return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end());
}

// Records every event as a sample; the note tells press, moves and release
// apart (a hover has moves only), and the handler from the repaint that
// follows it.
void RecordGestures(benchmark::State& State, TSet Set, TCase Case, int32_t Count,
                    const std::vector<std::vector<REventTime>>& Gestures, bool Pressed = true) {
  std::vector<double> Presses;
  std::vector<double> Moves;
  std::vector<double> Releases;
  std::vector<double> Handlers;
  std::vector<double> Repaints;
  for (const std::vector<REventTime>& Times : Gestures) {
    for (size_t I = 0; I < Times.size(); ++I) {
      const double Total = Times[I].Total();
      if (Pressed && I == 0)
        Presses.push_back(Total);
      else if (Pressed && I + 1 == Times.size())
        Releases.push_back(Total);
      else
        Moves.push_back(Total);
      Handlers.push_back(Times[I].Handler);
      Repaints.push_back(Times[I].Repaint);
      AddSample(Set, Case, Count, TSide::Ours, Total);
    }
  }
  std::string Worst = "worst move " + Milliseconds(Largest(Moves));
  if (Pressed)
    Worst = "worst press " + Milliseconds(Largest(Presses)) + ", move " +
            Milliseconds(Largest(Moves)) + ", release " + Milliseconds(Largest(Releases));
  AddNote(Set, Case, Count,
          Worst + "; median handler " + Milliseconds(Median(Handlers)) + " + Update " +
              Milliseconds(Median(Repaints)));
  State.counters["events"] = static_cast<double>(Handlers.size());
}

double GestureTime(const std::vector<REventTime>& Times) {
  double Total = 0;
  for (const REventTime& Time : Times)
    Total += Time.Total();
  return Total;
}

// The label goes 300 units down and to the right, and back on the next drag.
void TextDragOurs(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = PlainFixture(Count);
  auto* Text = static_cast<TNotResizeText*>(F.Objects[F.Spec.DragText]);
  const int32_t Home = F.Spec.Items[F.Spec.DragText].Origin.X;
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    const int32_t Direction = Text->Left() < Home + DragReach / 2 ? 1 : -1;
    const int32_t Before = Text->Left();
    Drags.push_back(Drag(F.Screen, {Text->Left() + 5, Text->Top() + 5}, Direction));
    State.SetIterationTime(GestureTime(Drags.back()));
    if (Text->Left() != Before + Direction * DragReach) {
      State.SkipWithError("the press did not take the label");
      return;
    }
  }
  RecordGestures(State, TSet::Plain, TCase::TextDrag, Count, Drags);
}

// A click selects the bar (its handles appear); every drag then takes handle
// 5, the bottom-right corner, and grows the bar by 300 units, or shrinks it
// back.
void HandleDragOurs(benchmark::State& State, int32_t Count) {
  TBenchFixture& F = PlainFixture(Count);
  TDrawDispecherPro& Dispatcher = F.Screen.Dispatcher;
  auto* Bar = static_cast<TResizeRectObj*>(F.Objects[F.Spec.DragBar]);
  const int32_t HomeWidth = F.Spec.Items[F.Spec.DragBar].Width;
  if (!Bar->HasHandles()) {
    const TPoint Click{Bar->Left() + 10, Bar->Top() + 10};
    Dispatcher.MouseDown(mbLeft, 0, Click);
    Dispatcher.MouseUp(Click);
    F.Screen.Screen.Update();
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
    Drags.push_back(Drag(F.Screen, {Handle->Left() + 3, Handle->Top() + 3}, Direction));
    State.SetIterationTime(GestureTime(Drags.back()));
    // The handle begins one unit outside the bar: every drag adds that unit.
    if (Bar->Width() != Before + Direction * DragReach + 1) {
      State.SkipWithError("the handle drag did not resize the bar");
      return;
    }
  }
  RecordGestures(State, TSet::Plain, TCase::HandleDrag, Count, Drags);
}

// The last unit's adder goes 300 units down and to the right with its labels
// and attached connector ends, and back on the next drag. The pointer hovers
// at the press point first, as a real pointer does.
void BlockDragOurs(benchmark::State& State, TSet Set, int32_t Count) {
  TDiagramFixture& F = DiagramFixture(Count, Set);
  TBlockPro* Adder = F.Handles.Adder;
  const int32_t Home = Adder->Left();
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    const int32_t Direction = Adder->Left() < Home + DragReach / 2 ? 1 : -1;
    const int32_t Before = Adder->Left();
    const TPoint Press{Adder->Left() + 20, Adder->Top() + 20};
    F.Screen.Dispatcher.MouseMove(Press);
    F.Screen.Screen.Update();
    Drags.push_back(Drag(F.Screen, Press, Direction));
    State.SetIterationTime(GestureTime(Drags.back()));
    if (Adder->Left() != Before + Direction * DragReach) {
      State.SkipWithError("the press did not take the block");
      return;
    }
  }
  RecordGestures(State, Set, TCase::BlockDrag, Count, Drags);
}

// Lets the pin go and puts the connector's end back where it was generated.
void FreeTheEnd(TDiagramFixture& F, const TPoint& Home) {
  TCADConnect* Connect = F.Handles.FreeConnect;
  F.Handles.FreePin->Link(nullptr, nullptr);
  F.Screen.Dispatcher.ClearConnectTarget();
  Connect->Erase();
  Connect->MovePoint(Connect->PointCount() - 1, Home);
  Connect->SetPointIndex(-1);
  Connect->Paint();
  F.Screen.Screen.Update();
}

// The free end of the adder's output connector goes up onto the display's
// free input, which attaches it; between drags it is set free again.
void EndDragOurs(benchmark::State& State, int32_t Count) {
  TDiagramFixture& F = DiagramFixture(Count);
  TCADConnect* Connect = F.Handles.FreeConnect;
  const TPoint Home = Connect->GetPoint(Connect->PointCount() - 1);
  const int32_t Moves = DragEndOffset / DragStep;
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    F.Screen.Dispatcher.MouseMove(Home);
    F.Screen.Screen.Update();
    Drags.push_back(Gesture(F.Screen, Line(Home, {0, -DragStep}, Moves), true));
    State.SetIterationTime(GestureTime(Drags.back()));
    const bool Attached = F.Handles.FreePin->Connect == Connect;
    FreeTheEnd(F, Home);
    if (!Attached) {
      State.SkipWithError("the end was not attached to the pin");
      return;
    }
  }
  RecordGestures(State, TSet::Diagram, TCase::EndDrag, Count, Drags);
}

// The pointer crosses the screen 5 units a move along a row below the last
// unit, where the other units lie as densely as anywhere.
void HoverOurs(benchmark::State& State, TSet Set, int32_t Count) {
  TDiagramFixture& F = DiagramFixture(Count, Set);
  const std::vector<TPoint> Path = Line({0, HoverRow}, {5, 0}, 199);
  std::vector<std::vector<REventTime>> Sweeps;
  for (auto _ : State) {
    Sweeps.push_back(Gesture(F.Screen, Path, false));
    State.SetIterationTime(GestureTime(Sweeps.back()));
  }
  RecordGestures(State, Set, TCase::Hover, Count, Sweeps, false);
}

// Each iteration loads the drawing's file into a dispatcher on a screen of
// its own, shows it, and drags the bar (the adder in the diagram) 300 units
// down and to the right: its press is the first hit test after the load.
void FirstPressOurs(benchmark::State& State, TSet Set, int32_t Count, const QString& WorkDir) {
  const QString Name = EnsureDrawingFile(WorkDir, Set, Count);
  TPoint Press;
  if (Set == TSet::Plain) {
    TBenchFixture& F = PlainFixture(Count);
    const TDrawAbstract* Bar = F.Objects[F.Spec.DragBar];
    Press = {Bar->Left() + 10, Bar->Top() + 10};
  } else {
    const TBlockPro* Adder = DiagramFixture(Count).Handles.Adder;
    Press = {Adder->Left() + 20, Adder->Top() + 20};
  }
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    std::unique_ptr<TScreenBase> Loaded;
    if (Set == TSet::Plain)
      Loaded = std::make_unique<TScreenDrawing>();
    else
      Loaded = std::make_unique<TScreenDiagram>();
    Loaded->List().LoadFromFile(Name);
    Loaded->Screen.Update();
    Drags.push_back(Drag(*Loaded, Press, 1));
    State.SetIterationTime(GestureTime(Drags.back()));
    if (Loaded->List().ObjectAt({Press.X + DragReach, Press.Y + DragReach}) == nullptr) {
      State.SkipWithError("the first press after the load took nothing");
      return;
    }
  }
  RecordGestures(State, Set, TCase::FirstPress, Count, Drags);
}

// The centres of the first blocks listed that lie on the screen: a hover
// that enters one raises it, and a block listed early moves the most.
std::vector<TPoint> EarlyBlockCentres(TDrawDispecherPro& Dispatcher, size_t Wanted) {
  std::vector<TPoint> Centres;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    const auto* Block = dynamic_cast<TBlockPro*>(Object);
    if (Block == nullptr)
      continue;
    const TPoint Centre{Block->Left() + Block->Width() / 2, Block->Top() + Block->Height() / 2};
    if (Centre.X >= 0 && Centre.X < ScreenSide && Centre.Y >= 0 && Centre.Y < ScreenSide)
      Centres.push_back(Centre);
    if (Centres.size() == Wanted)
      break;
  }
  return Centres;
}

// The pointer goes from the centre of one early block to the next; the
// blocks are taken afresh from the list before every sweep, as the previous
// sweep raised the ones it entered.
void HoverRaiseOurs(benchmark::State& State, int32_t Count) {
  constexpr size_t Blocks = 100;
  TDiagramFixture& F = DiagramFixture(Count);
  std::vector<std::vector<REventTime>> Sweeps;
  for (auto _ : State) {
    const std::vector<TPoint> Path = EarlyBlockCentres(F.Screen.Dispatcher, Blocks);
    if (Path.empty()) {
      State.SkipWithError("no block lies on the screen");
      return;
    }
    Sweeps.push_back(Gesture(F.Screen, Path, false));
    State.SetIterationTime(GestureTime(Sweeps.back()));
  }
  RecordGestures(State, TSet::Diagram, TCase::HoverRaise, Count, Sweeps, false);
}

void SaveOurs(benchmark::State& State, TSet Set, int32_t Count, const QString& WorkDir) {
  TDrawDispecherPro& Dispatcher = Fixture(Set, Count).Drawing().List();
  const QString Name = DrawingFile(WorkDir, Set, Count);
  for (auto _ : State) {
    const double Seconds = Timed([&] { Dispatcher.SaveToFile(Name); });
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::Save, Count, TSide::Ours, Seconds);
  }
  const qint64 Bytes = QFileInfo(Name).size();
  State.counters["bytes"] = static_cast<double>(Bytes);
  AddNote(Set, TCase::Save, Count, std::to_string(Bytes) + " bytes");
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

// The same number of bytes as the drawing file, written with one fwrite and
// made durable with fdatasync, as the atomic save makes its file. The note
// gives the fwrite alone.
void SaveFwrite(benchmark::State& State, TSet Set, int32_t Count, const QString& WorkDir) {
  QFile Source(EnsureDrawingFile(WorkDir, Set, Count));
  if (!Source.open(QIODevice::ReadOnly)) {
    State.SkipWithError("the drawing file cannot be read");
    return;
  }
  const QByteArray Bytes = Source.readAll();
  const std::string Target = (WorkDir + "/fwrite-" + QString::number(Count)).toStdString();
  std::vector<double> Plain;
  for (auto _ : State) {
    bool Written = false;
    Plain.push_back(Timed([&] { Written = WriteOnce(Target, Bytes, false); }));
    const double Seconds = Timed([&] { Written = WriteOnce(Target, Bytes, true) && Written; });
    if (!Written) {
      State.SkipWithError("fwrite failed");
      return;
    }
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::Save, Count, TSide::Peer, Seconds);
  }
  AddNote(Set, TCase::Save, Count, "fwrite alone " + Milliseconds(Median(Plain)));
}

// Both sides are timed in a child process of their own (TimesOfChild).
void TimeInChild(benchmark::State& State, TSet Set, int32_t Count, TSide Side,
                 const QStringList& Args) {
  const RChildTimes Times = TimesOfChild(Args);
  if (Times.Runs.size() != static_cast<size_t>(State.max_iterations)) {
    State.SkipWithError("the timing child failed");
    return;
  }
  size_t Run = 0;
  for (auto _ : State) {
    State.SetIterationTime(Times.Runs[Run]);
    AddSample(Set, TCase::Load, Count, Side, Times.Runs[Run++]);
  }
  if (Side == TSide::Ours)
    AddNote(Set, TCase::Load, Count,
            "freeing the loaded drawing took " + Milliseconds(Times.Freeing));
}

// Rounds of the loads at a tenth of the objects and at all of them, in turn.
constexpr int32_t GrowthRounds = 5;

// The growth that the load is held to, from loads side by side: two rows'
// medians are taken a minute or more apart, and this machine's speed moves
// by a third in that time.
void LoadGrowth(TSet Set, int32_t Count, const QString& WorkDir) {
  const int32_t Smaller = Count / 10;
  const RChildTimes Ratios =
      TimesOfChild({Set == TSet::Plain ? "load-growth" : "load-diagram-growth",
                    EnsureDrawingFile(WorkDir, Set, Smaller), QString::number(Smaller),
                    DrawingFile(WorkDir, Set, Count), QString::number(Count),
                    QString::number(GrowthRounds)});
  if (Ratios.Runs.empty())
    return;
  const double Growth = Median(Ratios.Runs);
  SetGrowth(Set, TCase::Load, Count, Growth);
  char Text[96];
  std::snprintf(Text, sizeof Text, "x%.1f of N/10 in %d rounds of both loads in turn", Growth,
                GrowthRounds);
  AddNote(Set, TCase::Load, Count, Text);
}

void LoadOurs(benchmark::State& State, TSet Set, int32_t Count, const QString& WorkDir) {
  const QString Name = EnsureDrawingFile(WorkDir, Set, Count);
  TimeInChild(State, Set, Count, TSide::Ours,
              {Set == TSet::Plain ? "load" : "load-diagram", Name, QString::number(Count),
               QString::number(State.max_iterations)});
  if (Count >= 100000)
    LoadGrowth(Set, Count, WorkDir);
}

// The scene is built from the objects described in memory, labels rendered.
void LoadScene(benchmark::State& State, TSet Set, int32_t Count) {
  TimeInChild(State, Set, Count, TSide::Peer,
              {Set == TSet::Plain ? "scene" : "diagram-scene", QString::number(Count),
               QString::number(State.max_iterations)});
}

void PeakMemory(benchmark::State& State, TSet Set, int32_t Count, const QString& WorkDir) {
  const QString Name = EnsureDrawingFile(WorkDir, Set, Count);
  static const int64_t Baseline = PeakOfChild({"none"});
  const bool Plain = Set == TSet::Plain;
  bool SceneTooLarge = false;
  int64_t SceneLimit = 0;
  for (auto _ : State) {
    int64_t Ours = -1;
    int64_t Scene = -1;
    const double Seconds = Timed([&] {
      Ours = PeakOfChild({Plain ? "load" : "load-diagram", Name});
      Scene = PeakOfChild({Plain ? "scene" : "diagram-scene", QString::number(Count)},
                          &SceneLimit);
    });
    // A scene too large for the machine leaves the row without its peer.
    if (Ours < 0 || (Scene < 0 && Scene != OutOfMemoryPeak)) {
      State.SkipWithError("a measuring child failed");
      return;
    }
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::PeakMemory, Count, TSide::Ours, static_cast<double>(Ours));
    State.counters["ours_MiB"] = static_cast<double>(Ours) / (1 << 20);
    if (Scene == OutOfMemoryPeak) {
      SceneTooLarge = true;
      continue;
    }
    AddSample(Set, TCase::PeakMemory, Count, TSide::Peer, static_cast<double>(Scene));
    State.counters["scene_MiB"] = static_cast<double>(Scene) / (1 << 20);
  }
  char Text[160];
  std::snprintf(Text, sizeof Text, "an empty process peaks at %.3g MiB",
                static_cast<double>(Baseline) / (1 << 20));
  std::string Note = Text;
  if (SceneTooLarge) {
    std::snprintf(Text, sizeof Text,
                  "; the scene did not fit in the %.3g GiB this machine had free: not measured",
                  static_cast<double>(SceneLimit) / (1 << 30));
    Note += Text;
  }
  AddNote(Set, TCase::PeakMemory, Count, Note);
}

// Each iteration drags (untimed), takes the step after the drag, undoes it
// and redoes it, each with the repaint that the window does after it.
void TimeSteps(benchmark::State& State, TSet Set, int32_t Count, TScreenBase& Drawing,
               const std::function<void()>& DragOnce) {
  TDrawingHistory History(Drawing.List());
  // The window repaints what an undo changed (its whole view when that is
  // not known): timed apart, once after the undo and once after the redo.
  std::vector<double> Repaints;
  bool RepaintWhole = false;
  History.Restored = [&] { RepaintWhole = true; };
  History.RestoredAreas = [&](const std::vector<TRect>& Areas) {
    for (const TRect& Area : Areas)
      Drawing.Screen.InvalidateRect(Area);
  };
  const auto Repaint = [&] {
    if (RepaintWhole)
      Drawing.RepaintAll();
    else
      Drawing.Screen.Update();
    RepaintWhole = false;
  };
  History.Begin();
  // A drawing built in code leaves a point taken on every connector, which
  // the first hit test lets go: a step that changes every connector, once.
  // The first object a dispatcher reads makes its measuring canvas (the
  // font's metrics), once: an undo and a redo before timing.
  DragOnce();
  History.Commit(QStringLiteral("Move"));
  History.Stack().undo();
  History.Stack().redo();
  std::string Wrong;
  std::vector<double> Undos, Redos;
  for (auto _ : State) {
    DragOnce();
    bool Pushed = false;
    const double Step = Timed([&] { Pushed = History.Commit(QStringLiteral("Move")); });
    if (!Pushed) {
      Wrong = "the drag made no undo step";
      break;
    }
    // The redo is checked once: a snapshot of the whole drawing is made for it.
    const bool Check = Undos.empty();
    const QByteArray After = Check ? TDrawingSnapshot::Capture(Drawing.List()).DrawingBytes()
                                   : QByteArray();
    const double Undo = Timed([&] { History.Stack().undo(); });
    Repaints.push_back(Timed(Repaint));
    const double Redo = Timed([&] { History.Stack().redo(); });
    Repaints.push_back(Timed(Repaint));
    State.SetIterationTime(Undo);
    AddSample(Set, TCase::Step, Count, TSide::Ours, Step);
    AddSample(Set, TCase::Undo, Count, TSide::Ours, Undo);
    AddSample(Set, TCase::Undo, Count, TSide::Peer, Redo);
    Undos.push_back(Undo);
    Redos.push_back(Redo);
    if (Check && TDrawingSnapshot::Capture(Drawing.List()).DrawingBytes() != After) {
      Wrong = "redo did not give back the drawing";
      break;
    }
  }
  if (!Wrong.empty()) {
    State.SkipWithError(Wrong.c_str());
    return;
  }
  char Text[192];
  std::snprintf(Text, sizeof Text,
                "worst undo %s, worst redo %s; the repaint after each %s (worst %s); the "
                "drawing's snapshot holds %.3g KiB",
                Milliseconds(*std::max_element(Undos.begin(), Undos.end())).c_str(),
                Milliseconds(*std::max_element(Redos.begin(), Redos.end())).c_str(),
                Milliseconds(Median(Repaints)).c_str(),
                Milliseconds(*std::max_element(Repaints.begin(), Repaints.end())).c_str(),
                static_cast<double>(History.Baseline().MemorySize()) / 1024);
  AddNote(Set, TCase::Undo, Count, Text);
}

// The bar of a drawing of its own, dragged back and forth.
void UndoRedo(benchmark::State& State, int32_t Count) {
  const RDrawingSpec Spec = GenerateDrawing(Count);
  TScreenDrawing Drawing;
  const std::vector<TDrawAbstract*> Objects = BuildDrawing(Spec, Drawing);
  const TDrawAbstract* Bar = Objects[Spec.DragBar];
  const int32_t Home = Bar->Left();
  TimeSteps(State, TSet::Plain, Count, Drawing, [&] {
    const int32_t Direction = Bar->Left() < Home + DragReach / 2 ? 1 : -1;
    Drag(Drawing, {Bar->Left() + 10, Bar->Top() + 10}, Direction);
  });
}

// The last unit's adder, as the block drag row drags it.
void UndoRedoDiagram(benchmark::State& State, int32_t Count) {
  TDiagramFixture& F = DiagramFixture(Count);
  TBlockPro* Adder = F.Handles.Adder;
  const int32_t Home = Adder->Left();
  TimeSteps(State, TSet::Diagram, Count, F.Screen, [&] {
    const int32_t Direction = Adder->Left() < Home + DragReach / 2 ? 1 : -1;
    const TPoint Press{Adder->Left() + 20, Adder->Top() + 20};
    F.Screen.Dispatcher.MouseMove(Press);
    F.Screen.Screen.Update();
    Drag(F.Screen, Press, Direction);
  });
}

constexpr size_t PastedObjects = 1000;

// A copy of the first blocks and junction points listed, with their labels
// and the wires among them: about PastedObjects objects of whole units.
QByteArray CopyOfFirstUnits(TCADDrawDispecher& Drawing) {
  size_t Multis = 0;
  for (TDrawAbstract* Object : Drawing.Objects())
    if (dynamic_cast<TMultiConnector*>(Object) != nullptr) {
      Object->SetSelected(true);
      // A unit of 25 objects has five blocks and junction points.
      if (++Multis == PastedObjects / 5)
        break;
    }
  QByteArray Copy = DrawingClipboard::CopySelection(Drawing, {}, DrawingClipboard::TCopyPictures::No)
                        .Drawing;
  Drawing.UnselectAll();
  return Copy;
}

// Each paste reads the copy apart, appends it onto the screen, takes the undo
// step and repaints what the paste invalidated; it is undone after (untimed).
void PasteOurs(benchmark::State& State, int32_t Count) {
  TDiagramFixture& F = DiagramFixture(Count);
  TCADDrawDispecher& Drawing = F.Screen.Dispatcher;
  const QByteArray Copy = CopyOfFirstUnits(Drawing);
  TDrawingHistory History(Drawing);
  History.Restored = [&F] { F.Screen.RepaintAll(); };
  History.Begin();
  size_t Pasted = 0;
  for (auto _ : State) {
    bool Stepped = false;
    const double Seconds = Timed([&] {
      TDrawDispecherPro::TEventScope Scope(Drawing);
      QString Refusal;
      if (const auto Clip = DrawingClipboard::ReadClip(Copy, Refusal)) {
        const TPoint Move{100 - Clip->TopLeft.X, 100 - Clip->TopLeft.Y};
        Pasted = DrawingClipboard::AppendClip(Drawing, *Clip, Move).size();
        Stepped = History.Commit(QStringLiteral("Paste"));
      }
      F.Screen.Screen.Update();
    });
    if (!Stepped) {
      State.SkipWithError("the paste made no undo step");
      break;
    }
    State.SetIterationTime(Seconds);
    AddSample(TSet::Diagram, TCase::Paste, Count, TSide::Ours, Seconds);
    History.Stack().undo();
  }
  AddNote(TSet::Diagram, TCase::Paste, Count, std::to_string(Pasted) + " objects pasted");
}

// The smallest zoom the zoom bar reaches (where Zoom to Fit stops): the
// whole generated drawing lies on the screen.
constexpr double SmallestZoom = 0.2;

// Sets the zoom for one case and puts it back, repainting the whole screen
// at either side of it (untimed), as the window does when its zoom changes.
class TZoomScope {
public:
  TZoomScope(TScreenBase& Drawing, double Zoom) : Drawing(Drawing), Before(ZoomFactor) {
    ZoomFactor = Zoom;
    Drawing.RepaintAll();
  }
  ~TZoomScope() {
    ZoomFactor = Before;
    Drawing.RepaintAll();
  }
  TZoomScope(const TZoomScope&) = delete;
  TZoomScope& operator=(const TZoomScope&) = delete;

private:
  TScreenBase& Drawing;
  double Before;
};

void ZoomedRepaintOurs(benchmark::State& State, TSet Set, int32_t Count) {
  TScreenBase& Drawing = Fixture(Set, Count).Drawing();
  TZoomScope Zoom(Drawing, SmallestZoom);
  for (auto _ : State) {
    const double Seconds = Timed([&] {
      Drawing.Screen.InvalidateAll();
      Drawing.Screen.Update();
    });
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::ZoomedRepaint, Count, TSide::Ours, Seconds);
  }
}

void ZoomedRepaintScene(benchmark::State& State, TSet Set, int32_t Count) {
  TFixture& F = Fixture(Set, Count);
  const QRectF Target(0, 0, ScreenSide, ScreenSide);
  const QRectF Source(0, 0, ScreenSide / SmallestZoom, ScreenSide / SmallestZoom);
  for (auto _ : State) {
    const double Seconds = Timed([&] {
      QPainter Painter(&F.SceneImage);
      F.Scene->render(&Painter, Target, Source);
    });
    State.SetIterationTime(Seconds);
    AddSample(Set, TCase::ZoomedRepaint, Count, TSide::Peer, Seconds);
  }
}

// The window point that presses Object nearest its middle at the current
// zoom: the press snaps to the grid in window units, which at a small zoom
// is several drawing units, enough to miss a label pressed near its edge.
TPoint MiddleOnWindow(TDrawAbstract& Object) {
  const TRect Box = Object.GetRect();
  TPoint Middle{(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2};
  ToWindow(Middle);
  return SnapPoint({Middle.X + GridStepX / 2, Middle.Y + GridStepY / 2});
}

// The label (plain drawing) or the last unit's adder (diagram) dragged at
// the smallest zoom: 100 moves of 3 pixels, 1,500 drawing units, and back on
// the next drag. The pointer hovers at the press point first.
void ZoomedDragOurs(benchmark::State& State, TSet Set, int32_t Count) {
  TFixture& F = Fixture(Set, Count);
  TDrawAbstract* Taken = nullptr;
  if (Set == TSet::Plain) {
    TBenchFixture& Plain = PlainFixture(Count);
    Taken = Plain.Objects[Plain.Spec.DragText];
  } else {
    Taken = DiagramFixture(Count, Set).Handles.Adder;
  }
  TScreenBase& Drawing = F.Drawing();
  TZoomScope Zoom(Drawing, SmallestZoom);
  const int32_t Home = Taken->Left();
  const auto Reach = static_cast<int32_t>(DragReach / SmallestZoom);
  std::vector<std::vector<REventTime>> Drags;
  for (auto _ : State) {
    const int32_t Direction = Taken->Left() < Home + Reach / 2 ? 1 : -1;
    const int32_t Before = Taken->Left();
    const TPoint Press = MiddleOnWindow(*Taken);
    Drawing.List().MouseMove(Press);
    Drawing.Screen.Update();
    Drags.push_back(Drag(Drawing, Press, Direction));
    State.SetIterationTime(GestureTime(Drags.back()));
    if ((Taken->Left() - Before) * Direction < Reach / 2) {
      const std::string Why = "the press did not take the object: it moved by " +
                              std::to_string(Taken->Left() - Before);
      State.SkipWithError(Why.c_str());
      return;
    }
  }
  RecordGestures(State, Set, TCase::ZoomedDrag, Count, Drags);
}

template <class Function>
void Register(TSet Set, TCase Case, const char* Side, int32_t Count, int32_t Iterations,
              Function Body) {
  const std::string Name = std::string(CaseName(Case)) + "/" + SetName(Set) + "/" + Side + "/" +
                           std::to_string(Count);
  benchmark::RegisterBenchmark(Name.c_str(), Body)
      ->Iterations(Iterations)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

using TIterations = std::function<int32_t(TCase)>;

// The repaints and the hit test, each beside its peer.
void RegisterScreen(TSet Set, int32_t N, const TIterations& Iterations) {
  for (const TCase Case : {TCase::FullRepaint, TCase::AreaRepaint}) {
    Register(Set, Case, "ours", N, Iterations(Case),
             [Set, N, Case](benchmark::State& S) { RepaintOurs(S, Set, N, Case); });
    if (SceneInProcess(N))
      Register(Set, Case, "scene", N, Iterations(Case),
               [Set, N, Case](benchmark::State& S) { RepaintScene(S, Set, N, Case); });
  }
  for (const TCase Case : {TCase::AreaMedian, TCase::AreaDensest}) {
    Register(Set, Case, "ours", N, Iterations(Case),
             [Set, N, Case](benchmark::State& S) { RepaintSquareOurs(S, Set, N, Case); });
    if (SceneInProcess(N))
      Register(Set, Case, "scene", N, Iterations(Case),
               [Set, N, Case](benchmark::State& S) { RepaintScene(S, Set, N, Case); });
  }
  const int32_t Hit = Iterations(TCase::HitTest);
  Register(Set, TCase::HitTest, "ours", N, Hit,
           [Set, N](benchmark::State& S) { HitTestOurs(S, Set, N); });
  if (SceneInProcess(N))
    Register(Set, TCase::HitTest, "scene", N, Hit,
             [Set, N](benchmark::State& S) { HitTestScene(S, Set, N); });
}

// The cases both drawings of a fixed area have: the screen's, and the whole
// drawing at the smallest zoom.
void RegisterShared(TSet Set, int32_t N, const TIterations& Iterations) {
  RegisterScreen(Set, N, Iterations);
  Register(Set, TCase::ZoomedRepaint, "ours", N, Iterations(TCase::ZoomedRepaint),
           [Set, N](benchmark::State& S) { ZoomedRepaintOurs(S, Set, N); });
  if (SceneInProcess(N))
    Register(Set, TCase::ZoomedRepaint, "scene", N, Iterations(TCase::ZoomedRepaint),
             [Set, N](benchmark::State& S) { ZoomedRepaintScene(S, Set, N); });
  Register(Set, TCase::ZoomedDrag, "ours", N, Iterations(TCase::ZoomedDrag),
           [Set, N](benchmark::State& S) { ZoomedDragOurs(S, Set, N); });
}

// The diagram spread so that the screen holds as many objects at every size:
// the rows where the dense diagram measures a different screen at each size.
void RegisterSpread(int32_t N, const TIterations& Iterations) {
  RegisterScreen(TSet::Spread, N, Iterations);
  Register(TSet::Spread, TCase::BlockDrag, "ours", N, Iterations(TCase::BlockDrag),
           [N](benchmark::State& S) { BlockDragOurs(S, TSet::Spread, N); });
  Register(TSet::Spread, TCase::Hover, "ours", N, Iterations(TCase::Hover),
           [N](benchmark::State& S) { HoverOurs(S, TSet::Spread, N); });
}

// Files and memory, after the cases that take the fixture: the memory
// children are separate processes.
void RegisterFiles(TSet Set, int32_t N, const TIterations& Iterations, const QString& WorkDir) {
  const int32_t Save = Iterations(TCase::Save);
  Register(Set, TCase::Save, "ours", N, Save,
           [Set, N, WorkDir](benchmark::State& S) { SaveOurs(S, Set, N, WorkDir); });
  Register(Set, TCase::Save, "fwrite", N, Save,
           [Set, N, WorkDir](benchmark::State& S) { SaveFwrite(S, Set, N, WorkDir); });
  const int32_t Load = Iterations(TCase::Load);
  Register(Set, TCase::Load, "ours", N, Load,
           [Set, N, WorkDir](benchmark::State& S) { LoadOurs(S, Set, N, WorkDir); });
  Register(Set, TCase::Load, "scene", N, Load,
           [Set, N](benchmark::State& S) { LoadScene(S, Set, N); });
  Register(Set, TCase::PeakMemory, "both", N, 1,
           [Set, N, WorkDir](benchmark::State& S) { PeakMemory(S, Set, N, WorkDir); });
}

void RegisterFirstPress(TSet Set, int32_t N, const TIterations& Iterations,
                        const QString& WorkDir) {
  Register(Set, TCase::FirstPress, "ours", N, Iterations(TCase::FirstPress),
           [Set, N, WorkDir](benchmark::State& S) { FirstPressOurs(S, Set, N, WorkDir); });
}

void RegisterPlain(int32_t N, const TIterations& Iterations, const QString& WorkDir) {
  RegisterShared(TSet::Plain, N, Iterations);
  Register(TSet::Plain, TCase::TextDrag, "ours", N, Iterations(TCase::TextDrag),
           [N](benchmark::State& S) { TextDragOurs(S, N); });
  Register(TSet::Plain, TCase::HandleDrag, "ours", N, Iterations(TCase::HandleDrag),
           [N](benchmark::State& S) { HandleDragOurs(S, N); });
  RegisterFiles(TSet::Plain, N, Iterations, WorkDir);
  RegisterFirstPress(TSet::Plain, N, Iterations, WorkDir);
  if (const int32_t Undo = Iterations(TCase::Undo); Undo > 0)
    Register(TSet::Plain, TCase::Undo, "both", N, Undo,
             [N](benchmark::State& S) { UndoRedo(S, N); });
}

void RegisterDiagram(int32_t N, const TIterations& Iterations, const QString& WorkDir) {
  RegisterShared(TSet::Diagram, N, Iterations);
  Register(TSet::Diagram, TCase::BlockDrag, "ours", N, Iterations(TCase::BlockDrag),
           [N](benchmark::State& S) { BlockDragOurs(S, TSet::Diagram, N); });
  Register(TSet::Diagram, TCase::EndDrag, "ours", N, Iterations(TCase::EndDrag),
           [N](benchmark::State& S) { EndDragOurs(S, N); });
  Register(TSet::Diagram, TCase::Hover, "ours", N, Iterations(TCase::Hover),
           [N](benchmark::State& S) { HoverOurs(S, TSet::Diagram, N); });
  Register(TSet::Diagram, TCase::HoverRaise, "ours", N, Iterations(TCase::HoverRaise),
           [N](benchmark::State& S) { HoverRaiseOurs(S, N); });
  if (const int32_t Undo = Iterations(TCase::Undo); Undo > 0)
    Register(TSet::Diagram, TCase::Undo, "both", N, Undo,
             [N](benchmark::State& S) { UndoRedoDiagram(S, N); });
  Register(TSet::Diagram, TCase::Paste, "ours", N, Iterations(TCase::Paste),
           [N](benchmark::State& S) { PasteOurs(S, N); });
  RegisterFiles(TSet::Diagram, N, Iterations, WorkDir);
  RegisterFirstPress(TSet::Diagram, N, Iterations, WorkDir);
}

} // namespace

void RegisterCases(const QString& WorkDir, bool Million) {
  const size_t First = Million ? MillionIndex : 0;
  const size_t End = Million ? MillionIndex + 1 : MillionIndex;
  for (size_t Index = First; Index < End; ++Index) {
    const int32_t N = Counts[Index];
    const TIterations Iterations = [Index](TCase Case) { return PlanOf(Case).Iterations[Index]; };
    RegisterPlain(N, Iterations, WorkDir);
    RegisterDiagram(N, Iterations, WorkDir);
    RegisterSpread(N, Iterations);
  }
}

} // namespace bench
