/*
 * Computes a CRC-32 a byte at a time through a 256-entry table built at compile time.
 */
#include "drawing/DrawingFileChecksum.h"

#include <array>

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> Table{};
  for (uint32_t Byte = 0; Byte < 256; ++Byte) {
    uint32_t Value = Byte;
    for (int Bit = 0; Bit < 8; ++Bit)
      Value = (Value & 1u) != 0 ? (Value >> 1) ^ Polynomial : Value >> 1;
    Table[Byte] = Value;
  }
  return Table;
}

constexpr std::array<uint32_t, 256> Table = MakeTable();

} // namespace

uint32_t DrawingFileChecksum(const uint8_t* Data, size_t Size) {
  // Starting from all ones makes leading zero bytes change the result; for Size 0 the two
  // inversions cancel out to 0.
  uint32_t Crc = 0xFFFFFFFFu;
  for (size_t At = 0; At < Size; ++At)
    Crc = Table[(Crc ^ Data[At]) & 0xFFu] ^ (Crc >> 8);
  return Crc ^ 0xFFFFFFFFu;
}
