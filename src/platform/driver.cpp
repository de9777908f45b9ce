/*
 * Runs the programs of a table one after another on a single Machine, with a small command
 * interpreter in front. RunFromCommandLine prepares the home, lock, console and Machine, then
 * RunCommand handles internal commands and batch files and passes other words to RunChainFrom.
 * There a program returns a Next, or throws one inside LeaveProgram, that names its successor or
 * ends the chain. The Machine carries the shared block from program to program, and RunChainFrom
 * fits it to each one and puts the armed keys back in between. ConnectChildren has to run before a
 * program asks for a child, as it installs the function that starts one.
 */
#include "platform/driver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "platform/cp437.h"
#include "platform/disk_check.h"
#include "platform/errors.h"
#include "platform/line_console.h"
#include "platform/terminal_console.h"
#include "platform/text.h"

namespace qvt {
namespace {

// The first word of a command line and the rest (the command tail, its leading blanks kept
// off).
std::pair<std::string, std::string> SplitCommand(std::string_view line) {
  // Trimmed first, since a leading blank would otherwise give an empty command word. "COPY A.DAT
  // B.DAT" splits into "COPY" and "A.DAT B.DAT", and splitting that tail again gives the two
  // names.
  line = Trim(line);
  const std::size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, end)), std::string(Trim(line.substr(end)))};
}

// The program name of a command word: "menu0qvt", "MENU0QVT.EXE" or "C:\QVT\MENU0QVT" all give
// "MENU0QVT".
std::string ProgramName(std::string_view word) {
  // The colon counts as a separator, so "C:MENU0QVT" works as well. The directory is dropped, not
  // searched: the program is looked for in the current directory. Applying this to a finished name
  // changes nothing.
  const std::size_t slash = word.find_last_of("\\/:");
  if (slash != std::string_view::npos) word.remove_prefix(slash + 1);
  std::string name = Upper(word);
  if (name.ends_with(".EXE") || name.ends_with(".COM")) name.resize(name.size() - 4);
  return name;
}

bool ProgramFilePresent(Machine& machine, std::string_view name) {
  // The code that runs comes from the program table; the .EXE file only has to exist. The name
  // carries no path, so a CD or drive change decides whether it is found.
  return machine.disks().Exists(std::string(name) + ".EXE");
}

// Starts one program and keeps the chain going until a program ends it.
int RunChainFrom(Machine& machine, ProgramTable programs, Next next, bool child) {
  // How many bytes of the block are valid for the next program. For a child it starts as the size
  // of the parent's block.
  std::size_t declared = machine.SharedBlock().size();
  // The keys armed when the chain starts (none, but for a test's observers) are all a program
  // finds armed: no handler outlives the program that armed it.
  const Machine::TrapTable caller_traps = machine.ArmedTraps();
  int exit_code = 0;
  while (!next.Ends()) {
    // The program that just ended has taken its keys with it, also for the failure message.
    machine.RestoreTraps(caller_traps);
    const ProgramInfo* program = FindProgram(programs, ProgramName(next.program));
    if (program == nullptr || !ProgramFilePresent(machine, ProgramName(next.program))) {
      ShowFailure(machine, ProgramName(next.program) + ".EXE", "programma non trovato");
      // A child or a program started by hand has no menu to go back to. The test for the menu
      // itself stops an endless loop when its own file is missing.
      if (child || machine.started_by_hand || ProgramName(next.program) == kMenuProgram) return 1;
      next = Next::Program(std::string(kMenuProgram));
      continue;
    }
    // The shared block passes as far as both programs declare it.
    auto& block = machine.SharedBlock();
    // Cutting first and then growing clears whatever the previous program did not declare. From
    // 100 bytes to a program with 60 and back to one with 100, the last 40 arrive as zeros.
    block.resize(std::min(declared, program->shared_bytes));
    block.resize(program->shared_bytes, 0);
    declared = program->shared_bytes;
    // Each program starts printing on the whole screen, whatever zone the last one left set.
    if (!child) machine.screen().ResetPrintZone();
    try {
      // The tail belongs to next, which is assigned only once main has returned, so it stays valid
      // for the whole call.
      next = program->main(machine, next.tail);
    } catch (const LeaveProgram& leave) {
      // Lets a program hand over or end from deep inside its calls; the chain goes on as if main
      // had returned this Next.
      next = leave.next;
    } catch (const QvtError& error) {
      // The failed program's key handlers go before the message, which waits for a key and must
      // not set them off.
      machine.RestoreTraps(caller_traps);
      ShowFailure(machine, error.file(), error.reason());
      if (child || machine.started_by_hand) return 1;
      // Open files survive a normal hand-over, so after a failure they are closed before the menu
      // starts afresh.
      machine.CloseAllFiles();
      next = Next::Program(std::string(kMenuProgram));
    } catch (const std::bad_alloc&) {
      machine.RestoreTraps(caller_traps);
      ShowFailure(machine, program->name, "memoria insufficiente");
      if (child || machine.started_by_hand) return 1;
      machine.CloseAllFiles();
      next = Next::Program(std::string(kMenuProgram));
    } catch (const std::logic_error& error) {
      // A fault of the program itself: still a message and the way back, never a crash.
      machine.RestoreTraps(caller_traps);
      ShowFailure(machine, std::string(program->name) + ".EXE",
                  std::string("errore interno: ") + error.what());
      if (child || machine.started_by_hand) return 1;
      machine.CloseAllFiles();
      next = Next::Program(std::string(kMenuProgram));
    }
    // Overwritten on each round, so the result is the code of the program that ended the chain.
    exit_code = next.exit_code;
  }
  machine.RestoreTraps(caller_traps);
  return exit_code;
}

int RunBatch(Machine& machine, ProgramTable programs, std::string_view path) {
  // The whole batch is read before its first command runs, so commands that change the file do not
  // affect this run.
  const std::vector<std::string> lines = SplitTextLines(machine.disks().Read(path));
  int exit_code = 0;
  for (const auto& raw : lines) {
    std::string_view line = Trim(raw);
    if (line.starts_with("@")) line.remove_prefix(1);
    const auto [command, tail] = SplitCommand(line);
    const std::string word = Upper(command);
    // These words would only produce screen output or nothing, so they are skipped and leave the
    // exit code alone. "@ECHO OFF" arrives here as ECHO, its "@" already removed.
    if (word.empty() || word == "REM" || word == "ECHO" || word.starts_with("::") || word == "CLS")
      continue;
    // A failing command does not stop the batch; the result is the code of the last command run,
    // or 0 when there was none.
    exit_code = RunCommand(machine, programs, line);
  }
  return exit_code;
}

}  // namespace

const ProgramInfo* FindProgram(ProgramTable programs, std::string_view name) {
  // The comparison is exact after this, so table names must be upper case and without extension.
  // The result points into the table and is valid as long as the table is.
  const std::string wanted = ProgramName(name);
  for (const auto& program : programs) {
    if (program.name == wanted) return &program;
  }
  return nullptr;
}

void ShowFailure(Machine& machine, std::string_view file, std::string_view reason) {
  // Text mode and page 0 come first, because the message is written as text and would otherwise
  // land on a page that is not showing.
  if (machine.graphics().InGraphics()) machine.SetScreenMode(0);
  TextScreen& screen = machine.screen();
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
  const std::string first = " Errore sul file " + std::string(file) + ": " + std::string(reason);
  const std::string second = " Premere un tasto per proseguire ";
  const std::uint8_t attr = Attribute(15, 4);
  screen.Put(24, 1, std::string(kColumns, ' '), attr);
  screen.Put(25, 1, std::string(kColumns, ' '), attr);
  // Cut to the screen width so that a long path cannot run past the row; the line on standard
  // error keeps the full text.
  screen.Put(24, 1, first.substr(0, kColumns), attr);
  screen.Put(25, 1, second, attr);
  if (machine.console().Interactive()) {
    // Keys typed ahead are dropped, or they would dismiss the message before it is read. Without
    // an interactive console nothing waits.
    machine.DiscardKeys();
    machine.Beep();
    machine.WaitKey();
  }
  std::cerr << ToUtf8(first) << '\n';
}

void ConnectChildren(Machine& machine, ProgramTable programs) {
  machine.run_child = [&machine, programs](std::string_view child_line) {
    auto traps = machine.TakeTraps();
    // auto makes a copy here, not a reference, so the child can resize and overwrite the block
    // while the parent's bytes are kept for the way back.
    auto block = machine.SharedBlock();
    const bool by_hand = machine.started_by_hand;
    const auto [child, child_tail] = SplitCommand(child_line);
    const int code =
        RunChainFrom(machine, programs, Next::Program(ProgramName(child), child_tail), true);
    machine.SharedBlock() = std::move(block);
    // Put back together with the block and the traps, so the parent continues with the state it
    // had before the call.
    machine.started_by_hand = by_hand;
    machine.RestoreTraps(std::move(traps));
    return code;
  };
}

int RunChain(Machine& machine, ProgramTable programs, Next first) {
  return RunChainFrom(machine, programs, std::move(first), false);
}

int RunCommand(Machine& machine, ProgramTable programs, std::string_view line) {
  const auto [command, tail] = SplitCommand(line);
  const std::string word = Upper(command);
  Disks& disks = machine.disks();
  try {
    // Internal commands are tested before programs, so a program bearing one of these names could
    // not be started from here.
    if (word.size() == 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0]))) {
      disks.ChangeDrive(word[0]);
      return 0;
    }
    if (word == "CD" || word == "CHDIR") {
      // CD without a path resolves to the current directory and so changes nothing.
      disks.ChangeDirectory(tail);
      return 0;
    }
    if (word == "COPY" || word == "REN" || word == "RENAME") {
      const auto [from, to] = SplitCommand(tail);
      if (word == "COPY") {
        disks.Copy(from, to);
      } else {
        // REN gives the new name in the old file's directory.
        const std::size_t slash = from.find_last_of("\\/:");
        // "REN A:\X\OLD.DAT NEW.DAT" keeps "A:\X\" and gives "A:\X\NEW.DAT". Without the prefix
        // the new name would resolve against the current directory.
        disks.Rename(from, (slash == std::string::npos ? "" : from.substr(0, slash + 1)) + to);
      }
      return 0;
    }
    if (word == "CHKDSK") {
      for (const auto& report_line : CheckDisk(disks, tail)) {
        machine.screen().Print(report_line);
        machine.screen().NewLine();
      }
      return 0;
    }
    if (word == "DEL" || word == "ERASE") {
      disks.Delete(tail);
      return 0;
    }
    if (word.ends_with(".BAT")) return RunBatch(machine, programs, command);
    // A program in the table takes precedence over a batch file of the same name, unless the
    // command word spells out .BAT.
    if (disks.Exists(word + ".BAT") && FindProgram(programs, word) == nullptr) {
      return RunBatch(machine, programs, word + ".BAT");
    }
  } catch (const FileError& error) {
    // Errors of the commands above go to standard error without waiting for a key. Program
    // failures are caught in RunChainFrom and shown on the screen.
    std::cerr << ToUtf8(error.file()) << ": " << ToUtf8(error.reason()) << '\n';
    return 1;
  }
  return RunChainFrom(machine, programs, Next::Program(ProgramName(command), tail), false);
}

namespace {

std::filesystem::path HomeFolder() {
  // QVT_HOME wins, then XDG_DATA_HOME, then the usual folder below HOME. The first two count as
  // unset when empty.
  if (const char* home = std::getenv("QVT_HOME"); home && *home) return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "qvt";
  const char* user_home = std::getenv("HOME");
  return std::filesystem::path(user_home ? user_home : ".") / ".local/share/qvt";
}

bool PausesWanted() {
  const char* pauses = std::getenv("QVT_PAUSES");
  // Pauses stay on unless the variable says OFF, in any letter case.
  return !(pauses && Upper(pauses) == "OFF");
}

}  // namespace

int RunFromCommandLine(ProgramTable programs, std::string_view program, int argc, char** argv,
                       int first_argument) {
  std::string line(program);
  for (int i = first_argument; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    // The arguments are joined with single blanks and split again later, so quoting from the shell
    // is lost: an argument with a blank in it becomes two words.
    line += FromUtf8(argv[i]);
  }
  const std::filesystem::path home = HomeFolder();
  std::error_code error;
  // Checked before the lock, whose file is created inside this home.
  if (!std::filesystem::is_directory(home / "C" / "QVT", error)) {
    std::cerr << "Q.V.T.: la cartella dei programmi " << (home / "C" / "QVT").string()
              << " non esiste; avviare il sistema con ./qvt\n";
    return 2;
  }
  // One instance on a home at a time.
  const int lock = ::open((home / ".qvt-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // LOCK_NB refuses at once instead of waiting for the other instance. The descriptor stays open
  // on purpose until the process ends; the system then drops the lock, even after a crash.
  if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    std::cerr << "Q.V.T. e' gia' in uso su questa installazione (" << home.string() << ").\n";
    return 3;
  }

  const auto [command, tail] = SplitCommand(line);
  const ProgramInfo* info = FindProgram(programs, command);
  // Only a program marked in the table gets plain lines. Batch files and internal commands have no
  // entry and so need a terminal.
  const bool line_mode = info != nullptr && info->line_tool;
  std::unique_ptr<Console> console;
  if (line_mode) {
    console = std::make_unique<LineConsole>();
  } else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    console = MakeTerminalConsole();
  }
  if (!console) {
    std::cerr << "Q.V.T.: " << command << " richiede un terminale.\n";
    return 2;
  }
  Disks disks(home);
  // Built after the console and the disks it is given, and therefore destroyed before them.
  Machine machine(*console, disks, Machine::Options{.pauses = PausesWanted()});
  if (line_mode) {
    // A terminal echoes what is typed, Enter included: the answer after a question is on it.
    const bool echoed = isatty(STDIN_FILENO);
    machine.screen().SetTeletype(
        [echoed, asked = false](std::string_view text, bool line_end) mutable {
          // Text without a line end, such as a question, is flushed at once so that it shows
          // before input is awaited.
          if (!line_end) {
            std::cout << text << std::flush;
            asked = true;
            return;
          }
          // After a question on an echoing terminal the user's Enter has already ended the line,
          // so writing it again would repeat it. With redirected input nothing is echoed and the
          // line is written here.
          if (!(asked && echoed)) std::cout << text << '\n';
          std::cout << std::flush;
          asked = false;
        });
  }
  // Decides what follows a failure: a program started by name returns code 1, while one started
  // through a word ending in .BAT falls back to the menu.
  machine.started_by_hand = !Upper(command).ends_with(".BAT");
  ConnectChildren(machine, programs);
  int code = RunCommand(machine, programs, line);
  // Programs may leave files open for a successor, so the last ones are closed here, once no
  // program can follow.
  machine.CloseAllFiles();
  return code;
}

}  // namespace qvt
