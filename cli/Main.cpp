#include "cli/Commands.h"
#include "platform/FileName.h"
#include "translations/Language.h"

#include <QGuiApplication>
#include <QTextStream>
#include <csignal>

namespace {

QtMessageHandler QtDefaultHandler = nullptr;

// The platform plugin looks for a runtime folder at start-up and warns when
// XDG_RUNTIME_DIR is unset, as it is under cron, ssh without a session, or
// in a container. The command line needs no such folder.
void WithoutRuntimeFolderWarning(QtMsgType Type, const QMessageLogContext& Context,
                                 const QString& Text) {
  if (Type == QtWarningMsg && Text.startsWith(QLatin1String("QStandardPaths: ")) &&
      Text.contains(QLatin1String("XDG_RUNTIME_DIR")))
    return;
  QtDefaultHandler(Type, Context, Text);
}

} // namespace

int main(int argc, char** argv) {
  // No display is needed: pictures and text metrics come from Qt's offscreen
  // platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A write past the file size limit (ulimit -f) then fails like one on a
  // full disk and is told, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QtDefaultHandler = qInstallMessageHandler(WithoutRuntimeFolderWarning);
  // Takes Qt's own options out of argv.
  QGuiApplication Application(argc, argv);
  qInstallMessageHandler(QtDefaultHandler);
  UseLanguage(LanguageFromEnvironment());
  QTextStream Out(stdout);
  QTextStream Err(stderr);
  return Cli::Run(DecodedArguments(argc, argv).mid(1), Out, Err);
}
