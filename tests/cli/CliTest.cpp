#include "drawing/Geometry.h"
#include "export/DrawingExport.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "tests/diagram/DiagramTestSupport.h"

#include <QColorSpace>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

struct TRun {
  int Exit = -1;
  QByteArray Out;
  QByteArray Err;
  // Output that is no JSON object gives an empty object, whose missing fields read as false, 0 or
  // empty text. Where that could hide a fault, the tests parse Out themselves and look at the
  // parse error.
  QJsonObject Json() const { return QJsonDocument::fromJson(Out).object(); }
};

// A command that does not end in time (one that waits on a pipe) is killed
// and has the exit -1.
TRun RunProgram(const QString& Program, const QStringList& Arguments,
                const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment(),
                const QString& Folder = QString()) {
  QProcess Cli;
  Cli.setProcessEnvironment(Environment);
  // With an empty Folder the program runs in the folder of the test itself.
  Cli.setWorkingDirectory(Folder);
  Cli.start(Program, Arguments);
  if (!Cli.waitForFinished(60000))
    Cli.kill();
  // After a kill the process still has to be waited for, so that its exit status is known; it then
  // counts as crashed and Exit becomes -1.
  Cli.waitForFinished(5000);
  TRun Result;
  Result.Exit = Cli.exitStatus() == QProcess::NormalExit ? Cli.exitCode() : -1;
  Result.Out = Cli.readAllStandardOutput();
  Result.Err = Cli.readAllStandardError();
  return Result;
}

TRun RunCli(const QStringList& Arguments) {
  return RunProgram(QStringLiteral(ZADUCAD_CLI), Arguments);
}

// QProcess hands arguments over as UTF-8, so a name that is not reaches the
// command line through the shell's printf, in Folder.
TRun RunCliOnRawName(const QString& Folder, const QString& Before, const char* PrintfName,
                     const QString& After) {
  // The shell takes the program's path as $0, and exec puts the program in the shell's place, so
  // the exit code is the program's own. Before and After go into the script unquoted: they must be
  // valid shell text, and After may hold several words or a printf of its own.
  const QString Script = QStringLiteral("exec \"$0\" %1 \"$(printf '%2')\" %3")
                             .arg(Before, QString::fromLatin1(PrintfName), After);
  return RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Script, ZADUCAD_CLI},
                    QProcessEnvironment::systemEnvironment(), Folder);
}

// The kinds and object lists of a check's errors, sorted, for comparison.
std::vector<std::pair<std::string, std::vector<int>>> ErrorsOf(const QJsonObject& Report) {
  // Only the list of errors is sorted. The objects within an error keep the order the program gave
  // them, so an expected list has to have that order.
  std::vector<std::pair<std::string, std::vector<int>>> Result;
  for (const QJsonValue& Error : Report["errors"].toArray()) {
    std::vector<int> Objects;
    for (const QJsonValue& Index : Error["objects"].toArray())
      Objects.push_back(Index.toInt());
    Result.emplace_back(Error["kind"].toString().toStdString(), Objects);
  }
  std::sort(Result.begin(), Result.end());
  return Result;
}

// Two blocks, one wired from an output pin to a junction point and on to an
// input pin: each case below changes what is wired.
class TDiagram : public TDiagramBench {
public:
  // Members are built in this order, so From and To are the first two blocks of every diagram and
  // a block added by a case is All<TBlockPro>()[2].
  TBlockPro* From = AddBlock({30, 60}, {{1, "Out", false, vtInteger}}, "Source", "Src");
  TBlockPro* To = AddBlock({150, 60}, {{1, "In", true, vtInteger}}, "Sink", "Dst");

  int32_t IndexOf(const TDrawAbstract* Object) const { return Dispatcher.IndexOf(Object); }
  void Save(const QString& FileName) { Dispatcher.SaveToFile(FileName); }
};

// Expected is a function because object indexes are known only once Build has run; both get the
// same diagram.
struct TCheckCase {
  const char* Name;
  std::function<void(TDiagram&)> Build;
  // The expected errors, from the built diagram.
  std::function<std::vector<std::pair<std::string, std::vector<int>>>(TDiagram&)> Expected;
};

// The clean case has to stay first: CliTest::SaveClean takes CheckCases[0].
const TCheckCase CheckCases[] = {
    {"Clean",
     [](TDiagram& D) {
       TDrawPoint* J = D.AddJunction({110, 90});
       D.Wire(D.From->Pin(0), J);
       D.Wire(D.To->Pin(0), J);
     },
     [](TDiagram&) { return std::vector<std::pair<std::string, std::vector<int>>>{}; }},
    {"TwoOutputs",
     [](TDiagram& D) {
       // A second output on the net of the first. The error names the two blocks with outputs and
       // leaves out the sink.
       TBlockPro* Other = D.AddBlock({30, 160}, {{1, "Out", false, vtInteger}}, "Second", "Src");
       TDrawPoint* J = D.AddJunction({110, 90});
       D.Wire(D.From->Pin(0), J);
       D.Wire(Other->Pin(0), J);
       D.Wire(D.To->Pin(0), J);
     },
     [](TDiagram& D) {
       const int Second = D.IndexOf(D.All<TBlockPro>()[2]);
       return std::vector<std::pair<std::string, std::vector<int>>>{
           {"two-outputs", {D.IndexOf(D.From), Second}}};
     }},
    {"TypeMismatch",
     [](TDiagram& D) {
       // One string input on a net of integers. The error lists all three blocks of the net, not
       // only the odd one.
       TBlockPro* Text = D.AddBlock({150, 160}, {{1, "In", true, vtString}}, "Words", "Txt");
       TDrawPoint* J = D.AddJunction({110, 90});
       D.Wire(D.From->Pin(0), J);
       D.Wire(D.To->Pin(0), J);
       D.Wire(Text->Pin(0), J);
     },
     [](TDiagram& D) {
       const int Text = D.IndexOf(D.All<TBlockPro>()[2]);
       return std::vector<std::pair<std::string, std::vector<int>>>{
           {"type-mismatch", {D.IndexOf(D.From), D.IndexOf(D.To), Text}}};
     }},
    {"Loop",
     [](TDiagram& D) {
       // Two wires between the same two junctions close the loop. The error names both junctions
       // and all four connectors, but no block.
       TDrawPoint* A = D.AddJunction({110, 90});
       TDrawPoint* B = D.AddJunction({110, 150});
       D.Wire(D.From->Pin(0), A);
       D.Wire(D.To->Pin(0), A);
       D.Wire(A, B);
       D.Wire(B, A);
     },
     [](TDiagram& D) {
       std::vector<int> Net;
       for (TDrawPoint* J : D.All<TDrawPoint>())
         Net.push_back(D.IndexOf(J));
       for (TCADConnect* C : D.All<TCADConnect>())
         Net.push_back(D.IndexOf(C));
       // Junctions were gathered before connectors, while the report lists the loop's objects by
       // rising index.
       std::sort(Net.begin(), Net.end());
       return std::vector<std::pair<std::string, std::vector<int>>>{{"loop", Net}};
     }},
    {"UnattachedEnd",
     [](TDiagram& D) {
       TDrawPoint* J = D.AddJunction({110, 90});
       D.Wire(D.From->Pin(0), J);
       D.Wire(D.To->Pin(0), J);
       // The first point lies on the junction and is attached to it; the other end, at (200, 200),
       // is held by nothing. The error names only this connector, the last one added.
       TCADConnect* Loose = D.AddConnect({J->Center(), {200, 200}});
       J->AttachEnd(Loose, Loose->PointAt(0));
     },
     [](TDiagram& D) {
       return std::vector<std::pair<std::string, std::vector<int>>>{
           {"unattached-end", {D.IndexOf(D.All<TCADConnect>().back())}}};
     }},
};

class CliCheckTest : public testing::TestWithParam<TCheckCase> {
protected:
  QTemporaryDir Dir;
  // Uses Dir, so it has to be declared after it.
  QString Drawing = Dir.filePath(QStringLiteral("diagram.txt"));
};

TEST_P(CliCheckTest, ReportsTheFaultsOfTheDiagramWithTheirObjects) {
  TDiagram Diagram;
  GetParam().Build(Diagram);
  const auto Expected = GetParam().Expected(Diagram);
  Diagram.Save(Drawing);

  const TRun Run = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--json")});
  EXPECT_EQ(Run.Exit, Expected.empty() ? 0 : 1) << Run.Err.toStdString();
  EXPECT_EQ(Run.Json()["ok"].toBool(), Expected.empty());
  EXPECT_EQ(ErrorsOf(Run.Json()), Expected) << Run.Out.toStdString();
  EXPECT_EQ(Run.Json()["file"].toString(), Drawing);

  const TRun Text = RunCli({QStringLiteral("check"), Drawing});
  EXPECT_EQ(Text.Exit, Run.Exit);
  EXPECT_TRUE(Text.Out.contains(" errors, ")) << Text.Out.toStdString();

  // In Bulgarian each line tells the same finding: its kind and objects
  // stay, its words change.
  const TRun Bulgarian = RunCli({QStringLiteral("--lang"), QStringLiteral("bg"), QStringLiteral("check"), Drawing});
  const QStringList EnglishLines = QString::fromUtf8(Text.Out).split(QLatin1Char('\n'));
  const QStringList BulgarianLines = QString::fromUtf8(Bulgarian.Out).split(QLatin1Char('\n'));
  ASSERT_EQ(BulgarianLines.size(), EnglishLines.size()) << Bulgarian.Out.toStdString();
  static const QRegularExpression KindAndObjects(QStringLiteral("\\[([a-z-]+)\\] .*\\((?:objects|обекти) ([0-9, ]*)\\)$"));
  for (qsizetype Line = 0; Line + 2 < EnglishLines.size(); ++Line) {
    const QRegularExpressionMatch In = KindAndObjects.match(EnglishLines[Line]);
    const QRegularExpressionMatch Out = KindAndObjects.match(BulgarianLines[Line]);
    ASSERT_TRUE(In.hasMatch() && Out.hasMatch()) << BulgarianLines[Line].toStdString();
    EXPECT_EQ(Out.captured(1), In.captured(1));
    EXPECT_EQ(Out.captured(2), In.captured(2));
    EXPECT_NE(BulgarianLines[Line], EnglishLines[Line]);
    EXPECT_FALSE(QString(BulgarianLines[Line]).remove(In.captured(1)).contains(QRegularExpression(QStringLiteral("\\b(net|pin|block|type|objects)\\b"))))
        << BulgarianLines[Line].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Diagrams, CliCheckTest, testing::ValuesIn(CheckCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class CliTest : public testing::Test {
protected:
  // The clean diagram of the check cases, saved.
  void SaveClean() {
    // Adds a junction and two wires to Diagram, so a test calls it once; a second call would wire
    // the same pins again.
    CheckCases[0].Build(Diagram);
    Diagram.Save(Drawing);
  }

  QTemporaryDir Dir;
  QString Drawing = Dir.filePath(QStringLiteral("diagram.txt"));
  TDiagram Diagram;
};

TEST_F(CliTest, AFreePinIsAWarningOnly) {
  Diagram.Save(Drawing);
  const TRun Run = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--json")});
  EXPECT_EQ(Run.Exit, 0);
  const QJsonArray Warnings = Run.Json()["warnings"].toArray();
  // Neither block is wired, so each one's only pin gives a warning, the source first. Warnings
  // alone leave the exit at 0.
  ASSERT_EQ(Warnings.size(), 2);
  EXPECT_EQ(Warnings[0]["kind"].toString(), QStringLiteral("free-pin"));
  EXPECT_EQ(Warnings[0]["objects"].toArray(), QJsonArray{Diagram.IndexOf(Diagram.From)});
}

TEST_F(CliTest, ABlockWhoseTypeChangedInTheLibraryIsAnError) {
  SaveClean();
  TBlockResourceContainer Library;
  Library.Add(BlockToResource(*Diagram.From));
  std::unique_ptr<TBlockResource> Changed = BlockToResource(*Diagram.To);
  // The library now says the sink takes a string, while the block in the drawing still has an
  // integer input. The source is the same in both and must not be reported.
  Changed->IOList[0].ValueType = vtString;
  Library.Add(std::move(Changed));
  const QString Types = Dir.filePath(QStringLiteral("Types.Dat"));
  ASSERT_TRUE(Library.SaveToFile(Types));

  const TRun Run = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--library"), Types,
                           QStringLiteral("--json")});
  EXPECT_EQ(Run.Exit, 1);
  const std::vector<std::pair<std::string, std::vector<int>>> Expected{
      {"type-differs", {Diagram.IndexOf(Diagram.To)}}};
  EXPECT_EQ(ErrorsOf(Run.Json()), Expected) << Run.Out.toStdString();

  // The same library file is written again without the sink's type, which turns the error from a
  // type that differs into one that is unknown.
  TBlockResourceContainer WithoutSink;
  WithoutSink.Add(BlockToResource(*Diagram.From));
  ASSERT_TRUE(WithoutSink.SaveToFile(Types));
  const TRun Missing = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--library"), Types,
                               QStringLiteral("--json")});
  EXPECT_EQ(Missing.Exit, 1);
  const std::vector<std::pair<std::string, std::vector<int>>> Unknown{
      {"unknown-type", {Diagram.IndexOf(Diagram.To)}}};
  EXPECT_EQ(ErrorsOf(Missing.Json()), Unknown);
}

TEST_F(CliTest, ATruncatedFileIsDamagedWithTheWindowsMessage) {
  SaveClean();
  QFile File(Drawing);
  // Cutting 7 bytes off the end leaves the last entry incomplete.
  ASSERT_TRUE(File.resize(File.size() - 7));
  const TRun Run = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--json")});
  EXPECT_EQ(Run.Exit, 2);
  EXPECT_TRUE(Run.Err.contains("Code:30, LoadFromFile: entry")) << Run.Err.toStdString();
  ASSERT_EQ(Run.Json()["errors"].toArray().size(), 1);
  EXPECT_EQ(Run.Json()["errors"][0]["kind"].toString(), QStringLiteral("damaged-file"));
  // A missing file ends with the same exit as a damaged one.
  EXPECT_EQ(RunCli({QStringLiteral("check"), Dir.filePath(QStringLiteral("none"))}).Exit, 2);
}

// What a file can be that no command can read; each makes one in the test's
// folder and returns its name.
class CliUnreadableTest;
// Make gets the running test, so the file is made in that test's own folder. Reason is a piece of
// text that must appear on standard error.
struct TUnreadableCase {
  const char* Name;
  std::function<QString(CliUnreadableTest&)> Make;
  const char* Reason;
};

class CliUnreadableTest : public CliTest, public testing::WithParamInterface<TUnreadableCase> {
public:
  // Public, like Clean and Named, because the functions in the table below call into the test from
  // outside the class.
  QString Made() { return GetParam().Make(*this); }
  QString Clean() {
    SaveClean();
    return Drawing;
  }
  QString Named(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
};

const TUnreadableCase UnreadableCases[] = {
    {"Empty",
     [](CliUnreadableTest& T) {
       const QString Name = T.Named("empty.txt");
       // Opening for writing creates the file, and the temporary QFile closes it at the end of the
       // statement.
       QFile(Name).open(QIODevice::WriteOnly);
       return Name;
     },
     ""},
    {"CutShort",
     [](CliUnreadableTest& T) {
       const QString Name = T.Clean();
       QFile(Name).resize(QFile(Name).size() - 7);
       return Name;
     },
     "loading stopped"},
    {"Missing",
     [](CliUnreadableTest& T) { return T.Named("none.txt"); },
     "the file does not exist"},
    {"Pipe",
     [](CliUnreadableTest& T) {
       // Nobody opens the pipe for writing, so a program that simply opened it to read would hang
       // until RunProgram kills it and would then fail the test with -1 instead of 2.
       const QString Name = T.Named("pipe.txt");
       ::mkfifo(QFile::encodeName(Name).constData(), 0600);
       return Name;
     },
     "not a regular file"},
    {"Folder", [](CliUnreadableTest& T) { return T.Named(""); },
     "not a regular file"},
};

// Every command says why in words, with the same exit, and in JSON when
// asked; nothing waits on a pipe.
TEST_P(CliUnreadableTest, EveryCommandRefusesItWithWordsAndExit2) {
  const QString File = Made();
  const QString Picture = Dir.filePath(QStringLiteral("out.png"));
  // Each reading command runs on the same bad file, check and dump in both output forms.
  const QStringList Commands[] = {
      {QStringLiteral("check"), File},
      {QStringLiteral("check"), File, QStringLiteral("--json")},
      {QStringLiteral("dump"), File},
      {QStringLiteral("dump"), File, QStringLiteral("--json")},
      {QStringLiteral("render"), File, Picture},
  };
  for (const QStringList& Arguments : Commands) {
    const std::string Shown = Arguments.join(' ').toStdString();
    const TRun Run = RunCli(Arguments);
    EXPECT_EQ(Run.Exit, 2) << Shown;
    EXPECT_TRUE(Run.Err.contains(GetParam().Reason)) << Shown << "\n" << Run.Err.toStdString();
    // The stream layer's own error name must not reach the user in place of a reason in words.
    EXPECT_FALSE(Run.Out.contains("GetStreamError") || Run.Err.contains("GetStreamError"))
        << Shown << "\n" << Run.Err.toStdString();
    if (Arguments.contains(QStringLiteral("--json"))) {
      QJsonParseError Parse{};
      const QJsonObject Report = QJsonDocument::fromJson(Run.Out, &Parse).object();
      EXPECT_EQ(Parse.error, QJsonParseError::NoError) << Shown << "\n" << Run.Out.toStdString();
      // The default is true, so a report without "ok" fails here instead of passing as false.
      EXPECT_FALSE(Report["ok"].toBool(true)) << Shown;
      EXPECT_EQ(Report["errors"][0]["kind"].toString(), QStringLiteral("damaged-file")) << Shown;
      // The JSON message and standard error must carry the same words; standard error only adds
      // the line's end.
      EXPECT_EQ(Report["errors"][0]["message"].toString().toUtf8() + '\n', Run.Err) << Shown;
    }
  }
  // A refused file must not leave a picture behind, not even an empty one.
  EXPECT_FALSE(QFile::exists(Picture));
}

INSTANTIATE_TEST_SUITE_P(Files, CliUnreadableTest, testing::ValuesIn(UnreadableCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CliTest, ALibraryThatIsAPipeIsRefusedAtOnce) {
  SaveClean();
  const QString Pipe = Dir.filePath(QStringLiteral("Types.Dat"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  const TRun Run = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--library"), Pipe,
                           QStringLiteral("--json")});
  EXPECT_EQ(Run.Exit, 2);
  EXPECT_TRUE(Run.Err.contains("not a regular file")) << Run.Err.toStdString();
  // The report names the library, the file that could not be read, and not the drawing given
  // first.
  EXPECT_EQ(Run.Json()["file"].toString(), Pipe);
}

// A name as an old archive may hold it: the byte 0xFF is no UTF-8.
TEST_F(CliTest, ANameThatIsNotUtf8NamesItsFile) {
  // Built as bytes, since a QString cannot be relied on to carry 0xFF to the file system
  // unchanged.
  const QByteArray Raw = QFile::encodeName(Dir.path()).append("/Proba\xFF.Txt");
  const QByteArray Picture = QFile::encodeName(Dir.path()).append("/out\xFF.png");
  // QTemporaryDir cannot remove what it cannot name.
  const auto RemoveRaw = qScopeGuard([&] {
    std::remove(Raw.constData());
    std::remove(Picture.constData());
  });
  SaveClean();
  ASSERT_EQ(std::rename(QFile::encodeName(Drawing).constData(), Raw.constData()), 0);
  // The shell's printf gets \377, the octal form of the byte 0xFF.
  const TRun Check = RunCliOnRawName(Dir.path(), QStringLiteral("check"), "Proba\\377.Txt",
                                     QStringLiteral("--json"));
  EXPECT_EQ(Check.Exit, 0) << Check.Err.toStdString();
  EXPECT_TRUE(Check.Json()["ok"].toBool());

  const TRun Dump =
      RunCliOnRawName(Dir.path(), QStringLiteral("dump"), "Proba\\377.Txt", QString());
  EXPECT_EQ(Dump.Exit, 0) << Dump.Err.toStdString();
  // Plain text shows the byte as the four characters \xFF, so the output can still be read as
  // text.
  EXPECT_TRUE(Dump.Out.startsWith("Proba\\xFF.Txt: ")) << Dump.Out.toStdString();

  // The picture's name holds the raw byte too, so the third argument brings its own printf, with
  // quotes around it to keep the result one word.
  const TRun Render = RunCliOnRawName(Dir.path(), QStringLiteral("render"), "Proba\\377.Txt",
                                      QStringLiteral("\"$(printf 'out\\377.png')\""));
  EXPECT_EQ(Render.Exit, 0) << Render.Err.toStdString();
  struct stat Status {};
  // Asks the system with the raw bytes, as the name was built above.
  EXPECT_EQ(::stat(Picture.constData(), &Status), 0);
}

// A newline in a name would make one message look like two.
TEST_F(CliTest, ControlCharactersInNamesAreEscapedInPlainText) {
  // Changed before SaveClean, which saves to whatever Drawing names.
  Drawing = Dir.filePath(QStringLiteral("two\nlines.txt"));
  SaveClean();
  const TRun Check = RunCli({QStringLiteral("check"), Drawing});
  EXPECT_TRUE(Check.Out.contains("two\\nlines.txt: 0 errors, 0 warnings")) << Check.Out.toStdString();
  // The only newline left is the one that ends the line; an unescaped name would make it two.
  EXPECT_EQ(Check.Out.count('\n'), 1) << Check.Out.toStdString();
  const TRun Json = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--json")});
  // JSON has its own escapes, so after parsing the name is back exactly as given, with a real
  // newline.
  EXPECT_EQ(Json.Json()["file"].toString(), Drawing);
  // No file has this longer name, so the message goes to standard error, where the tab must be
  // escaped as well.
  const TRun Missing = RunCli({QStringLiteral("dump"), Drawing + QStringLiteral("\tnone")});
  EXPECT_TRUE(Missing.Err.contains("two\\nlines.txt\\tnone")) << Missing.Err.toStdString();
  EXPECT_EQ(Missing.Err.count('\n'), 1) << Missing.Err.toStdString();
}

// The disk fills (here a file size limit of 512 bytes) while a picture is
// written: the user reads that, and the previous picture is still there.
TEST_F(CliTest, AFullDiskIsToldAndThePreviousPictureKept) {
  SaveClean();
  const QString Picture = Dir.filePath(QStringLiteral("out.png"));
  {
    QFile Previous(Picture);
    ASSERT_TRUE(Previous.open(QIODevice::WriteOnly));
    Previous.write("previous");
  }
  // The limit is set in a shell, which exec then replaces with the program, so it holds for the
  // program alone. "sh" fills $0 and "$@" passes on the rest. Zoom 3 makes the picture larger than
  // the limit lets through.
  const TRun Run = RunProgram(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("ulimit -f 1; exec \"$@\""),
                               QStringLiteral("sh"), ZADUCAD_CLI, QStringLiteral("render"),
                               Drawing, Picture, QStringLiteral("--zoom"), QStringLiteral("3")});
  EXPECT_EQ(Run.Exit, 2);
  EXPECT_TRUE(Run.Err.contains("the disk is full; the old file is intact"))
      << Run.Err.toStdString();
  QFile Previous(Picture);
  ASSERT_TRUE(Previous.open(QIODevice::ReadOnly));
  // The old content must be there byte for byte; a program that wrote straight into the file would
  // have destroyed it before failing.
  EXPECT_EQ(Previous.readAll(), QByteArray("previous"));
}

// Qt warns when XDG_RUNTIME_DIR is unset, as under cron or in a container;
// the command line needs no runtime folder and stays quiet.
TEST_F(CliTest, NothingOnStandardErrorWithoutARuntimeFolder) {
  SaveClean();
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  const TRun Run =
      RunProgram(QStringLiteral(ZADUCAD_CLI), {QStringLiteral("check"), Drawing}, Environment);
  EXPECT_EQ(Run.Exit, 0);
  EXPECT_EQ(Run.Err, QByteArray());
}

// Other programs draw an SVG by its declared size: it is the PNG's, in pixels.
TEST_F(CliTest, TheSvgDeclaresThePngsPixelSize) {
  SaveClean();
  const QString Png = Dir.filePath(QStringLiteral("out.png"));
  const QString Svg = Dir.filePath(QStringLiteral("out.svg"));
  // Both pictures are made at the same zoom, a fractional one, so a difference in rounding between
  // the two formats would show.
  for (const QString& Picture : {Png, Svg})
    ASSERT_EQ(RunCli({QStringLiteral("render"), Drawing, Picture, QStringLiteral("--zoom"),
                      QStringLiteral("1.5")})
                  .Exit,
              0);
  QFile File(Svg);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  QXmlStreamReader Reader(&File);
  // Skips the XML declaration and anything else ahead of the first element, which has to be the
  // root.
  while (!Reader.atEnd() && !(Reader.readNext() == QXmlStreamReader::StartElement))
    continue;
  ASSERT_EQ(Reader.name(), QLatin1String("svg"));
  const QImage Pixels(Png);
  // Compared as text, so the attribute must be a bare whole number without a unit.
  EXPECT_EQ(Reader.attributes().value(QLatin1String("width")).toString(),
            QString::number(Pixels.width()));
  EXPECT_EQ(Reader.attributes().value(QLatin1String("height")).toString(),
            QString::number(Pixels.height()));
}

TEST_F(CliTest, DumpListsTheObjectsTheWindowLoads) {
  SaveClean();
  TDiagramBench Window;
  // Loads the file in this process as the window does, which makes the loader itself the measure
  // for the dump.
  Window.Dispatcher.LoadFromFile(Drawing);

  const TRun Run = RunCli({QStringLiteral("dump"), Drawing, QStringLiteral("--json")});
  ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString();
  QJsonParseError Parse{};
  const QJsonObject Dump = QJsonDocument::fromJson(Run.Out, &Parse).object();
  ASSERT_EQ(Parse.error, QJsonParseError::NoError);
  const QJsonArray Objects = Dump["objects"].toArray();
  // Has to hold before the loop, which takes the same index in both lists.
  ASSERT_EQ(Objects.size(), Window.Dispatcher.Count());
  for (int32_t Index = 0; Index < Window.Dispatcher.Count(); ++Index) {
    const TDrawAbstract* Loaded = Window.Dispatcher.Item(Index);
    const QJsonObject Entry = Objects[Index].toObject();
    EXPECT_EQ(Entry["index"].toInt(), Loaded->SavedIndex);
    EXPECT_EQ(Entry["class"].toString(), QString::fromLatin1(Loaded->ClassName()));
    EXPECT_EQ(Entry["left"].toInt(), Loaded->Left());
    EXPECT_EQ(Entry["top"].toInt(), Loaded->Top());
  }
  const QJsonObject Source = Objects[Diagram.IndexOf(Diagram.From)].toObject();
  EXPECT_EQ(Source["type_name"].toString(), QStringLiteral("Src"));
  EXPECT_EQ(Source["caption"].toString(), QStringLiteral("Source"));
  const QJsonObject Pin = Source["pins"][0].toObject();
  EXPECT_EQ(Pin["input"].toBool(), false);
  // The clean diagram wires the source first, so its pin holds the first connector, and by that
  // connector's starting point, number 0.
  EXPECT_EQ(Pin["connector"].toInt(), Diagram.IndexOf(Diagram.All<TCADConnect>()[0]));
  EXPECT_EQ(Pin["point"].toInt(), 0);
  const QJsonObject Junction = Objects[Diagram.IndexOf(Diagram.All<TDrawPoint>()[0])].toObject();
  // One attachment for the wire from the source and one for the wire to the sink.
  EXPECT_EQ(Junction["attachments"].toArray().size(), 2);
}

TEST_F(CliTest, DumpListsTheTypesOfALibrary) {
  TBlockResourceContainer Library;
  Library.Add(BlockToResource(*Diagram.From));
  const QString Types = Dir.filePath(QStringLiteral("Types.Dat"));
  ASSERT_TRUE(Library.SaveToFile(Types));
  // The same command reads a library as well as a drawing; the answer then has "types" where a
  // drawing has "objects".
  const TRun Run = RunCli({QStringLiteral("dump"), Types, QStringLiteral("--json")});
  ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString();
  const QJsonArray TypesJson = Run.Json()["types"].toArray();
  ASSERT_EQ(TypesJson.size(), 1);
  EXPECT_EQ(TypesJson[0]["name"].toString(), QStringLiteral("Src"));
  EXPECT_EQ(TypesJson[0]["pins"][0]["name"].toString(), QStringLiteral("Out"));
}

TEST_F(CliTest, ThePngIsTheWindowsPaintingOfTheSameArea) {
  SaveClean();
  TDiagramBench Window;
  Window.Dispatcher.LoadFromFile(Drawing);
  // Marks the whole screen as needing paint, so that Update draws all of it.
  Window.Screen.InvalidateAll();
  Window.Screen.Update();
  const TRect Bounds = DrawingExport::PaintedBounds(Window.Dispatcher);
  // The painted bounds with the margin on every side, which is why width and height grow by twice
  // the margin.
  const QRect Area(Bounds.Left - DrawingExport::Margin, Bounds.Top - DrawingExport::Margin,
                   Bounds.Right - Bounds.Left + 2 * DrawingExport::Margin,
                   Bounds.Bottom - Bounds.Top + 2 * DrawingExport::Margin);
  // The window's image must hold the whole area, since copy() would fill whatever lies outside it
  // with blank pixels.
  ASSERT_TRUE(QRect(0, 0, 400, 300).contains(Area))
      << Area.x() << "," << Area.y() << " " << Area.width() << "x" << Area.height();

  const QString Picture = Dir.filePath(QStringLiteral("out.png"));
  const TRun Run = RunCli({QStringLiteral("render"), Drawing, Picture});
  ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString();
  QImage Rendered(Picture);
  QImage Expected = Window.Screen.Image().copy(Area);
  // The file may come back with another pixel format or a colour space of its own; both are evened
  // out so that only the pixels are compared.
  Rendered = Rendered.convertToFormat(QImage::Format_RGB32);
  Rendered.setColorSpace(QColorSpace());
  Expected.setColorSpace(QColorSpace());
  EXPECT_EQ(Rendered, Expected);
}

TEST_F(CliTest, TheSvgParsesAndDrawsEveryConnectorSegment) {
  SaveClean();
  int32_t Segments = 0;
  // A connector of n points has n - 1 segments: one with 4 points adds 3.
  for (TCADConnect* Connect : Diagram.All<TCADConnect>())
    Segments += Connect->PointCount() - 1;
  const QString Picture = Dir.filePath(QStringLiteral("out.svg"));
  const TRun Run = RunCli(
      {QStringLiteral("render"), Drawing, Picture, QStringLiteral("--zoom"), QStringLiteral("2")});
  ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString();
  QFile File(Picture);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  QXmlStreamReader Svg(&File);
  int32_t Strokes = 0;
  // The loop ends at the end of the document and also at the first XML error, so hasError()
  // afterwards tells which it was.
  while (!Svg.atEnd())
    if (Svg.readNext() == QXmlStreamReader::StartElement &&
        (Svg.name() == QLatin1String("polyline") || Svg.name() == QLatin1String("path") ||
         Svg.name() == QLatin1String("line")))
      ++Strokes;
  EXPECT_FALSE(Svg.hasError()) << Svg.errorString().toStdString();
  // Only a lower bound, because lines and paths that belong to no connector are counted as well.
  EXPECT_GE(Strokes, Segments);
}

struct TUsageCase {
  QStringList Arguments;
  int Exit;
};

TEST(CliUsageTest, AWrongCommandLineExitsWith64AndHelpWith0) {
  // The files named here need not exist: the expected 64, not the 2 of an unreadable file, means
  // that the arguments are judged before a file is opened. An option given twice is refused even
  // with the same value both times, as with --library x. Asking for help is no error, with or
  // without a command.
  const TUsageCase Cases[] = {
      {{}, 64},
      {{"frobnicate"}, 64},
      {{"check"}, 64},
      {{"check", "a", "b"}, 64},
      {{"check", "a", "--zoom", "2"}, 64},
      {{"render", "a", "out.bmp"}, 64},
      {{"render", "a", "out.png", "--zoom", "50"}, 64},
      {{"render", "a", "out.png", "--zoom"}, 64},
      {{"render", "a", "out.png", "--zoom", "2", "--zoom", "3"}, 64},
      {{"check", "a", "--json", "--json"}, 64},
      {{"check", "a", "--library", "x", "--library", "x"}, 64},
      {{"--help"}, 0},
      {{"check", "--help"}, 0},
      {{"render", "--help"}, 0},
      {{"dump", "--help"}, 0},
  };
  for (const TUsageCase& Case : Cases) {
    const TRun Run = RunCli(Case.Arguments);
    EXPECT_EQ(Run.Exit, Case.Exit) << Case.Arguments.join(' ').toStdString();
    // Help that was asked for belongs on standard output; after a wrong command line the usage
    // goes to standard error, so it cannot be taken for a result.
    EXPECT_EQ(Run.Exit == 0 ? Run.Out.contains("Usage") : Run.Err.contains("Usage"), true);
  }
}

// The language changes the words for people only: JSON, exit codes and the
// findings' lines stay byte for byte; help and usage problems are
// Bulgarian; --lang wins over LANGUAGE.
TEST_F(CliTest, BulgarianChangesOnlyTheWordsForPeople) {
  CheckCases[1].Build(Diagram);
  Diagram.Save(Drawing);
  const QString Bulgarian = QStringLiteral("bg");
  const QStringList Runs[] = {{QStringLiteral("check"), Drawing, QStringLiteral("--json")},
                              {QStringLiteral("dump"), Drawing, QStringLiteral("--json")},
                              {QStringLiteral("dump"), Drawing},
                              {QStringLiteral("check"), Dir.filePath(QStringLiteral("none.txt")),
                               QStringLiteral("--json")}};
  for (const QStringList& Arguments : Runs) {
    const TRun English = RunCli(Arguments);
    const TRun InBulgarian = RunCli(QStringList{QStringLiteral("--lang"), Bulgarian} + Arguments);
    EXPECT_EQ(InBulgarian.Exit, English.Exit) << Arguments.join(' ').toStdString();
    EXPECT_EQ(InBulgarian.Out, English.Out) << Arguments.join(' ').toStdString();
  }
  const TRun Help = RunCli({QStringLiteral("check"), QStringLiteral("--help"), QStringLiteral("--lang"), Bulgarian});
  EXPECT_EQ(Help.Exit, 0);
  EXPECT_TRUE(QString::fromUtf8(Help.Out).startsWith(QString::fromUtf8("Употреба: zaducad-cli check")))
      << Help.Out.toStdString();
  const TRun Summary = RunCli({QStringLiteral("check"), Drawing, QStringLiteral("--lang"), Bulgarian});
  EXPECT_TRUE(QString::fromUtf8(Summary.Out).contains(QString::fromUtf8("грешки: 1, предупреждения: ")))
      << Summary.Out.toStdString();
  const QString Lines = QString::fromUtf8(Summary.Out);
  EXPECT_TRUE(Lines.contains(QString::fromUtf8(": грешка [two-outputs] Контур свързва 2 изхода: пин „")))
      << Summary.Out.toStdString();
  TDiagram Unwired;
  const QString UnwiredFile = Dir.filePath(QStringLiteral("unwired.txt"));
  Unwired.Save(UnwiredFile);
  const TRun Free = RunCli({QStringLiteral("--lang"), Bulgarian, QStringLiteral("check"), UnwiredFile});
  EXPECT_TRUE(QString::fromUtf8(Free.Out).contains(QString::fromUtf8(": предупреждение [free-pin] Свободен е пин „")))
      << Free.Out.toStdString();
  for (const char* English : {"A net", "error [", "warning [", " of block", "(objects", " is free"})
    EXPECT_FALSE(Lines.contains(QLatin1String(English))) << English << '\n' << Summary.Out.toStdString();
  // A file that cannot be read: told in Bulgarian, its JSON as in English.
  const TRun Absent = RunCli({QStringLiteral("--lang"), Bulgarian, QStringLiteral("check"),
                              Dir.filePath(QStringLiteral("none.txt"))});
  EXPECT_EQ(Absent.Exit, 2);
  EXPECT_TRUE(QString::fromUtf8(Absent.Err).contains(QString::fromUtf8("не може да се отвори: файлът не съществува")))
      << Absent.Err.toStdString();
  const QString Empty = Dir.filePath(QStringLiteral("empty.txt"));
  QFile(Empty).open(QIODevice::WriteOnly);
  const TRun EmptyJson = RunCli({QStringLiteral("--lang"), Bulgarian, QStringLiteral("dump"), Empty, QStringLiteral("--json")});
  EXPECT_EQ(EmptyJson.Out, RunCli({QStringLiteral("dump"), Empty, QStringLiteral("--json")}).Out);
  EXPECT_TRUE(QString::fromUtf8(EmptyJson.Err).contains(QString::fromUtf8("файлът е празен"))) << EmptyJson.Err.toStdString();
  // A library cut short: its damage told in Bulgarian, the JSON as in English.
  TBlockResourceContainer Library;
  Library.Add(BlockToResource(*Diagram.From));
  const QString Types = Dir.filePath(QStringLiteral("Types.Dat"));
  ASSERT_TRUE(Library.SaveToFile(Types));
  ASSERT_TRUE(QFile(Types).resize(QFile(Types).size() - 3));
  const QStringList CutLibrary{QStringLiteral("check"), Drawing, QStringLiteral("--library"), Types,
                               QStringLiteral("--json")};
  const TRun CutInBulgarian = RunCli(QStringList{QStringLiteral("--lang"), Bulgarian} + CutLibrary);
  const TRun CutInEnglish = RunCli(CutLibrary);
  EXPECT_EQ(CutInBulgarian.Out, CutInEnglish.Out);
  EXPECT_TRUE(CutInEnglish.Err.contains("is cut short or damaged; reading stopped after 0 block types"))
      << CutInEnglish.Err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(CutInBulgarian.Err)
                  .contains(QString::fromUtf8("тип блок 1 е прекъснат или повреден; четенето спря след 0 типа блокове")))
      << CutInBulgarian.Err.toStdString();
  // A drawing cut short: every command that loads it tells the damage in
  // Bulgarian, past the log line's code; its JSON stays as in English.
  const QString Cut = Dir.filePath(QStringLiteral("cut.txt"));
  ASSERT_TRUE(QFile::copy(Drawing, Cut));
  ASSERT_TRUE(QFile(Cut).resize(QFile(Cut).size() - 7));
  const QStringList CutDrawing[] = {
      {QStringLiteral("check"), Cut, QStringLiteral("--json")},
      {QStringLiteral("dump"), Cut, QStringLiteral("--json")},
      {QStringLiteral("render"), Cut, Dir.filePath(QStringLiteral("cut.png"))}};
  for (const QStringList& Arguments : CutDrawing) {
    const TRun English = RunCli(Arguments);
    const TRun InBulgarian = RunCli(QStringList{QStringLiteral("--lang"), Bulgarian} + Arguments);
    EXPECT_EQ(InBulgarian.Exit, 2) << Arguments.join(' ').toStdString();
    EXPECT_EQ(InBulgarian.Out, English.Out) << Arguments.join(' ').toStdString();
    EXPECT_TRUE(English.Err.contains("Code:30, LoadFromFile: entry ")) << English.Err.toStdString();
    const QString Told = QString::fromUtf8(InBulgarian.Err);
    EXPECT_TRUE(Told.startsWith(QString::fromUtf8("Code:30, LoadFromFile: запис ")) &&
                Told.contains(QString::fromUtf8("зареждането е спряно.")))
        << InBulgarian.Err.toStdString();
    EXPECT_FALSE(Told.contains(QLatin1String("loading stopped"))) << InBulgarian.Err.toStdString();
  }
  const TRun Wrong = RunCli({QStringLiteral("--lang"), Bulgarian, QStringLiteral("frobnicate")});
  EXPECT_EQ(Wrong.Exit, 64);
  EXPECT_TRUE(QString::fromUtf8(Wrong.Err).contains(QString::fromUtf8("непозната команда")));

  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("bg"));
  const TRun FromEnvironment = RunProgram(QStringLiteral(ZADUCAD_CLI), {QStringLiteral("--help")}, Environment);
  EXPECT_TRUE(FromEnvironment.Out.startsWith("\xD0\xA3")) << FromEnvironment.Out.toStdString();
  const TRun CommandLineWins = RunProgram(
      QStringLiteral(ZADUCAD_CLI), {QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("en")},
      Environment);
  EXPECT_TRUE(CommandLineWins.Out.startsWith("Usage: zaducad-cli")) << CommandLineWins.Out.toStdString();
}

TEST(CliUsageTest, AWrongLanguageIsAUsageError) {
  const QStringList Cases[] = {{"--lang", "fr", "--help"},
                               {"--help", "--lang"},
                               {"--lang", "bg", "--lang", "en", "--help"}};
  for (const QStringList& Arguments : Cases) {
    const TRun Run = RunCli(Arguments);
    EXPECT_EQ(Run.Exit, 64) << Arguments.join(' ').toStdString();
    EXPECT_TRUE(Run.Err.contains("--lang")) << Run.Err.toStdString();
  }
}

} // namespace

namespace {

// The page streams of a PDF, inflated: Qt's writer compresses each one.
QByteArray PageContent(const QByteArray& Pdf) {
  QByteArray Content;
  for (qsizetype At = Pdf.indexOf("stream"); At >= 0; At = Pdf.indexOf("stream", At + 1)) {
    const qsizetype Start = Pdf.indexOf('\n', At) + 1;
    const qsizetype End = Pdf.indexOf("endstream", Start);
    if (Start <= 0 || End < 0 || Pdf.mid(At - 3, 3) == "end")
      continue;
    QByteArray Packed = Pdf.mid(Start, End - Start);
    Packed.prepend(QByteArray("\x00\x10\x00\x00", 4));
    Content += qUncompress(Packed);
  }
  return Content;
}

} // namespace

// A PDF keeps the connectors as paths: a reader zooms into sharp lines. The
// labels' pictures are kept without loss: a JPEG would blur their text.
TEST_F(CliTest, APdfRenderKeepsItsLinesAsPathsAndItsLabelsWithoutLoss) {
  SaveClean();
  const QString Pdf = Dir.filePath(QStringLiteral("out.pdf"));
  const TRun Run = RunCli({QStringLiteral("render"), Drawing, Pdf});
  ASSERT_EQ(Run.Exit, 0) << Run.Err.toStdString();
  QFile File(Pdf);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  EXPECT_TRUE(Bytes.startsWith("%PDF-"));
  const QByteArray Content = PageContent(Bytes);
  EXPECT_TRUE(Content.contains(" m\n") || Content.contains(" m "));
  EXPECT_TRUE(Content.contains(" l\n") || Content.contains(" l "));
  EXPECT_TRUE(Bytes.contains("/Subtype /Image")) << "the labels are pictures";
  EXPECT_FALSE(Bytes.contains("/DCTDecode"));
}
