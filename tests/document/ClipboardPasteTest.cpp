// A paste reads the copy once and moves what it read into the drawing: what
// it refuses, and that the drawing it leaves is the one a read of the copy's
// file into the drawing would leave (bytes and pixels).
#include "document/DrawingClipboard.h"

#include "platform/Streams.h"
#include "tests/diagram/DiagramTestSupport.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace {

const TPinSpec IntIn{1, "in", true, vtInteger};
const TPinSpec RealIn{2, "x", true, vtReal};
const TPinSpec IntOut{1, "out", false, vtInteger};

QByteArray BytesOf(const TDrawDispecherPro& Drawing) {
  const std::vector<uint8_t> Bytes = Drawing.FileBytes();
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

// Blocks alike and not, their labels, junction points, wires and a free
// label: every kind of object a diagram's copy holds.
QByteArray SoundCopy() {
  TDiagramBench Copied;
  TBlockPro* Sum = Copied.AddBlock({30, 60}, {IntIn, RealIn, IntOut}, "A", "Sum");
  Copied.AddBlock({150, 60}, {IntIn, RealIn, IntOut}, "B", "Sum");
  TBlockPro* Gain = Copied.AddBlock({270, 60}, {IntIn}, "C", "Gain");
  TDrawPoint* Split = Copied.AddJunction({100, 200});
  TDrawPoint* Far = Copied.AddJunction({200, 220});
  Copied.Wire(Sum->Pin(2), Split);
  Copied.Wire(Gain->Pin(0), Far);
  Copied.Wire(Split, Far);
  Copied.AddLabel("note", {60, 260});
  return BytesOf(Copied.Dispatcher);
}

using TNets = std::function<void(TDiagramBench&)>;

QByteArray CopyWith(const TNets& Build) {
  TDiagramBench Copied;
  Build(Copied);
  return BytesOf(Copied.Dispatcher);
}

void TwoOutputs(TDiagramBench& B) {
  TDrawPoint* Point = B.AddJunction({100, 200});
  B.Wire(B.AddBlock({30, 60}, {IntOut})->Pin(0), Point);
  B.Wire(B.AddBlock({150, 60}, {IntOut})->Pin(0), Point);
}

void TwoValueTypes(TDiagramBench& B) {
  TDrawPoint* Point = B.AddJunction({100, 200});
  B.Wire(B.AddBlock({30, 60}, {IntOut})->Pin(0), Point);
  B.Wire(B.AddBlock({150, 60}, {RealIn})->Pin(0), Point);
}

void ALoop(TDiagramBench& B) {
  TDrawPoint* From = B.AddJunction({100, 200});
  TDrawPoint* To = B.AddJunction({200, 200});
  B.Wire(From, To);
  B.Wire(To, From);
}

const char* const Damaged = "Not pasted: the drawing on the clipboard is damaged";
const char* const Empty = "Not pasted: the clipboard holds no objects";
const char* const BrokenNet =
    "Not pasted: a net on the clipboard joins two outputs, two value types or closes a loop";

TEST(ClipboardPaste, RefusesADamagedCopyAnEmptyOneAndOneWhoseNetsBreakTheRules) {
  const QByteArray Sound = SoundCopy();
  const struct {
    const char* Name;
    QByteArray Bytes;
    const char* Refusal;
  } Cases[] = {
      {"cut short", Sound.left(Sound.size() / 2), Damaged},
      {"an unknown class", QByteArray("\x01\x00\x00\x00\x07\x00\x00\x00garbage", 15), Damaged},
      {"a count beyond the bytes", QByteArray("\xff\xff\xff\x7f", 4), Damaged},
      {"no objects", QByteArray(4, '\0'), Empty},
      {"two outputs", CopyWith(TwoOutputs), BrokenNet},
      {"two value types", CopyWith(TwoValueTypes), BrokenNet},
      {"a loop", CopyWith(ALoop), BrokenNet},
  };
  for (const auto& Case : Cases) {
    QString Refusal;
    EXPECT_FALSE(DrawingClipboard::ReadClip(Case.Bytes, Refusal).has_value()) << Case.Name;
    EXPECT_EQ(Refusal.toStdString(), Case.Refusal) << Case.Name;
  }
  QString Refusal;
  EXPECT_TRUE(DrawingClipboard::ReadClip(Sound, Refusal).has_value()) << Refusal.toStdString();
}

// A drawing with objects of its own, wired, on a screen that shows them.
void BuildTarget(TDiagramBench& Target) {
  TBlockPro* Own = Target.AddBlock({20, 20}, {IntIn, IntOut}, "Own", "Sum");
  Target.Wire(Own->Pin(1), Target.AddJunction({120, 40}));
  Target.Screen.Update();
}

// What a paste did before it moved the objects it read: the copy's file
// read into the drawing, and the objects read moved.
void ReadIntoAndMove(TDiagramBench& Target, const QByteArray& Bytes, TPoint Move) {
  TDrawDispecherPro::TEventScope Scope(Target.Dispatcher);
  const int32_t First = Target.Dispatcher.Count();
  TMemoryStream Source;
  Source.SetData(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
  Target.Dispatcher.ReadFile(Source);
  for (int32_t I = First; I < Target.Dispatcher.Count(); ++I)
    Target.Dispatcher.Item(I)->ShiftOrigin(TPoint{-Move.X, -Move.Y});
}

// What the screen shows once what is pending is repainted.
QImage Shown(TDiagramBench& Bench) {
  Bench.Screen.Update();
  QImage Shot = Bench.Screen.Image().copy();
  Shot.setColorSpace(QColorSpace());
  return Shot;
}

class ClipboardPasteAtZoom : public ::testing::TestWithParam<double> {};

// Pasted twice: the second paste of the same clip reads its bytes again,
// the first moves the objects its check read.
TEST_P(ClipboardPasteAtZoom, LeavesTheBytesAndPixelsOfAReadOfTheCopyIntoTheDrawing) {
  TDiagramBench Pasted;
  TDiagramBench Read;
  ZoomFactor = GetParam();
  BuildTarget(Pasted);
  BuildTarget(Read);
  const QByteArray Copy = SoundCopy();
  QString Refusal;
  const std::optional<DrawingClipboard::RClip> Clip = DrawingClipboard::ReadClip(Copy, Refusal);
  ASSERT_TRUE(Clip.has_value()) << Refusal.toStdString();

  for (const TPoint Move : {TPoint{40, 30}, TPoint{-15, 90}}) {
    const int32_t First = Pasted.Dispatcher.Count();
    const std::vector<TDrawAbstract*> Appended =
        DrawingClipboard::AppendClip(Pasted.Dispatcher, *Clip, Move);
    ReadIntoAndMove(Read, Copy, Move);
    const std::vector<TDrawAbstract*>& Listed = Pasted.Dispatcher.Objects();
    EXPECT_EQ(Appended, std::vector<TDrawAbstract*>(Listed.begin() + First, Listed.end()));
    // The pasted objects are the drawing's own: its selection still finds
    // what is selected without a scan of the list.
    EXPECT_TRUE(Pasted.Dispatcher.NotesComplete());
    EXPECT_EQ(BytesOf(Pasted.Dispatcher), BytesOf(Read.Dispatcher));
    const QImage Screen = Shown(Pasted);
    EXPECT_TRUE(Screen == FullRepaint(Pasted)) << "the screen after the paste is a full repaint";
    EXPECT_TRUE(Screen == FullRepaint(Read)) << "a repaint of the drawing a read leaves";
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ClipboardPasteAtZoom, ::testing::Values(1.0, 0.5, 2.0));

} // namespace
