// Speed of the tables program on 100,000 plots, built by ./check and run by hand:
//   build/bench/tables_bench [plots]
// The unit is one plain scan of the plot table by the sqlite3 tool
// (SELECT max(ROPM) FROM DATI3NT). A screen-only run of TABPAQVT over a plot list of every
// plot (each plot sought, listed on the screen and written to the three spreadsheet files)
// may take at most 10 units, the pauses aside; memory stays under 64 MB.
#include <array>

#include "bench_plots.h"
#include "elab/elab_programs.h"
#include "elab/spreadsheet_files.h"
#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_totals.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

using namespace qvt;
using namespace qvt::bench;

namespace {

Next Menu(Machine&, std::string_view) { return Next::End(); }

constexpr std::array kPrograms = {ProgramInfo{"TABPAQVT", RunTables, 0},
                                  ProgramInfo{"MENU0QVT", Menu, 2}};

}  // namespace

int main(int argc, char** argv) {
  const int plots = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path home = MakeBenchHome("qvt-tables-bench", plots);
  Disks disks(home);
  for (const char* program : {"TABPAQVT.EXE", "MENU0QVT.EXE"}) {
    disks.Replace(std::string("C:\\QVT\\") + program, "program");
  }
  const double unit = ScanUnit(disks.Resolve(kPlotDatabase));
  if (unit > 0) {
    std::printf("unit, the sqlite3 scan SELECT max(ROPM) FROM DATI3NT: %.3f s\n", unit);
  } else {
    std::printf("the sqlite3 tool is missing: times only, no units\n");
  }

  // Every plot listed, in key order, as the filter writes them for a blank selection.
  SelectionRecord selection;
  for (const SelectionField& field : selection::kFields) selection.SetText(field, "");
  selection.SetText(selection::ScopeType, "Reg.");
  WriteSelectionRecord(disks, selection);
  {
    IndexedTableStore store(disks);
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store.SetIndex(kPlotTableFile, kPlotKeyIndex);
    PlotListWriter list(disks);
    for (store.MoveFirst(kPlotTableFile); !store.AtEnd(kPlotTableFile);
         store.MoveNext(kPlotTableFile)) {
      const PlotRecord plot(store.Retrieve(kPlotTableFile));
      list.Add(plot.PlanCode(), plot.PlotNumber());
    }
    list.Close();
  }

  // Where the time goes: the seek of every listed plot, and the lines of the files.
  {
    IndexedTableStore store(disks);
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store.SetIndex(kPlotTableFile, kPlotKeyIndex);
    const PlotSource source = TablePlots(store, kPlotTableFile);
    const std::vector<PlotListEntry> list = ReadPlotList(disks);
    double seeking = 0;
    std::array<double, 3> writing{};
    std::string out;
    for (const PlotListEntry& entry : list) {
      auto phase = std::chrono::steady_clock::now();
      const std::optional<PlotRecord> plot = source(entry);
      seeking += Seconds(phase);
      if (!plot) continue;
      int file = 0;
      for (auto append : {AppendPlotSummaryLine, AppendPlotTableLine, AppendCuttingPlanLines}) {
        phase = std::chrono::steady_clock::now();
        append(out, *plot);
        writing[file++] += Seconds(phase);
      }
      if (out.size() > (4 << 20)) out.clear();
    }
    const double summary = writing[0];
    const double table = writing[1];
    const double cutting_plan = writing[2];
    std::printf("seeking %.2f s; lines of TAB-PARZ %.2f s, TAB-PART %.2f s, TAB-FUST %.2f s\n",
                seeking, summary, table, cutting_plan);
  }

  ScriptedConsole console;
  console.Type("vx");  // a screen-only run, and the key of the end screen
  Machine machine(console, disks, Machine::Options{.pauses = false});
  const auto start = std::chrono::steady_clock::now();
  RunChain(machine, kPrograms, Next::Program("TABPAQVT"));
  const double took = Seconds(start);

  std::printf("tables of %d plots and the three files: %.2f s", plots, took);
  if (unit > 0) std::printf(", %.1f units (at most 10)", took / unit);
  std::printf("; TAB-PART.CSV %llu bytes; peak memory%s\n",
              static_cast<unsigned long long>(disks.Size("DATIQVT\\TAB-PART.CSV").value_or(0)),
              PeakMemory().c_str());
  PrintResult("tables", took, unit, 10);
  if (std::getenv("QVT_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}
