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

std::string TrailerNote(const TPhrase& Problem) {
  return TrailerNotePhrase(Problem, false).English();
}

std::string ForeignBytesText(int64_t Count) { return ForeignBytesPhrase(Count).English(); }

std::string LeftOutEntryText(const RDrawingFileReport::RLeftOutEntry& Entry) {
  return LeftOutEntryPhrase(Entry).English();
}

std::string ShownLoadLine(const RDrawingFileReport& Report, const std::string& Line) {
  for (const RDrawingFileReport::RToldLine& Told : Report.Told) {
    const std::string Words = Told.Said.English();
    if (Told.Logged == Line && Line.ends_with(Words))
      return Line.substr(0, Line.size() - Words.size()) + Told.Said.Shown();
  }
  return Line;
}

// Both patterns end in TrailerEnd, which IsLeftOutNote looks for.
TPhrase TrailerNotePhrase(const TPhrase& Problem, bool Sentence) {
  return (Sentence ? Phrase("Drawing", "The trailer after the last entry is not used: %1; bitmaps, "
                                       "bar sizes and colours are left out.")
                   : Phrase("Drawing", "the trailer after the last entry is not used: %1; bitmaps, "
                                       "bar sizes and colours are left out."))
      .Arg(Problem);
}

TPhrase ForeignBytesPhrase(int64_t Count) {
  return Phrase("Drawing",
                "%1 bytes follow the last entry that are no trailer of this program; they are not read.")
      .Arg(Count);
}

TPhrase LeftOutEntryPhrase(const RDrawingFileReport::RLeftOutEntry& Entry) {
  return Phrase("Drawing", "Entry %1 (%2) is left out: the class table makes no object of it and no "
                           "trailer keeps it.")
      .Arg(static_cast<int64_t>(Entry.Entry) + 1)
      .Arg(Entry.ClassName);
}
