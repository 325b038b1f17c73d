#pragma once

#include "drawing/DrawingFileLeftOut.h"
#include "platform/Phrase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TDrawAbstract;
class TStream;

// The one byte form of left-out states (rising entries), written into the
// drawing file's trailer and into snapshots kept on disk. Pictures are PNG.
void WriteLeftOutStates(std::vector<uint8_t>& Out, const std::vector<RLeftOutState>& States);
// Reads what WriteLeftOutStates wrote, all Size bytes of it. The bytes are
// outside input: anything damaged, cut short or out of bounds (an entry not
// rising or not below EntryCount, a picture too large) gives false and the
// reason in Why.
bool ReadLeftOutStates(const uint8_t* Data, size_t Size, int32_t EntryCount,
                       std::vector<RLeftOutState>& States, TPhrase& Why);

// The trailer follows the last entry, where a classic reader stops:
//   marker "ZaduLOut", version (4 bytes), length L of the body (4 bytes),
//   body: the file's entry count (4 bytes) and the left-out states,
//   CRC-32 of everything from the marker to the end of the body (4 bytes),
//   the trailer's length up to here (4 bytes) and the end marker "ZLOE",
// all numbers little-endian as in the rest of the file. The end lets a load
// find the trailer before it reads the entries.
//
// A save writes the trailer as it meets the objects: each state goes into its
// byte form at once, into a room the caller keeps across saves, so no state
// is held and no picture copied on the way.
class TTrailerWriter {
public:
  explicit TTrailerWriter(std::vector<uint8_t>& Room);
  // Adds what Object's entry, the file's entry Entry, leaves out, if a load of
  // the entry alone would lose it. Entries come rising.
  void Add(int32_t Entry, const TDrawAbstract& Object);
  // Whether the file needs no trailer.
  bool Empty() const { return Count == 0; }
  // Appends the trailer to File, whose EntryCount entries are all written.
  void AppendTo(std::vector<uint8_t>& File, int32_t EntryCount) const;

private:
  std::vector<uint8_t>& States;
  uint32_t Count = 0;
};

struct RTrailer {
  enum TState : uint8_t { tsNone, tsRead, tsDamaged, tsUnknownVersion };
  TState State = tsNone;
  int64_t Start = -1; // where the trailer begins in the file
  int32_t EntryCount = 0;
  std::vector<RLeftOutState> States;
  TPhrase Problem; // for tsDamaged and tsUnknownVersion
};

// Looks for a trailer at the end of File and reads it; File's position is
// put back. Reads no more than the file's bytes.
RTrailer FindTrailer(TStream& File);
// Whether Bytes begin as a trailer of this program does.
bool StartsLikeTrailer(const uint8_t* Bytes, size_t Size);
constexpr size_t TrailerMarkerSize = 8;
