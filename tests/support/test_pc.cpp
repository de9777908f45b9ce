/*
 * Builds a temporary home on the real file system and, on top of it, the scripted console, disks
 * and machine that run the programs. A test writes its fixtures, runs a command line to its end,
 * then reads back files or the visible page.
 */
#include "support/test_pc.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/driver.h"
#include "programs.h"

namespace qvt::testing {

TestHome::TestHome(bool with_image) {
  std::string pattern = (fs::temp_directory_path() / "qvt-test-XXXXXX").string();
  // mkdtemp writes the name it made over the X's in the buffer itself, so pattern holds the
  // folder's path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (with_image) {
    fs::copy(QVT_IMAGE_DIR, path_, fs::copy_options::recursive);
    // Tests start from an empty plot database; the sample plots have a test of their own.
    fs::remove(path_ / "C" / "QVT" / "DATIQVT" / "DATITQVT.MDB");
  } else {
    fs::create_directories(path_ / "C" / "QVT" / "DATIQVT");
  }
}

TestHome::~TestHome() {
  std::error_code ignored;
  // The error_code form does not throw on a file system error; an exception leaving a destructor
  // would end the process.
  fs::remove_all(path_, ignored);
}

void TestHome::Write(const fs::path& relative, std::string_view bytes) const {
  fs::create_directories((path_ / relative).parent_path());
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, just like an empty one; Exists tells them apart.
std::string TestHome::Read(const fs::path& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool TestHome::Exists(const fs::path& relative) const { return fs::exists(path_ / relative); }

TestPc::TestPc(int adapter_code, bool with_image)
    : home(with_image),
      console(adapter_code),
      disks(home.path()),
      machine(console, disks, Machine::Options{.pauses = true}),
      programs(AllPrograms()) {
  ConnectChildren(machine, programs);
}

void TestPc::UsePrograms(ProgramTable table) {
  programs = table;
  // Connected again so that programs run as children come from the new table as well.
  ConnectChildren(machine, programs);
}

int TestPc::Run(std::string_view command_line) {
  // Set on every run, because one machine may serve both kinds in turn.
  machine.started_by_hand = false;
  return RunCommand(machine, programs, command_line);
}

int TestPc::RunByHand(std::string_view command_line) {
  machine.started_by_hand = true;
  return RunCommand(machine, programs, command_line);
}

std::string TestPc::Row(int row) const {
  const TextScreen& screen = const_cast<Machine&>(machine).screen();
  return ToUtf8(screen.RowText(screen.VisiblePage(), row));
}

std::string TestPc::Screen() const {
  const TextScreen& screen = const_cast<Machine&>(machine).screen();
  return PageText(screen, screen.VisiblePage());
}

const Cell& TestPc::CellAt(int row, int column) const {
  const TextScreen& screen = const_cast<Machine&>(machine).screen();
  return screen.At(screen.VisiblePage(), row, column);
}

}  // namespace qvt::testing
