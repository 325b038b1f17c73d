#pragma once

#include "platform/Services.h"

#include <cstdint>
#include <string>
#include <vector>

// Records every message box text instead of showing it, while it lives.
class TMessageRecorder {
public:
  TMessageRecorder();
  ~TMessageRecorder();
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;
  std::vector<std::string> Messages;

private:
  TMessageService Previous;
};

// Makes GetTickCount return Now, while it lives.
class TFakeClock {
public:
  TFakeClock();
  ~TFakeClock();
  TFakeClock(const TFakeClock&) = delete;
  TFakeClock& operator=(const TFakeClock&) = delete;
  uint32_t Now = 0;

private:
  TTickSource Previous;
};
