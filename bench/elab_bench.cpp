// Speed of the elaboration chain on 100,000 plots, built by ./check and run by hand:
//   build/bench/elab_bench [plots]
// The unit is one plain scan of the plot table by the sqlite3 tool
// (SELECT max(ROPM) FROM DATI3NT); the run from the end of the selection mask to the first
// summary screen (the selection over the whole table, the plot list, the summing pass with
// its seek of every listed plot and the figures after it) may take at most 5 units.
#include "bench_plots.h"
#include "lib/records/plot_list.h"
#include "lib/summaries/plot_selection.h"
#include "lib/summaries/summary_totals.h"

using namespace qvt;
using namespace qvt::bench;

int main(int argc, char** argv) {
  const int plots = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path home = MakeBenchHome("qvt-elab-bench", plots);
  const Disks disks(home);

  const double unit = ScanUnit(disks.Resolve(kPlotDatabase));
  if (unit > 0) {
    std::printf("unit, the sqlite3 scan SELECT max(ROPM) FROM DATI3NT: %.3f s\n", unit);
  } else {
    std::printf("the sqlite3 tool is missing: times only, no units\n");
  }

  IndexedTableStore store(disks);
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  // Every plot passes a blank selection: the longest list to sum.
  SelectionRecord selection;
  for (const SelectionField& field : selection::kFields) selection.SetText(field, "");
  selection.SetText(selection::ScopeType, "Reg.");
  selection.SetText(selection::EEPI, "P");

  std::string progress_row;  // what the progress line would show, built for every plot
  const auto start = std::chrono::steady_clock::now();
  PlotListWriter writer(disks);
  const int selected = SelectPlots(
      store, kPlotTableFile, selection, writer, [&](const PlotRecord& plot, bool, int count) {
        progress_row = std::to_string(count) + "  " + plot.PlanCode() + "  " + plot.PlotNumber();
      });
  writer.Close();
  const double selecting = Seconds(start);
  const std::vector<PlotListEntry> list = ReadPlotList(disks);
  const Summary summary =
      SumSelectedPlots(list, TablePlots(store, kPlotTableFile), selection,
                       [&](const PlotListEntry& entry, int position) {
                         progress_row = "     Particella n. " + std::to_string(position) + ":  " +
                                        std::string(entry.PlanCode()) + "  " +
                                        std::string(entry.PlotNumber()) + " (in sommatoria)";
                       });
  const double total = Seconds(start);

  std::printf("selection of %d plots: %.2f s; summing pass: %.2f s; together %.2f s\n", selected,
              selecting, total - selecting, total);
  if (unit > 0) std::printf("to the first summary screen: %.1f units (at most 5)\n", total / unit);
  std::printf("high-forest plots %d, coppice plots %d, peak memory%s\n",
              summary.high_forest_plot_count, summary.coppice_plot_count, PeakMemory().c_str());
  PrintResult("summaries", total, unit, 5);
  if (std::getenv("QVT_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}
