// The system in a real terminal, as a user starts it from a shell: title, menu, the shell key
// and the way out, and a sane terminal afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_pc.h"
#include "support/tmux.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ShellQuoted;
using testing::TestHome;
using testing::TmuxTerminal;

// Each test starts the program from an interactive shell inside tmux. The program draws at its own
// pace, so a step waits for the text it expects before the next key or capture, which could
// otherwise meet the previous screen.
class MenuInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed";
    // The fixed prompt gives WaitFor a known text, and the empty ENV keeps the shell from reading
    // a startup file.
    terminal_ = std::make_unique<TmuxTerminal>(
        "exec sh -i", 80, 25, std::map<std::string, std::string>{{"PS1", "$ "}, {"ENV", ""}});
    ASSERT_TRUE(terminal_->WaitFor("$"));
    const std::string program_folder = (home_.path() / "C" / "QVT").string();
    Enter("cd " + ShellQuoted(program_folder) + " && QVT_PAUSES=off QVT_HOME=" +
          ShellQuoted(home_.path().string()) + " " + ShellQuoted(QVT_DOS));
    ASSERT_TRUE(terminal_->WaitFor("ESC per uscire")) << terminal_->Screen();
  }
  void Enter(const std::string& line) {
    terminal_->Type(line);
    terminal_->SendKeys({"Enter"});
  }
  void ExpectSaneTerminal() {
    // Splitting at the blanks puts each setting on its own line, and grep -x takes only whole
    // lines, so -echo, the setting turned off, does not pass for echo.
    Enter("stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon -e isig");
    // The newlines on both sides match the output and not the typed command, where echo stands
    // between blanks.
    ASSERT_TRUE(terminal_->WaitFor("\necho\n")) << terminal_->Screen();
    EXPECT_THAT(terminal_->Screen(), HasSubstr("\nicanon\n"));
    EXPECT_THAT(terminal_->Screen(), HasSubstr("\nisig\n"));
    EXPECT_EQ(terminal_->Format("#{cursor_flag},#{alternate_on}"), "1,0");
  }

  // Row and column (from 1) where `text` first stands on the screen; 0, 0 when it does not.
  std::pair<int, int> Find(const std::string& text) const {
    std::istringstream screen(terminal_->Screen());
    int row = 1;
    for (std::string line; std::getline(screen, line); ++row) {
      const std::size_t at = line.find(text);
      if (at == std::string::npos) continue;
      int column = 1;  // count characters, not bytes: the frame is drawn in UTF-8
      // Bytes of the form 10xxxxxx continue a character and are not counted: after one ║, three
      // bytes long, offset 3 gives column 2.
      for (std::size_t i = 0; i < at; ++i) column += (line[i] & 0xC0) != 0x80;
      return {row, column};
    }
    return {0, 0};
  }
  // A left click at a cell, as the terminal reports it (press, then release).
  void Click(int row, int column) {
    // The report puts the column first: Click(24, 76) sends 76;24, with M for the press and m for
    // the release.
    const std::string at = std::to_string(column) + ";" + std::to_string(row);
    terminal_->Type("\x1b[<0;" + at + "M");
    terminal_->Type("\x1b[<0;" + at + "m");
  }
  std::string Row(int row) const {
    std::istringstream screen(terminal_->Screen());
    std::string line;
    for (int r = 1; r <= row && std::getline(screen, line);) ++r;
    return line;
  }

  // Members are destroyed in reverse order, so the terminal is shut down before the home its
  // program works in is removed.
  TestHome home_;
  std::unique_ptr<TmuxTerminal> terminal_;
};

TEST_F(MenuInATerminal, TheShellKeyLeavesTheMenuAsItWasAndTheWayOutLeavesASaneTerminal) {
  terminal_->SendKeys({"Down", "Down"});
  ASSERT_TRUE(terminal_->WaitFor(">>>  *  CEDUI:"));
  const std::string menu = terminal_->Screen();
  terminal_->SendKeys({"F10"});
  ASSERT_TRUE(terminal_->WaitFor("battere   EXIT   per tornare all'applicazione"));
  Enter("echo dal-prompt");
  // The newline picks out the command's output; in the typed line the word follows echo and a
  // blank.
  ASSERT_TRUE(terminal_->WaitFor("\ndal-prompt"));
  Enter("EXIT");
  ASSERT_TRUE(terminal_->WaitFor(">>>  *  CEDUI:")) << terminal_->Screen();
  EXPECT_EQ(terminal_->Screen(), menu);

  terminal_->SendKeys({"Escape"});
  ASSERT_TRUE(terminal_->WaitFor("Ritorno al DOS"));
  terminal_->SendKeys({"S"});
  ASSERT_TRUE(terminal_->WaitFor("$ ")) << terminal_->Screen();
  EXPECT_THAT(terminal_->Screen(), Not(HasSubstr("ESC per uscire")));
  ExpectSaneTerminal();
}

TEST_F(MenuInATerminal, TheDocumentationFollowsLinksByKeyAndByClickAndGivesTheMenuBack) {
  terminal_->SendKeys({"Up", "Up"});
  ASSERT_TRUE(terminal_->WaitFor(">>>  *  VISIONE della DOCUMENTAZIONE"));
  // Taken with colours, so that the comparison at the end also catches a changed attribute.
  const std::string menu = terminal_->ScreenWithColours();
  terminal_->SendKeys({"Enter"});
  ASSERT_TRUE(terminal_->WaitFor("Confermi la scelta"));
  terminal_->SendKeys({"s"});
  ASSERT_TRUE(terminal_->WaitFor("Help  Q.V.T.")) << terminal_->Screen();
  const std::string index_title = Row(4);

  // By key: the cursor starts on the first cell of the text (row 4, column 2).
  const auto [keys_row, keys_column] = Find(" SISTEMA ");
  // Find gives 0 for a missing link, and 0 - 4 cast to size_t would ask for a huge vector; this
  // check ends the test first.
  ASSERT_GT(keys_row, 4) << terminal_->Screen();
  std::vector<std::string> moves(static_cast<std::size_t>(keys_row - 4), "Down");
  // Find gives the column of the blank before SISTEMA, so + 1 is its first letter, and 2 is the
  // starting column. A blank at column 10 takes 9 steps, from 2 to 11.
  moves.insert(moves.end(), static_cast<std::size_t>(keys_column + 1 - 2), "Right");
  moves.push_back("Enter");
  terminal_->SendKeys(moves);
  ASSERT_TRUE(terminal_->WaitFor("IL SISTEMA")) << terminal_->Screen();
  EXPECT_THAT(Row(4), HasSubstr("IL SISTEMA"));
  terminal_->SendKeys({"BSpace"});
  ASSERT_TRUE(terminal_->WaitFor(index_title)) << terminal_->Screen();
  EXPECT_EQ(Row(4), index_title);

  // By mouse: a click on the link, then on the last button.
  const auto [click_row, click_column] = Find(" TASTI ");
  ASSERT_GT(click_row, 4) << terminal_->Screen();
  Click(click_row, click_column + 2);
  ASSERT_TRUE(terminal_->WaitFor("I TASTI")) << terminal_->Screen();
  EXPECT_THAT(Row(4), HasSubstr("I TASTI"));
  Click(24, 76);
  ASSERT_TRUE(terminal_->WaitFor(">>>  *  VISIONE della DOCUMENTAZIONE")) << terminal_->Screen();
  EXPECT_EQ(terminal_->ScreenWithColours(), menu);
}

TEST_F(MenuInATerminal, CtrlCInTheMenuLeavesASaneTerminal) {
  // Ctrl-C is another way out than Esc and S, and the terminal must be restored there as well.
  terminal_->SendKeys({"C-c"});
  ASSERT_TRUE(terminal_->WaitFor("$ ")) << terminal_->Screen();
  ExpectSaneTerminal();
}

}  // namespace
}  // namespace qvt
