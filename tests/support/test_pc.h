// A PC for tests: a fresh home laid out from the built image in a temporary folder, a scripted
// console, and a machine that runs the programs of the set on them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/disks.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

namespace qvt::testing {

namespace fs = std::filesystem;

// A temporary home, removed at the end of the test. `with_image` copies the built programs and
// installed data into it, as ./qvt does on first use.
class TestHome {
 public:
  explicit TestHome(bool with_image = true);
  ~TestHome();
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  const fs::path& path() const { return path_; }
  // Writes a file below the home (folders are made), for fixtures.
  void Write(const fs::path& relative, std::string_view bytes) const;
  std::string Read(const fs::path& relative) const;
  bool Exists(const fs::path& relative) const;

 private:
  fs::path path_;
};

using qvt::PageText;

class TestPc {
 public:
  explicit TestPc(int adapter_code = 637, bool with_image = true);

  // Runs a command line as the start batch would (failures go back to the menu, which a script
  // must then leave); returns the exit code.
  int Run(std::string_view command_line);
  // Runs a command line as a program started by hand: a failure ends it with a non-zero code.
  int RunByHand(std::string_view command_line);

  // The visible page's row, as UTF-8 (80 characters).
  std::string Row(int row) const;
  std::string Screen() const;
  const Cell& CellAt(int row, int column) const;

  // The programs that Run starts; a test may give its own table (AllPrograms() by default).
  void UsePrograms(ProgramTable programs);

  TestHome home;
  ScriptedConsole console;
  Disks disks;
  Machine machine;
  ProgramTable programs;
};

}  // namespace qvt::testing
