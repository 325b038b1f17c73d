#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 (the polynomial of zlib and PNG) of Size bytes at Data: what tells a
// whole trailer or recovery copy from a cut or damaged one.
uint32_t DrawingFileChecksum(const uint8_t* Data, size_t Size);
