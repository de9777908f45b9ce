#include "fuzz/fuzz_run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "programs.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace qvt::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// --- The programs and how they are started ---

const std::vector<FuzzTarget> kTargets = {
    {"LOGOQVT", "LOGOQVT", KeyKind::kMenu},
    {"MENU0QVT", "MENU0QVT", KeyKind::kMenu},
    {"CONFAQVT", "CONFAQVT", KeyKind::kEntry},
    {"MASCHQVT", "MASCHQVT", KeyKind::kEntry},
    {"CONSPQVT", "CONSPQVT", KeyKind::kViewer},
    {"CANCPQVT", "CANCPQVT", KeyKind::kMenu},
    {"MENUSQVT", "MENUSQVT", KeyKind::kMenu},
    {"EXPORQVT", "EXPORQVT", KeyKind::kMenu},
    {"IMPORQVT", "IMPORQVT", KeyKind::kMenu},
    {"EXSPLQVT", "EXSPLQVT", KeyKind::kMenu},
    {"IMSPLQVT", "IMSPLQVT", KeyKind::kMenu},
    {"GESCFQVT", "GESCFQVT", KeyKind::kEntry},
    {"GESCCQVT", "GESCCQVT", KeyKind::kEntry},
    {"MENUEQVT", "MENUEQVT", KeyKind::kEntry},
    {"SERIEQVT", "SERIEQVT", KeyKind::kMenu},
    {"CARIEQVT", "CARIEQVT", KeyKind::kViewer},
    {"TABPAQVT", "TABPAQVT", KeyKind::kViewer},
    {"STRIEQV1", "STRIEQV1", KeyKind::kMenu},
    {"STRIEQV2", "STRIEQV2", KeyKind::kMenu},
    {"PIELIQVT", "PIELIQVT", KeyKind::kEntry},
    {"TOMOVIS", "TOMOVIS DATIQVT\\DOCQVT x 007015112001007112001007001120", KeyKind::kViewer},
    {"PRDOCQVT", "PRDOCQVT DATIQVT\\TAVCUB.TAB", KeyKind::kViewer},
    {"INST_QVT", "INST_QVT", KeyKind::kMenu},
    {"MENUFQVT", "MENUFQVT", KeyKind::kMenu},
    {"CAMBIQVT", "CAMBIQVT", KeyKind::kMenu},
    {"CONDBQVT", "CONDBQVT", KeyKind::kMenu},
    {"AGLISQVT", "AGLISQVT", KeyKind::kEntry},
    {"INDEFQVT", "INDEFQVT", KeyKind::kLine},
    {"ISAMREPR", "ISAMREPR DATIQVT\\datitqvt.mdb", KeyKind::kLine},
    {"ISAMPACK", "ISAMPACK DATIQVT\\datitqvt.mdb", KeyKind::kLine},
    {"TOMOBLD", "TOMOBLD DATIQVT\\CODQVT.DOC,;", KeyKind::kLine},
    {"DISKVER", "DISKVER A:", KeyKind::kLine},
    {"RASTOUT", "RASTOUT", KeyKind::kLine},
};

// Programs that store plots on a key other than S: the tally sheet saves as the tally is
// finished, plan export and import act on Enter at their choice, and the repair tool keeps what
// can be read of a damaged file. Runs through them are not compared.
const std::set<std::string, std::less<>> kSavesWithoutS = {"PIELIQVT", "EXPORQVT", "IMPORQVT",
                                                           "ISAMREPR"};

// --- The run in progress, for the program table, the watchdog and death reports ---

RunResult* g_run = nullptr;
char g_describe[1024] = "";
std::atomic<std::int64_t> g_deadline_ns{0};

void SetCurrent(const RunResult* run, double wall_seconds) {
  if (run == nullptr) {
    g_deadline_ns = 0;
    g_describe[0] = '\0';
    return;
  }
  std::snprintf(g_describe, sizeof g_describe, "%s\n", run->Describe().c_str());
  g_deadline_ns =
      (Clock::now().time_since_epoch() +
       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wall_seconds)))
          .count();
}

void WriteCurrent(const char* what) {
  if (g_describe[0] == '\0') return;
  const ssize_t a = ::write(STDERR_FILENO, what, std::strlen(what));
  const ssize_t b = ::write(STDERR_FILENO, g_describe, std::strlen(g_describe));
  (void)a;
  (void)b;
}

// Each program of the set, with a note of its start and of the faults that the driver would
// hide behind a message: internal errors and allocations too large to make.
constexpr std::size_t kMaxPrograms = 64;
std::vector<ProgramInfo> g_real;

template <std::size_t I>
Next Noted(Machine& machine, std::string_view tail) {
  const ProgramInfo& real = g_real[I];
  if (g_run != nullptr) g_run->programs_started.emplace_back(real.name);
  try {
    return real.main(machine, tail);
  } catch (const std::logic_error& error) {
    if (g_run != nullptr) {
      g_run->failures.push_back(std::string(real.name) + ": internal error: " + error.what());
    }
    throw;
  } catch (const std::bad_alloc&) {
    if (g_run != nullptr) g_run->failures.push_back(std::string(real.name) + ": bad_alloc");
    throw;
  }
}

template <std::size_t... I>
constexpr std::array<Next (*)(Machine&, std::string_view), sizeof...(I)> NotedMains(
    std::index_sequence<I...>) {
  return {&Noted<I>...};
}

ProgramTable FuzzPrograms() {
  static const std::vector<ProgramInfo> table = [] {
    const ProgramTable all = AllPrograms();
    if (all.size() > kMaxPrograms) throw std::logic_error("more programs than the fuzz notes");
    g_real.assign(all.begin(), all.end());
    constexpr auto mains = NotedMains(std::make_index_sequence<kMaxPrograms>());
    std::vector<ProgramInfo> noted = g_real;
    for (std::size_t i = 0; i < noted.size(); ++i) noted[i].main = mains[i];
    return noted;
  }();
  return table;
}

// --- The console: keys handed over at waits, and to polls that go on without one ---

// A person types while a long run polls: after this many polls without a key, the next key of
// the stream is there for the polls too.
constexpr int kPollsBeforeTyping = 50;
// After the stream has run out, a program that only polls has had its chance.
constexpr int kPollsAfterEnd = 100000;

struct StreamKey {
  Key key;
  bool ahead;  // typed during a long run, before the program waits
};

class FuzzConsole : public Console {
 public:
  FuzzConsole(int adapter_code, std::vector<StreamKey> keys)
      : modes_(ModesOfAdapter(adapter_code)), keys_(std::move(keys)) {}

  int KeysRead() const { return static_cast<int>(next_); }

  void Show(const Display&) override {}
  Key ReadKey(double timeout_seconds) override {
    if (timeout_seconds < 0) {
      polls_ = 0;
      if (next_ >= keys_.size()) throw ScriptExhausted("(fuzz key stream)");
      clock_ += 0.05;
      return keys_[next_++].key;
    }
    if (Ready()) {
      polls_ = 0;
      clock_ += 0.05;
      return keys_[next_++].key;
    }
    clock_ += timeout_seconds;
    return "";
  }
  Key PeekKey() override { return Ready() ? keys_[next_].key : Key(); }
  bool WaitForKey(double timeout_seconds) override {
    if (Ready()) return true;
    clock_ += timeout_seconds < 0 ? 0 : timeout_seconds;
    return false;
  }
  void Tone(int, double) override {}
  double Clock() override {
    while (clock_ >= 86400) clock_ -= 86400;
    return clock_;
  }
  AdapterModes Modes() const override { return modes_; }
  MouseState Mouse() override { return {}; }
  void SetMouseVisible(bool) override {}
  bool RunShell(const std::string&, std::string_view) override { return true; }

 private:
  bool Ready() {
    ++polls_;
    if (next_ >= keys_.size()) {
      if (polls_ > kPollsAfterEnd) throw ScriptExhausted("(fuzz key stream, polled out)");
      return false;
    }
    return keys_[next_].ahead || polls_ > kPollsBeforeTyping;
  }

  AdapterModes modes_;
  std::vector<StreamKey> keys_;
  std::size_t next_ = 0;
  long polls_ = 0;
  double clock_ = 10 * 3600.0;
};

// --- Random streams ---

class Random {
 public:
  Random(std::string_view program, std::uint64_t seed) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the program name
    for (const char c : program) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h >> 32)};
    engine_.seed(seq);
  }
  std::uint64_t Next() { return engine_(); }
  // 0 <= result < n
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

enum KeyGroup {
  kDigits,
  kLetters,
  kAnswers,
  kEnterKey,
  kEscKey,
  kFunction,
  kArrows,
  kPages,
  kEditing,
  kPunctuation,
  kOdd,
  kGroups
};

// Weights of the key groups for each kind of program.
constexpr std::array<std::array<int, kGroups>, 4> kWeights = {{
    // digits letters answers enter esc F arrows pages editing punct odd
    {10, 8, 6, 20, 3, 8, 20, 5, 4, 4, 2},   // menus
    {30, 8, 6, 18, 2, 10, 8, 6, 6, 6, 2},   // entry masks
    {5, 10, 4, 15, 3, 8, 20, 15, 6, 3, 2},  // viewers and lists
    {10, 8, 6, 20, 3, 8, 20, 5, 4, 4, 2},   // line tools
}};

// A key of the stream; without `confirming`, never S or s, the one answer that confirms a save.
Key RandomKey(Random& random, KeyKind kind, bool confirming) {
  const auto& weights = kWeights[static_cast<int>(kind)];
  int total = 0;
  for (const int w : weights) total += w;
  int pick = static_cast<int>(random.Below(total));
  int group = 0;
  while (pick >= weights[group]) pick -= weights[group++];
  const auto allowed = [confirming](Key key) { return confirming || (key != "S" && key != "s"); };
  for (;;) {
    Key key;
    switch (group) {
      case kDigits:
        key = Key(1, static_cast<char>('0' + random.Below(10)));
        break;
      case kLetters:
        key = Key(1, static_cast<char>((random.OneIn(2) ? 'A' : 'a') + random.Below(26)));
        break;
      case kAnswers:
        key = Key(1, "SNsn"[random.Below(4)]);
        break;
      case kEnterKey:
        key = key::kEnter;
        break;
      case kEscKey:
        key = key::kEsc;
        break;
      case kFunction:
        key = FunctionKey(1 + static_cast<int>(random.Below(10)));
        break;
      case kArrows: {
        const std::array<Key, 4> arrows = {key::kUp, key::kDown, key::kLeft, key::kRight};
        key = arrows[random.Below(4)];
        break;
      }
      case kPages:
        key = random.OneIn(2) ? key::kPageUp : key::kPageDown;
        break;
      case kEditing: {
        const std::array<Key, 7> editing = {key::kHome,     key::kEnd, key::kInsert,
                                            key::kDelete,   key::kTab, ExtendedKey(scan::kShiftTab),
                                            key::kBackspace};
        key = editing[random.Below(editing.size())];
        break;
      }
      case kPunctuation:
        key = Key(1, " ,.-/"[random.Below(5)]);
        break;
      default: {
        const std::array<Key, 8> odd = {FunctionKey(11),
                                        FunctionKey(12),
                                        ExtendedKey(scan::kCtrlHome),
                                        ExtendedKey(scan::kCtrlEnd),
                                        ExtendedKey(scan::kCtrlPageUp),
                                        ExtendedKey(scan::kCtrlPageDown),
                                        ExtendedKey(static_cast<int>(random.Below(256))),
                                        Key(1, static_cast<char>(1 + random.Below(255)))};
        key = odd[random.Below(odd.size())];
        break;
      }
    }
    if (allowed(key)) return key;
  }
}

// What a planner types whole now and then: the sample plans' codes, their plot numbers (plot
// 1 001 0 of plan 001_1, 2 030 0 of plan 002_1), an empty plan, a year.
constexpr std::array<std::string_view, 14> kWords = {"001",  "1",     "002",   "003",  "0011",
                                                     "0021", "001_1", "002_1", "1001", "10010",
                                                     "2030", "20300", "1030",  "2026"};

// Bytes that damage writes: digits, blanks and signs that fields hold, and any byte at all.
char RandomByte(Random& random) {
  const std::uint64_t pick = random.Below(100);
  if (pick < 30) return static_cast<char>('0' + random.Below(10));
  if (pick < 40) return ' ';
  if (pick < 50) return ",.-+/*_"[random.Below(7)];
  if (pick < 60) return '\0';
  if (pick < 65) return '\xff';
  if (pick < 70) return "\r\n\x1a"[random.Below(3)];
  return static_cast<char>(random.Below(256));
}

std::string RandomBytes(Random& random, std::size_t count) {
  std::string bytes(count, ' ');
  for (char& c : bytes) c = RandomByte(random);
  return bytes;
}

// --- Homes ---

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

// Homes go to QVT_FUZZ_TMP when it is set, else to memory where there is some: the store syncs
// every write, and a disk would spend most of a run waiting for that.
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

// A home folder for one run, removed after it.
class RunHome {
 public:
  RunHome() : path_(MakeHomeFolder()) {}
  ~RunHome() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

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

// --- Damage ---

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

// Every plot record, sorted; or, when the database cannot be read as one, its bytes.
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

// Starts of the program in one run, at most.
constexpr int kMostStarts = 50;

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::kNone:
      return "none";
    case Damage::kPlotBytes:
      return "plot-bytes";
    case Damage::kTruncated:
      return "truncated";
    case Damage::kScrambled:
      return "scrambled";
  }
  return "?";
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() { return kTargets; }

const FuzzTarget* FindTarget(std::string_view program) {
  for (const auto& target : kTargets) {
    if (target.program == program) return &target;
  }
  return nullptr;
}

const fs::path& TemplateHome() { return TheTemplate().path(); }
const std::vector<fs::path>& DamageableFiles() { return TheTemplate().files(); }

std::string RunResult::Describe() const {
  std::string text =
      "fuzz run " + program + " seed " + std::to_string(seed) + " (damage " + DamageName(damage);
  if (!damaged_file.empty()) text += " " + damaged_file;
  text += confirming_keys ? ", with S" : ", without S";
  text += "): replay with tools/fuzz.sh --program " + program + " --seed " + std::to_string(seed) +
          " --runs 1";
  return text;
}

RunResult RunOnce(const FuzzTarget& target, std::uint64_t seed, const RunSettings& settings) {
  const ProgramTable programs = FuzzPrograms();
  const Template& the_template = TheTemplate();
  Random random(target.program, seed);
  RunResult result;
  result.program = target.program;
  result.seed = seed;
  result.damage = static_cast<Damage>(random.Below(4));
  result.confirming_keys = random.OneIn(2);

  RunHome home;
  LayOut(the_template.path(), home.path());
  if (result.damage == Damage::kPlotBytes) {
    DamagePlots(home.path(), random);
  } else if (result.damage != Damage::kNone) {
    const auto& files = the_template.files();
    const fs::path& file = files[random.Below(files.size())];
    result.damaged_file = file.generic_string();
    DamageFile(home.path() / file, result.damage, random);
  }
  const std::string before = PlotSnapshot(home.path());

  std::vector<StreamKey> keys;
  while (static_cast<int>(keys.size()) < settings.keys) {
    if (random.OneIn(25)) {
      for (const char c : kWords[random.Below(kWords.size())]) keys.push_back({Key(1, c), false});
      continue;
    }
    keys.push_back({RandomKey(random, target.kind, result.confirming_keys), random.OneIn(30)});
  }
  keys.resize(settings.keys);
  const int adapter = random.OneIn(5) ? 1 : 637;
  const bool pauses = !random.OneIn(4);
  const bool by_hand = random.OneIn(3);

  g_run = &result;
  SetCurrent(&result, settings.wall_seconds);
  {
    FuzzConsole console(adapter, std::move(keys));
    Disks disks(home.path());
    Machine machine(console, disks, Machine::Options{.pauses = pauses});
    ConnectChildren(machine, programs);
    machine.started_by_hand = by_hand;
    try {
      // A run is long: when the program ends before its keys do, it is started again.
      for (int start = 0, read = -1; start < kMostStarts && console.KeysRead() != read; ++start) {
        read = console.KeysRead();
        RunCommand(machine, programs, target.command_line);
      }
    } catch (const ScriptExhausted&) {
    } catch (const LeaveProgram& leave) {
      result.failures.push_back("a program left to " + leave.next.program + " past the driver");
    } catch (const std::exception& error) {
      result.failures.push_back(std::string("uncaught ") + typeid(error).name() + ": " +
                                error.what());
    } catch (...) {
      result.failures.push_back("uncaught exception of unknown type");
    }
    result.keys_read = console.KeysRead();
    try {
      machine.CloseAllFiles();
    } catch (const std::exception& error) {
      result.failures.push_back(std::string("closing the files: ") + error.what());
    }
  }
  SetCurrent(nullptr, 0);
  g_run = nullptr;

  bool exempt = result.confirming_keys && !settings.compare_always;
  for (const auto& started : result.programs_started)
    exempt = exempt || kSavesWithoutS.contains(started);
  if (!exempt) {
    result.plots_checked = true;
    const std::string after = PlotSnapshot(home.path());
    if (after != before) {
      const int differing = DifferingRecords(before, after);
      result.failures.push_back("plots changed without a confirmation (" +
                                (differing < 0 ? std::string("database bytes differ")
                                               : std::to_string(differing) + " records differ") +
                                ")");
    }
  }
  return result;
}

namespace {

void OnFatalSignal(int signal_number) {
  WriteCurrent("\nfuzz: the process died in ");
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

#if defined(__SANITIZE_ADDRESS__)
void OnSanitizerDeath() { WriteCurrent("\nfuzz: a sanitizer stopped "); }
#endif

}  // namespace

void ArmDeathReports() {
  static const bool armed = [] {
    for (const int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
      ::signal(signal_number, OnFatalSignal);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    std::thread([] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::int64_t deadline = g_deadline_ns;
        if (deadline != 0 && Clock::now().time_since_epoch().count() > deadline) {
          WriteCurrent("\nfuzz: HANG, no end within the wall-clock budget: ");
          std::_Exit(3);
        }
      }
    }).detach();
    return true;
  }();
  (void)armed;
}

}  // namespace qvt::fuzz
