// The plan export file: the plots of one plan, as the plot table stores them, for another
// installation. Fixed records of 1792 bytes with no header, one per plot in key order; the
// length is 1792 times the number of plots. The name is built from the plan code:
// P012_B.DAT for plan 012 in revision B, in the data directory or the root of a floppy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/records/plot_record.h"

namespace qvt {

inline constexpr std::string_view kDataDirectory = "DATIQVT\\";

// "P" + PIAS + "_" + REVP + ".DAT". Throws FileError when the plan code would make it anything
// but a single file name.
std::string PlanExportFileName(std::string_view pias, std::string_view revp);

// The bytes of the file: the records one after the other, as they are.
std::string PlanExportFileBytes(const std::vector<PlotRecord>& plots);

// What a reader finds in the file: every whole record, and whether a partial record (fewer
// than 1792 bytes) stands at its end; a partial record is never a plot. The records are views
// into the bytes given, so that a file of many plots is not held twice; they stay valid while
// those bytes do.
struct PlanExportContents {
  std::vector<std::string_view> plots;
  std::size_t partial_bytes = 0;  // the length of the partial last record, 0 when there is none
};
PlanExportContents ReadPlanExportFile(std::string_view bytes);

}  // namespace qvt
