/*
 * Drives the main menu with scripted keys and checks its screen, the stored choice and the
 * programs it starts. A test types its keys in advance and then runs the menu; a trap on a letter
 * captures the screen when the script reaches that letter. The scripts end with Esc and S, which
 * leave the menu. Small functions in the program table note in globals what the menu handed them,
 * and the tests read these after the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "lib/records/menu_choice.h"
#include "start/start_programs.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::TestPc;

// Stands for a function program: it notes the menu choice it found and goes back to the menu.
int g_choice_seen = -1;
Next NoteChoice(Machine& machine, std::string_view) {
  // The choice is read from the machine, where the menu left it, so one function can serve several
  // entries.
  g_choice_seen = MenuChoice(machine);
  return Next::Program("MENU0QVT");
}
int g_viewer_runs = 0;
std::string g_viewer_tail;
Next Viewer(Machine& machine, std::string_view tail) {
  ++g_viewer_runs;
  // Copied, because the test reads it after the call that this view belongs to has ended.
  g_viewer_tail = std::string(tail);
  machine.screen().Print("VIEWER");
  return Next::End();
}

constexpr std::array kMenuPrograms = {
    ProgramInfo{"MENU0QVT", RunMainMenu, 2}, ProgramInfo{"CONFAQVT", NoteChoice, 2},
    ProgramInfo{"MENUEQVT", NoteChoice, 2}, ProgramInfo{"TOMOVIS", Viewer, 0}};

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    pc.UsePrograms(kMenuPrograms);
    // The menu goes by the presence of these files, so their contents do not matter; what runs is
    // the function in the table.
    for (const char* file : {"CONFAQVT.EXE", "MENUEQVT.EXE", "TOMOVIS.EXE"}) {
      pc.home.Write(std::string("C/QVT/") + file, "program");
    }
    // Entry 2 stands for an entry whose program is not installed.
    std::filesystem::remove(pc.home.path() / "C/QVT/GESCFQVT.EXE");
    // Globals outlive the fixture: without the reset a test would see the choice or the count of
    // the one before.
    g_choice_seen = -1;
    g_viewer_runs = 0;
  }
  // The row of the current entry, as the user sees it.
  int CurrentRow() {
    // Entry n stands on row 11 + n, so entries 1 to 11 fill rows 12 to 22. RowText is not yet
    // converted to UTF-8, so offset 15 counts cells.
    for (int row = 12; row <= 22; ++row) {
      if (pc.machine.screen().RowText(0, row).substr(15, 3) == ">>>") return row;
    }
    // No entry stands on row 0, so a missing marker fails the test's comparison.
    return 0;
  }
  TestPc pc;
};

TEST_F(MainMenuTest, ShowsTheEntriesWithTheirMarks) {
  std::string seen;
  std::uint8_t current_colours = 0, other_colours = 0;
  pc.machine.ArmTrap("q", [&] {
    seen = pc.Screen();
    current_colours = pc.CellAt(12, 16).attr;
    other_colours = pc.CellAt(13, 16).attr;
  });
  pc.console.Type("q{Esc}S");
  EXPECT_EQ(pc.Run("MENU0QVT"), 0);
  EXPECT_THAT(seen, HasSubstr(" REGIONE DEL KORBAL "));
  EXPECT_THAT(seen, HasSubstr("║>>>  *  CONFIGURAZIONE         dell'AMBIENTE"));  // installed
  EXPECT_THAT(seen, HasSubstr("║        FUSTAIE/INCOLTO:    INS./AGG. schede"));  // not installed
  EXPECT_THAT(seen, HasSubstr("║     *  ELABORAZIONI  ed  AGGREGAZIONI  dati"));
  EXPECT_THAT(seen, HasSubstr(" * = opzioni attivate "));
  EXPECT_EQ(current_colours, Attribute(15, 7));
  EXPECT_EQ(other_colours, Attribute(0, 7));
}

TEST_F(MainMenuTest, ArrowsWrapRoundAndTheCurrentEntryIsKept) {
  int row_after_up = 0, row_after_down = 0;
  pc.machine.ArmTrap("a", [&] { row_after_up = CurrentRow(); });
  pc.machine.ArmTrap("b", [&] { row_after_down = CurrentRow(); });
  // From entry 1, Up wraps to 11 (row 22); the first Down wraps back to 1 and the second reaches 2
  // (row 13).
  pc.console.Type("{Up}a{Down}{Down}b{Esc}S");
  pc.Run("MENU0QVT");
  EXPECT_EQ(row_after_up, 22);    // entry 11
  EXPECT_EQ(row_after_down, 13);  // entry 2
}

TEST_F(MainMenuTest, AnEntryWithoutItsProgramIsRefusedButSetsTheChoice) {
  std::string seen;
  pc.machine.ArmTrap("q", [&] { seen = pc.Row(10); });
  pc.console.Type("{Down}{Enter}q {Esc}S");
  pc.Run("MENU0QVT");
  EXPECT_THAT(
      seen, StartsWith("        FUSTAIE/INCOLTO:    INS./AGG. schede     : Scelta non attivata."));
  EXPECT_EQ(MenuChoice(pc.machine), 2);
}

TEST_F(MainMenuTest, ConfirmedEntriesStartTheirProgramWithTheChoice) {
  pc.console.Type("{Down}{Down}{Down}{Down}{Down}{Enter}S");  // entry 6
  pc.console.Type("{Esc}S");                                  // back in the menu: leave
  pc.Run("MENU0QVT");
  EXPECT_EQ(g_choice_seen, 6);

  // The new run starts on entry 1 again: four times Up goes 11, 10, 9, 8. From entry 6 the same
  // keys would give 2.
  pc.console.Type("{Up}{Up}{Up}{Up}{Enter}s{Esc}S");  // entry 8 starts the same program
  pc.Run("MENU0QVT");
  EXPECT_EQ(g_choice_seen, 8);
}

TEST_F(MainMenuTest, AConfirmationShowsItsExplanationAndNIsARefusal) {
  std::string seen;
  pc.machine.ArmTrap("q", [&] { seen = pc.Screen(); });
  pc.console.Type("{Enter}qn{Esc}S");
  pc.Run("MENU0QVT");
  // Still the fixture's value: the program was not started, although the choice has been set.
  EXPECT_EQ(g_choice_seen, -1);
  EXPECT_EQ(MenuChoice(pc.machine), 1);
  EXPECT_THAT(seen, HasSubstr(" Operazione PRELIMINARE per determinare:"));
  EXPECT_THAT(seen,
              HasSubstr("Confermi la scelta «        CONFIGURAZIONE         dell'AMBIENTE     » "));
  EXPECT_THAT(seen, HasSubstr(" ESC/n/N per ritornare al menù principale"));
}

TEST_F(MainMenuTest, DocumentationRunsTheViewerAsAChildAndComesBack) {
  pc.console.Type("{Up}{Up}{Enter}{Enter}");  // entry 10
  int row_after = 0;
  pc.machine.ArmTrap("q", [&] { row_after = CurrentRow(); });
  pc.console.Type("q{Esc}S");
  pc.Run("MENU0QVT");
  EXPECT_EQ(g_viewer_runs, 1);
  EXPECT_EQ(g_viewer_tail, "DATIQVT\\DOCGEQVT x 042112046010124114015012027064");
  EXPECT_EQ(row_after, 21);
}

TEST_F(MainMenuTest, TheShellKeyLeavesTheMenuAsItWas) {
  std::string before, during, after;
  pc.machine.ArmTrap("a", [&] { before = pc.Screen(); });
  pc.machine.ArmTrap("b", [&] { after = pc.Screen(); });
  pc.console.OnShell([&] { during = pc.Screen(); });
  pc.console.Type("{Down}a{F10}b{Esc}S");
  pc.Run("MENU0QVT");
  EXPECT_EQ(pc.console.Shells(), 1);
  EXPECT_THAT(during, HasSubstr("shell DOS da Q.V.T."));
  EXPECT_THAT(during, HasSubstr("battere   EXIT   per tornare all'applicazione"));
  EXPECT_EQ(before, after);
}

TEST_F(MainMenuTest, NoShellWithAnAdapterFileThatHoldsNoNumber) {
  // The menu is started without the title, which writes this file, so it finds this text.
  pc.home.Write("C/QVT/MODO-ADP.TMP", "xyz\r\n");
  pc.console.Type("{F10}{Esc}S");
  pc.Run("MENU0QVT");
  EXPECT_EQ(pc.console.Shells(), 0);
}

}  // namespace
}  // namespace qvt
