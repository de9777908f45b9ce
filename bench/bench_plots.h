// What the benchmarks share: a table of generated plots of every kind, the unit of one plain
// scan of it by the sqlite3 tool, the process's peak memory, and the result line that ./bench
// reads. Each bench takes the number of plots as its one argument (100,000 when absent).
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lib/numbers/digit_text.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/store.h"

namespace qvt::bench {

namespace fs = std::filesystem;
using namespace qvt::plot;

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A plot of every kind in turn, with a stand, a tally, species and a plan of cuts.
inline PlotRecord MakePlot(int n, std::mt19937& random) {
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
inline double ScanUnit(const fs::path& database) {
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

// The peak memory of this process in kB, from the kernel's status file; 0 when unknown.
inline long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

inline std::string PeakMemory() { return "\t" + std::to_string(PeakKilobytes()) + " kB"; }

inline int PlotsArgument(int argc, char** argv) { return argc > 1 ? std::atoi(argv[1]) : 100000; }

// The last line of a bench, for ./bench: "result MEASURE SECONDS UNITS LIMIT PEAK_KB", UNITS
// being "-" without the sqlite3 tool.
inline void PrintResult(const char* measure, double seconds, double unit, double limit) {
  if (unit > 0) {
    std::printf("result %s %.3f %.2f %g %ld\n", measure, seconds, seconds / unit, limit,
                PeakKilobytes());
  } else {
    std::printf("result %s %.3f - %g %ld\n", measure, seconds, limit, PeakKilobytes());
  }
}

// An empty home of its own in the temporary folder, named for the bench, the plots and this
// run, so that benches run at the same time by several people never share one.
inline fs::path MakeEmptyHome(const std::string& name, int plots) {
  const fs::path home = fs::temp_directory_path() / (name + "-" + std::to_string(plots) + "-" +
                                                     std::to_string(std::random_device()()));
  fs::remove_all(home);
  fs::create_directories(home / "C" / "QVT" / "DATIQVT");
  return home;
}

// A home of its own (as MakeEmptyHome), with `plots` generated plots in its plot table.
inline fs::path MakeBenchHome(const std::string& name, int plots) {
  const fs::path home = MakeEmptyHome(name, plots);
  const Disks disks(home);
  IndexedTableStore store(disks);
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  store.CreateIndex(kPlotTableFile, kPlanIndex, false, {"PIAS", "REVP"});
  store.CreateIndex(kPlotTableFile, kPlotKeyIndex, true, {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
  std::mt19937 random(7);
  const auto start = std::chrono::steady_clock::now();
  store.BeginTransaction(kPlotTableFile);
  for (int n = 0; n < plots; ++n) store.Insert(kPlotTableFile, MakePlot(n, random).Bytes());
  store.Commit(kPlotTableFile);
  std::printf("%d plots stored in %.2f s\n", plots, Seconds(start));
  return home;
}

}  // namespace qvt::bench
