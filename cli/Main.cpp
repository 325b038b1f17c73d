#include "cli/Commands.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
  // No display is needed: pictures and text metrics come from Qt's offscreen
  // platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);
  QTextStream Out(stdout);
  QTextStream Err(stderr);
  return Cli::Run(QGuiApplication::arguments().mid(1), Out, Err);
}
