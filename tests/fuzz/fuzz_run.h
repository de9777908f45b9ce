// Random runs of the programs: seeded streams of keys on a console that hands them over as a
// person would, from a home with the sample plots, on clean data or on plot records of arbitrary
// bytes and truncated or scrambled copies of the files the programs read. A run passes when the
// program ends with its message or waits for more keys, never crashes, never loops without
// reading keys, and leaves every plot as it was unless a key that can confirm a save was typed.
// A run is a function of its program and seed alone, so a failure is replayed from the two.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_home.h"

namespace qvt::fuzz {

namespace fs = std::filesystem;

// A program as the fuzz starts it: its command line and the kind of keys it mostly reads.
struct FuzzTarget {
  std::string_view program;
  std::string_view command_line;
  KeyKind kind;
};

// Every program of the set, interactive ones and line tools.
const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindTarget(std::string_view program);

struct RunSettings {
  int keys = 300;               // length of the key stream
  double wall_seconds = 60;     // longer than this is a hang
  bool compare_always = false;  // compare the plots even when a save may have been confirmed
};

struct RunResult {
  std::string program;
  std::uint64_t seed = 0;
  Damage damage = Damage::kNone;
  std::string damaged_file;      // the file truncated or scrambled, below the home
  bool confirming_keys = false;  // the stream may hold S: saves may have been confirmed
  bool plots_checked = false;    // the plot database was compared before and after
  int keys_read = 0;
  std::vector<std::string> programs_started;
  std::vector<std::string> failures;  // empty when the run passed
  bool Passed() const { return failures.empty(); }
  // One line naming the run, its damage and how to replay it.
  std::string Describe() const;
};

// One run of the program with this seed.
RunResult RunOnce(const FuzzTarget& target, std::uint64_t seed, const RunSettings& settings);

// Starts the watchdog that ends the process, naming the run, when one takes longer than its
// wall-clock budget; and prints the run's name if the process dies in it (a sanitizer report,
// a signal).
void ArmDeathReports();

}  // namespace qvt::fuzz
