// Speed of the plan import, built by ./check and run by hand or by ./bench:
//   build/bench/import_bench [plots]
// The unit is one plain scan of the plot table by the sqlite3 tool
// (SELECT max(ROPM) FROM DATI3NT). IMPORQVT's import of a plan file of 100,000 plots into an
// empty plot table (reading the file, storing each plot in one transaction and listing it) may
// take at most 25 units of the table it leaves.
#include <array>

#include "bench_plots.h"
#include "exchange/exchange_programs.h"
#include "lib/records/code_record.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

using namespace qvt;
using namespace qvt::bench;

namespace {

Next ArchiveMenu(Machine&, std::string_view) { return Next::End(); }

constexpr std::array kPrograms = {ProgramInfo{"IMPORQVT", RunPlanImport, 0},
                                  ProgramInfo{"MENUFQVT", ArchiveMenu, 0}};

constexpr std::string_view kPlan = "101_1";

// The code table with the one plan, which the environment names as the current one.
void WritePlan(const Disks& disks) {
  IndexedTableStore store(disks);
  store.OpenTable(kCodeDatabase, kCodeTableName, CodeRecordLayout(), kCodeTableFile);
  store.CreateIndex(kCodeTableFile, kCodeTypeIndex, false, {"TIPOREC"});
  store.CreateIndex(kCodeTableFile, kCodeIndex, true, {"TIPOREC", "CODIREC"});
  store.Insert(kCodeTableFile, CodeRecord::Make('A', kPlan, "Bosco delle Lame").Bytes());
  disks.Replace("DATIQVT\\AMBIEQVT.DAT", "FLG1,1\r\nCOD3," + std::string(kPlan) + "   \r\n");
}

// The plan file as an export writes it: the plan's plots in rising plot numbers, each of a
// kind in turn. Written in pieces, so that only the import's own memory is measured.
void WritePlanFile(const Disks& disks, int plots) {
  const std::string path = "DATIQVT\\P" + std::string(kPlan) + ".DAT";
  disks.Replace(path, "");
  std::mt19937 random(7);
  std::string piece;
  for (int n = 0; n < plots; ++n) {
    PlotRecord plot = MakePlot(n, random);
    plot.SetText(PIAS, kPlan.substr(0, 3));
    plot.SetText(REVP, kPlan.substr(4, 1));
    plot.SetText(PAR1, std::string(1, static_cast<char>('A' + n / 10000)));
    plot.SetText(PAR2, DigitText(n / 10 % 1000, 3));
    plot.SetText(SUBP, DigitText(n % 10, 1));
    plot.PrepareForSave();
    piece += plot.Bytes();
    if (piece.size() > (4 << 20) || n + 1 == plots) {
      disks.Append(path, piece);
      piece.clear();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int plots = PlotsArgument(argc, argv);
  const fs::path home = MakeEmptyHome("qvt-import-bench", plots);
  Disks disks(home);
  for (const char* program : {"IMPORQVT.EXE", "MENUFQVT.EXE"}) {
    disks.Replace(std::string("C:\\QVT\\") + program, "program");
  }
  WritePlan(disks);
  WritePlanFile(disks, plots);

  ScriptedConsole console;
  // The current plan, the file in the data directory, the key after the import, and away.
  console.Type("{Enter}{Enter} {Esc}");
  double took = 0;
  {
    Machine machine(console, disks, Machine::Options{.pauses = false});
    const auto start = std::chrono::steady_clock::now();
    RunChain(machine, kPrograms, Next::Program("IMPORQVT"));
    took = Seconds(start);
  }

  IndexedTableStore store(disks);
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  const long long stored = store.Count(kPlotTableFile);
  store.CloseAll();
  if (stored != plots) {
    std::printf("the import stored %lld plots of %d\n", stored, plots);
    return 1;
  }
  const double unit = ScanUnit(disks.Resolve(kPlotDatabase));
  if (unit > 0) {
    std::printf("unit, the sqlite3 scan SELECT max(ROPM) FROM DATI3NT: %.3f s\n", unit);
  } else {
    std::printf("the sqlite3 tool is missing: times only, no units\n");
  }
  std::printf("import of %d plots: %.2f s", plots, took);
  if (unit > 0) std::printf(", %.1f units (at most 25)", took / unit);
  std::printf("; peak memory%s\n", PeakMemory().c_str());
  PrintResult("import", took, unit, 25);
  if (std::getenv("QVT_BENCH_KEEP") == nullptr) fs::remove_all(home);
  return 0;
}
