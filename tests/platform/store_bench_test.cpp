// A benchmark run by hand, not by ./check:
//   build/qvt_tests --gtest_also_run_disabled_tests --gtest_filter='StoreBench.*'
// 100,000 plots of 1792 bytes in 164 columns: a scan of every record and a seek of every key.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "platform/store.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Plan, revision, plot number in three parts: the plot key.
std::string PlotKey(int n) {
  char key[12];
  std::snprintf(key, sizeof key, "%03d%c%03d%c%c", n / 1000 % 1000, '0' + n / 1000000 % 10,
                n % 1000, 'A', '1');
  return key;
}

TEST(StoreBench, DISABLED_HundredThousandPlots) {
  testing::TestHome home(false);
  Disks disks(home.path());
  RecordLayout layout{{{"PIAS", 3}, {"REVP", 1}, {"PAR1", 3}, {"PAR2", 1}, {"SUBP", 1}}};
  // 164 columns, as the plot record has.
  int length = 9;
  for (int i = 0; i < 159; ++i) {
    const int width = i < 158 ? 11 : 1792 - length;
    layout.columns.push_back({"C" + std::to_string(i), width});
    length += width;
  }
  std::printf("%zu columns, %d bytes\n", layout.columns.size(), length);
  constexpr int kPlots = 100000;
  std::vector<int> order(kPlots);
  for (int i = 0; i < kPlots; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));

  IndexedTableStore store(disks);
  store.OpenTable("DATIQVT\\datitqvt.mdb", "DATI3NT", layout, 1);
  store.CreateIndex(1, "IndPP", true, {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
  store.CreateIndex(1, "IndP", false, {"PIAS", "REVP"});
  auto start = std::chrono::steady_clock::now();
  store.BeginTransaction(1);
  // Plots come in plan by plan, mostly in key order; QVT_BENCH_SHUFFLED=1 takes them at random.
  const bool shuffled = std::getenv("QVT_BENCH_SHUFFLED") != nullptr;
  for (int i = 0; i < kPlots; ++i) {
    store.Insert(1, PlotKey(shuffled ? order[i] : i) + std::string(1792 - 9, 'x'));
  }
  store.Commit(1);
  std::printf("insert %d plots (%s) in one transaction: %.2f s\n", kPlots,
              shuffled ? "in random order" : "in key order", Seconds(start));

  store.SetIndex(1, "IndPP");
  start = std::chrono::steady_clock::now();
  long long bytes = 0, count = 0;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    bytes += static_cast<long long>(store.Retrieve(1).size());
    ++count;
  }
  std::printf("scan of %lld plots in key order (move and retrieve): %.2f s\n", count,
              Seconds(start));
  EXPECT_EQ(count, kPlots);

  // A key shared by the thousand plots of a plan: each move is still two indexed searches.
  store.SetIndex(1, "IndP");
  start = std::chrono::steady_clock::now();
  count = 0;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) ++count;
  std::printf("walk of %lld plots along IndP (1000 plots a key): %.2f s\n", count, Seconds(start));
  EXPECT_EQ(count, kPlots);

  store.SetIndex(1, "IndPP");
  start = std::chrono::steady_clock::now();
  for (const int n : order) {
    const std::string key = PlotKey(n);
    store.SeekEqual(1, {key.substr(0, 3), key.substr(3, 1), key.substr(4, 3), key.substr(7, 1),
                        key.substr(8, 1)});
    ASSERT_FALSE(store.AtEnd(1));
    bytes += static_cast<long long>(store.Retrieve(1).size());
  }
  std::printf("seek and retrieve of every key, in random order: %.2f s\n", Seconds(start));

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("file %.0f MB, peak memory of the process %.0f MB\n",
              static_cast<double>(fs::file_size(home.path() / "C/QVT/DATIQVT/DATITQVT.MDB")) / 1e6,
              static_cast<double>(usage.ru_maxrss) / 1024);
}

}  // namespace
}  // namespace qvt
