// Saves the drawing and the library in a loop, alternating between two
// contents, until it is killed. The kill tests run it as a child process.
//
//   save_loop_child reference DIR   writes each content once as DIR/<file>.<n>
//   save_loop_child loop DIR        saves DIR/Proba.Txt, DIR/Types.Dat and its
//                                   recovery copy in DIR/state for ever
//   save_loop_child replace DIR     saves content 0, then dies at the replace of content 1

#include "document/Recovery.h"
#include "diagram/CADDispatcher.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/AtomicFile.h"
#include "platform/ScreenBuffer.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Content 1 is much longer than content 0, so a cut-short file shows.
int32_t ObjectCount(int Content) { return Content == 0 ? 3 : 400; }

// The recovery copy is made for the drawing file Proba.Txt, whatever the
// name it is saved under, so that every copy of one content is the same.
void SaveDrawing(int Content, const QString& FileName, const QString& Folder) {
  TScreenBuffer Screen(64, 64);
  TCADDrawDispecher Dispatcher;
  Dispatcher.AttachScreen(Screen);
  for (int32_t i = 0; i < ObjectCount(Content); ++i) {
    auto* Text = new TNotResizeText();
    Text->Dispatcher = &Dispatcher;
    Text->SetText("content " + std::to_string(Content) + " text " + std::to_string(i));
    Dispatcher.AddObject(Text);
  }
  Dispatcher.SaveToFile(FileName);
  TRecovery(Folder + QStringLiteral("/state"))
      .Write(Dispatcher, Folder + QStringLiteral("/Proba.Txt"));
  Screen.OnPaint = nullptr;
}

void SaveLibrary(int Content, const QString& FileName) {
  TBlockResourceContainer Library;
  for (int32_t i = 0; i < ObjectCount(Content); ++i) {
    auto Type = std::make_unique<TBlockResource>();
    Type->TypeName = "T" + std::to_string(Content) + "_" + std::to_string(i);
    Type->Caption = "B";
    Type->AddIO(1, "In", true, vtInteger);
    Library.Add(std::move(Type));
  }
  if (!Library.SaveToFile(FileName)) {
    std::fprintf(stderr, "%s\n", Library.LastError().c_str());
    std::exit(3);
  }
}

void SaveBoth(int Content, const QString& Folder, const QString& Suffix) {
  SaveDrawing(Content, Folder + QStringLiteral("/Proba.Txt") + Suffix, Folder);
  SaveLibrary(Content, Folder + QStringLiteral("/Types.Dat") + Suffix);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);
  if (argc != 3)
    return 64;
  const std::string Mode = argv[1];
  const QString Folder = QString::fromLocal8Bit(argv[2]);
  if (Mode == "reference") {
    for (int Content = 0; Content < 2; ++Content) {
      SaveBoth(Content, Folder, QLatin1Char('.') + QString::number(Content));
      QFile::rename(TRecovery(Folder + QStringLiteral("/state")).OwnCopy(),
                    Folder + QStringLiteral("/recovery.") + QString::number(Content));
    }
    return 0;
  }
  if (Mode == "replace") {
    SaveBoth(0, Folder, QString());
    TAtomicFile::SetBeforeReplaceHook([](const QString&) { std::raise(SIGKILL); });
    SaveBoth(1, Folder, QString());
    return 0;
  }
  if (Mode != "loop")
    return 64;
  SaveBoth(0, Folder, QString());
  std::printf("ready\n");
  std::fflush(stdout);
  for (int Round = 1;; ++Round)
    SaveBoth(Round % 2, Folder, QString());
}
