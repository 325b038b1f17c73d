#include "history/DrawingSnapshot.h"

#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/Bitmap.h"
#include "tests/diagram/DiagramTestSupport.h"
#include "tests/history/SnapshotScene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A diagram with every kind of state the drawing file leaves out: a bitmap, a
// bar of its own size and colour, a turned text picture, and a selectable
// block among labels that are not selectable.
class DrawingSnapshotTest : public ::testing::Test, public TSnapshotScene {
protected:
  DrawingSnapshotTest() {
    Block = Bench.AddBlock({30, 30}, {{0, "a", true, vtReal}, {1, "q", false, vtReal}});
    Bench.AddJunction({150, 60});
    Bitmap = AddBitmap({100, 20});
    Bar = AddBar({10, 150, 90, 170});
  }

  TDrawingSnapshot Captured() { return TDrawingSnapshot::Capture(Bench.Dispatcher); }

  TBlockPro* Block = nullptr;
  TResizeBitMapObj* Bitmap = nullptr;
  TSatoLine* Bar = nullptr;
};

TEST_F(DrawingSnapshotTest, RestoreGivesBackTheSameDrawingAfterItChanged) {
  const TDrawingSnapshot Before = Captured();
  const int32_t Count = Bench.Dispatcher.Count();
  const TRect BarRect = Bar->GetRect();
  Bitmap->SetLeft(Bitmap->Left() + 30);
  Bar->Color = clRed;
  Block->Delete();
  Bench.Dispatcher.FlushPendingFree();
  ASSERT_NE(Captured(), Before);

  Before.Restore(Bench.Dispatcher);

  EXPECT_EQ(Bench.Dispatcher.Count(), Count);
  EXPECT_EQ(Captured(), Before);
  const auto Bitmaps = ObjectsOf<TResizeBitMapObj>(Bench.Dispatcher);
  ASSERT_EQ(Bitmaps.size(), 1u);
  EXPECT_EQ(Bitmaps[0]->Left(), 100);
  EXPECT_EQ(Bitmaps[0]->Picture->Image().pixel(3, 2), qRgb(0, 0, 255));
  EXPECT_EQ(Bitmaps[0]->Image->Image().size(), QSize(31, 21));
  EXPECT_TRUE(Bitmaps[0]->Selectable);
  const auto Bars = ObjectsOf<TSatoLine>(Bench.Dispatcher);
  ASSERT_EQ(Bars.size(), 1u);
  EXPECT_EQ(Bars[0]->Color, clNavy);
  EXPECT_EQ(Bars[0]->GetRect(), BarRect);
  EXPECT_EQ(ObjectsOf<TBlockPro>(Bench.Dispatcher).size(), 1u);
  EXPECT_TRUE(Bench.Memo.Lines.empty()) << Bench.Memo.Lines.front();
}

// The bar's size and colour are kept by the snapshot itself, and by the
// file's trailer after the entries.
TEST_F(DrawingSnapshotTest, DrawingBytesAreTheFileEntries) {
  const QString File = Scratch.filePath(QStringLiteral("d.txt"));
  Bench.Dispatcher.SaveToFile(File);
  QFile Saved(File);
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  const QByteArray Whole = Saved.readAll();
  const QByteArray Entries = Captured().DrawingBytes();
  EXPECT_TRUE(Whole.startsWith(Entries));
  EXPECT_TRUE(Whole.mid(Entries.size()).startsWith("ZaduLOut"));
}

TEST_F(DrawingSnapshotTest, ResizeHandlesAreNotPartOfTheDrawing) {
  const TDrawingSnapshot Unselected = Captured();
  Bar->Select();
  ASSERT_TRUE(Bar->HasHandles());
  EXPECT_EQ(Captured(), Unselected);
}

TEST_F(DrawingSnapshotTest, SerializedSnapshotReadsBackEqual) {
  TDrawingSnapshot Before = Captured();
  Before.ScrollPosition = TPoint{12, -3};
  QString Error;
  const auto Read = TDrawingSnapshot::Deserialize(Before.Serialize(), &Error);
  ASSERT_TRUE(Read.has_value()) << Error.toStdString();
  EXPECT_EQ(*Read, Before);
  EXPECT_EQ(Read->ScrollPosition, Before.ScrollPosition);
  TDiagramBench Other;
  Read->Restore(Other.Dispatcher);
  EXPECT_EQ(TDrawingSnapshot::Capture(Other.Dispatcher), Before);
}

TEST_F(DrawingSnapshotTest, EveryShortenedSnapshotIsRefused) {
  const QByteArray Whole = Captured().Serialize();
  for (qsizetype Length = 0; Length < Whole.size(); ++Length) {
    QString Error;
    EXPECT_FALSE(TDrawingSnapshot::Deserialize(Whole.left(Length), &Error).has_value())
        << Length;
    EXPECT_FALSE(Error.isEmpty());
  }
}

// A damaged byte anywhere either gives a snapshot or a reason; a snapshot that
// is read restores without harm (the drawing bytes go through the loader that
// treats every file as outside input).
TEST_F(DrawingSnapshotTest, DamagedSnapshotsAreReadSafely) {
  const QByteArray Whole = Captured().Serialize();
  for (qsizetype At = 0; At < Whole.size(); At += 3) {
    QByteArray Damaged = Whole;
    Damaged[At] = static_cast<char>(Damaged[At] ^ 0x5A);
    QString Error;
    const auto Read = TDrawingSnapshot::Deserialize(Damaged, &Error);
    if (Read) {
      TDiagramBench Other;
      Read->Restore(Other.Dispatcher);
    } else {
      EXPECT_FALSE(Error.isEmpty());
    }
  }
}

TEST_F(DrawingSnapshotTest, HugeDeclaredDrawingIsRefusedWithoutReadingIt) {
  QByteArray Bytes = Captured().Serialize();
  // The compressed drawing follows magic, version, count and scroll position
  // and its own length; qCompress puts the plain size first.
  const qsizetype SizeAt = 4 + 2 + 4 + 4 + 4 + 4;
  qToBigEndian<quint32>(0xFFFFFFF0u, Bytes.data() + SizeAt);
  QString Error;
  EXPECT_FALSE(TDrawingSnapshot::Deserialize(Bytes, &Error).has_value());
  EXPECT_EQ(Error, QStringLiteral("the snapshot's drawing is damaged"));
}

// Writes the seed corpus of the snapshot reader's fuzz target into the folder
// named by ZADU_FUZZ_SEEDS: run with --gtest_also_run_disabled_tests.
TEST_F(DrawingSnapshotTest, DISABLED_WriteFuzzSeeds) {
  const char* Folder = std::getenv("ZADU_FUZZ_SEEDS");
  ASSERT_NE(Folder, nullptr);
  const QDir Seeds(QString::fromLocal8Bit(Folder));
  const auto Write = [&Seeds](const TDrawingSnapshot& Snapshot, const char* Name) {
    QFile File(Seeds.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Snapshot.Serialize());
  };
  Write(Captured(), "scene");
  Bench.Dispatcher.Clear();
  Bench.Dispatcher.FlushPendingFree();
  Write(Captured(), "empty");
}

} // namespace
