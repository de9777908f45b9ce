#include "fuzz/fuzz_home.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "programs.h"

namespace qvt::fuzz {
namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Spill(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool IsProgramFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".EXE" || extension == ".SO";
}

// A copy of a home: the data copied, the programs linked to the built image's (a program is
// only looked for, and the run-time library is large).
void LayOut(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / entry.path().lexically_relative(from);
    if (entry.is_symlink()) {
      fs::copy_symlink(entry.path(), target);
    } else if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (IsProgramFile(entry.path())) {
      fs::create_symlink(fs::absolute(entry.path()), target);
    } else {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

// Runs a fixed script on a home, for the work files it leaves; a run that stops early is fine.
void RunScript(const fs::path& home, std::string_view command_line, std::string_view keys) {
  ScriptedConsole console;
  Disks disks(home);
  Machine machine(console, disks, Machine::Options{.pauses = false});
  ConnectChildren(machine, AllPrograms());
  console.Type(keys);
  try {
    RunCommand(machine, AllPrograms(), command_line);
  } catch (const ScriptExhausted&) {
  }
  machine.CloseAllFiles();
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

fs::path MakeHomeFolder() {
  std::error_code error;
  const char* chosen = std::getenv("QVT_FUZZ_TMP");
  const fs::path base = chosen && *chosen ? fs::path(chosen)
                        : fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string pattern = (base / "qvt-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

class Template {
 public:
  Template() {
    path_ = MakeHomeFolder();
    LayOut(QVT_IMAGE_DIR, path_);
    // The work files of the chains: a plan export kept in the database, the outside-system
    // files, and a selection with its plot list and summaries.
    RunScript(path_, "LOGOQVT", " {Esc}");
    RunScript(path_, "EXPORQVT", "{Enter}{Enter} {Esc}{Esc}");
    RunScript(path_, "EXSPLQVT", "{Enter}{F10} {Esc}");
    RunScript(path_, "MENU0QVT",
              Repeat("{Down}", 5) + "{Enter}S{Enter}{Enter}{Enter}" + Repeat("{Enter}", 40) +
                  "P{Enter}" + Repeat(" ", 11) + "a" + "SSSSSSSSS");
    // The outside system's files, as the import reads them: the export's of plan 001_1.
    const fs::path data = path_ / "C" / "QVT" / "DATIQVT";
    std::error_code error;
    fs::copy_file(data / "S3001_1.DPS", data / "S3NT", error);
    fs::copy_file(data / "PL3001_1.DPS", data / "PL3NT", error);
    // A floppy in drive A: with the plan export, for the programs that read from a floppy.
    fs::create_directories(path_ / "A");
    fs::copy_file(data / "P001_1.DAT", path_ / "A" / "P001_1.DAT", error);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      if (!entry.is_regular_file() || IsProgramFile(entry.path())) continue;
      const fs::path relative = entry.path().lexically_relative(path_);
      if (relative.filename() == "QVT.BAT") continue;  // the start batch, not a program's
      files_.push_back(relative);
    }
    std::sort(files_.begin(), files_.end());  // a seed picks the same file on any file system
  }
  ~Template() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  const std::vector<fs::path>& files() const { return files_; }

 private:
  fs::path path_;
  std::vector<fs::path> files_;
};

const Template& TheTemplate() {
  static const Template the_template;
  return the_template;
}

}  // namespace

RunHome::RunHome() : path_(MakeHomeFolder()) {}
RunHome::~RunHome() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

const fs::path& TemplateHome() { return TheTemplate().path(); }
const std::vector<fs::path>& DamageableFiles() { return TheTemplate().files(); }
void LayOutFromTemplate(const fs::path& home) { LayOut(TheTemplate().path(), home); }

void DamagePlots(const fs::path& home, Random& random) {
  Disks disks(home);
  IndexedTableStore store(disks);
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  const long long count = store.Count(kPlotTableFile);
  const int damaged = 1 + static_cast<int>(random.Below(3));
  for (int i = 0; i < damaged; ++i) {
    try {
      if (count == 0 || random.OneIn(5)) {
        store.Insert(kPlotTableFile, RandomBytes(random, kPlotRecordLength));
        continue;
      }
      store.MoveFirst(kPlotTableFile);
      for (long long skip = random.Below(count); skip > 0; --skip) store.MoveNext(kPlotTableFile);
      std::string record = store.Retrieve(kPlotTableFile);
      if (random.OneIn(2)) {
        record = RandomBytes(random, record.size());
      } else {
        // The key kept, so that the plot is still found under its plan; spans of its fields
        // overwritten.
        for (int span = 1 + static_cast<int>(random.Below(8)); span > 0; --span) {
          const std::size_t at = 11 + random.Below(record.size() - 11);
          const std::size_t length =
              std::min<std::size_t>(1 + random.Below(40), record.size() - at);
          record.replace(at, length, RandomBytes(random, length));
        }
      }
      store.Update(kPlotTableFile, record);
    } catch (const StoreError&) {  // a duplicate key: that record stays as it was
    }
  }
  store.CloseAll();
}

void DamageFile(const fs::path& file, Damage damage, Random& random) {
  std::string bytes = Slurp(file);
  if (damage == Damage::kTruncated) {
    bytes.resize(bytes.empty() ? 0 : random.Below(bytes.size()));
  } else if (!bytes.empty()) {
    switch (random.Below(4)) {
      case 0:  // bytes changed here and there
        for (int i = 1 + static_cast<int>(random.Below(20)); i > 0; --i) {
          bytes[random.Below(bytes.size())] = RandomByte(random);
        }
        break;
      case 1: {  // two pieces swapped
        const std::size_t length = 1 + random.Below(std::min<std::size_t>(bytes.size(), 512));
        const std::size_t a = random.Below(bytes.size() - length + 1);
        const std::size_t b = random.Below(bytes.size() - length + 1);
        const std::string piece = bytes.substr(a, length);
        bytes.replace(a, length, bytes.substr(b, length));
        bytes.replace(b, length, piece);
        break;
      }
      case 2: {  // junk put in
        const std::size_t at = random.Below(bytes.size() + 1);
        bytes.insert(at, RandomBytes(random, 1 + random.Below(64)));
        break;
      }
      default: {  // a piece overwritten with junk
        const std::size_t at = random.Below(bytes.size());
        const std::size_t length = std::min<std::size_t>(1 + random.Below(256), bytes.size() - at);
        bytes.replace(at, length, RandomBytes(random, length));
        break;
      }
    }
  }
  Spill(file, bytes);
}

std::string PlotSnapshot(const fs::path& home) {
  const fs::path file = home / "C" / "QVT" / "DATIQVT" / "DATITQVT.MDB";
  if (!fs::exists(file)) return "(no plot database)";
  const std::string raw = Slurp(file);
  try {
    Disks disks(home);
    IndexedTableStore store(disks);
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    std::vector<std::string> records;
    for (store.MoveFirst(kPlotTableFile); !store.AtEnd(kPlotTableFile);
         store.MoveNext(kPlotTableFile)) {
      records.push_back(store.Retrieve(kPlotTableFile));
    }
    store.CloseAll();
    std::sort(records.begin(), records.end());
    std::string joined = "records:";
    for (const auto& record : records) joined += record + '\n';
    return joined;
  } catch (const QvtError&) {
    Spill(file, raw);  // the look may not leave a trace on a file it cannot read
    return "bytes:" + raw;
  }
}

int DifferingRecords(const std::string& before, const std::string& after) {
  if (!before.starts_with("records:") || !after.starts_with("records:")) return -1;
  const auto lines = [](const std::string& text) {
    std::multiset<std::string> set;
    std::istringstream in(text.substr(8));
    for (std::string line; std::getline(in, line);) set.insert(line);
    return set;
  };
  const auto a = lines(before), b = lines(after);
  std::vector<std::string> gone;
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
  return static_cast<int>(gone.size());
}

}  // namespace qvt::fuzz
