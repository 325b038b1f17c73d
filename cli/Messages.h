#pragma once

#include "platform/Services.h"

#include <QString>
#include <string>
#include <vector>

// What the program's message boxes say while a command runs. A command line
// has no boxes: the texts are kept and told on standard error, except the
// typed stream's bare "GetStreamError" and "AddStreamError", which name no
// file and no place and always come with a log line that does.
class TMessageCapture final {
public:
  TMessageCapture();
  ~TMessageCapture();
  TMessageCapture(const TMessageCapture&) = delete;
  TMessageCapture& operator=(const TMessageCapture&) = delete;

  // The texts kept so far, Unicode, one per line, and forgets them.
  QString Take();

private:
  std::vector<std::string> Texts;
  TMessageService Previous;
};

// True for the typed stream's bare message box texts.
bool IsStreamErrorBox(const std::string& Text);
