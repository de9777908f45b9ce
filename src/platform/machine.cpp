/*
 * Joins console, text screen, graphics, disks, store and printer output into the machine a program
 * runs on. Keys come from the console and pass through the trap table, so a program's read returns
 * only those that no trap takes. Printer bytes gather in memory and are appended to their file in
 * blocks; an explicit close reports a failed write, while the destructor swallows it.
 */
#include "platform/machine.h"

#include <cmath>

#include "platform/errors.h"

namespace qvt {

PrintOutput::PrintOutput(const Disks& disks, std::string path, bool replace)
    : disks_(disks), path_(std::move(path)) {
  if (replace) disks_.Replace(path_, "");
}

PrintOutput::~PrintOutput() {
  try {
    // An exception leaving a destructor would end the process, so a failed last write stops here.
    Flush();
  } catch (const FileError&) {
    // A failure while closing after another failure: the first one has been reported.
  }
}

void PrintOutput::Write(std::string_view bytes) {
  pending_ += bytes;
  // Gathers small writes into one append: with writes of 1000 bytes, the fifth one flushes.
  if (pending_.size() >= 4096) Flush();
}

void PrintOutput::Flush() {
  if (pending_.empty()) return;
  std::string bytes;
  // Emptied before the append, so after a failed write the destructor does not try the same bytes
  // again.
  bytes.swap(pending_);
  disks_.Append(path_, bytes);
}

Machine::Machine(Console& console, Disks& disks, Options options)
    : console_(console), disks_(disks), options_(options), store_(disks) {}

Machine::~Machine() = default;

bool Machine::SetScreenMode(int mode) {
  if (!graphics_.SetMode(mode, console_.Modes())) return false;
  screen_.Touch();
  return true;
}

void Machine::Refresh(bool now) {
  const double clock = console_.Clock();
  // A negative last_refresh_ means nothing has been shown yet. The absolute difference lets a
  // clock that fell back at midnight refresh at once instead of blocking until it catches up.
  if (!now && last_refresh_ >= 0 && std::fabs(clock - last_refresh_) < 1.0 / 60) return;
  last_refresh_ = clock;
  console_.Show(Display{screen_, graphics_});
}

bool Machine::Trappable(const Key& key) const {
  return !key.empty() && traps_.contains(key) && !running_traps_.contains(key);
}

bool Machine::RunTrapFor(const Key& key) {
  if (!Trappable(key)) return false;
  auto handler = traps_.at(key);  // the handler may re-arm or disarm its own trap
  running_traps_.insert(key);
  try {
    handler();
  } catch (...) {
    // LeaveProgram also passes through here; a key left in the set would never fire its trap
    // again.
    running_traps_.erase(key);
    throw;
  }
  running_traps_.erase(key);
  return true;
}

Key Machine::WaitKey() {
  for (;;) {
    // Repeated on each turn, because a trap handler may have changed the screen.
    Refresh(true);
    Key key = console_.ReadKey(-1);
    if (key.empty()) continue;
    if (!RunTrapFor(key)) return key;
  }
}

Key Machine::Inkey() {
  Refresh();
  for (;;) {
    if (console_.PeekKey().empty()) return "";
    Key key = console_.ReadKey(0);
    // After a handled trap the loop goes on, so an ordinary key typed behind it is still found.
    if (key.empty() || !RunTrapFor(key)) return key;
  }
}

void Machine::DiscardKeys(int count) {
  // Reads straight from the console, so discarded keys do not fire their traps.
  for (int i = 0; i < count && !console_.PeekKey().empty(); ++i) console_.ReadKey(0);
}

void Machine::ArmTrap(const Key& key, std::function<void()> handler) {
  traps_[key] = std::move(handler);
}
void Machine::DisarmTrap(const Key& key) { traps_.erase(key); }
void Machine::DisarmAllTraps() { traps_.clear(); }

void Machine::CheckTraps() {
  Refresh();
  const Key key = console_.PeekKey();
  if (!Trappable(key)) return;
  console_.ReadKey(0);
  RunTrapFor(key);
}

void Machine::Pause(double seconds) {
  if (!options_.pauses) return;
  Refresh(true);
  const double start = console_.Clock();
  double left = seconds;
  while (left > 0) {
    if (!console_.WaitForKey(left)) return;
    const Key key = console_.PeekKey();
    if (!Trappable(key)) return;  // any other key ends the pause
    console_.ReadKey(0);
    RunTrapFor(key);
    double elapsed = console_.Clock() - start;
    // Started at 86398 and now at 1, the difference of -86397 becomes 3 seconds.
    if (elapsed < 0) elapsed += 86400;  // past midnight
    // Measured from the start, so time spent in a handler counts towards the pause.
    left = seconds - elapsed;
  }
}

void Machine::Tone(int hertz, double ticks) {
  if (!options_.pauses) return;
  console_.Tone(hertz, ticks);
}

void Machine::Beep() { console_.Tone(0, 0); }

std::int16_t Machine::SharedWord(std::size_t index) const {
  const std::size_t at = index * 2;
  // A word beyond the end of the block reads as 0, where SetSharedWord would grow the block.
  if (at + 1 >= shared_.size()) return 0;
  // Low byte first: word 3 lies in bytes 6 and 7, and two bytes of 0xFF give -1.
  return static_cast<std::int16_t>(shared_[at] | (shared_[at + 1] << 8));
}

void Machine::SetSharedWord(std::size_t index, std::int16_t value) {
  const std::size_t at = index * 2;
  if (shared_.size() < at + 2) shared_.resize(at + 2, 0);
  shared_[at] = static_cast<std::uint8_t>(value & 0xFF);
  shared_[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

PrintOutput& Machine::OpenPrinter(std::string path, bool replace) {
  // Flushed before the new output opens; otherwise leftover bytes could land in a freshly replaced
  // file of the same path.
  ClosePrinter();
  printer_ = std::make_unique<PrintOutput>(disks_, std::move(path), replace);
  return *printer_;
}

void Machine::ClosePrinter() {
  if (!printer_) return;
  // Taken out of the member first, so that no printer stays open even when Flush throws.
  auto printer = std::move(printer_);
  printer->Flush();
}

void Machine::CloseAllFiles() {
  store_.CloseAll();
  ClosePrinter();
}

int Machine::RunChild(std::string_view command_line) {
  if (!run_child) return -1;
  return run_child(command_line);
}

bool Machine::RunShell(std::string_view banner) {
  Refresh(true);
  const bool ran = console_.RunShell(disks_.Resolve(disks_.CurrentDirectory()).string(), banner);
  // The shell may have drawn over the display though no cell changed, so the generation is raised
  // by hand.
  screen_.Touch();
  Refresh(true);
  return ran;
}

}  // namespace qvt
