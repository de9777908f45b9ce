#include "lib/records/plan_export_file.h"

#include "platform/disks.h"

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

PlanExportContents ReadPlanExportFile(std::string_view bytes) {
  PlanExportContents contents;
  const std::size_t whole = bytes.size() / kPlotRecordLength;
  contents.plots.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    contents.plots.push_back(bytes.substr(i * kPlotRecordLength, kPlotRecordLength));
  }
  contents.partial_bytes = bytes.size() % kPlotRecordLength;
  return contents;
}

}  // namespace qvt
