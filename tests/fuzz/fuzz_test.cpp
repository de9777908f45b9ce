// Random runs of every program. A short run with fixed seeds belongs to every check; a long
// run takes its seed, count and length from the environment (tools/fuzz.sh sets them):
//   QVT_FUZZ_RUNS      runs per program (the long run is skipped without it)
//   QVT_FUZZ_SEED      first seed (1); run i of a program has seed QVT_FUZZ_SEED + i
//   QVT_FUZZ_KEYS      keys per run (2000)
//   QVT_FUZZ_PROGRAMS  programs, separated by commas (all)
//   QVT_FUZZ_WALL      seconds a run may take before it counts as a hang (120)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "fuzz/fuzz_run.h"

namespace qvt::fuzz {
namespace {

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

std::vector<const FuzzTarget*> ChosenTargets() {
  std::vector<const FuzzTarget*> chosen;
  const char* list = std::getenv("QVT_FUZZ_PROGRAMS");
  if (!list || !*list) {
    for (const auto& target : FuzzTargets()) chosen.push_back(&target);
    return chosen;
  }
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    const FuzzTarget* target = FindTarget(name);
    if (target == nullptr) ADD_FAILURE() << "no program " << name << " to run";
    if (target != nullptr) chosen.push_back(target);
  }
  return chosen;
}

void Expect(const RunResult& result) {
  if (result.Passed()) return;
  std::string failures;
  for (const auto& failure : result.failures) failures += "\n  " + failure;
  ADD_FAILURE() << result.Describe() << failures;
}

TEST(FuzzHome, HoldsTheWorkFilesOfTheChainsForDamageToReach) {
  std::set<std::string> names;
  for (const auto& file : DamageableFiles()) names.insert(file.filename().string());
  for (const char* name :
       {"DATITQVT.MDB", "CODQVT.MDB", "DEFQVT.TAB", "AMBIEQVT.DAT", "MASC-F1.MAS", "TAVCUB.TAB",
        "DOCQVT.HYP", "MODO-ADP.TMP", "P001_1.DAT", "S3NT", "DATIRIEP.DAT", "LISTAPAR.DAT"}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }
}

// Three short runs of each program with fixed seeds, on clean and damaged homes.
TEST(Fuzz, ShortRunsOfEveryProgram) {
  ArmDeathReports();
  const RunSettings settings{.keys = 150, .wall_seconds = 60};
  for (const auto& target : FuzzTargets()) {
    for (std::uint64_t seed : {1, 2, 3}) Expect(RunOnce(target, seed, settings));
  }
}

// The comparison of the plots sees a change: a run of the deletion program whose keys confirm
// deletions with S fails when it is compared all the same. (Seed 23 is one such run; a change
// to the key streams may need another.)
TEST(Fuzz, TheComparisonOfThePlotsSeesAConfirmedDeletion) {
  const FuzzTarget& deletion = *FindTarget("CANCPQVT");
  RunSettings settings{.keys = 300};
  EXPECT_TRUE(RunOnce(deletion, 23, settings).Passed());
  settings.compare_always = true;
  const RunResult compared = RunOnce(deletion, 23, settings);
  EXPECT_TRUE(compared.confirming_keys);
  ASSERT_EQ(compared.failures.size(), 1u);
  EXPECT_THAT(compared.failures[0], ::testing::HasSubstr("plots changed"));
}

TEST(FuzzLong, SeededRuns) {
  const std::uint64_t runs = Setting("QVT_FUZZ_RUNS", 0);
  if (runs == 0) GTEST_SKIP() << "QVT_FUZZ_RUNS is not set";
  ArmDeathReports();
  const std::uint64_t first = Setting("QVT_FUZZ_SEED", 1);
  const RunSettings settings{.keys = static_cast<int>(Setting("QVT_FUZZ_KEYS", 2000)),
                             .wall_seconds = static_cast<double>(Setting("QVT_FUZZ_WALL", 120)),
                             .compare_always = Setting("QVT_FUZZ_COMPARE_ALWAYS", 0) != 0};
  for (const FuzzTarget* target : ChosenTargets()) {
    long long keys = 0, checked = 0, failed = 0;
    std::map<std::string, int> reached;
    for (std::uint64_t i = 0; i < runs; ++i) {
      const RunResult result = RunOnce(*target, first + i, settings);
      keys += result.keys_read;
      checked += result.plots_checked;
      for (const auto& program : result.programs_started) ++reached[program];
      if (!result.Passed()) ++failed;
      Expect(result);
    }
    std::cout << "fuzz: " << target->program << ": " << runs << " runs from seed " << first << ", "
              << keys << " keys read, " << checked << " with plots compared, " << failed
              << " failed; programs reached:";
    for (const auto& [program, count] : reached) std::cout << ' ' << program;
    std::cout << std::endl;
  }
}

}  // namespace
}  // namespace qvt::fuzz
