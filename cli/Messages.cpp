/*
 * Collects the texts sent to the program's message service while a TMessageCapture lives, and
 * hands them out as Unicode lines.
 */
#include "cli/Messages.h"

#include "platform/CodePage.h"
#include "support/NStream.h"

#include <utility>

bool IsStreamErrorBox(const std::string& Text) {
  return Text == AddStreamErrorText || Text == GetStreamErrorText;
}

TMessageCapture::TMessageCapture() {
  Previous = SetMessageService([this](const std::string& Text) {
    if (!IsStreamErrorBox(Text))
      Texts.push_back(Text);
  });
}

// The installed function holds this object's address, so it must be replaced before the object
// goes.
TMessageCapture::~TMessageCapture() { SetMessageService(std::move(Previous)); }

QString TMessageCapture::Take() {
  QString Result;
  for (const std::string& Text : Texts)
    Result += FromCp1251(Text) + QLatin1Char('\n');
  Texts.clear();
  return Result;
}
