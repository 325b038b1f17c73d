#include "headless/HeadlessDrawing.h"

#include "drawing/DrawingFileReport.h"
#include "drawing/Geometry.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Services.h"

THeadlessDrawing::THeadlessDrawing(int32_t ScreenWidth, int32_t ScreenHeight)
    : FScreen(ScreenWidth, ScreenHeight) {
  FDispatcher.AttachScreen(FScreen);
  FDispatcher.Memo = this;
  FDispatcher.BackColor = DefaultBackColor;
}

THeadlessDrawing::THeadlessDrawing(TUnshown) : FScreen(1, 1) {
  FDispatcher.Canvas = &FUnshown;
  FDispatcher.Memo = this;
  FDispatcher.BackColor = DefaultBackColor;
}

THeadlessDrawing::~THeadlessDrawing() { FScreen.OnPaint = nullptr; }

bool THeadlessDrawing::Load(const QString& FileName) {
  return LoadedWhole([&] { FDispatcher.LoadFromFile(FileName); });
}

bool THeadlessDrawing::Read(TStream& Source) {
  return LoadedWhole([&] { FDispatcher.ReadFile(Source); });
}

bool THeadlessDrawing::LoadedWhole(const std::function<void()>& Load) {
  const size_t Before = Lines.size();
  // A stream error of the loader is a message box in the window.
  const TMessageService Previous =
      SetMessageService([this](const std::string& Text) { Lines.push_back(Text); });
  try {
    Load();
  } catch (const EPlatformError& Error) {
    Lines.push_back(ToCp1251(QString::fromUtf8(Error.what())));
  }
  SetMessageService(Previous);
  for (size_t Line = Before; Line < Lines.size(); ++Line)
    if (!IsLeftOutNote(Lines[Line]))
      return false;
  return true;
}

std::vector<std::string> THeadlessDrawing::ProblemsShown() const {
  std::vector<std::string> Shown;
  Shown.reserve(Lines.size());
  for (const std::string& Line : Lines)
    Shown.push_back(ShownLoadLine(FDispatcher.FileReport, Line));
  return Shown;
}
