// The terminal console on a real terminal: a small program on it runs under tmux, and what a
// person would see and type is checked there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "support/tmux.h"

namespace qvt::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kDemo = QVT_TERMINAL_DEMO;

// The program, with its home in the terminal's own folder (the HOME there), removed with it.
std::string DemoCommand(const std::string& what) {
  return ShellQuoted(kDemo) + " " + what + " \"$HOME/home\"";
}

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Row(const TmuxTerminal& terminal, int row) {
  const auto lines = Lines(terminal.Screen());
  return row <= static_cast<int>(lines.size()) ? lines[row - 1] : "";
}

// The colours of each character of a row of `capture-pane -e`: tmux writes SGR sequences
// before the characters they colour.
struct CellLook {
  int foreground = -1;  // ANSI colour 0..15, -1 the default
  int background = -1;
  bool blink = false;
};

std::vector<CellLook> RowLooks(const std::string& coloured_row) {
  std::vector<CellLook> cells;
  CellLook look;
  for (std::size_t i = 0; i < coloured_row.size();) {
    if (coloured_row[i] == '\x1b' && i + 1 < coloured_row.size() && coloured_row[i + 1] == '[') {
      const std::size_t end = coloured_row.find('m', i);
      std::vector<int> codes;
      std::istringstream parameters(coloured_row.substr(i + 2, end - i - 2));
      for (std::string code; std::getline(parameters, code, ';');) {
        codes.push_back(code.empty() ? 0 : std::stoi(code));
      }
      if (codes.empty()) codes.push_back(0);
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        if (c == 0) look = CellLook{};
        if (c == 5) look.blink = true;
        if (c >= 30 && c <= 37) look.foreground = c - 30;
        if (c >= 90 && c <= 97) look.foreground = c - 90 + 8;
        if (c >= 40 && c <= 47) look.background = c - 40;
        if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
          (c == 38 ? look.foreground : look.background) = codes[k + 2];
          k += 2;
        }
      }
      i = end + 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(coloured_row[i]);
    i += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    cells.push_back(look);
  }
  return cells;
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalConsoleTest, ShowsCodePage437AsUnicodeUnderACLocale) {
  TmuxTerminal terminal(DemoCommand("text"), 80, 25);
  ASSERT_TRUE(terminal.WaitFor("Prova del terminale")) << terminal.Screen();
  EXPECT_EQ(Row(terminal, 7), "┌────────┐ àèéìòù ç ñ");
  EXPECT_EQ(Row(terminal, 8), "│ Bosco  │ ░▒▓█");
  // Bytes 0 to 31 and 127 are the PC's symbols, never control codes: the row keeps its place.
  EXPECT_EQ(Row(terminal, 11), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂|");
  EXPECT_EQ(Row(terminal, 24), "F10 shell, Esc fine");
  // The cursor stands where the program printed last.
  EXPECT_EQ(terminal.Format("#{cursor_y},#{cursor_x},#{cursor_flag}"), "19,7,1");
}

TEST_F(TerminalConsoleTest, ShowsThePcColoursAndBlink) {
  TmuxTerminal terminal(DemoCommand("text"), 80, 25);
  ASSERT_TRUE(terminal.WaitFor("Prova del terminale"));
  const auto rows = Lines(terminal.ScreenWithColours());
  ASSERT_GE(rows.size(), 5u);
  // PC colours count blue before red (1 blue, 4 red, 6 brown); the terminal's ANSI colours
  // count red first (1 red, 3 yellow, 4 blue); bright ones are 8 higher on both.
  struct Expected {
    int row, column, foreground, background;
    bool blink;
  };
  const Expected kCells[] = {
      {1, 1, 15, 4, false},   // bright white on blue: the title bar
      {3, 2, 0, 7, false},    // PC 0 black on light grey
      {3, 7, 4, 7, false},    // PC 1 blue
      {3, 22, 1, 7, false},   // PC 4 red
      {3, 32, 3, 7, false},   // PC 6 brown
      {3, 42, 8, 7, false},   // PC 8 dark grey
      {3, 47, 12, 7, false},  // PC 9 light blue
      {3, 62, 9, 7, false},   // PC 12 light red
      {3, 77, 15, 7, false},  // PC 15 white
      {4, 12, 15, 4, false},  // on PC 1 blue
      {4, 42, 15, 1, false},  // on PC 4 red
      {4, 62, 15, 3, false},  // on PC 6 brown
      {5, 1, 11, 1, true},    // blinking yellow on red
  };
  for (const auto& cell : kCells) {
    const auto looks = RowLooks(rows[cell.row - 1]);
    ASSERT_GE(static_cast<int>(looks.size()), cell.column) << rows[cell.row - 1];
    const CellLook& look = looks[cell.column - 1];
    EXPECT_EQ(look.foreground, cell.foreground) << "row " << cell.row << " column " << cell.column;
    EXPECT_EQ(look.background, cell.background) << "row " << cell.row << " column " << cell.column;
    EXPECT_EQ(look.blink, cell.blink) << "row " << cell.row << " column " << cell.column;
  }
}

TEST_F(TerminalConsoleTest, ReadsTheKeysAsAPcKeyboardGivesThem) {
  TmuxTerminal terminal(DemoCommand("text"), 80, 25);
  ASSERT_TRUE(terminal.WaitFor("Prova del terminale"));
  struct Case {
    std::string tmux_key;  // or literal text, when `literal`
    std::string shown;     // the key's name as the program shows it
    bool literal = false;
  };
  const Case kCases[] = {
      {"F1", "F1"},
      {"F5", "F5"},
      {"F12", "F12"},
      {"Up", "Up"},
      {"Down", "Down"},
      {"Left", "Left"},
      {"Right", "Right"},
      {"Home", "Home"},
      {"End", "End"},
      {"PPage", "PgUp"},
      {"NPage", "PgDn"},
      {"IC", "Ins"},
      {"DC", "Del"},
      {"BTab", "ShiftTab"},
      {"C-Home", "CtrlHome"},
      {"C-End", "CtrlEnd"},
      {"C-PPage", "CtrlPgUp"},
      {"C-NPage", "CtrlPgDn"},
      {"C-Left", "scan 115"},
      {"C-Right", "scan 116"},
      {"M-1", "F1"},
      {"M-9", "F9"},
      {"BSpace", "Backspace"},
      {"Tab", "Tab"},
      {"C-b", "CtrlB"},
      {"x", "x", true},
      {"è", "è", true},
      {"ù", "ù", true},
  };
  std::string last;
  for (const auto& c : kCases) {
    // A key between the cases, so that each shows anew.
    if (last == c.shown) terminal.Type("-");
    c.literal ? terminal.Type(c.tmux_key) : terminal.SendKeys({c.tmux_key});
    EXPECT_TRUE(terminal.WaitFor("Tasto: " + c.shown + ".", 2)) << c.tmux_key << ":\n"
                                                                << Row(terminal, 20);
    last = c.shown;
  }
  // Alt+0 is F10, which opens the shell.
  terminal.SendKeys({"M-0"});
  ASSERT_TRUE(terminal.WaitFor("Digitare EXIT"));
  terminal.Type("exit");
  terminal.SendKeys({"Enter"});
  EXPECT_TRUE(terminal.WaitFor("Tasto: F10.", 2));
  terminal.SendKeys({"Enter"});
  EXPECT_TRUE(terminal.WaitFor("Tasto: Enter.", 2));
  // Esc acts at once and ends the program.
  const auto start = std::chrono::steady_clock::now();
  terminal.SendKeys({"Escape"});
  while (terminal.Format("#{pane_dead}") != "1" &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(terminal.Format("#{pane_dead}"), "1");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

void EnterLine(const TmuxTerminal& terminal, const std::string& line) {
  terminal.Type(line);
  terminal.SendKeys({"Enter"});
}

// A shell in the terminal, and the program started from it as a user would.
std::unique_ptr<TmuxTerminal> ProgramFromAShell() {
  auto terminal = std::make_unique<TmuxTerminal>(
      "exec sh -i", 80, 25, std::map<std::string, std::string>{{"PS1", "$ "}, {"ENV", ""}});
  EXPECT_TRUE(terminal->WaitFor("$"));
  EnterLine(*terminal, DemoCommand("text"));  // shown as "$ '/.../qvt_terminal_demo' text ..."
  EXPECT_TRUE(terminal->WaitFor("Prova del terminale"));
  return terminal;
}

// A sane terminal has its signals, its lines and its echo on, out of the full screen.
void ExpectSaneTerminal(const TmuxTerminal& terminal) {
  EnterLine(terminal, "stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon -e isig");
  // stty lists isig and icanon before echo.
  ASSERT_TRUE(terminal.WaitFor("\necho\n")) << terminal.Screen();
  EXPECT_THAT(terminal.Screen(), HasSubstr("\nicanon\n"));
  EXPECT_THAT(terminal.Screen(), HasSubstr("\nisig\n"));
  EXPECT_THAT(terminal.Screen(), Not(HasSubstr("Prova del terminale")));
  EXPECT_EQ(terminal.Format("#{cursor_flag},#{alternate_on}"), "1,0");
}

TEST_F(TerminalConsoleTest, CtrlCAndTheEndingSignalsLeaveASaneTerminal) {
  struct Case {
    std::string signal;  // "C-c" is typed, the others are sent to the program
    std::string code;    // as the shell reports it: 128 and the signal's number
  };
  const Case kCases[] = {{"C-c", "130"}, {"TERM", "143"}, {"HUP", "129"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.signal);
    auto terminal = ProgramFromAShell();
    if (c.signal == "C-c") {
      terminal->SendKeys({"C-c"});
    } else {
      // The program is the shell's child.
      const std::string shell = terminal->Format("#{pane_pid}");
      std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
      std::string program;
      children >> program;
      ASSERT_FALSE(program.empty());
      ASSERT_EQ(std::system(("kill -" + c.signal + " " + program).c_str()), 0);
    }
    // The program's screen gives way to the shell's, where the command line stands.
    ASSERT_TRUE(terminal->WaitFor("$ '")) << terminal->Screen();
    EnterLine(*terminal, "echo codice=$?");
    EXPECT_TRUE(terminal->WaitFor("\ncodice=" + c.code)) << terminal->Screen();
    ExpectSaneTerminal(*terminal);
  }
}

TEST_F(TerminalConsoleTest, SuspendGivesTheTerminalBackAndResumeDrawsTheScreenAgain) {
  auto terminal = ProgramFromAShell();
  terminal->SendKeys({"C-z"});
  ASSERT_TRUE(terminal->WaitFor("Stopped")) << terminal->Screen();
  ExpectSaneTerminal(*terminal);
  EnterLine(*terminal, "fg");
  ASSERT_TRUE(terminal->WaitFor("Prova del terminale")) << terminal->Screen();
  EXPECT_EQ(Row(*terminal, 7), "┌────────┐ àèéìòù ç ñ");
  terminal->SendKeys({"F4"});
  EXPECT_TRUE(terminal->WaitFor("Tasto: F4."));
}

TEST_F(TerminalConsoleTest, AWaitingProgramUsesNoProcessorTime) {
  TmuxTerminal terminal(DemoCommand("text"), 80, 25);
  ASSERT_TRUE(terminal.WaitFor("Prova del terminale"));
  const std::string pid = terminal.Format("#{pane_pid}");
  auto used_ticks = [&] {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses: utime and stime are the 14th and 15th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> values;
    for (std::string v; fields >> v;) values.push_back(v);
    return values.size() > 12 ? std::stol(values[11]) + std::stol(values[12]) : -1L;
  };
  const long before = used_ticks();
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LE(used_ticks() - before, 1);  // ticks are hundredths of a second
}

TEST_F(TerminalConsoleTest, TheShellKeyRunsTheUsersShellUntilExitInAnyCase) {
  for (const std::string shell : {"/bin/sh", "/bin/bash"}) {
    SCOPED_TRACE(shell);
    TmuxTerminal terminal("sleep 0.1; " + DemoCommand("text"), 80, 25,
                          {{"SHELL", shell}, {"PS1", "$ "}});
    // The user's own start file is read before ours.
    std::ofstream(terminal.folder() / ".bashrc") << "QVT_RC=letto\n";
    ASSERT_TRUE(terminal.WaitFor("Prova del terminale"));
    terminal.SendKeys({"F10"});
    ASSERT_TRUE(terminal.WaitFor("Digitare EXIT per tornare a Q.V.T.")) << terminal.Screen();
    EXPECT_THAT(terminal.Screen(), Not(HasSubstr("Prova del terminale")));
    terminal.Type("echo cartella=$PWD rc=$QVT_RC");
    terminal.SendKeys({"Enter"});
    ASSERT_TRUE(terminal.WaitFor("cartella=")) << terminal.Screen();
    EXPECT_THAT(terminal.Screen(),
                HasSubstr("cartella=" + (terminal.folder() / "home/C/QVT").string()));
    if (shell == "/bin/bash") {
      EXPECT_THAT(terminal.Screen(), HasSubstr("rc=letto"));
    }
    terminal.Type("EXIT");
    terminal.SendKeys({"Enter"});
    // Back in the program, with its screen whole.
    ASSERT_TRUE(terminal.WaitFor("Tasto: F10.")) << terminal.Screen();
    EXPECT_EQ(Row(terminal, 1).find("Prova del terminale"), 29u);
    EXPECT_EQ(Row(terminal, 7), "┌────────┐ àèéìòù ç ñ");
    EXPECT_THAT(terminal.Screen(), Not(HasSubstr("Digitare EXIT")));
    terminal.SendKeys({"F2"});
    EXPECT_TRUE(terminal.WaitFor("Tasto: F2."));
  }
}

TEST_F(TerminalConsoleTest, AWindowTooSmallAsksForRoomAndGoesOnWhenItHasIt) {
  TmuxTerminal terminal(DemoCommand("text"), 80, 24);
  ASSERT_TRUE(terminal.WaitFor("Allargare la finestra ad almeno 80 x 25")) << terminal.Screen();
  EXPECT_THAT(terminal.Screen(), Not(HasSubstr("Prova del terminale")));
  terminal.Resize(100, 30);
  ASSERT_TRUE(terminal.WaitFor("Prova del terminale")) << terminal.Screen();
  EXPECT_EQ(Row(terminal, 24), "F10 shell, Esc fine");  // at the top left of a larger window
  terminal.SendKeys({"F3"});
  EXPECT_TRUE(terminal.WaitFor("Tasto: F3."));
}

TEST_F(TerminalConsoleTest, GraphicsWithoutSixelAreDrawnInBlocksUnderTheirLabels) {
  TmuxTerminal terminal(DemoCommand("graphics"), 80, 25);
  ASSERT_TRUE(terminal.WaitFor("Provvigione per classe")) << terminal.Screen();
  const auto rows = Lines(terminal.Screen());
  ASSERT_EQ(rows.size(), 25u);
  // The labels stand over the x axis, which runs at pixel row 314 of 350: the upper half of
  // text row 23 (pixel rows 308 to 321), from column 9 to 77, where no label is.
  EXPECT_THAT(rows[22], HasSubstr("▀I▀▀▀▀▀II▀▀▀▀III▀▀▀IV▀"));
  EXPECT_THAT(rows[11], HasSubstr("m3"));
  // The tallest bar (PC blue, from x 54 to 64 and up to y 80 of 100) fills whole cells: pixel
  // columns 345 to 409 are text columns 44 to 52, pixel rows 70 to 314 text rows 6 to 23.
  const auto looks = RowLooks(Lines(terminal.ScreenWithColours())[12]);
  ASSERT_EQ(looks.size(), 80u);
  for (int column = 45; column <= 51; ++column) EXPECT_EQ(looks[column - 1].background, 4);
  EXPECT_EQ(looks[42 - 1].background, 0);
  EXPECT_EQ(terminal.Format("#{cursor_flag}"), "0");
}

}  // namespace
}  // namespace qvt::testing
