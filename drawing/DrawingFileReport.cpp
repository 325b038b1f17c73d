/*
 * Words the messages about what a load leaves out or does not read, and recognises a loss in the
 * log by how its line ends.
 */
#include "drawing/DrawingFileReport.h"

namespace {

// TDrawingLoader::SkipBaseRecord spells this ending out itself, so both must change together or
// IsLeftOutNote misses its lines.
constexpr const char* LeftOutEnd = " is left out.";
constexpr const char* TrailerEnd = " are left out.";

} // namespace

bool IsLeftOutNote(const std::string& LogLine) {
  return LogLine.ends_with(LeftOutEnd) || LogLine.ends_with(TrailerEnd);
}

std::string TrailerNote(const std::string& Problem) {
  return "the trailer after the last entry is not used: " + Problem +
         "; bitmaps, bar sizes and colours" + TrailerEnd;
}

std::string ForeignBytesText(int64_t Count) {
  return std::to_string(Count) +
         " bytes follow the last entry that are no trailer of this program; they are not read.";
}

std::string LeftOutEntryText(const RDrawingFileReport::RLeftOutEntry& Entry) {
  return "Entry " + std::to_string(Entry.Entry + 1) + " (" + Entry.ClassName +
         ") is left out: the class table makes no object of it and no trailer keeps it.";
}
