#include "translations/Language.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The folders where the program keeps what outlives a run (recovery copies,
// recent files, caches) follow these variables; pointed into Scratch, no test
// reads or writes the user's own.
void RedirectUserFolders(const QString& Scratch) {
  const struct {
    const char* Variable;
    const char* Folder;
  } Redirects[] = {{"HOME", "home"},
                   {"XDG_STATE_HOME", "state"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"}};
  for (const auto& Redirect : Redirects) {
    const QString Path = Scratch + QLatin1Char('/') + QLatin1String(Redirect.Folder);
    QDir().mkpath(Path);
    qputenv(Redirect.Variable, QFile::encodeName(Path));
  }
}

// The tests read the texts of our own in English, the language of the source,
// on any machine: LANGUAGE reaches the programs they start too.
void PinEnglish() {
  qputenv("LANGUAGE", "en");
  UseLanguage(TLanguage::lgEnglish);
}

int RunTests(int argc, char** argv) {
  QApplication App(argc, argv);
  PinEnglish();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

} // namespace

int main(int argc, char** argv) {
  // Headless unless the caller chose a platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Made before the application reads the environment, removed after it is
  // gone; one per process, so tests run in parallel never share it.
  QTemporaryDir Scratch(QDir::tempPath() + QStringLiteral("/zadu-tests-XXXXXX"));
  if (!Scratch.isValid()) {
    std::fprintf(stderr, "Cannot make a scratch folder for the tests: %s\n",
                 qPrintable(Scratch.errorString()));
    return 1;
  }
  RedirectUserFolders(Scratch.path());
  return RunTests(argc, argv);
}
