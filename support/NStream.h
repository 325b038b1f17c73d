#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

// The message boxes of a short write and a short read. They name no file and
// no place; the loaders log where reading stopped.
inline constexpr const char* AddStreamErrorText = "AddStreamError";
inline constexpr const char* GetStreamErrorText = "GetStreamError";

// Writes and reads the primitive values of the drawing and library files on
// an open stream (not owned). Every operation first clears ErrorFlag; a short
// write or read sets it and shows "AddStreamError" / "GetStreamError".
//
// After a short read a reader returns 0 (an empty string for ReadChars; a
// ReadString whose length failed leaves its target unchanged). A length that
// is negative or larger than the bytes that remain is refused as a short read:
// nothing is allocated and nothing is consumed.
class TStreamAttach {
public:
  explicit TStreamAttach(TStream* Stream);
  virtual ~TStreamAttach() = default;

  bool ErrorFlag = false;
  TStream* Stream = nullptr;

  // Throws EWriteError on a short write (the stream's write-all call).
  void WriteInteger(int32_t Value);
  void WriteColor(TColor Value);
  void WriteBool(bool Value);
  void WriteEnum(uint8_t Value);
  void WriteChars(std::string_view Text);
  void WriteString(std::string_view Text);
  void WritePoint(const TPoint& P);

  int32_t ReadInteger();
  TColor ReadColor();
  bool ReadBool();
  uint8_t ReadEnum();
  void ReadChars(int32_t Count, std::string& Text);
  void ReadString(std::string& Text);
  void ReadPoint(TPoint& P);

  void AddStreamError();
  void GetStreamError();
};
