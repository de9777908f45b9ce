// A benchmark run by hand, not by ./check:
//   build/qvt_tests --gtest_also_run_disabled_tests --gtest_filter='ImportBench.*'
// The import of a plan file of 100,000 plots into an empty plot table, against a scan of the
// table it leaves (move and retrieve in key order): it may take at most 25 such scans.
#include <chrono>
#include <cstdio>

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

  start = std::chrono::steady_clock::now();
  const std::vector<std::string> records = home.StoredRecords();
  const double scan = Seconds(start);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kPlots));
  std::printf("import of %d plots: %.2f s; a scan of the table: %.2f s; %.1f scans\n", kPlots,
              import, scan, import / scan);
  EXPECT_LE(import, 25 * scan);
}

}  // namespace
}  // namespace qvt
