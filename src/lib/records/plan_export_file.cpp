/*
 * Names a plan's export file, joins its records into the file's bytes and reads such a file back
 * record by record.
 */
#include "lib/records/plan_export_file.h"

namespace qvt {

std::string PlanExportFileName(std::string_view pias, std::string_view revp) {
  std::string name = "P" + std::string(pias) + "_" + std::string(revp) + ".DAT";
  Disks::CheckFileName(name);
  return name;
}

std::string PlanExportFileBytes(const std::vector<PlotRecord>& plots) {
  std::string bytes;
  bytes.reserve(plots.size() * kPlotRecordLength);
  for (const PlotRecord& plot : plots) bytes += plot.Bytes();
  return bytes;
}

std::optional<PlotRecord> PlanExportReader::Next() {
  const std::string bytes = file_.Read(kPlotRecordLength);
  if (bytes.size() == kPlotRecordLength) return PlotRecord(bytes);
  // A short read ends the file: 4000 bytes give two plots and leave 416 here.
  partial_bytes_ = bytes.size();
  return std::nullopt;
}

}  // namespace qvt
