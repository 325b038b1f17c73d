/*
 * Tests the dispatcher that creates diagram objects by class name, places junctions and keeps the
 * diagram in a file. Links are stored as list indices and turned back into pointers on loading, so
 * the file tests check links as well as bytes, also for cut and damaged files. The TDiagramFile
 * fixture draws a diagram on a bench, and TFreshDiagram supplies an empty dispatcher to load it. A
 * connect target must be dropped when its object leaves the list.
 */
#include "diagram/CADDispatcher.h"

#include "DiagramTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because GoogleTest's ASSERT macros need a function returning void; a file that fails
// to open yields an empty vector.
std::vector<uint8_t> ReadFile(const QString& Name) {
  QFile File(Name);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  return {Bytes.begin(), Bytes.end()};
}

void WriteFile(const QString& Name, const std::vector<uint8_t>& Bytes) {
  QFile File(Name);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
}

// A second dispatcher on its own screen, as a fresh window would have.
struct TFreshDiagram {
  TFreshDiagram() : Screen(400, 300) {
    Dispatcher.AttachScreen(Screen);
    Dispatcher.Memo = &Memo;
    Dispatcher.BackColor = DefaultBackColor;
  }
  template <class T> std::vector<T*> All() const { return ObjectsOf<T>(Dispatcher); }
  // Screen and Memo come before the dispatcher, which uses them, so they are destroyed after it.
  TScreenBuffer Screen;
  TRecordingMemo Memo;
  TCADDrawDispecher Dispatcher;
};

// Names match without regard to case. The caller owns the created object, and an unknown name
// gives null.
TEST(TCADDrawDispecher, ClassTableAddsTheDiagramClasses) {
  TCADDrawDispecher Dispatcher;
  const std::pair<const char*, const char*> Rows[] = {
      {"TCADConnect", "TCADConnect"}, {"tblockpro", "TBlockPro"},   {"TDRAWPOINT", "TDrawPoint"},
      {"TLine", "TLine"},             {"TConnectPro", "TConnectPro"}, {"TNotResizeText", "TNotResizeText"},
  };
  for (const auto& [Name, Class] : Rows) {
    std::unique_ptr<TDrawAbstract> Made(Dispatcher.CreateObject(Name));
    ASSERT_NE(Made, nullptr) << Name;
    EXPECT_STREQ(Made->ClassName(), Class);
  }
  EXPECT_EQ(Dispatcher.CreateObject("TMultiConnector"), nullptr);
  EXPECT_EQ(Dispatcher.CreateObject("TInOut"), nullptr);
}

// The click at (100, 61) is moved to (99, 60), multiples of 3, which becomes the junction's
// corner; its centre is 3 further on. The point must not stay selected, pending in NewPoint or
// held in a drag.
TEST(TCADDrawDispecher, DoubleClickOnEmptyCanvasPlacesAJunctionPoint) {
  TDiagramBench Bench;
  Bench.DoubleClick(100, 61);
  const auto Points = Bench.All<TDrawPoint>();
  ASSERT_EQ(Points.size(), 1U);
  EXPECT_EQ(Points[0]->GetRect(), (TRect{99, 60, 105, 66}));
  EXPECT_EQ(Points[0]->Center(), (TPoint{102, 63}));
  EXPECT_TRUE(Points[0]->Clickable);
  EXPECT_FALSE(Points[0]->Selected);
  EXPECT_EQ(Bench.Dispatcher.NewPoint, nullptr);
  EXPECT_FALSE(Bench.Dispatcher.Dragging);
}

// A press on a junction starts a further connector even when it is already wired, so three end
// there. The hint on the point shows the source of the whole net, S, reached through the first
// connector.
TEST(TCADDrawDispecher, DoubleClickedPointsBranchAContour) {
  TDiagramBench Bench;
  TBlockPro* Source = Bench.AddBlock({30, 51}, {{1, "o", false, vtInteger}}, "S");
  TBlockPro* Sink = Bench.AddBlock({240, 51}, {{1, "i", true, vtInteger}});
  TBlockPro* Other = Bench.AddBlock({240, 180}, {{1, "i", true, vtInteger}});
  Bench.DoubleClick(150, 150);
  TDrawPoint* Point = Bench.All<TDrawPoint>().at(0);
  Bench.Drag({57, 60}, {{99, 90}, {153, 153}});
  Bench.Drag({153, 153}, {{200, 100}, {243, 60}}, 600);
  Bench.Drag({153, 153}, {{200, 200}, {243, 189}}, 600);
  EXPECT_NE(Source->Pin(0)->Connect, nullptr);
  EXPECT_NE(Sink->Pin(0)->Connect, nullptr);
  EXPECT_NE(Other->Pin(0)->Connect, nullptr);
  EXPECT_EQ(Point->AttachCount(), 3);
  // A hover raises the point above the connector ends on it.
  Bench.Move(153, 153);
  std::string Hint;
  Bench.Dispatcher.GetHintAt({153, 153}, Hint);
  EXPECT_EQ(Hint, "tOutput, vtInteger, S");
}

// Two blocks wired through a junction point, one of them mirrored.
class TDiagramFile : public ::testing::Test {
protected:
  // The sink is mirrored before it is wired, so its connector starts at the mirrored pin. The
  // wiring order fixes the attachment order: source 0, sink 1. The last connector has no links.
  TDiagramFile() {
    Source = Bench.AddBlock({30, 51}, {{1, "o", false, vtInteger}, {2, "s", true, vtString}}, "S", "Gen");
    Sink = Bench.AddBlock({240, 51}, {{1, "i", true, vtInteger}}, Cp1251("Приемник"), "Use");
    Sink->SetMirrored(true);
    Point = Bench.AddJunction({150, 150});
    Bench.Wire(Source->Pin(0), Point);
    Bench.Wire(Sink->Pin(0), Point);
    Bench.AddConnect({{10, 250}, {60, 260}, {90, 280}});
    Name = Dir.filePath("Proba.Txt");
  }

  TDiagramBench Bench;
  TBlockPro* Source = nullptr;
  TBlockPro* Sink = nullptr;
  TDrawPoint* Point = nullptr;
  QTemporaryDir Dir;
  QString Name;
};

TEST_F(TDiagramFile, RoundTripKeepsEveryByteAndLink) {
  Bench.Dispatcher.SaveToFile(Name);
  const std::vector<uint8_t> Saved = ReadFile(Name);
  TFreshDiagram Fresh;
  Fresh.Dispatcher.LoadFromFile(Name);
  const QString Again = Dir.filePath("Again.Txt");
  Fresh.Dispatcher.SaveToFile(Again);
  // Equal bytes alone would not show that the indices became pointers, so the links are checked
  // one by one below.
  EXPECT_EQ(ReadFile(Again), Saved);

  ASSERT_EQ(Fresh.Dispatcher.Count(), Bench.Dispatcher.Count());
  const auto Blocks = Fresh.All<TBlockPro>();
  ASSERT_EQ(Blocks.size(), 2U);
  const TBlockPro* Loaded = Blocks[1];
  EXPECT_TRUE(Loaded->Mirrored);
  EXPECT_EQ(Loaded->Pin(0)->AttachPlace(), Sink->Pin(0)->AttachPlace());
  ASSERT_NE(Loaded->CaptionText, nullptr);
  EXPECT_EQ(Loaded->CaptionText->Text, Cp1251("Приемник"));
  EXPECT_EQ(Loaded->TypeText->Text, "Use");
  EXPECT_EQ(Loaded->Pin(0)->Label->Text, "i");
  ASSERT_NE(Loaded->Pin(0)->Connect, nullptr);
  EXPECT_EQ(PointOf(Loaded->Pin(0)->ConnectPoint), Loaded->Pin(0)->AttachPlace());
  const TDrawPoint* Junction = Fresh.All<TDrawPoint>().at(0);
  ASSERT_EQ(Junction->AttachCount(), 2);
  EXPECT_EQ(Junction->Attach(1)->Connect, Loaded->Pin(0)->Connect);
  EXPECT_EQ(Blocks[0]->Pin(1)->Connect, nullptr);
  std::string Hint;
  Fresh.Dispatcher.MouseMove(Junction->Center());
  Fresh.Dispatcher.GetHintAt(Junction->Center(), Hint);
  EXPECT_EQ(Hint, "tOutput, vtInteger, S");
}

// Indices in the file count from 0, so the second load must shift them by the First objects
// already listed, or new blocks would link to old labels. Each load brings two blocks, so the
// second batch starts at block 2.
TEST_F(TDiagramFile, LoadingIntoAFilledListLinksOnlyTheLoadedObjects) {
  Bench.Dispatcher.SaveToFile(Name);
  TFreshDiagram Fresh;
  Fresh.Dispatcher.LoadFromFile(Name);
  const int32_t First = Fresh.Dispatcher.Count();
  TBlockPro* Before = Fresh.All<TBlockPro>().at(0);
  TNotResizeText* BeforeCaption = Before->CaptionText;
  TCADConnect* BeforeConnect = Before->Pin(0)->Connect;
  Fresh.Dispatcher.LoadFromFile(Name);
  ASSERT_EQ(Fresh.Dispatcher.Count(), 2 * First);
  EXPECT_EQ(Before->CaptionText, BeforeCaption);
  EXPECT_EQ(Before->Pin(0)->Connect, BeforeConnect);
  const TBlockPro* After = Fresh.All<TBlockPro>().at(2);
  EXPECT_GE(Fresh.Dispatcher.IndexOf(After->CaptionText), First);
  EXPECT_GE(Fresh.Dispatcher.IndexOf(After->Pin(0)->Connect), First);
}

// Every prefix of a diagram file loads what it holds; links into the missing
// part stay null and the diagram stays usable.
TEST_F(TDiagramFile, EveryTruncationLoadsSafely) {
  Bench.Dispatcher.SaveToFile(Name);
  const std::vector<uint8_t> Saved = ReadFile(Name);
  const QString Cut = Dir.filePath("Cut.Txt");
  // Starts with an empty file; steps of 3 cut inside numbers as well as between them. Nothing is
  // compared: the test passes if loading, hovering and dragging get through.
  for (size_t Length = 0; Length < Saved.size(); Length += 3) {
    WriteFile(Cut, {Saved.begin(), Saved.begin() + static_cast<std::ptrdiff_t>(Length)});
    TFreshDiagram Fresh;
    Fresh.Dispatcher.LoadFromFile(Cut);
    std::string Hint;
    for (const TPoint P : {TPoint{55, 60}, TPoint{153, 153}, TPoint{270, 60}}) {
      Fresh.Dispatcher.MouseMove(P);
      Fresh.Dispatcher.GetHintAt(P, Hint);
    }
    Fresh.Dispatcher.MouseDown(mbLeft, 0, {45, 70});
    Fresh.Dispatcher.MouseMove({60, 90});
    Fresh.Dispatcher.MouseUp({60, 90});
  }
}

// Records whose links point nowhere, at objects of the wrong class, past the
// end of a connector, or at a label or connector end that another link holds.
std::vector<uint8_t> DamagedDiagram() {
  TRecordBytes File;
  File.Int(5);
  File.Str("TNotResizeText").Base(0, 10, 10, false).Int(clWhite).Int(clBlack).Str("lab");
  File.Str("TCADConnect").Base(1, 0, 0, false).Int(clBlue).Int(2).Point(136, 62).Point(250, 100);
  File.Str("TBlockPro").Base(2, 100, 50, true).Point(4, 5).Point(3, 3);
  // Caption 1 is the connector, not a text, and type text -1 is unset.
  File.Int(clWhite).Int(clBlack).Int(clBlue).Int(clBlue).Int(1).Int(-1).Byte(0).Int(2);
  // Connector 1 has points 0 and 1, so point 2 is past its end; label 0 is a good link.
  File.Int(1).Int(2).Int(1).Byte(1).Int(0).Byte(vtInteger);
  // Connector 99 is outside the list, and label 0 already belongs to the pin before.
  File.Int(99).Int(0).Int(1).Byte(0).Int(0).Byte(vtInteger);
  File.Str("TBlockPro").Base(-1, 200, 150, true).Point(4, 5).Point(3, 3);
  // Caption and type text both claim the label that is taken.
  File.Int(clWhite).Int(clBlack).Int(clBlue).Int(clBlue).Int(0).Int(0).Byte(0).Int(0);
  File.Str("TDrawPoint").Base(4, 300, 200, true).Int(clBlack).Int(3);
  // The three attachments are pairs of connector and point; the third repeats the first.
  File.Int(1).Int(0).Int(1).Int(1).Int(1).Int(0);
  return File.Data;
}

// An earlier record's claim to a label or connector end wins. A bad point index clears just the
// point: the pin keeps its connector.
TEST_F(TDiagramFile, BrokenLinksStayNull) {
  WriteFile(Name, DamagedDiagram());
  TFreshDiagram Fresh;
  Fresh.Dispatcher.LoadFromFile(Name);
  ASSERT_EQ(Fresh.Dispatcher.Count(), 5);
  const auto Blocks = Fresh.All<TBlockPro>();
  const auto* Text = dynamic_cast<TNotResizeText*>(Fresh.Dispatcher.Item(0));
  const auto* Line = dynamic_cast<TCADConnect*>(Fresh.Dispatcher.Item(1));
  EXPECT_EQ(Blocks[0]->CaptionText, nullptr) << "index 1 is a connector";
  EXPECT_EQ(Blocks[0]->TypeText, nullptr);
  EXPECT_EQ(Blocks[0]->Pin(0)->Connect, Line);
  EXPECT_EQ(Blocks[0]->Pin(0)->ConnectPoint, nullptr) << "point 2 of two";
  EXPECT_EQ(Blocks[0]->Pin(0)->Label, Text);
  EXPECT_EQ(Blocks[0]->Pin(1)->Connect, nullptr);
  EXPECT_EQ(Blocks[0]->Pin(1)->Label, nullptr) << "the label is the first pin's";
  EXPECT_EQ(Blocks[1]->CaptionText, nullptr);
  EXPECT_EQ(Blocks[1]->TypeText, nullptr);
  const TDrawPoint* Junction = Fresh.All<TDrawPoint>().at(0);
  ASSERT_EQ(Junction->AttachCount(), 3);
  EXPECT_EQ(Junction->Attach(0)->ConnectPoint, Line->PointAt(0));
  EXPECT_EQ(Junction->Attach(1)->ConnectPoint, Line->PointAt(1));
  EXPECT_EQ(Junction->Attach(2)->Connect, nullptr) << "the end is the first attachment's";
}

TEST_F(TDiagramFile, DamagedDiagramCanBeWorkedAndEmptied) {
  WriteFile(Name, DamagedDiagram());
  TFreshDiagram Fresh;
  TMessageRecorder Messages;
  Fresh.Dispatcher.LoadFromFile(Name);
  TCADDrawDispecher& D = Fresh.Dispatcher;
  std::string Hint;
  D.GetHintAt({303, 203}, Hint);
  // The first press lands on the pin that has a connector but no point in it.
  for (const TPoint P : {TPoint{103, 60}, TPoint{130, 60}}) {
    D.MouseMove(P);
    D.MouseDown(mbLeft, 0, P);
    D.MouseMove({P.X + 9, P.Y + 30});
    D.MouseUp({P.X + 9, P.Y + 30});
  }
  for (TBlockPro* Block : Fresh.All<TBlockPro>()) {
    TDrawDispecherPro::TEventScope Scope(D);
    Block->Delete();
  }
  D.MouseMove({303, 203});
  D.GetHintAt({303, 203}, Hint);
  TCADConnect* Line = Fresh.All<TCADConnect>().at(0);
  {
    TDrawDispecherPro::TEventScope Scope(D);
    Line->Delete();
  }
  // Deleting the connector removes the two attachments that held its ends; the third, unlinked
  // from the start, stays.
  EXPECT_EQ(Fresh.All<TDrawPoint>().at(0)->AttachCount(), 1);
  // front() is evaluated just when the check fails, and then the vector is not empty.
  EXPECT_TRUE(Messages.Messages.empty()) << Messages.Messages.front();
}

// The target is a bare pointer, so both ways of leaving the list, Clear for the whole list and
// DeleteGrObj for one object, must reset it. The move to (250, 250) would otherwise reach the
// removed block.
TEST(TCADDrawDispecher, TargetThatLeavesTheListIsForgotten) {
  TDiagramBench Bench;
  TBlockPro* Block = Bench.AddBlock({99, 51}, {{1, "i", true, vtInteger}});
  Bench.Move(102, 60);
  ASSERT_EQ(Bench.Dispatcher.ConnectTarget, Block);
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Bench.Dispatcher.Clear();
  }
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, nullptr);
  Bench.Move(250, 250);
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  Bench.Move(152, 152);
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, Point);
  {
    TDrawDispecherPro::TEventScope Scope(Bench.Dispatcher);
    Bench.Dispatcher.DeleteGrObj(Point);
  }
  EXPECT_EQ(Bench.Dispatcher.ConnectTarget, nullptr);
}

} // namespace
