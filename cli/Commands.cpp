#include "cli/Commands.h"

#include "check/DiagramCheck.h"
#include "cli/Messages.h"
#include "drawing/DrawAbstract.h"
#include "drawing/DrawingFileLeftOut.h"
#include "drawing/Geometry.h"
#include "dump/FileDump.h"
#include "export/DrawingExport.h"
#include "headless/HeadlessDrawing.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Streams.h"
#include "translations/Language.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <memory>
#include <optional>

namespace Cli {

namespace {

const char* const GeneralHelp = QT_TRANSLATE_NOOP(
    "Cli",
    "Usage: zaducad-cli COMMAND ...\n"
    "Checks, renders and dumps zaducad drawings without a display.\n"
    "\n"
    "Commands:\n"
    "  check DRAWING [--library TYPES] [--json]   check the diagram's nets and block types\n"
    "  render DRAWING OUT.png|OUT.svg|OUT.pdf [--zoom Z]  export a picture of the whole drawing\n"
    "  dump DRAWING|TYPES [--json]                list the objects or the block types\n"
    "\n"
    "zaducad-cli COMMAND --help describes a command.\n"
    "Exit status: 0 done, 1 the diagram has errors, 2 a file cannot be read or is damaged,\n"
    "64 a wrong command line.\n");

const char* const CheckHelp = QT_TRANSLATE_NOOP(
    "Cli",
    "Usage: zaducad-cli check DRAWING [--library TYPES] [--json]\n"
    "Reports every net that joins two outputs, joins different value types or closes on\n"
    "itself, every connector end attached to nothing and every free pin (a warning); with a\n"
    "library, every block whose type is missing from it or differs from it.\n"
    "Exit status: 0 no errors, 1 errors, 2 a file cannot be read or is damaged.\n");

const char* const RenderHelp = QT_TRANSLATE_NOOP(
    "Cli",
    "Usage: zaducad-cli render DRAWING OUT.png|OUT.svg|OUT.pdf [--zoom Z]\n"
    "Paints the whole drawing (its bounding box and a margin of 10 pixels) as the editor\n"
    "does, without selection, at zoom Z (0.2 to 10, default 1). A PDF is one page of the\n"
    "picture's size, vector.\n");

const char* const DumpHelp = QT_TRANSLATE_NOOP(
    "Cli",
    "Usage: zaducad-cli dump DRAWING|TYPES [--json]\n"
    "Lists the objects of a drawing (class, list index, left, top, clickable and the class's\n"
    "own fields, links as list indices) or the block types of a library.\n");

// The words of our own in the language chosen; the findings, the file
// messages and every JSON text stay as they are, which programs read.
QString Translated(const char* Source) { return QCoreApplication::translate("Cli", Source); }

// The words after the command's name. Files keeps them in the order given: Files[0] is what is
// read, and for render Files[1] is what is written. An empty Library means that no library is
// used.
struct TOptions {
  QStringList Files;
  bool Json = false;
  bool Help = false;
  QString Library;
  // Left empty when the option is not given; Render then takes 1.0.
  std::optional<double> Zoom;
};

// Null when the command line is wrong; Problem says why. An option given
// twice is refused: which of two values was meant cannot be known.
std::optional<TOptions> Parse(const QStringList& Arguments, const QStringList& Allowed,
                              QString& Problem) {
  TOptions Result;
  QStringList Seen;
  for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
    const QString& Word = Arguments[Index];
    if (Word == QLatin1String("--help") || Word == QLatin1String("-h")) {
      Result.Help = true;
    } else if (Word.startsWith(QLatin1String("--")) && !Allowed.contains(Word)) {
      Problem = QCoreApplication::translate("Cli", "unknown option %1").arg(ShownFileName(Word));
      return std::nullopt;
    } else if (Seen.contains(Word)) {
      Problem = QCoreApplication::translate("Cli", "%1 is given more than once").arg(Word);
      return std::nullopt;
    } else if (Word == QLatin1String("--json")) {
      Seen << Word;
      Result.Json = true;
    } else if (Word == QLatin1String("--library") || Word == QLatin1String("--zoom")) {
      Seen << Word;
      if (++Index >= Arguments.size()) {
        Problem = QCoreApplication::translate("Cli", "%1 needs a value").arg(Word);
        return std::nullopt;
      }
      if (Word == QLatin1String("--library")) {
        Result.Library = Arguments[Index];
        continue;
      }
      bool Number = false;
      const double Zoom = Arguments[Index].toDouble(&Number);
      if (!Number || !(Zoom >= 0.2 && Zoom <= 10.0)) {
        Problem = QCoreApplication::translate("Cli", "--zoom takes a number from 0.2 to 10");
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

// The log lines of a failed load, one per line, as the window logs them.
QString LinesText(const std::vector<std::string>& Lines) {
  QString Text;
  for (const std::string& Line : Lines)
    if (!IsStreamErrorBox(Line))
      Text += Unicode(Line) + QLatin1Char('\n');
  return Text;
}

QJsonArray FindingsJson(const std::vector<RCheckFinding>& Findings) {
  QJsonArray Result;
  for (const RCheckFinding& Finding : Findings) {
    QJsonArray Objects;
    for (const int32_t Index : Finding.Objects)
      Objects.append(Index);
    // Kind goes out as it is, while Message is Windows-1251 and has to be decoded before it can
    // stand in JSON.
    Result.append(QJsonObject{{"kind", QString::fromStdString(Finding.Kind)},
                              {"message", Unicode(Finding.Message)},
                              {"objects", Objects}});
  }
  return Result;
}

// File is the name as shown in plain text (ShownFileName). A person reads
// these lines: the finding's words are in the language chosen, its kind and
// objects as in JSON.
void PrintFindings(QTextStream& Out, const QString& File, const char* Line,
                   const std::vector<RCheckFinding>& Findings) {
  for (const RCheckFinding& Finding : Findings) {
    QStringList Objects;
    for (const int32_t Index : Finding.Objects)
      Objects << QString::number(Index);
    Out << QCoreApplication::translate("Cli", Line)
               .arg(File, QString::fromStdString(Finding.Kind), Unicode(Finding.Said.Shown()),
                    Objects.join(QStringLiteral(", ")))
        << '\n';
  }
}

// Message ends with a newline; with --json the same words are also the
// damaged-file error of a JSON report on standard output. Shown, when given,
// is what a person reads on standard error, in the language chosen.
int ReportUnreadable(const TOptions& Options, const QString& File, const QString& Message,
                     QTextStream& Out, QTextStream& Err, const QString& Shown = QString()) {
  Err << (Shown.isEmpty() ? Message : Shown);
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

// A damaged drawing's lines: English for JSON, in the language chosen on
// standard error.
int ReportDamagedDrawing(const TOptions& Options, const QString& File,
                         const THeadlessDrawing& Drawing, QTextStream& Out, QTextStream& Err) {
  return ReportUnreadable(Options, File, LinesText(Drawing.Problems()), Out, Err,
                          LinesText(Drawing.ProblemsShown()));
}

int Check(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& File = Options.Files[0];
  THeadlessDrawing Drawing;
  if (!Drawing.Load(File))
    return ReportDamagedDrawing(Options, File, Drawing, Out, Err);
  TBlockResourceContainer Library;
  if (!Options.Library.isEmpty() &&
      (!Library.LoadFromFile(Options.Library) || !Library.LastError().empty()))
    return ReportUnreadable(Options, Options.Library,
                            Unicode(Library.LastError()) + QLatin1Char('\n'), Out, Err,
                            Unicode(Library.LastErrorShown()) + QLatin1Char('\n'));
  const RCheckReport Report =
      CheckDiagram(Drawing.Dispatcher(), Options.Library.isEmpty() ? nullptr : &Library);
  if (Options.Json) {
    PrintJson(Out, QJsonObject{{"file", File},
                               {"ok", Report.Ok()},
                               {"errors", FindingsJson(Report.Errors)},
                               {"warnings", FindingsJson(Report.Warnings)}});
  } else {
    const QString Shown = ShownFileName(File);
    PrintFindings(Out, Shown, QT_TRANSLATE_NOOP("Cli", "%1: error [%2] %3 (objects %4)"),
                  Report.Errors);
    PrintFindings(Out, Shown, QT_TRANSLATE_NOOP("Cli", "%1: warning [%2] %3 (objects %4)"),
                  Report.Warnings);
    Out << QCoreApplication::translate("Cli", "%1: %2 errors, %3 warnings")
               .arg(Shown)
               .arg(Report.Errors.size())
               .arg(Report.Warnings.size())
        << '\n';
  }
  return Report.Ok() ? ExitOk : ExitFindings;
}

// The zoom is the program's global one; it is put back for whoever runs next.
class TZoomScope {
public:
  // Saved is initialised before the body overwrites ZoomFactor; the other way round the old zoom
  // would be lost.
  explicit TZoomScope(double Zoom) : Saved(ZoomFactor) { ZoomFactor = Zoom; }
  ~TZoomScope() { ZoomFactor = Saved; }
  // A copy would put the zoom back a second time, possibly over a value set since.
  TZoomScope(const TZoomScope&) = delete;
  TZoomScope& operator=(const TZoomScope&) = delete;

private:
  double Saved;
};

// What is wrong with a render's command line beyond its options; "" when
// nothing is.
QString RenderUsageProblem(const TOptions& Options) {
  const QString& Picture = Options.Files[1];
  if (Picture.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
      Picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
      Picture.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return QString();
  return QCoreApplication::translate("Cli", "the picture's name must end in .png, .svg or .pdf");
}

int Render(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& Picture = Options.Files[1];
  const TZoomScope Zoom(Options.Zoom.value_or(1.0));
  THeadlessDrawing Drawing;
  if (!Drawing.Load(Options.Files[0]))
    return ReportDamagedDrawing(Options, Options.Files[0], Drawing, Out, Err);
  if (!DrawingExport::PaintWhole(Drawing.Dispatcher(), Drawing.Screen())) {
    Err << QCoreApplication::translate("Cli", "The drawing is too large for a picture at this zoom.") << '\n';
    return ExitUnreadable;
  }
  TPhrase Error;
  if (!DrawingExport::WritePicture(Drawing.Screen(), Picture, Error)) {
    Err << QString::fromStdString(Error.ShownUtf8()) << '\n';
    return ExitUnreadable;
  }
  return ExitOk;
}

// A drawing starts with its object count and a class name of the drawing
// file; a library starts with a block type's name. A file that cannot be
// read is taken for a drawing, whose loader says why.
bool LooksLikeDrawing(const QString& FileName) {
  // Room for the object count, the length of the first class name and up to 64 bytes of that name.
  QByteArray Head(4 + 4 + 64, '\0');
  try {
    TFileStream File(FileName, fmOpenRead);
    // Cut to what was really read, since the size tests below rely on it.
    Head.truncate(File.Read(Head.data(), Head.size()));
  } catch (const EPlatformError&) {
    return true;
  }
  // A count with nothing after it: a drawing without objects.
  if (Head.size() == 4)
    return true;
  if (Head.size() < 8)
    return false;
  // A length with the top bit set turns negative and is refused. The name must also lie within the
  // bytes read: of a 20-byte file 12 are left for it, so a length of 13 means no drawing.
  const auto Length = static_cast<int32_t>(qFromLittleEndian<quint32>(Head.constData() + 4));
  if (Length <= 0 || Length > Head.size() - 8)
    return false;
  const std::string Name(Head.constData() + 8, static_cast<size_t>(Length));
  // The name is tried on a dispatcher made just for this, and the object it may create is freed on
  // return. A name that creates nothing still counts when EntryMayBeSkipped accepts it.
  TCADDrawDispecher Probe;
  const std::unique_ptr<TDrawAbstract> Made(Probe.CreateObject(Name));
  return Made != nullptr || EntryMayBeSkipped(Name);
}

// An empty file is neither a drawing, which holds at least its object count,
// nor a library that anyone meant to list; a save cut short leaves one.
bool IsEmptyFile(const QString& FileName) {
  try {
    return TFileStream(FileName, fmOpenRead).Size() == 0;
  } catch (const EPlatformError&) {
    // Not being able to open the file is no proof that it is empty; the loader that follows tells
    // the reason.
    return false;
  }
}

int Dump(const TOptions& Options, QTextStream& Out, QTextStream& Err) {
  const QString& File = Options.Files[0];
  if (IsEmptyFile(File)) {
    const TPhrase Empty =
        Phrase("Files", "Cannot read file \"%1\": the file is empty").Arg(ShownFileName(File).toStdString());
    return ReportUnreadable(Options, File, QString::fromStdString(Empty.English()) + '\n', Out, Err,
                            QString::fromStdString(Empty.ShownUtf8()) + '\n');
  }
  QJsonObject Document;
  THeadlessDrawing Drawing;
  if (LooksLikeDrawing(File)) {
    if (!Drawing.Load(File))
      return ReportDamagedDrawing(Options, File, Drawing, Out, Err);
    Document = DumpDrawing(File, Drawing.Dispatcher());
  } else {
    TBlockResourceContainer Library;
    Library.LoadFromFile(File);
    if (!Library.LastError().empty())
      return ReportUnreadable(Options, File, Unicode(Library.LastError()) + '\n', Out, Err,
                              Unicode(Library.LastErrorShown()) + '\n');
    Document = DumpLibrary(File, Library);
  }
  if (Options.Json) {
    PrintJson(Out, Document);
  } else {
    Document[QLatin1String("file")] = ShownFileName(File);
    Out << DumpText(Document);
  }
  return ExitOk;
}

// One row of the command table. Action and UsageProblem may index Files without a check, because
// Run compares the count with the row first.
struct TCommand {
  const char* Name;
  const char* Help;
  QStringList Options;
  qsizetype Files;
  // The first Inputs of the Files are read, the others written.
  qsizetype Inputs;
  int (*Action)(const TOptions&, QTextStream&, QTextStream&);
  // Null when the number of files and the options are all there is to check.
  QString (*UsageProblem)(const TOptions&) = nullptr;
};

// For render one of the two files is an input; the picture is written, so it is not tested for
// being an existing file.
const TCommand Commands[] = {
    {"check", CheckHelp, {"--json", "--library"}, 1, 1, Check},
    {"render", RenderHelp, {"--zoom"}, 2, 1, Render, RenderUsageProblem},
    {"dump", DumpHelp, {"--json"}, 1, 1, Dump},
};

int Usage(QTextStream& Err, const QString& Problem, const char* Help) {
  Err << "zaducad-cli: " << Problem << "\n\n" << Translated(Help);
  return ExitUsage;
}

// The files a command reads, before anything opens them: a pipe, a folder or
// a device is refused at once instead of being waited on.
int RefuseWhatIsNoFile(const TOptions& Options, qsizetype Inputs, QTextStream& Out,
                       QTextStream& Err) {
  QStringList Read = Options.Files.mid(0, Inputs);
  if (!Options.Library.isEmpty())
    Read << Options.Library;
  for (const QString& File : Read)
    if (const TPhrase Why = NotAFileReasonPhrase(File); !Why.Empty()) {
      const TPhrase Refused =
          Phrase("Files", "Cannot open file \"%1\": %2").Arg(ShownFileName(File).toStdString()).Arg(Why);
      return ReportUnreadable(Options, File, QString::fromStdString(Refused.English()) + '\n', Out,
                              Err, QString::fromStdString(Refused.ShownUtf8()) + '\n');
    }
  return ExitOk;
}

int RunCommand(const TCommand& Command, const TOptions& Options, QTextStream& Out,
               QTextStream& Err) {
  if (const int Refused = RefuseWhatIsNoFile(Options, Command.Inputs, Out, Err))
    return Refused;
  // Must exist before the action starts, or boxes shown during a load would go to the earlier
  // message service. The kept texts are printed after the action's own error lines.
  TMessageCapture Messages;
  const int Exit = Command.Action(Options, Out, Err);
  Err << Messages.Take();
  return Exit;
}

// Takes "--lang bg|en" out of Arguments wherever it stands, before the
// command reads them: the language is the whole run's, not a command's.
bool TakeLanguageOption(QStringList& Arguments, std::optional<TLanguage>& Given,
                        QString& Problem) {
  const QString Option = QStringLiteral("--lang");
  const qsizetype At = Arguments.indexOf(Option);
  if (At < 0)
    return true;
  if (Arguments.indexOf(Option, At + 1) >= 0) {
    Problem = QCoreApplication::translate("Cli", "%1 is given more than once").arg(Option);
    return false;
  }
  if (At + 1 >= Arguments.size()) {
    Problem = QCoreApplication::translate("Cli", "%1 needs a value").arg(Option);
    return false;
  }
  Given = LanguageNamed(Arguments[At + 1]);
  if (!Given) {
    Problem = QCoreApplication::translate("Cli", "--lang takes bg or en");
    return false;
  }
  Arguments.remove(At, 2);
  return true;
}

int RunInLanguage(const QStringList& Arguments, QTextStream& Out, QTextStream& Err) {
  if (Arguments.isEmpty())
    return Usage(Err, QCoreApplication::translate("Cli", "no command given"), GeneralHelp);
  if (Arguments[0] == QLatin1String("--help") || Arguments[0] == QLatin1String("-h")) {
    Out << Translated(GeneralHelp);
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
      Out << Translated(Command.Help);
      return ExitOk;
    }
    if (Options->Files.size() != Command.Files)
      return Usage(Err,
                   QCoreApplication::translate("Cli", "%1 takes %2 file name(s)").arg(Command.Name).arg(Command.Files),
                   Command.Help);
    if (const QString Wrong = Command.UsageProblem ? Command.UsageProblem(*Options) : QString();
        !Wrong.isEmpty())
      return Usage(Err, Wrong, Command.Help);
    return RunCommand(Command, *Options, Out, Err);
  }
  return Usage(Err, QCoreApplication::translate("Cli", "unknown command %1").arg(ShownFileName(Arguments[0])),
               GeneralHelp);
}

} // namespace

int Run(const QStringList& Arguments, QTextStream& Out, QTextStream& Err) {
  QStringList Rest = Arguments;
  std::optional<TLanguage> Given;
  QString Problem;
  if (!TakeLanguageOption(Rest, Given, Problem))
    return Usage(Err, Problem, GeneralHelp);
  if (Given)
    UseLanguage(*Given);
  return RunInLanguage(Rest, Out, Err);
}

} // namespace Cli
