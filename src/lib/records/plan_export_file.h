// The plan export file: the plots of one plan, as the plot table stores them, for another
// installation. Fixed records of 1792 bytes with no header, one per plot in key order; the
// length is 1792 times the number of plots. The name is built from the plan code:
// P012_B.DAT for plan 012 in revision B, in the data directory or the root of a floppy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/records/plot_record.h"
#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kDataDirectory = "DATIQVT\\";

// "P" + PIAS + "_" + REVP + ".DAT". Throws FileError when the plan code would make it anything
// but a single file name.
std::string PlanExportFileName(std::string_view pias, std::string_view revp);

// The bytes of the file: the records one after the other, as they are.
std::string PlanExportFileBytes(const std::vector<PlotRecord>& plots);

// The records of a plan file, read one at a time so that a large plan is never held whole.
// A partial record (fewer than 1792 bytes) at the end is never a plot: Next ends there, and
// partial_bytes tells its length. A failed read throws FileError.
class PlanExportReader {
 public:
  PlanExportReader(const Disks& disks, std::string_view path) : file_(disks, path) {}
  // The next whole record, nullopt at the end of the file.
  std::optional<PlotRecord> Next();
  // The length of the partial last record once Next has ended, 0 when there is none.
  std::size_t partial_bytes() const { return partial_bytes_; }

 private:
  FileReader file_;
  std::size_t partial_bytes_ = 0;
};

}  // namespace qvt
