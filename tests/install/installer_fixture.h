// The installer on a scripted PC: an empty hard disk C:, the floppies of the system laid out
// from the built image beside it, and a person who reads the screen and puts into drive A: the
// floppy that it asks for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "install/floppy_set.h"
#include "install/install_files.h"
#include "platform/disks.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "platform/text.h"
#include "programs.h"
#include "support/test_pc.h"

namespace qvt::testing {

namespace fs = std::filesystem;

// The scripted console, with a look at the screen each time the program waits for a key: what
// a person reads before pressing it.
class WatchingConsole : public Console {
 public:
  explicit WatchingConsole(ScriptedConsole& keys) : keys_(keys) {}
  std::function<void(const std::string& screen)> before_key;
  std::vector<std::string> screens;

  void Show(const Display& display) override { keys_.Show(display); }
  Key ReadKey(double timeout_seconds) override {
    if (timeout_seconds < 0) {
      screens.push_back(keys_.ScreenText());
      if (before_key) before_key(screens.back());
    }
    return keys_.ReadKey(timeout_seconds);
  }
  Key PeekKey() override { return keys_.PeekKey(); }
  bool WaitForKey(double timeout_seconds) override { return keys_.WaitForKey(timeout_seconds); }
  void Tone(int hertz, double ticks) override { keys_.Tone(hertz, ticks); }
  double Clock() override { return keys_.Clock(); }
  AdapterModes Modes() const override { return keys_.Modes(); }
  MouseState Mouse() override { return keys_.Mouse(); }
  void SetMouseVisible(bool visible) override { keys_.SetMouseVisible(visible); }
  bool RunShell(const std::string& directory, std::string_view banner) override {
    return keys_.RunShell(directory, banner);
  }

 private:
  ScriptedConsole& keys_;
};

inline const FloppyType& TypeNumber(int number) { return FloppyTypes()[number - 1]; }

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() : home(false), console(keys), disks(home.path()), machine(console, disks, {}) {
    ConnectChildren(machine, AllPrograms());
    fs::remove_all(home.path() / "C" / "QVT");
    console.before_key = [this](const std::string& screen) {
      InsertAsked(screen);
      if (on_key) on_key(screen);
    };
  }

  void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Lays out the floppies of the type from the built image, which must hold every delivered
  // file, with a plan file on the last one.
  void LayOut(int type_number) {
    type = &TypeNumber(type_number);
    floppies = home.path() / "floppies" / std::string(type->folder);
    const auto missing = LayOutFloppies(*type, delivery, floppies);
    for (const MissingFile& file : missing) ADD_FAILURE() << file.name << " is not in the image";
    ASSERT_TRUE(missing.empty());
    Write(floppies / std::string(type->floppies.back().label) / "P001_A.DAT", "plan file");
    disks.ChangeDrive('C');
  }

  // The lowest line of the screen that asks for a floppy names the one to insert.
  void InsertAsked(const std::string& screen) {
    std::string asked;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(internal_use ? "<ESC>" : "<ENTER>") != std::string::npos) continue;
      for (const std::string marker :
           {"inserito il floppy ", "inserirvi il floppy ", "inserire il floppy "}) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t from = at + marker.size();
        asked = line.substr(from, line.find(' ', from) - from);
      }
    }
    if (asked.empty() || (asked == in_drive && mistakes.empty())) return;
    const fs::path drive = home.path() / "A";
    fs::remove(drive);
    if (!mistakes.empty()) {
      if (!mistakes.front().empty()) fs::create_directory_symlink(mistakes.front(), drive);
      mistakes.pop_front();
      in_drive = "(wrong)";
      return;
    }
    fs::create_directory_symlink(floppies / asked, drive);
    in_drive = asked;
    inserted.push_back(asked);
  }

  // The keys that choose the type after the target (C:, root) and the source (A:).
  std::string KeysUpToTheType(int type_number) {
    return "C{Enter}{Enter}{Enter}A" +
           std::string("{Down}{Down}{Down}").substr(0, 6 * (type_number - 1)) + "{Enter}";
  }
  bool Installed(const std::string& name) const {
    return fs::exists(home.path() / "C" / "QVT" / name);
  }
  std::string AllScreens() const {
    std::string all;
    for (const auto& screen : console.screens) all += screen;
    return all + keys.ScreenText();
  }
  int Beeps() const {
    return static_cast<int>(std::count(keys.Tones().begin(), keys.Tones().end(), ToneRecord{0, 0}));
  }

  TestHome home;
  ScriptedConsole keys;
  WatchingConsole console;
  Disks disks;
  Machine machine;
  const fs::path delivery = fs::path(QVT_IMAGE_DIR) / "C" / "QVT";  // the built image
  fs::path floppies;
  const FloppyType* type = nullptr;
  bool internal_use = false;
  std::deque<fs::path> mistakes;  // floppies put in the drive before the right one ("" none)
  std::string in_drive;
  std::vector<std::string> inserted;
  std::function<void(const std::string&)> on_key;
};

}  // namespace qvt::testing
