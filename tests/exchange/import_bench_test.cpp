// A benchmark run by hand, not by ./check:
//   build/qvt_tests --gtest_also_run_disabled_tests --gtest_filter='ImportBench.*'
// The import of a plan file of 100,000 plots into an empty plot table, against a plain scan of
// the table it leaves by the sqlite3 tool (SELECT max(LOCA) FROM DATI3NT, best of three): it
// may take at most 25 such scans.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange_fixture.h"

namespace qvt {
namespace {

using testing::ExchangePc;
using testing::TestPlot;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

TEST(ImportBench, DISABLED_HundredThousandPlotsTakeAtMostTwentyFiveScans) {
  constexpr int kPlots = 100000;
  ExchangePc home;
  std::string file;
  file.reserve(static_cast<std::size_t>(kPlots) * kPlotRecordLength);
  for (int i = 0; i < kPlots; ++i) {
    std::string number(1, static_cast<char>('A' + i / 10000));
    number += std::to_string(1000 + i / 10 % 1000).substr(1);
    number += static_cast<char>('0' + i % 10);
    file += TestPlot("101_1", number, "1", "Bosco numero " + std::to_string(i)).Bytes();
  }
  home.WriteData("P101_1.DAT", file);
  home.pc.console.Type("{Enter}{Enter} {Esc}");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(home.pc.Run("IMPORQVT"), 0);
  const double import = Seconds(start);

  ASSERT_EQ(home.StoredRecords().size(), static_cast<std::size_t>(kPlots));
  const fs::path database = home.pc.machine.disks().Resolve(kPlotDatabase);
  home.pc.machine.CloseAllFiles();
  home.pc.machine.store().CloseDatabase(database);
  const std::string command =
      "sqlite3 '" + database.string() + "' 'SELECT max(LOCA) FROM DATI3NT' > /dev/null";
  double scan = 0;
  for (int i = 0; i < 3; ++i) {
    start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system(command.c_str()), 0) << "the sqlite3 tool is needed";
    const double took = Seconds(start);
    if (scan == 0 || took < scan) scan = took;
  }
  std::printf("import of %d plots: %.2f s; a plain scan of the table: %.3f s; %.1f scans\n", kPlots,
              import, scan, import / scan);
  EXPECT_LE(import, 25 * scan);
}

}  // namespace
}  // namespace qvt
