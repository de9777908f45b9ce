// The PC that the programs run on: screen pages and graphics, keyboard with its key traps,
// mouse, clock and tones, disks, the record store, the printer output and the shared block that
// passes from one program to the next. A program is a function that takes the Machine and
// returns the program that starts next; there are no globals.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/disks.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/store.h"

namespace qvt {

class Machine;

// What starts after a program: another program by name with its command tail, or nothing
// (the user is back at the prompt) with an exit code.
struct Next {
  std::string program;
  std::string tail;
  int exit_code = 0;
  static Next Program(std::string name, std::string tail = {}) {
    return {std::move(name), std::move(tail), 0};
  }
  static Next End(int exit_code = 0) { return {{}, {}, exit_code}; }
  bool Ends() const { return program.empty(); }
};

// Thrown to leave a program from deep inside (End in a pause, a confirmed abandon); the program
// driver catches it and starts what it names. Destructors close the files on the way.
struct LeaveProgram {
  Next next;
};

// The printer output that a print program opens: the printer LPT1, or a spool or text file.
// It stays open across a hand-over, for programs that print one after the other.
class PrintOutput {
 public:
  // `path` as the program names it ("LPT1", "DATIQVT\PRINTQVT.TXT"); `replace` starts the file
  // afresh, otherwise bytes are appended (the printer always appends).
  PrintOutput(const Disks& disks, std::string path, bool replace);
  ~PrintOutput();
  // Every failed write throws FileError naming the output.
  void Write(std::string_view bytes);
  void Flush();
  const std::string& Path() const { return path_; }

 private:
  const Disks& disks_;
  std::string path_;
  std::string pending_;
};

class Machine {
 public:
  struct Options {
    bool pauses = true;  // false: timed pauses and tones are skipped, for scripts
  };
  Machine(Console& console, Disks& disks, Options options);
  ~Machine();

  Console& console() { return console_; }
  TextScreen& screen() { return screen_; }
  Graphics& graphics() { return graphics_; }
  Disks& disks() { return disks_; }
  IndexedTableStore& store() { return store_; }

  // --- Screen modes ---
  // SCREEN: 0 text, others graphics; false when the adapter lacks the mode.
  bool SetScreenMode(int mode);
  // Brings the display up to date (at most 60 times a second unless `now`).
  void Refresh(bool now = false);

  // --- Keys ---
  // The next key, waiting for it; trapped keys run their handler instead of being returned.
  Key WaitKey();
  // A key already typed, or "" (does not wait).
  Key Inkey();
  // Discards up to `count` keys already typed.
  void DiscardKeys(int count = 15);
  // A handler that runs whenever `key` is pressed at a wait, in a pause or in CheckTraps. A trap
  // does not fire inside its own handler (its key then reaches the handler's own reads), but the
  // other traps do.
  void ArmTrap(const Key& key, std::function<void()> handler);
  void DisarmTrap(const Key& key);
  void DisarmAllTraps();
  // Runs the handler of a trapped key that has been typed; long runs call it once a plot or
  // a line. Other keys stay where they are.
  void CheckTraps();
  // The armed traps, taken away while a child program runs and given back after it.
  using TrapTable = std::map<Key, std::function<void()>>;
  TrapTable TakeTraps() { return std::exchange(traps_, {}); }
  const TrapTable& ArmedTraps() const { return traps_; }
  void RestoreTraps(TrapTable traps) { traps_ = std::move(traps); }

  // --- Time and sound ---
  // Waits the seconds, or until a key is typed (the key stays); skipped when pauses are off.
  void Pause(double seconds);
  void Tone(int hertz, double ticks);
  void Beep();
  double Timer() { return console_.Clock(); }

  // --- Mouse ---
  MouseState Mouse() { return console_.Mouse(); }

  // --- Programs ---
  // The shared block, as far as both the program that started this one and this one declare it.
  std::vector<std::uint8_t>& SharedBlock() { return shared_; }
  std::int16_t SharedWord(std::size_t index) const;
  void SetSharedWord(std::size_t index, std::int16_t value);
  // The open printer output, when a program has one.
  PrintOutput* Printer() { return printer_.get(); }
  PrintOutput& OpenPrinter(std::string path, bool replace);
  void ClosePrinter();
  // Closes every table of the store and the printer output.
  void CloseAllFiles();
  // Runs another program of the set as a child, with this machine's screen; returns its exit
  // code. Set by the program driver.
  std::function<int(std::string_view command_line)> run_child;
  int RunChild(std::string_view command_line);
  // Runs the user's command shell in the current directory until EXIT.
  bool RunShell(std::string_view banner);
  [[noreturn]] void Leave(Next next) { throw LeaveProgram{std::move(next)}; }
  // True when the running chain was started by hand for one program (not from the start batch).
  bool started_by_hand = false;

 private:
  bool Trappable(const Key& key) const;
  bool RunTrapFor(const Key& key);

  Console& console_;
  Disks& disks_;
  Options options_;
  TextScreen screen_;
  Graphics graphics_;
  IndexedTableStore store_;
  std::map<Key, std::function<void()>> traps_;
  std::set<Key> running_traps_;  // a trap does not fire inside its own handler
  std::vector<std::uint8_t> shared_;
  std::unique_ptr<PrintOutput> printer_;
  double last_refresh_ = -1;
};

}  // namespace qvt
