/*
 * Gathers the chosen plots in memory, writes them out as one list file and reads that list back by
 * position.
 */
#include "lib/records/plot_list.h"

#include "platform/text.h"

namespace qvt {

std::vector<PlotListEntry> ReadPlotList(const Disks& disks) {
  std::vector<PlotListEntry> entries;
  if (!disks.Exists(kPlotListFile)) return entries;
  const std::string bytes = disks.Read(kPlotListFile);
  // A tail shorter than a line is dropped: 30 bytes give two entries.
  for (std::size_t at = 0; at + kPlotListLineLength <= bytes.size(); at += kPlotListLineLength) {
    entries.push_back({bytes.substr(at, 10)});
  }
  return entries;
}

PlotListWriter::PlotListWriter(const Disks& disks) : disks_(disks) {}

PlotListWriter::~PlotListWriter() {
  // When Close threw, closed_ is still false, so the write is tried once more here.
  if (closed_) return;
  try {
    Flush();
  } catch (...) {
    // Leaving a program: the lines gathered so far are the list.
  }
}

void PlotListWriter::Add(std::string_view plan_code, std::string_view plot_number) {
  pending_ += Fit(plan_code, 5) + Fit(plot_number, 5) + "\r\n";
  ++count_;
}

void PlotListWriter::Close() {
  Flush();
  closed_ = true;
}

void PlotListWriter::Flush() { disks_.Replace(kPlotListFile, pending_); }

}  // namespace qvt
