#pragma once

#include "platform/Streams.h"
#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

  // The writes are inline: a save of a large drawing makes millions of them,
  // and a value that fits the room a stream in memory offers costs no call.
  // Throws EWriteError on a short write (the stream's write-all call).
  void WriteInteger(int32_t Value) {
    ErrorFlag = false;
    const TBytes<4> Bytes = LittleEndian(Value);
    Stream->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  }
  void WriteColor(TColor Value) { PutValue(LittleEndian(Value)); }
  void WriteBool(bool Value) { WriteEnum(Value ? 1 : 0); }
  void WriteEnum(uint8_t Value) { PutValue(TBytes<1>{Value}); }
  void WriteChars(std::string_view Text) {
    ErrorFlag = false;
    if (!Text.empty() && Stream->Put(Text.data(), static_cast<int64_t>(Text.size())) !=
                             static_cast<int64_t>(Text.size()))
      AddStreamError();
  }
  void WriteString(std::string_view Text) {
    ErrorFlag = false;
    // A length that does not fit the 4-byte field would make the file unreadable.
    if (Text.size() > size_t(std::numeric_limits<int32_t>::max())) {
      AddStreamError();
      return;
    }
    WriteInteger(static_cast<int32_t>(Text.size()));
    if (!ErrorFlag)
      WriteChars(Text);
  }
  void WritePoint(const TPoint& P) {
    const TBytes<4> X = LittleEndian(P.X);
    const TBytes<4> Y = LittleEndian(P.Y);
    PutValue(TBytes<8>{X[0], X[1], X[2], X[3], Y[0], Y[1], Y[2], Y[3]});
  }

  int32_t ReadInteger();
  TColor ReadColor();
  bool ReadBool();
  uint8_t ReadEnum();
  void ReadChars(int32_t Count, std::string& Text);
  void ReadString(std::string& Text);
  void ReadPoint(TPoint& P);

  void AddStreamError();
  void GetStreamError();

private:
  template <size_t N> using TBytes = std::array<uint8_t, N>;
  static TBytes<4> LittleEndian(int32_t Value) {
    const auto Bits = static_cast<uint32_t>(Value);
    return {static_cast<uint8_t>(Bits), static_cast<uint8_t>(Bits >> 8),
            static_cast<uint8_t>(Bits >> 16), static_cast<uint8_t>(Bits >> 24)};
  }
  template <size_t N> void PutValue(const TBytes<N>& Bytes) {
    ErrorFlag = false;
    if (Stream->Put(Bytes.data(), static_cast<int64_t>(N)) != static_cast<int64_t>(N))
      AddStreamError();
  }
};
