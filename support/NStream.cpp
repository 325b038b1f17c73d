#include "support/NStream.h"

#include "platform/Services.h"
#include "platform/Streams.h"

#include <array>

namespace {

using TBytes4 = std::array<uint8_t, 4>;

int32_t FromLittleEndian(const uint8_t* Bytes) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
  // would be shifted into the sign bit.
  const uint32_t Bits = uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 |
                        uint32_t(Bytes[3]) << 24;
  return static_cast<int32_t>(Bits);
}

} // namespace

TStreamAttach::TStreamAttach(TStream* Stream) : Stream(Stream) {}

int32_t TStreamAttach::ReadInteger() {
  ErrorFlag = false;
  TBytes4 Bytes{};
  if (Stream->Read(Bytes.data(), Bytes.size()) != int64_t(Bytes.size())) {
    GetStreamError();
    return 0;
  }
  return FromLittleEndian(Bytes.data());
}

TColor TStreamAttach::ReadColor() { return ReadInteger(); }

// Any nonzero byte counts as true, though WriteBool writes only 0 or 1.
bool TStreamAttach::ReadBool() { return ReadEnum() != 0; }

uint8_t TStreamAttach::ReadEnum() {
  ErrorFlag = false;
  uint8_t Value = 0;
  if (Stream->Read(&Value, 1) != 1) {
    GetStreamError();
    return 0;
  }
  return Value;
}

void TStreamAttach::ReadChars(int32_t Count, std::string& Text) {
  ErrorFlag = false;
  Text.clear();
  // Checked before anything is allocated: a damaged length must not reserve
  // memory for bytes the stream does not have.
  if (Count < 0 || Count > Stream->Remaining()) {
    GetStreamError();
    return;
  }
  Text.resize(size_t(Count));
  if (Count > 0 && Stream->Read(Text.data(), Count) != Count) {
    // A read can still fall short of what Remaining promised; the partial text is dropped, not
    // returned.
    Text.clear();
    GetStreamError();
  }
}

void TStreamAttach::ReadString(std::string& Text) {
  const int32_t Length = ReadInteger();
  // Without a valid length the characters are not tried, which also avoids a second message for
  // the same failure.
  if (!ErrorFlag)
    ReadChars(Length, Text);
}

void TStreamAttach::ReadPoint(TPoint& P) {
  ErrorFlag = false;
  std::array<uint8_t, 8> Bytes{};
  if (Stream->Read(Bytes.data(), Bytes.size()) != int64_t(Bytes.size())) {
    P = TPoint{};
    GetStreamError();
    return;
  }
  P = TPoint{FromLittleEndian(Bytes.data()), FromLittleEndian(Bytes.data() + 4)};
}

void TStreamAttach::AddStreamError() {
  ErrorFlag = true;
  ShowMessage(AddStreamErrorText);
}

void TStreamAttach::GetStreamError() {
  ErrorFlag = true;
  ShowMessage(GetStreamErrorText);
}
