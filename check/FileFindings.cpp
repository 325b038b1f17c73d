#include "check/FileFindings.h"

#include "drawing/DrawingFileReport.h"

namespace {

// The log puts a load's notes after "LoadFromFile: "; a finding is a sentence
// of its own.
std::string AsSentence(std::string Note) {
  if (!Note.empty() && Note[0] >= 'a' && Note[0] <= 'z')
    Note[0] = static_cast<char>(Note[0] - 'a' + 'A');
  return Note;
}

} // namespace

void ReportFileFindings(const RDrawingFileReport& File, RCheckReport& Result) {
  for (const RDrawingFileReport::RLeftOutEntry& Entry : File.LeftOut)
    Result.Warnings.push_back({"left-out-entry", LeftOutEntryText(Entry), {Entry.SavedIndex}});
  if (File.Trailer == RDrawingFileReport::trDamaged ||
      File.Trailer == RDrawingFileReport::trUnknownVersion)
    Result.Warnings.push_back({"damaged-trailer", AsSentence(TrailerNote(File.TrailerProblem)), {}});
  if (File.ForeignBytes > 0)
    Result.Warnings.push_back({"trailing-bytes", ForeignBytesText(File.ForeignBytes), {}});
}
