#include "check/FileFindings.h"

#include "drawing/DrawingFileReport.h"

void ReportFileFindings(const RDrawingFileReport& File, RCheckReport& Result) {
  for (const RDrawingFileReport::RLeftOutEntry& Entry : File.LeftOut)
    Result.Warnings.push_back({"left-out-entry", LeftOutEntryText(Entry), {Entry.SavedIndex}});
  if (File.Trailer == RDrawingFileReport::trDamaged ||
      File.Trailer == RDrawingFileReport::trUnknownVersion) {
    std::string Text = TrailerNote(File.TrailerProblem);
    Text[0] = 'T';
    Result.Warnings.push_back({"damaged-trailer", Text, {}});
  }
  if (File.ForeignBytes > 0)
    Result.Warnings.push_back({"trailing-bytes", ForeignBytesText(File.ForeignBytes), {}});
}
