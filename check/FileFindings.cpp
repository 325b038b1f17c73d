#include "check/FileFindings.h"

#include "drawing/DrawingFileReport.h"

void ReportFileFindings(const RDrawingFileReport& File, RCheckReport& Result) {
  for (const RDrawingFileReport::RLeftOutEntry& Entry : File.LeftOut)
    Result.Warnings.push_back(Finding("left-out-entry", LeftOutEntryPhrase(Entry), {Entry.SavedIndex}));
  if (File.Trailer == RDrawingFileReport::trDamaged ||
      File.Trailer == RDrawingFileReport::trUnknownVersion)
    Result.Warnings.push_back(
        Finding("damaged-trailer", TrailerNotePhrase(File.TrailerProblem, true), {}));
  if (File.ForeignBytes > 0)
    Result.Warnings.push_back(
        Finding("trailing-bytes", ForeignBytesPhrase(File.ForeignBytes), {}));
}
