// Speed of the elaboration chain on 100,000 plots, built by ./check and run by hand:
//   build/bench/elab_bench [plots]
// The unit is one plain scan of the plot table by the sqlite3 tool
// (SELECT max(ROPM) FROM DATI3NT); the run from the end of the selection mask to the first
// summary screen (the selection over the whole table, the plot list, the summing pass with
// its seek of every listed plot and the figures after it) may take at most 5 units.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lib/numbers/digit_text.h"
#include "lib/records/plot_list.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/summaries/plot_selection.h"
#include "lib/summaries/summary_totals.h"
#include "platform/store.h"

namespace fs = std::filesystem;
using namespace qvt;
using namespace qvt::plot;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A plot of every kind in turn, with a stand, a tally, species and a plan of cuts.
PlotRecord MakePlot(int n, std::mt19937& random) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  PlotRecord plot;
  plot.SetText(PIAS, DigitText(n / 1000 % 1000, 3));
  plot.SetText(UNDS, "_");
  plot.SetText(REVP, "1");
  plot.SetText(PAR1, "A");
  plot.SetText(PAR2, DigitText(n % 1000, 3));
  plot.SetText(SUBP, "0");
  plot.SetText(UNAM, DigitText(pick(1, 20) * 100000 + pick(1, 99), 7));
  const int survey = n % 5 + 1;
  plot.SetText(RIL1, DigitText(survey, 1));
  plot.SetDigits(STOT, pick(100, 400) / 10.0);
  plot.SetDigits(SBOS, pick(80, 300) / 10.0);
  plot.SetDigits(SIMP, pick(0, 10) / 10.0);
  plot.SetText(FRST, survey == 5 ? "A REGIME" : "COETANEA");
  plot.SetText(ALTI, DigitText(pick(300, 1800), 4));
  plot.SetText(MOVF, DigitText(pick(1, 3), 1));
  plot.SetText(VIA1, DigitText(pick(1, 3), 1));
  plot.SetDigits(KIL1, pick(0, 300) / 100.0);
  plot.SetText(STAT, DigitText(pick(10, 30), 2));
  plot.SetText(SCOL, DigitText(pick(10, 30), 2));
  plot.SetDigits(SPOT, pick(100, 300) / 10.0);
  plot.SetDigits(VATP, pick(500, 8000));
  plot.SetDigits(MAUR, pick(100, 450));
  plot.SetDigits(ABUR, pick(150, 450) / 10.0);
  plot.SetDigits(ICTR, pick(10, 200));
  plot.SetDigits(RTFU, pick(0, 500));
  plot.SetText(SFFU, DigitText(pick(1, 4), 1));
  plot.SetDigits(MCEQ, pick(100, 3000));
  plot.SetDigits(SOPM, pick(0, 100) / 100.0);
  const char* species[] = {"ABA", "PCA", "FAS", "ACP", "CAS", "LRD", "QUR", "XYZ"};
  for (int i = 1; i <= 3; ++i) {
    plot.SetText(SPE(i), species[pick(0, 7)]);
    plot.SetText(PER(i), i == 1 ? "050" : "025");
    for (int r = 1; r <= kDiameterClasses; ++r) plot.SetText(NA(i, r), DigitText(pick(0, 40), 4));
  }
  for (int k = 1; k <= 3; ++k) {
    plot.SetText(AUFU(k), DigitText(1995 + pick(0, 15), 4));
    plot.SetText(RAFU(k), DigitText(pick(10, 400), 4));
  }
  plot.PrepareForSave();
  return plot;
}

// The unit: the sqlite3 tool's scan of the table, best of three; 0 when the tool is missing.
double ScanUnit(const fs::path& database) {
  const std::string command =
      "sqlite3 '" + database.string() + "' 'SELECT max(ROPM) FROM DATI3NT' > /dev/null";
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return 0;
    const double took = Seconds(start);
    if (best == 0 || took < best) best = took;
  }
  return best;
}

// The peak memory of this process, from the kernel's status file.
std::string PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
  }
  return " unknown";
}

}  // namespace

int main(int argc, char** argv) {
  const int plots = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path home = fs::temp_directory_path() / ("qvt-elab-bench-" + std::to_string(plots));
  fs::remove_all(home);
  fs::create_directories(home / "C" / "QVT" / "DATIQVT");
  const Disks disks(home);
  const fs::path database = disks.Resolve(kPlotDatabase);

  {
    IndexedTableStore store(disks);
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store.CreateIndex(kPlotTableFile, kPlanIndex, false, {"PIAS", "REVP"});
    store.CreateIndex(kPlotTableFile, kPlotKeyIndex, true,
                      {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
    std::mt19937 random(7);
    const auto start = std::chrono::steady_clock::now();
    store.BeginTransaction(kPlotTableFile);
    for (int n = 0; n < plots; ++n) {
      store.Insert(kPlotTableFile, MakePlot(n, random).Bytes());
    }
    store.Commit(kPlotTableFile);
    std::printf("%d plots stored in %.2f s\n", plots, Seconds(start));
  }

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
  if (std::getenv("QVT_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}
