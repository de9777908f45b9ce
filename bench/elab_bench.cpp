// Speed of the elaboration chain on 100,000 plots, built by ./check and run by hand:
//   build/bench/elab_bench [plots]
// The unit is one plain scan of the plot table by the sqlite3 tool
// (SELECT max(ROPM) FROM DATI3NT); the run from the end of the selection mask to the first
// summary screen may take at most 5 units, the pauses aside. It runs the programs themselves:
// SERIEQVT over the whole table with its progress line, then CARIEQVT with its summing pass
// and its progress line, up to the key that the first summary screen waits for; the best of
// three runs counts, as for the unit.
#include <array>

#include "bench_plots.h"
#include "elab/elab_programs.h"
#include "lib/records/menu_choice.h"
#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_totals.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

using namespace qvt;
using namespace qvt::bench;

namespace {

using Clock = std::chrono::steady_clock;

// When the selection run handed over: the split between the two programs.
Clock::time_point selection_ended;

Next Select(Machine& machine, std::string_view tail) {
  Next next = RunSelectionRun(machine, tail);
  selection_ended = Clock::now();
  return next;
}

Next Menu(Machine&, std::string_view) { return Next::End(); }

constexpr std::array kPrograms = {
    ProgramInfo{"SERIEQVT", Select, 2}, ProgramInfo{"CARIEQVT", RunSummaries, 0},
    ProgramInfo{"MENUEQVT", Menu, 2}, ProgramInfo{"MENU0QVT", Menu, 2}};

}  // namespace

int main(int argc, char** argv) {
  const int plots = PlotsArgument(argc, argv);
  const fs::path home = MakeBenchHome("qvt-elab-bench", plots);
  Disks disks(home);
  for (const ProgramInfo& program : kPrograms) {
    disks.Replace("C:\\QVT\\" + std::string(program.name) + ".EXE", "program");
  }

  const double unit = ScanUnit(disks.Resolve(kPlotDatabase));
  if (unit > 0) {
    std::printf("unit, the sqlite3 scan SELECT max(ROPM) FROM DATI3NT: %.3f s\n", unit);
  } else {
    std::printf("the sqlite3 tool is missing: times only, no units\n");
  }

  // Every plot passes a blank selection: the longest list to sum, with the tally asked for.
  SelectionRecord selection;
  for (const SelectionField& field : selection::kFields) selection.SetText(field, "");
  selection.SetText(selection::ScopeType, "Reg.");
  selection.SetText(selection::EEPI, "P");
  WriteSelectionRecord(disks, selection);

  // Best of three runs, as the unit is: on a busy machine one run may wait for the disk.
  double total = 0;
  double selecting = 0;
  for (int run = 0; run < 3; ++run) {
    ScriptedConsole console;  // no key: the first summary screen's wait ends the run
    Machine machine(console, disks, Machine::Options{.pauses = false});
    SetMenuChoice(machine, 6);
    const auto start = Clock::now();
    bool reached_screen = false;
    try {
      RunChain(machine, kPrograms, Next::Program("SERIEQVT"));
    } catch (const ScriptExhausted&) {
      reached_screen = true;
    }
    const double took = Seconds(start);
    if (!reached_screen) {
      std::printf("the chain ended before the first summary screen:\n%s\n",
                  console.ScreenText().c_str());
      return 1;
    }
    if (total == 0 || took < total) {
      total = took;
      selecting = std::chrono::duration<double>(selection_ended - start).count();
    }
  }
  const std::vector<PlotListEntry> list = ReadPlotList(disks);

  std::printf("selection of %d plots: %.2f s; summing pass: %.2f s; together %.2f s\n",
              static_cast<int>(list.size()), selecting, total - selecting, total);
  if (unit > 0) std::printf("to the first summary screen: %.1f units (at most 5)\n", total / unit);
  // The kinds of plot summed, from a pass of the library alone (not timed).
  IndexedTableStore store(disks);
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  store.SetIndex(kPlotTableFile, kPlotKeyIndex);
  const Summary summary = SumSelectedPlots(list, TablePlots(store, kPlotTableFile), selection);
  std::printf("high-forest plots %d, coppice plots %d, peak memory%s\n",
              summary.high_forest_plot_count, summary.coppice_plot_count, PeakMemory().c_str());
  PrintResult("summaries", total, unit, 5);
  if (std::getenv("QVT_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}
