/*
 * Puts drawing files, built by hand or saved and then altered, through the headless loader and
 * compares two reports on the result: the check's warnings and the JSON dump. Each test writes its
 * bytes to the scratch folder and loads them before asking for either report, since both read the
 * loaded dispatcher. Even the files with gaps must load, so a problem shows as a warning and not
 * as a failed load.
 */
#include "check/DiagramCheck.h"
#include "dump/FileDump.h"

#include "diagram/CADDispatcher.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "headless/HeadlessDrawing.h"
#include "platform/Bitmap.h"
#include "tests/common/ByteBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Copies the bytes, so the result outlives a builder that is only a temporary in the call.
QByteArray AsBytes(const TByteBuilder& Builder) {
  return QByteArray(reinterpret_cast<const char*>(Builder.Data.data()),
                    static_cast<qsizetype>(Builder.Data.size()));
}

// Drawing files written into a scratch folder, loaded as the command line
// loads them.
class FileFindingsTest : public testing::Test {
protected:
  // File closes on return, which flushes the bytes before a caller loads the path. Writing a name
  // again replaces the old content.
  QString Write(const char* Name, const QByteArray& Bytes) {
    const QString Path = Scratch.filePath(QString::fromLatin1(Name));
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
    return Path;
  }

  // The kinds of the check's warnings, in order.
  QStringList WarningKinds() {
    QStringList Kinds;
    for (const RCheckFinding& Finding : CheckDiagram(Drawing.Dispatcher(), nullptr).Warnings)
      Kinds << QString::fromStdString(Finding.Kind);
    return Kinds;
  }

  // Declared before Drawing and so destroyed after it: the folder outlasts the drawing loaded from
  // it.
  QTemporaryDir Scratch;
  THeadlessDrawing Drawing;
};

TEST_F(FileFindingsTest, ALeftOutEntryIsListedInItsPlaceAndWarnedOf) {
  // The middle entry is a bare head, with nothing of a bitmap after it. It must be left out
  // without costing the entry that follows.
  const QString File = Write("classic", AsBytes(TByteBuilder()
                                                    .Int(3)
                                                    .Entry("TSatoLine", 0, 5, 6, true)
                                                    .Entry("TResizeBitMapObj", 1, 40, 50, true)
                                                    .Entry("TSatoLine", 2, 7, 8, true)));
  ASSERT_TRUE(Drawing.Load(File));
  EXPECT_EQ(WarningKinds(), QStringList{QStringLiteral("left-out-entry")});
  const QJsonArray Objects = DumpDrawing(File, Drawing.Dispatcher())["objects"].toArray();
  ASSERT_EQ(Objects.size(), 3);
  const QJsonObject LeftOut = Objects[1].toObject();
  EXPECT_EQ(LeftOut["class"].toString(), QStringLiteral("TResizeBitMapObj"));
  EXPECT_TRUE(LeftOut["left_out"].toBool());
  EXPECT_EQ(LeftOut["entry"].toInt(), 1);
  EXPECT_EQ(LeftOut["left"].toInt(), 40);
  // The 7 was written as the third entry's X, so reading it here proves that loading resumed at
  // the right byte.
  EXPECT_EQ(Objects[2].toObject()["left"].toInt(), 7);
  EXPECT_FALSE(Objects[2].toObject().contains(QStringLiteral("left_out")));
}

TEST_F(FileFindingsTest, ACountOfZeroOrLessIsACleanEmptyDrawingWithAWarningOfWhatFollows) {
  QByteArray Bytes = AsBytes(TByteBuilder().Int(-5));
  // These bytes are unseeded and differ on each run, so the expectations must hold for whatever
  // follows the count.
  for (int Byte = 0; Byte < (1 << 20); ++Byte)
    Bytes += static_cast<char>(QRandomGenerator::global()->bounded(256));
  const QString File = Write("random", Bytes);
  ASSERT_TRUE(Drawing.Load(File));
  EXPECT_TRUE(CheckDiagram(Drawing.Dispatcher(), nullptr).Ok());
  EXPECT_EQ(WarningKinds(), QStringList{QStringLiteral("trailing-bytes")});
  const QJsonObject Dump = DumpDrawing(File, Drawing.Dispatcher());
  EXPECT_TRUE(Dump["objects"].toArray().isEmpty());
  ASSERT_EQ(Dump["warnings"].toArray().size(), 1);
  // 1 << 20 is 1048576: the four bytes of the count itself are not among those reported.
  EXPECT_TRUE(Dump["warnings"][0].toString().startsWith(QStringLiteral("1048576 bytes follow")));
  EXPECT_TRUE(DumpText(Dump).contains(QStringLiteral("\nwarning: 1048576 bytes follow")));
}

TEST_F(FileFindingsTest, WhatTheTrailerKeepsIsListedAndATrailerNotUsedIsWarnedOf) {
  QByteArray Saved;
  {
    TCADDrawDispecher Source;
    auto* Bitmap = new TResizeBitMapObj;
    QImage Picture(4, 3, QImage::Format_RGB32);
    Picture.fill(Qt::green);
    Bitmap->Picture->SetImage(Picture);
    Bitmap->Image->SetImage(Picture);
    Source.AddObject(Bitmap);
    Source.AddObject(new TSatoLine);
    const QString Path = Scratch.filePath(QStringLiteral("saved"));
    Source.SaveToFile(Path);
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    Saved = File.readAll();
  }
  const QString Whole = Write("whole", Saved);
  ASSERT_TRUE(Drawing.Load(Whole));
  EXPECT_TRUE(WarningKinds().isEmpty());
  const QJsonObject Dump = DumpDrawing(Whole, Drawing.Dispatcher());
  ASSERT_EQ(Dump["objects"].toArray().size(), 2);
  EXPECT_EQ(Dump["objects"][0]["class"].toString(), QStringLiteral("TResizeBitMapObj"));
  // With nothing to warn of, the dump has no such key at all, not an empty array.
  EXPECT_FALSE(Dump.contains(QStringLiteral("warnings")));

  // Flipping one bit changes the byte whatever its value was, and the file keeps its length.
  Saved[Saved.size() - 20] = static_cast<char>(Saved[Saved.size() - 20] ^ 1);
  THeadlessDrawing Damaged;
  const QString File = Write("damaged", Saved);
  ASSERT_TRUE(Damaged.Load(File)) << "loaded as a classic file";
  QStringList Kinds;
  for (const RCheckFinding& Finding : CheckDiagram(Damaged.Dispatcher(), nullptr).Warnings)
    Kinds << QString::fromStdString(Finding.Kind);
  // The order counts in this comparison. The bitmap that was listed without a warning from the
  // whole file is now lost with the trailer.
  EXPECT_EQ(Kinds, (QStringList{QStringLiteral("left-out-entry"),
                                QStringLiteral("damaged-trailer")}));
  // The dump's own list holds one warning where the check gives two.
  EXPECT_EQ(DumpDrawing(File, Damaged.Dispatcher())["warnings"].toArray().size(), 1);
}

} // namespace
