#pragma once

#include "diagram/CADDispatcher.h"
#include "platform/Controls.h"
#include "platform/ScreenBuffer.h"

class TStream;

#include <QString>
#include <functional>
#include <string>
#include <vector>

// A drawing loaded without a window, with the loader and the diagram rules of
// the main window: its objects are painted on a screen of their own and the
// log lines the window would show are kept.
class THeadlessDrawing final : public TMemo {
public:
  explicit THeadlessDrawing(int32_t ScreenWidth = 640, int32_t ScreenHeight = 480);
  // A drawing read for what it holds, shown nowhere: its objects are on a
  // canvas without a picture, so a read paints nothing, while their sizes,
  // bounds and texts come out as on a screen.
  struct TUnshown {};
  explicit THeadlessDrawing(TUnshown);
  ~THeadlessDrawing() override;
  THeadlessDrawing(const THeadlessDrawing&) = delete;
  THeadlessDrawing& operator=(const THeadlessDrawing&) = delete;

  // False when the file could not be opened or was damaged; Problems() then
  // says why, in the words the window logs. The objects read before a damage
  // stay loaded. An entry left out (a bitmap, a bar) or a trailer not used
  // is logged but is no damage; the dispatcher's FileReport has the details.
  bool Load(const QString& FileName);
  // The same for the bytes of a drawing file (entries and trailer) that
  // Source holds, which can be positioned.
  bool Read(TStream& Source);

  TCADDrawDispecher& Dispatcher() { return FDispatcher; }
  TScreenBuffer& Screen() { return FScreen; }
  // Every line the window would have logged or shown in a message box while
  // loading, Windows-1251.
  const std::vector<std::string>& Problems() const { return Lines; }
  // The same lines as a person reads them, in the language chosen.
  std::vector<std::string> ProblemsShown() const;

  void AddLine(const std::string& Line) override { Lines.push_back(Line); }

private:
  bool LoadedWhole(const std::function<void()>& Load);

  std::vector<std::string> Lines;
  TScreenBuffer FScreen;
  TCanvas FUnshown;
  // Declared after the screen: destroyed first, while the screen exists.
  TCADDrawDispecher FDispatcher;
};
