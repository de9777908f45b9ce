// A plan export that removes the plots, and a plan import, killed at moments spread over their
// whole run: every plot stays in the database or in a complete plan file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "exchange/exchange_fixture.h"
#include "lib/records/outside_system_records.h"

namespace qvt {
namespace {

using testing::BytesOf;
using testing::ExchangePc;
using testing::RecordsOf;
using testing::StorePlots;
using testing::TestPlot;

constexpr int kPlots = 400;
constexpr int kMoments = 10;

// The numbers rise with i, from A0000 to D0990, so the vector is already in key order and compares
// directly with the records read back. For i = 137 the letter is B and 1037 gives 037, which makes
// B0370.
std::vector<PlotRecord> PlanPlots(std::string_view locality) {
  std::vector<PlotRecord> plots;
  for (int i = 0; i < kPlots; ++i) {
    std::string number(1, static_cast<char>('A' + i / 100));
    number += std::to_string(1000 + i % 100).substr(1) + "0";
    plots.push_back(TestPlot("101_1", number, "1", locality));
  }
  return plots;
}

const PlotRecord kNeighbour = TestPlot("102_1", "A0010", "1", "Monte Rado");

// Runs the program on the home in a child process, killed after `delay` unless it is nullopt;
// returns how long the run took when it was not killed.
std::chrono::microseconds RunInChild(ExchangePc& home, std::string_view program,
                                     std::string_view script,
                                     std::optional<std::chrono::microseconds> delay) {
  const auto start = std::chrono::steady_clock::now();
  // The child works on its own copy of the objects in memory but on the same files on disk, so the
  // parent later sees what the killed run left there.
  const pid_t child = fork();
  if (child == 0) {
    // An exception leaves 99 here, which fails the exit status check of the run that is not
    // killed.
    int code = 99;
    try {
      home.pc.console.Type(script);
      code = home.pc.Run(program);
    } catch (...) {
    }
    _exit(code);  // the parent's home must outlive the child
  }
  if (delay) {
    std::this_thread::sleep_for(*delay);
    // SIGKILL cannot be caught, so the child does no clean-up. A child that has already ended
    // keeps its process id until waitpid, so the signal cannot reach another process.
    kill(child, SIGKILL);
  }
  int status = 0;
  // The caller reads the files next, so the child must be gone first.
  waitpid(child, &status, 0);
  if (!delay) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

std::vector<std::string> PlanRecords(ExchangePc& home) {
  std::vector<std::string> plan;
  for (const std::string& record : home.StoredRecords()) {
    if (record.starts_with("101_1")) plan.push_back(record);
  }
  return plan;
}

constexpr std::string_view kRemovingExport = "{Enter}{Down}{Enter}S {Esc}{Esc}";

void PrepareExport(ExchangePc& home, const std::string& older) {
  std::vector<PlotRecord> plots = PlanPlots("Valle Scura");
  plots.push_back(kNeighbour);
  StorePlots(home.pc.machine, plots);
  // The older file must be there, since the S in the script answers the question about overwriting
  // it.
  home.WriteData("P101_1.DAT", older);
}

TEST(InterruptedExchange, AKilledRemovingExportLosesNoPlot) {
  // Z0010 is not among the numbers of PlanPlots, so the older file cannot be taken for the new
  // one.
  const std::string older = TestPlot("101_1", "Z0010", "1", "vecchio").Bytes();
  const std::vector<std::string> plots = BytesOf(PlanPlots("Valle Scura"));
  std::chrono::microseconds whole{};
  {
    ExchangePc home;
    PrepareExport(home, older);
    whole = RunInChild(home, "EXPORQVT", kRemovingExport, std::nullopt);
    EXPECT_EQ(RecordsOf(home.Data("P101_1.DAT")), plots);
    EXPECT_TRUE(PlanRecords(home).empty());
  }
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE("killed at " + std::to_string(moment) + " tenths of the run");
    ExchangePc home;
    PrepareExport(home, older);
    // The unkilled run sets the scale: if it took 500 ms, the kills come after 0, 50, 100 and so
    // on up to 450 ms.
    RunInChild(home, "EXPORQVT", kRemovingExport, whole * moment / kMoments);
    const std::string file = home.Data("P101_1.DAT");
    const std::vector<std::string> stored = PlanRecords(home);
    // While the older file stands, no plot may have left the table. Once it is replaced, the new
    // file must hold all 400 plots, and the table either all or none of them, as a removal stopped
    // halfway must be undone.
    if (file == older) {
      EXPECT_EQ(stored, plots);
    } else {
      EXPECT_EQ(file.size(), plots.size() * kPlotRecordLength);
      EXPECT_EQ(RecordsOf(file), plots);
      EXPECT_TRUE(stored.empty() || stored == plots) << stored.size() << " plots stored";
    }
    // 102_1 sorts after 101_1, so the neighbour is the last record.
    EXPECT_EQ(home.StoredRecords().back(), kNeighbour.Bytes());
  }
}

constexpr std::string_view kImport = "{Enter}{Enter} {Esc}";

void PrepareImport(ExchangePc& home, const std::vector<PlotRecord>& before,
                   const std::vector<PlotRecord>& file) {
  std::vector<PlotRecord> stored = before;
  stored.push_back(kNeighbour);
  StorePlots(home.pc.machine, stored);
  home.WriteData("P101_1.DAT", PlanExportFileBytes(file));
}

TEST(InterruptedExchange, AKilledImportStoresAllOrNothing) {
  std::vector<PlotRecord> before = PlanPlots("prima");
  // The first 100 plots are stored beforehand under keys that the file holds too, so the import
  // replaces 100 and adds 300. The localities prima and dopo tell an old plot from its
  // replacement.
  before.resize(kPlots / 4);
  const std::vector<PlotRecord> file = PlanPlots("dopo");
  std::chrono::microseconds whole{};
  {
    ExchangePc home;
    PrepareImport(home, before, file);
    whole = RunInChild(home, "IMPORQVT", kImport, std::nullopt);
    EXPECT_EQ(PlanRecords(home), BytesOf(file));
  }
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE("killed at " + std::to_string(moment) + " tenths of the run");
    ExchangePc home;
    PrepareImport(home, before, file);
    RunInChild(home, "IMPORQVT", kImport, whole * moment / kMoments);
    const std::vector<std::string> stored = PlanRecords(home);
    EXPECT_TRUE(stored == BytesOf(before) || stored == BytesOf(file))
        << stored.size() << " plots stored";
    EXPECT_EQ(home.StoredRecords().back(), kNeighbour.Bytes());
  }
}

// The files of the outside system: a stand line, a tally line and a results line for each plot.
void PrepareOutsideImport(ExchangePc& home) {
  StorePlots(home.pc.machine, {kNeighbour});
  std::string stands, tallies, results;
  for (const PlotRecord& plot : PlanPlots("Valle Scura")) {
    stands += StandExportLine(plot);
    tallies += TallyExportLine(plot);
    // Ten characters of key and 370 blanks make the 380 columns of a results line without numbers.
    results += std::string(plot.Key()) + std::string(370, ' ') + "\r\n";
  }
  home.WriteData("S3NT", stands);
  home.WriteData("PL3NT", tallies);
  home.WriteData("L5NT", results);
}

TEST(InterruptedExchange, AKilledImportFromTheOutsideSystemStoresAllOrNothing) {
  std::chrono::microseconds whole{};
  std::vector<std::string> after;
  {
    ExchangePc home;
    PrepareOutsideImport(home);
    whole = RunInChild(home, "IMSPLQVT", "S ", std::nullopt);
    // The import fills in fields of its own, so the expected records come from the complete run.
    // The count keeps an empty table from passing as the reference.
    after = PlanRecords(home);
    EXPECT_EQ(after.size(), static_cast<std::size_t>(kPlots));
  }
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE("killed at " + std::to_string(moment) + " tenths of the run");
    ExchangePc home;
    PrepareOutsideImport(home);
    RunInChild(home, "IMSPLQVT", "S ", whole * moment / kMoments);
    const std::vector<std::string> stored = PlanRecords(home);
    EXPECT_TRUE(stored.empty() || stored == after) << stored.size() << " plots stored";
    EXPECT_EQ(home.StoredRecords().back(), kNeighbour.Bytes());
  }
}

}  // namespace
}  // namespace qvt
