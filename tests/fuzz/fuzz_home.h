// The homes of the random runs: a template laid out once per process from the built image, with
// the sample plots and the work files that the chains leave; a copy of it for each run; the
// damage done to a copy; and the look at its plots before and after.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_keys.h"

namespace qvt::fuzz {

namespace fs = std::filesystem;

// What a run does to its home before the keys begin.
enum class Damage { kNone, kPlotBytes, kTruncated, kScrambled };

// A home folder for one run, removed after it: in QVT_FUZZ_TMP when that is set, else in
// memory where there is some (the store syncs every write, and a disk would spend most of a
// run waiting for that).
class RunHome {
 public:
  RunHome();
  ~RunHome();
  RunHome(const RunHome&) = delete;
  RunHome& operator=(const RunHome&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The template, laid out on first use: the built image, the sample plots, the work files that
// a few fixed runs of the programs leave (plan export, selection, summaries, outside-system
// files, the adapter file) and a floppy in drive A: with the plan export.
const fs::path& TemplateHome();
// The files below the template that damage may hit (relative paths): all but the programs
// and the start batch.
const std::vector<fs::path>& DamageableFiles();
// Copies the template into the run's home; the programs are links to the built image's.
void LayOutFromTemplate(const fs::path& home);

// Overwrites one to three plot records with arbitrary bytes through the store (the key kept
// or not), or adds one; a record whose new key is taken stays as it was.
void DamagePlots(const fs::path& home, Random& random);
// Truncates the file, or scrambles it: bytes changed, pieces swapped, junk put in or over it.
void DamageFile(const fs::path& file, Damage damage, Random& random);

// Every plot record, sorted; or, when the database cannot be read as one, its bytes.
std::string PlotSnapshot(const fs::path& home);
// How many records one snapshot has that the other has not, both ways; -1 for bytes.
int DifferingRecords(const std::string& before, const std::string& after);

}  // namespace qvt::fuzz
