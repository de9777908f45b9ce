// The system in a real terminal, as a user starts it from a shell: title, menu, the shell key
// and the way out, and a sane terminal afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "support/test_pc.h"
#include "support/tmux.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ShellQuoted;
using testing::TestHome;
using testing::TmuxTerminal;

class MenuInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed";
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
    Enter("stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon -e isig");
    ASSERT_TRUE(terminal_->WaitFor("\necho\n")) << terminal_->Screen();
    EXPECT_THAT(terminal_->Screen(), HasSubstr("\nicanon\n"));
    EXPECT_THAT(terminal_->Screen(), HasSubstr("\nisig\n"));
    EXPECT_EQ(terminal_->Format("#{cursor_flag},#{alternate_on}"), "1,0");
  }

  TestHome home_;
  std::unique_ptr<TmuxTerminal> terminal_;
};

TEST_F(MenuInATerminal, TheShellKeyLeavesTheMenuAsItWasAndTheWayOutLeavesASaneTerminal) {
  terminal_->SendKeys({"Down", "Down"});
  ASSERT_TRUE(terminal_->WaitFor(">>>     CEDUI:"));
  const std::string menu = terminal_->Screen();
  terminal_->SendKeys({"F10"});
  ASSERT_TRUE(terminal_->WaitFor("battere   EXIT   per tornare all'applicazione"));
  Enter("echo dal-prompt");
  ASSERT_TRUE(terminal_->WaitFor("\ndal-prompt"));
  Enter("EXIT");
  ASSERT_TRUE(terminal_->WaitFor(">>>     CEDUI:")) << terminal_->Screen();
  EXPECT_EQ(terminal_->Screen(), menu);

  terminal_->SendKeys({"Escape"});
  ASSERT_TRUE(terminal_->WaitFor("Ritorno al DOS"));
  terminal_->SendKeys({"S"});
  ASSERT_TRUE(terminal_->WaitFor("$ ")) << terminal_->Screen();
  EXPECT_THAT(terminal_->Screen(), Not(HasSubstr("ESC per uscire")));
  ExpectSaneTerminal();
}

TEST_F(MenuInATerminal, CtrlCInTheMenuLeavesASaneTerminal) {
  terminal_->SendKeys({"C-c"});
  ASSERT_TRUE(terminal_->WaitFor("$ ")) << terminal_->Screen();
  ExpectSaneTerminal();
}

}  // namespace
}  // namespace qvt
