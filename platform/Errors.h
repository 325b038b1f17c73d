#pragma once

#include <stdexcept>
#include <string>

// Failures raised by the platform layer (files that cannot be opened,
// unreadable pictures, short writes). The message is UTF-8 text meant for the
// user or the log; callers catch EPlatformError and report it.
class EPlatformError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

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
