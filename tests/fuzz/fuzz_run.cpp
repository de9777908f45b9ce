/*
 * Runs one program from a seed on a fresh copy of the template home and collects what went wrong.
 * RunOnce draws the damage, the keys and the machine's settings, starts the command until the keys
 * or the starts run out, and then compares the plots with those before. The run in progress sits
 * in globals, where the wrapped program mains note starts and faults and where the signal handler
 * and the watchdog find its description, so a process can do one run at a time. The wall-clock
 * budget takes effect only once ArmDeathReports has started the watchdog.
 */
#include "fuzz/fuzz_run.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <typeinfo>

#include "fuzz/fuzz_home.h"
#include "fuzz/fuzz_keys.h"
#include "platform/driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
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
// Filled before the programs start, so that a signal handler can print it without building a
// string; empty means that no run is in progress.
char g_describe[1024] = "";
// A time on the steady clock, in its own ticks; 0 means no run. Atomic because the watchdog thread
// reads it.
std::atomic<std::int64_t> g_deadline_ns{0};

void SetCurrent(const RunResult* run, double wall_seconds) {
  if (run == nullptr) {
    g_deadline_ns = 0;
    g_describe[0] = '\0';
    return;
  }
  // The text is fixed here, so the result must already hold its damage, file and key choice; what
  // is set later does not show in a death report.
  std::snprintf(g_describe, sizeof g_describe, "%s\n", run->Describe().c_str());
  g_deadline_ns =
      (Clock::now().time_since_epoch() +
       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wall_seconds)))
          .count();
}

void WriteCurrent(const char* what) {
  // Plain write() on a ready buffer, since stdio and allocation are not allowed in a signal
  // handler.
  if (g_describe[0] == '\0') return;
  const ssize_t a = ::write(STDERR_FILENO, what, std::strlen(what));
  const ssize_t b = ::write(STDERR_FILENO, g_describe, std::strlen(g_describe));
  (void)a;
  (void)b;
}

// Each program of the set, with a note of its start and of the faults that the driver would
// hide behind a message: internal errors and allocations too large to make.
constexpr std::size_t kMaxPrograms = 64;
// The unwrapped entries, at the same indexes as the noted table; filled before that table is
// handed out.
std::vector<ProgramInfo> g_real;

// The mains are plain function pointers, which can carry no data, so the index of the real program
// is part of the type: one function for each I.
template <std::size_t I>
Next Noted(Machine& machine, std::string_view tail) {
  const ProgramInfo& real = g_real[I];
  if (g_run != nullptr) g_run->programs_started.emplace_back(real.name);
  try {
    return real.main(machine, tail);
  } catch (const std::logic_error& error) {
    if (g_run != nullptr) {
      // std::logic_error takes in out_of_range and invalid_argument too. The fault is only noted
      // and then thrown on, so the program takes the same course as without the wrapper.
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
  // Expands to &Noted<0>, &Noted<1> and so on. Those past the last real program are made but must
  // not be called, as g_real has no entry for them.
  return {&Noted<I>...};
}

ProgramTable FuzzPrograms() {
  static const std::vector<ProgramInfo> table = [] {
    const ProgramTable all = AllPrograms();
    // A 65th program would have no wrapper, and mains[64] would lie past the array.
    if (all.size() > kMaxPrograms) throw std::logic_error("more programs than the fuzz notes");
    g_real.assign(all.begin(), all.end());
    constexpr auto mains = NotedMains(std::make_index_sequence<kMaxPrograms>());
    std::vector<ProgramInfo> noted = g_real;
    for (std::size_t i = 0; i < noted.size(); ++i) noted[i].main = mains[i];
    return noted;
  }();
  return table;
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

// Matches the whole name, case included; null when there is none. The pointer leads into kTargets
// and stays valid.
const FuzzTarget* FindTarget(std::string_view program) {
  for (const auto& target : kTargets) {
    if (target.program == program) return &target;
  }
  return nullptr;
}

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
  Random random(target.program, seed);
  RunResult result;
  result.program = target.program;
  result.seed = seed;
  // Below(4) covers the four values of Damage, so a new value needs a larger bound here.
  result.damage = static_cast<Damage>(random.Below(4));
  result.confirming_keys = random.OneIn(2);

  RunHome home;
  LayOutFromTemplate(home.path());
  if (result.damage == Damage::kPlotBytes) {
    DamagePlots(home.path(), random);
  } else if (result.damage != Damage::kNone) {
    const auto& files = DamageableFiles();
    // The path is relative and holds for the copy as well. The list must stay free of programs:
    // those are links, and a write would go through to the built image.
    const fs::path& file = files[random.Below(files.size())];
    result.damaged_file = file.generic_string();
    DamageFile(home.path() / file, result.damage, random);
  }
  // Taken after the damage, so that only what the programs do counts as a change.
  const std::string before = PlotSnapshot(home.path());

  std::vector<StreamKey> keys =
      KeyStream(random, target.kind, result.confirming_keys, settings.keys);
  // Drawn after the keys, so another settings.keys also changes these three choices for the same
  // seed.
  const int adapter = random.OneIn(5) ? 1 : 637;
  const bool pauses = !random.OneIn(4);
  const bool by_hand = random.OneIn(3);

  g_run = &result;
  // The budget covers the programs and the closing of their files, up to the clearing call below;
  // laying out the home and the snapshots are not timed.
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
        // A start that takes no key leaves the count equal to read and ends the loop. With -1 the
        // first start goes ahead; if it reads 120 keys and the second none, there is no third.
        read = console.KeysRead();
        RunCommand(machine, programs, target.command_line);
      }
    } catch (const ScriptExhausted&) {
    } catch (const LeaveProgram& leave) {
      result.failures.push_back("a program left to " + leave.next.program + " past the driver");
    } catch (const std::exception& error) {
      // The error is caught by reference, so typeid gives the type really thrown, not
      // std::exception.
      result.failures.push_back(std::string("uncaught ") + typeid(error).name() + ": " +
                                error.what());
    } catch (...) {
      result.failures.push_back("uncaught exception of unknown type");
    }
    result.keys_read = console.KeysRead();
    // Needed after an early end too, before the second snapshot opens the database; a failure here
    // is noted and the run goes on to the comparison.
    try {
      machine.CloseAllFiles();
    } catch (const std::exception& error) {
      result.failures.push_back(std::string("closing the files: ") + error.what());
    }
  }
  // Cleared before the result leaves this function, so that a later death is not laid to this run
  // and g_run does not point at a dead object.
  SetCurrent(nullptr, 0);
  g_run = nullptr;

  // compare_always lifts only the exemption for S. A run from MENU0QVT that reaches EXPORQVT is
  // still exempt, because the started programs count and not just the target.
  bool exempt = result.confirming_keys && !settings.compare_always;
  for (const auto& started : result.programs_started)
    exempt = exempt || kSavesWithoutS.contains(started);
  if (!exempt) {
    result.plots_checked = true;
    const std::string after = PlotSnapshot(home.path());
    if (after != before) {
      // Counted both ways, so one overwritten record usually gives 2: the old one gone and the new
      // one there.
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
  // After the report the default action is restored and the signal raised again, so the process
  // still dies of it and its parent sees the true cause.
  WriteCurrent("\nfuzz: the process died in ");
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

#if defined(__SANITIZE_ADDRESS__)
void OnSanitizerDeath() { WriteCurrent("\nfuzz: a sanitizer stopped "); }
#endif

}  // namespace

// The static initializer runs once, so further calls add no second watchdog.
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
        // Loaded once, so both tests below see the same value even if the run ends between them.
        const std::int64_t deadline = g_deadline_ns;
        if (deadline != 0 && Clock::now().time_since_epoch().count() > deadline) {
          WriteCurrent("\nfuzz: HANG, no end within the wall-clock budget: ");
          // Leaves without destructors or exit handlers, as the stuck thread may be in the middle
          // of anything; the home folders therefore stay behind.
          std::_Exit(3);
        }
      }
    }).detach();
    return true;
  }();
  (void)armed;
}

}  // namespace qvt::fuzz
