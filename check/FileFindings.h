#pragma once

#include "check/DiagramCheck.h"

struct RDrawingFileReport;

// The warnings that the drawing file itself gives, beyond its diagram: an
// entry left out ("left-out-entry"), a trailer not used ("damaged-trailer")
// and bytes after the last entry that are no trailer ("trailing-bytes").
void ReportFileFindings(const RDrawingFileReport& File, RCheckReport& Result);
