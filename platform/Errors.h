#pragma once

#include "platform/Phrase.h"

#include <exception>
#include <stdexcept>
#include <string>

// Failures raised by the platform layer (files that cannot be opened,
// unreadable pictures, short writes). The message is UTF-8 text meant for the
// user or the log; callers catch EPlatformError and report it. what() is
// English, for the log; a person is shown the same in the language chosen.
class EPlatformError : public std::runtime_error {
public:
  explicit EPlatformError(const std::string& Utf8) : EPlatformError(TPhrase::Verbatim(Utf8)) {}
  explicit EPlatformError(const TPhrase& Utf8) : std::runtime_error(Utf8.English()), Said(Utf8) {}

  std::string ShownUtf8() const { return Said.ShownUtf8(); }
  const TPhrase& Words() const { return Said; }

private:
  TPhrase Said;
};

// The system's words for errno Code (strerror), as the log has them; shown
// in the language chosen when the catalogue knows them.
TPhrase SystemErrorPhrase(int Code);

// What Error says to a person, UTF-8: what() for an error not of ours.
std::string ShownErrorText(const std::exception& Error);
// The same kept untranslated, UTF-8.
TPhrase ErrorWords(const std::exception& Error);

class EFOpenError final : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

class EWriteError final : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

class EInvalidGraphic final : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};
