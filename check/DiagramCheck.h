#pragma once

#include "platform/Phrase.h"

#include <cstdint>
#include <string>
#include <vector>

class TBlockResourceContainer;
class TDrawDispecherPro;

// One thing the check found. Kind is one of the stable names listed in the
// README ("two-outputs", "type-mismatch", "loop", "unattached-end",
// "unknown-type", "type-differs", "free-pin", "damaged-file", "left-out-entry",
// "damaged-trailer", "trailing-bytes"); Objects are the
// file's list indices of the objects concerned. Message is English, for JSON
// and logs; Said is the same finding for a person, in the language chosen.
struct RCheckFinding {
  std::string Kind;
  std::string Message; // Windows-1251
  std::vector<int32_t> Objects;
  TPhrase Said;
};

// A finding whose Message is what Said says in English.
RCheckFinding Finding(std::string Kind, const TPhrase& Said, std::vector<int32_t> Objects);

struct RCheckReport {
  std::vector<RCheckFinding> Errors;
  std::vector<RCheckFinding> Warnings;
  bool Ok() const { return Errors.empty(); }
};

// Checks every net of a loaded diagram with the rules the editor applies when
// it joins contours: a net may hold one output at most, pins of one value type
// only, and no loop; every connector end is attached; a free pin is a
// warning. With a library, every block's type must be in it and agree with
// it (pins, directions, value types, size). What the drawing's last load
// found in the file (entries left out, a trailer not used, bytes after the
// last entry) is warned of. Objects are named by the list
// index they were saved with.
RCheckReport CheckDiagram(const TDrawDispecherPro& Drawing, const TBlockResourceContainer* Library);

// CheckDiagram's findings of the nets alone (two outputs, value types, loops,
// unattached ends), in the same order, for a check that needs no more.
RCheckReport CheckNets(const TDrawDispecherPro& Drawing);
