#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Starts the headless GUI application the text objects need for their fonts,
// silences message boxes and warms the font caches. Call once from
// LLVMFuzzerInitialize.
void StartHeadless(int* Argc, char*** Argv);

// Writes one fuzz input to a scratch file of that name and returns its path.
QString WriteInput(const char* Name, const uint8_t* Data, size_t Size);

#include "platform/Errors.h"
#include "platform/ScreenBuffer.h"

// Loads one fuzz input as "Proba.Txt" into a new dispatcher on a small
// screen, repaints it, then hands the dispatcher to Work.
template <class TDispatcher, class TWork>
void LoadDrawing(const uint8_t* Data, size_t Size, TWork Work) {
  const QString FileName = WriteInput("Proba.Txt", Data, Size);
  TScreenBuffer Screen(64, 64);
  TDispatcher Dispatcher;
  Dispatcher.AttachScreen(Screen);
  try {
    Dispatcher.LoadFromFile(FileName);
  } catch (const EPlatformError&) {
  }
  Screen.InvalidateAll();
  Screen.Update();
  Work(Dispatcher);
}
