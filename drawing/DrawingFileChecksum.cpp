#include "drawing/DrawingFileChecksum.h"

#include <array>

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;
constexpr size_t Slices = 8;

using TTable = std::array<uint32_t, 256>;

// Tables[0] is the classic table of one byte; Tables[K] gives what a byte
// adds once K more bytes have followed it, so that eight bytes are taken at a
// time with the same result as one by one.
constexpr std::array<TTable, Slices> MakeTables() {
  std::array<TTable, Slices> Tables{};
  for (uint32_t Byte = 0; Byte < 256; ++Byte) {
    uint32_t Value = Byte;
    for (int Bit = 0; Bit < 8; ++Bit)
      Value = (Value & 1u) != 0 ? (Value >> 1) ^ Polynomial : Value >> 1;
    Tables[0][Byte] = Value;
  }
  for (size_t Slice = 1; Slice < Slices; ++Slice)
    for (uint32_t Byte = 0; Byte < 256; ++Byte) {
      const uint32_t Before = Tables[Slice - 1][Byte];
      Tables[Slice][Byte] = Tables[0][Before & 0xFFu] ^ (Before >> 8);
    }
  return Tables;
}

constexpr std::array<TTable, Slices> Tables = MakeTables();

uint32_t Word(const uint8_t* Bytes) {
  return uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 |
         uint32_t(Bytes[3]) << 24;
}

} // namespace

uint32_t DrawingFileChecksum(const uint8_t* Data, size_t Size) {
  uint32_t Crc = 0xFFFFFFFFu;
  size_t At = 0;
  for (; Size - At >= Slices; At += Slices) {
    const uint32_t Low = Word(Data + At) ^ Crc;
    const uint32_t High = Word(Data + At + 4);
    Crc = Tables[7][Low & 0xFFu] ^ Tables[6][(Low >> 8) & 0xFFu] ^
          Tables[5][(Low >> 16) & 0xFFu] ^ Tables[4][Low >> 24] ^ Tables[3][High & 0xFFu] ^
          Tables[2][(High >> 8) & 0xFFu] ^ Tables[1][(High >> 16) & 0xFFu] ^
          Tables[0][High >> 24];
  }
  for (; At < Size; ++At)
    Crc = Tables[0][(Crc ^ Data[At]) & 0xFFu] ^ (Crc >> 8);
  return Crc ^ 0xFFFFFFFFu;
}
