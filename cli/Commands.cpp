#include "cli/Commands.h"

#include "check/DiagramCheck.h"
#include "drawing/DrawAbstract.h"
#include "drawing/DrawingFileLeftOut.h"
#include "drawing/Geometry.h"
#include "dump/FileDump.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <memory>
#include <optional>

namespace Cli {

namespace {

const char* const GeneralHelp =
    "Usage: zaducad-cli COMMAND ...\n"
    "Checks, renders and dumps zaducad drawings without a display.\n"
    "\n"
    "Commands:\n"
    "  check DRAWING [--library TYPES] [--json]   check the diagram's nets and block types\n"
    "  render DRAWING OUT.png|OUT.svg [--zoom Z]  export a picture of the whole drawing\n"
    "  dump DRAWING|TYPES [--json]                list the objects or the block types\n"
    "\n"
    "zaducad-cli COMMAND --help describes a command.\n"
    "Exit status: 0 done, 1 the diagram has errors, 2 a file cannot be read or is damaged,\n"
    "64 a wrong command line.\n";

const char* const CheckHelp =
    "Usage: zaducad-cli check DRAWING [--library TYPES] [--json]\n"
    "Reports every net that joins two outputs, joins different value types or closes on\n"
    "itself, every connector end attached to nothing and every free pin (a warning); with a\n"
    "library, every block whose type is missing from it or differs from it.\n"
    "Exit status: 0 no errors, 1 errors, 2 a file cannot be read or is damaged.\n";

const char* const RenderHelp =
    "Usage: zaducad-cli render DRAWING OUT.png|OUT.svg [--zoom Z]\n"
    "Paints the whole drawing (its bounding box and a margin of 10 pixels) as the editor\n"
    "does, without selection, at zoom Z (0.2 to 10, default 1).\n";

const char* const DumpHelp =
    "Usage: zaducad-cli dump DRAWING|TYPES [--json]\n"
    "Lists the objects of a drawing (class, list index, left, top, clickable and the class's\n"
    "own fields, links as list indices) or the block types of a library.\n";

struct TOptions {
  QStringList Files;
  bool Json = false;
  bool Help = false;
  QString Library;
  std::optional<double> Zoom;
};

// Null when the command line is wrong; Problem says why.
std::optional<TOptions> Parse(const QStringList& Arguments, const QStringList& Allowed,
                              QString& Problem) {
  TOptions Result;
  for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
    const QString& Word = Arguments[Index];
    if (Word == QLatin1String("--help") || Word == QLatin1String("-h")) {
      Result.Help = true;
    } else if (Word.startsWith(QLatin1String("--")) && !Allowed.contains(Word)) {
      Problem = QStringLiteral("unknown option %1").arg(Word);
      return std::nullopt;
    } else if (Word == QLatin1String("--json")) {
      Result.Json = true;
    } else if (Word == QLatin1String("--library") || Word == QLatin1String("--zoom")) {
      if (++Index >= Arguments.size()) {
        Problem = QStringLiteral("%1 needs a value").arg(Word);
        return std::nullopt;
      }
      if (Word == QLatin1String("--library")) {
        Result.Library = Arguments[Index];
        continue;
      }
      bool Number = false;
      const double Zoom = Arguments[Index].toDouble(&Number);
      if (!Number || !(Zoom >= 0.2 && Zoom <= 10.0)) {
        Problem = QStringLiteral("--zoom takes a number from 0.2 to 10");
        return std::nullopt;
      }
      Result.Zoom = Zoom;
    } else {
      Result.Files << Word;
    }
  }
  return Result;
}

QString Unicode(const std::string& Windows1251) { return FromCp1251(Windows1251); }

void PrintJson(QTextStream& Out, const QJsonObject& Document) {
  Out << QJsonDocument(Document).toJson(QJsonDocument::Indented);
}

// The log lines of a failed load, one per line, as the window shows them.
QString ProblemText(const THeadlessDrawing& Drawing) {
  QString Text;
  for (const std::string& Line : Drawing.Problems())
    Text += Unicode(Line) + QLatin1Char('\n');
  return Text;
}

QJsonArray FindingsJson(const std::vector<RCheckFinding>& Findings) {
  QJsonArray Result;
  for (const RCheckFinding& Finding : Findings) {
    QJsonArray Objects;
    for (const int32_t Index : Finding.Objects)
      Objects.append(Index);
    Result.append(QJsonObject{{"kind", QString::fromStdString(Finding.Kind)},
                              {"message", Unicode(Finding.Message)},
                              {"objects", Objects}});
  }
  return Result;
}

void PrintFindings(QTextStream& Out, const QString& File, const char* Level,
                   const std::vector<RCheckFinding>& Findings) {
  for (const RCheckFinding& Finding : Findings) {
    QStringList Objects;
    for (const int32_t Index : Finding.Objects)
      Objects << QString::number(Index);
    Out << File << ": " << Level << " [" << QString::fromStdString(Finding.Kind) << "] "
        << Unicode(Finding.Message) << " (objects " << Objects.join(QStringLiteral(", ")) << ")\n";
  }
}

int ReportUnreadable(const TOptions& Options, const QString& File, const QString& Message,
                     QTextStream& Out, QTextStream& Err) {
  Err << Message;
  if (Options.Json) {
    const QJsonObject Damage{
        {"kind", "damaged-file"}, {"message", Message.trimmed()}, {"objects", QJsonArray()}};
    PrintJson(Out, QJsonObject{{"file", File},
                               {"ok", false},
                               {"errors", QJsonArray{Damage}},
                               {"warnings", QJsonArray()}});
  }
  return ExitUnreadable;
}

int Check(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& File = Options.Files[0];
  THeadlessDrawing Drawing;
  if (!Drawing.Load(File))
    return ReportUnreadable(Options, File, ProblemText(Drawing), Out, Err);
  TBlockResourceContainer Library;
  if (!Options.Library.isEmpty() &&
      (!Library.LoadFromFile(Options.Library) || !Library.LastError().empty())) {
    const std::string Why = Library.LastError().empty()
                                ? ToCp1251(Options.Library) + " could not be read: no such file"
                                : Library.LastError();
    return ReportUnreadable(Options, Options.Library, Unicode(Why) + QLatin1Char('\n'), Out, Err);
  }
  const RCheckReport Report =
      CheckDiagram(Drawing.Dispatcher(), Options.Library.isEmpty() ? nullptr : &Library);
  if (Options.Json) {
    PrintJson(Out, QJsonObject{{"file", File},
                               {"ok", Report.Ok()},
                               {"errors", FindingsJson(Report.Errors)},
                               {"warnings", FindingsJson(Report.Warnings)}});
  } else {
    PrintFindings(Out, File, "error", Report.Errors);
    PrintFindings(Out, File, "warning", Report.Warnings);
    Out << File << ": " << Report.Errors.size() << " errors, " << Report.Warnings.size()
        << " warnings\n";
  }
  return Report.Ok() ? ExitOk : ExitFindings;
}

// The zoom is the program's global one; it is put back for whoever runs next.
class TZoomScope {
public:
  explicit TZoomScope(double Zoom) : Saved(ZoomFactor) { ZoomFactor = Zoom; }
  ~TZoomScope() { ZoomFactor = Saved; }
  TZoomScope(const TZoomScope&) = delete;
  TZoomScope& operator=(const TZoomScope&) = delete;

private:
  double Saved;
};

int Render(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& Picture = Options.Files[1];
  if (!Picture.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
      !Picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    Err << "zaducad-cli render: the picture's name must end in .png or .svg\n" << RenderHelp;
    return ExitUsage;
  }
  const TZoomScope Zoom(Options.Zoom.value_or(1.0));
  THeadlessDrawing Drawing;
  if (!Drawing.Load(Options.Files[0]))
    return ReportUnreadable(Options, Options.Files[0], ProblemText(Drawing), Out, Err);
  if (!DrawingExport::PaintWhole(Drawing.Dispatcher(), Drawing.Screen())) {
    Err << "The drawing is too large for a picture at this zoom.\n";
    return ExitUnreadable;
  }
  QString Error;
  if (!DrawingExport::WritePicture(Drawing.Screen(), Picture, Error)) {
    Err << Error << '\n';
    return ExitUnreadable;
  }
  return ExitOk;
}

// A drawing starts with its object count and a class name of the drawing
// file; a library starts with a block type's name.
bool LooksLikeDrawing(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly))
    return true;
  const QByteArray Head = File.read(4 + 4 + 64);
  if (Head.size() == 4)
    return true;
  if (Head.size() < 8)
    return false;
  const auto Length = static_cast<int32_t>(qFromLittleEndian<quint32>(Head.constData() + 4));
  if (Length <= 0 || Length > Head.size() - 8)
    return false;
  const std::string Name(Head.constData() + 8, static_cast<size_t>(Length));
  TCADDrawDispecher Probe;
  const std::unique_ptr<TDrawAbstract> Made(Probe.CreateObject(Name));
  return Made != nullptr || EntryMayBeSkipped(Name);
}

int Dump(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& File = Options.Files[0];
  QJsonObject Document;
  THeadlessDrawing Drawing;
  if (!QFile::exists(File) || LooksLikeDrawing(File)) {
    if (!Drawing.Load(File))
      return ReportUnreadable(TOptions{}, File, ProblemText(Drawing), Out, Err);
    Document = DumpDrawing(File, Drawing.Dispatcher());
  } else {
    TBlockResourceContainer Library;
    Library.LoadFromFile(File);
    if (!Library.LastError().empty())
      return ReportUnreadable(TOptions{}, File, Unicode(Library.LastError()) + '\n', Out, Err);
    Document = DumpLibrary(File, Library);
  }
  if (Options.Json)
    PrintJson(Out, Document);
  else
    Out << DumpText(Document);
  return ExitOk;
}

struct TCommand {
  const char* Name;
  const char* Help;
  QStringList Options;
  qsizetype Files;
  int (*Action)(const TOptions&, QTextStream&, QTextStream&);
};

const TCommand Commands[] = {
    {"check", CheckHelp, {"--json", "--library"}, 1, Check},
    {"render", RenderHelp, {"--zoom"}, 2, Render},
    {"dump", DumpHelp, {"--json"}, 1, Dump},
};

int Usage(QTextStream& Err, const QString& Problem, const char* Help) {
  Err << "zaducad-cli: " << Problem << "\n\n" << Help;
  return ExitUsage;
}

} // namespace

int Run(const QStringList& Arguments, QTextStream& Out, QTextStream& Err) {
  if (Arguments.isEmpty())
    return Usage(Err, QStringLiteral("no command given"), GeneralHelp);
  if (Arguments[0] == QLatin1String("--help") || Arguments[0] == QLatin1String("-h")) {
    Out << GeneralHelp;
    return ExitOk;
  }
  for (const TCommand& Command : Commands) {
    if (Arguments[0] != QLatin1String(Command.Name))
      continue;
    QString Problem;
    const std::optional<TOptions> Options = Parse(Arguments.mid(1), Command.Options, Problem);
    if (!Options)
      return Usage(Err, Problem, Command.Help);
    if (Options->Help) {
      Out << Command.Help;
      return ExitOk;
    }
    if (Options->Files.size() != Command.Files)
      return Usage(Err,
                   QStringLiteral("%1 takes %2 file name(s)").arg(Command.Name).arg(Command.Files),
                   Command.Help);
    return Command.Action(*Options, Out, Err);
  }
  return Usage(Err, QStringLiteral("unknown command %1").arg(Arguments[0]), GeneralHelp);
}

} // namespace Cli
