#pragma once

#include "platform/Phrase.h"

#include <cstdint>
#include <string>
#include <vector>

// What the last load of a drawing file found beyond the objects it made: the
// entries it left out, what became of the trailer and the bytes that follow
// the last entry without being a trailer of this program.
struct RDrawingFileReport {
  // An entry whose object is not in the drawing, with its base record.
  struct RLeftOutEntry {
    int32_t Entry = 0; // position in the file
    std::string ClassName;
    int32_t SavedIndex = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    bool Clickable = false;
  };
  enum TTrailer : uint8_t { trNone, trRead, trDamaged, trUnknownVersion };

  int32_t Entries = 0; // the object count the file gives
  std::vector<RLeftOutEntry> LeftOut;
  TTrailer Trailer = trNone;
  // Why the trailer was not used, for trDamaged and trUnknownVersion.
  TPhrase TrailerProblem;
  // Bytes after the last entry (after the count, for a count of 0 or less)
  // that are no trailer of this program.
  int64_t ForeignBytes = 0;
  // A line the load logged, with its words (the line after its code) kept
  // for a person, who reads them in the language chosen.
  struct RToldLine {
    std::string Logged;
    TPhrase Said;
  };
  std::vector<RToldLine> Told;
};

// Line as a person reads it: a line the load told in the language chosen,
// any other line as it is.
std::string ShownLoadLine(const RDrawingFileReport& Report, const std::string& Line);

// Whether a log line of a load tells of something left out (an entry, or
// what a trailer kept) rather than of a damage that stopped the load.
bool IsLeftOutNote(const std::string& LogLine);

// The words for what a report holds, the same in the log, in a check and in a
// dump.
std::string TrailerNote(const TPhrase& Problem);
std::string ForeignBytesText(int64_t Count);
std::string LeftOutEntryText(const RDrawingFileReport::RLeftOutEntry& Entry);

// The same words kept for a person, who reads them in the language chosen;
// a Sentence starts with a capital, as a finding of its own.
TPhrase TrailerNotePhrase(const TPhrase& Problem, bool Sentence);
TPhrase ForeignBytesPhrase(int64_t Count);
TPhrase LeftOutEntryPhrase(const RDrawingFileReport::RLeftOutEntry& Entry);
