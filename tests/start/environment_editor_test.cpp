#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "lib/records/code_table.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "start/start_programs.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::TestPc;

// Stands for the menu that the editor starts when it is done: it keeps the screen it found.
std::string g_screen_at_menu;
// A free function cannot reach the fixture, so the screen text passes through the global.
// Returning End stops the program chain here.
Next Menu(Machine& machine, std::string_view) {
  g_screen_at_menu = testing::PageText(machine.screen(), 0);
  return Next::End();
}

// The names match the EXE files that the fixture writes below C/QVT.
constexpr std::array kPrograms = {ProgramInfo{"CONFAQVT", RunEnvironmentEditor, 0},
                                  ProgramInfo{"MENU0QVT", Menu, 2}};

constexpr const char* kEnvironment = "C/QVT/DATIQVT/AMBIEQVT.DAT";

// Three plans (fewer than the window's five rows), two basins after them, seven mountain
// communities to scroll through.
constexpr const char* kCodes =
    "A,001_1   ,Piano uno\r\nA,002_1   ,Piano due\r\nA,003_1   ,Piano tre\r\n"
    "B,0101    ,Alto Dorma\r\nB,0102    ,Rivafonda\r\n"
    "C,2300100 ,Boscandia\r\nC,2300201 ,Faggeto Alto\r\n"
    "M,0000001 ,Monti Selvosi\r\nM,0000002 ,Val Pianella\r\nM,0000003 ,Val Castagna\r\n"
    "M,0000004 ,Pizzo Nero\r\nM,0000005 ,Alto Korbal\r\nM,0000006 ,Valle dei Lupi\r\n"
    "M,0000007 ,Val Ombrosa\r\n"
    "P,2300000 ,Boscandia\r\nR,0000000 ,Regione\r\nU,01      ,Dorma\r\n";

class EnvironmentEditorTest : public ::testing::Test {
 protected:
  // The code file must be written before the table is rebuilt from it. The global string outlives
  // each fixture, so it is cleared here, or a test could see the screen of the one before.
  EnvironmentEditorTest() {
    pc.UsePrograms(kPrograms);
    pc.home.Write("C/QVT/CONFAQVT.EXE", "program");
    pc.home.Write("C/QVT/MENU0QVT.EXE", "program");
    pc.home.Write("C/QVT/DATIQVT/CODQVT.DAT", kCodes);
    RebuildCodeTable(pc.machine, kQuietRebuild);
    // The start is type 1 with the code 0000000 and plan 001_1; some tests overwrite this file
    // before they run the editor.
    pc.home.Write(kEnvironment, "* ambiente\r\nFLG1,1\r\nCOD2,0000000 \r\nCOD3,001_1   \r\n");
    g_screen_at_menu.clear();
  }
  // The key, typed, captures the screen at that moment (rows from 1).
  void CaptureOn(const char* key, std::string& into) {
    // The trap keeps a reference to the caller's string and fires during Run, so the string must
    // live until Run returns.
    pc.machine.ArmTrap(key, [this, &into] { into = pc.Screen(); });
  }
  void CaptureRowsOn(const char* key, std::vector<std::string>& rows) {
    pc.machine.ArmTrap(key, [this, &rows] {
      // The empty first entry makes rows.at(n) the screen row n. If the key is never reached the
      // vector stays empty, and at() throws instead of reading a wrong row.
      rows = {""};
      for (int row = 1; row <= kRows; ++row) rows.push_back(pc.Row(row));
    });
  }
  std::size_t TonesOf(int hertz) const {
    std::size_t count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const ToneRecord& tone : pc.console.Tones()) count += tone.hertz == hertz;
    return count;
  }
  TestPc pc;
};

TEST_F(EnvironmentEditorTest, ChosenMunicipalitiesAndPlanAreWrittenAndShown) {
  std::string main_screen;
  CaptureOn("q", main_screen);
  // The list of types opens on type 1, so three Downs reach type 4.
  pc.console.Type("q{Enter}{Down}{Down}{Down}{Enter}");  // set type 4, municipalities
  pc.console.Type("{Enter}");                            // slot 1: 2300100
  pc.console.Type("{Enter}{Down}{Enter}");         // slot 2: 2300100 again is refused, then 2300201
  pc.console.Type("{Esc}");                        // slot 3: done
  // The first Down moves the main menu to the plan, the second moves the window from 001_1 to
  // 002_1.
  pc.console.Type("{Down}{Enter}{Down}{Enter}x");  // the plan: 002_1
  pc.console.Type("{Esc}");
  EXPECT_EQ(pc.Run("CONFAQVT"), 0);

  EXPECT_THAT(main_screen, HasSubstr(" REGIONE DEL KORBAL "));
  EXPECT_THAT(main_screen, HasSubstr("║>>>  DEFINIZIONE AMBIENTE PER LE ELABORAZIONI    ║"));
  EXPECT_THAT(main_screen, HasSubstr("║     CODICE PIANO  cons.-ins./agg.-canc. schede  ║"));
  // One choice in the run is refused, the second 2300100, and this tone sounds once.
  EXPECT_EQ(TonesOf(1600), 1u);
  // The two chosen codes replace the single old COD2 line, in slot order, and the unused slots
  // write no line. The comment line stays on top, and codes are padded to 8 characters.
  EXPECT_EQ(pc.home.Read(kEnvironment),
            "* ambiente\r\nFLG1,4\r\nCOD2,2300100 \r\nCOD2,2300201 \r\nCOD3,002_1   \r\n");

  // The configuration as it was written, under the menu that starts next.
  EXPECT_THAT(g_screen_at_menu, StartsWith("                 C O N F I G U R A Z I O N E"));
  EXPECT_THAT(g_screen_at_menu,
              HasSubstr("\nTipo amb. elaboraz. : 4     ( Comuni       -   max.9 )"));
  EXPECT_THAT(g_screen_at_menu, HasSubstr("\n 1 º codice tipo amb. : 2300100 "));
  EXPECT_THAT(g_screen_at_menu, HasSubstr("\n 2 º codice tipo amb. : 2300201 "));
  EXPECT_THAT(g_screen_at_menu, HasSubstr("\n 9 º codice tipo amb. :          "));
  EXPECT_THAT(g_screen_at_menu, HasSubstr("\n Piano di Assestamento: 002_1   "));
}

TEST_F(EnvironmentEditorTest, PlanWindowMarksPlansWithPlotsAndStopsAtTheLastPlan) {
  // The saved plot has plan 002 and revision 1, which together match the code 002_1, so that row
  // alone gets the star. Files are closed again before the editor starts.
  OpenPlotTable(pc.machine);
  PlotRecord plot, blank;
  plot.SetText(plot::PIAS, "002");
  plot.SetText(plot::REVP, "1");
  SavePlotRecord(pc.machine.store(), plot, blank);
  pc.machine.CloseAllFiles();

  std::vector<std::string> rows;
  CaptureRowsOn("q", rows);
  // After the window opens on 001_1, two Downs reach 003_1 and the third is refused. The q
  // captures the window, the first Esc closes it and the second leaves the editor.
  pc.console.Type("{Down}{Enter}{Down}{Down}{Down}q{Esc}{Esc}");
  pc.Run("CONFAQVT");
  EXPECT_EQ(TonesOf(1600), 1u);  // the third Down would leave the plans
  EXPECT_THAT(rows.at(19), HasSubstr("║ 001_1        Piano uno"));
  EXPECT_THAT(rows.at(20), HasSubstr("║ 002_1      * Piano due"));
  EXPECT_THAT(rows.at(21), HasSubstr("║ 003_1        Piano tre"));
  // The window has five rows for three plans, so it fills up with basin codes that can be seen but
  // not reached.
  EXPECT_THAT(rows.at(22), HasSubstr("║ 0101         Alto Dorma"));  // the table's next codes
  EXPECT_THAT(rows.at(23), HasSubstr("║ 0102         Rivafonda"));
  EXPECT_THAT(rows.at(16), HasSubstr("Scelta attuale:"));
  EXPECT_EQ(rows.at(17), std::string(80, ' '));  // each key blanks the message row
  EXPECT_THAT(rows.at(25), HasSubstr("Return per Conf."));
  // Esc in the window keeps the plan.
  EXPECT_THAT(pc.home.Read(kEnvironment), HasSubstr("COD3,001_1   \r\n"));
}

TEST_F(EnvironmentEditorTest, TheStoredTypeKeepsItsSlotsAndEscKeepsTheSlotBeingChosen) {
  pc.home.Write(kEnvironment,
                "FLG1,3\r\nCOD2,0000001 \r\nCOD2,0000002 \r\nCOD2,0000003 \r\nCOD2,0000004 \r\n"
                "COD3,001_1   \r\n");
  std::string refusal;
  std::vector<std::string> rows;
  CaptureOn("q", refusal);
  CaptureRowsOn("r", rows);
  // The list opens on type 1 even though 3 is stored, so two Downs are needed. Choosing the stored
  // type again keeps its codes as the starting slots.
  pc.console.Type("{Enter}{Down}{Down}{Enter}");  // the stored type 3 again
  pc.console.Type("{Del}q{Enter}");               // slot 1 cannot be emptied: 0000001
  pc.console.Type("{Down}{Enter}");               // slot 2: 0000002
  pc.console.Type("{PgDn}r{Esc}");                // slot 3 keeps 0000003, 4 to 9 go
  pc.console.Type("{Esc}");
  pc.Run("CONFAQVT");
  EXPECT_THAT(refusal, HasSubstr(" E` necessario operare almeno una scelta "));
  // Seven communities in five rows: after PgDn the window shows the last five, 0000003 to 0000007.
  EXPECT_THAT(rows.at(19), HasSubstr("║ 0000003      Val Castagna"));  // scrolled
  EXPECT_THAT(rows.at(23), HasSubstr("║ 0000007      Val Ombrosa"));
  // Slots 1 and 2 were confirmed and Esc kept slot 3, while 0000004 in slot 4 is dropped.
  EXPECT_EQ(pc.home.Read(kEnvironment),
            "FLG1,3\r\nCOD2,0000001 \r\nCOD2,0000002 \r\nCOD2,0000003 \r\nCOD3,001_1   \r\n");
}

TEST_F(EnvironmentEditorTest, AFirstCodeOfAnotherTypeBlocksLeavingUntilTheTypeIsWholeRegion) {
  // Type 3 takes the M codes, and 2300000 stands in the code table only as a P code, so the stored
  // type and code disagree from the start.
  pc.home.Write(kEnvironment, "FLG1,3\r\nCOD2,2300000 \r\nCOD3,003_1   \r\n");
  std::string refused, notice;
  CaptureOn("q", refused);
  CaptureOn("r", notice);
  // F10 accounts for the one shell counted below. The Esc after it is refused, and q captures that
  // refusal.
  pc.console.Type("{F10}{Esc}q ");      // leaving with a province code as community
  pc.console.Type("{Enter}{Enter}r ");  // set type 1
  pc.console.Type("{Esc}");
  pc.Run("CONFAQVT");
  EXPECT_EQ(pc.console.Shells(), 1);
  EXPECT_THAT(refused, StartsWith("               Dati incoerenti fra: "));
  EXPECT_THAT(refused, HasSubstr("  CODICI DI AMBIENTE SCELTI PER LE ELABORAZIONI  "));
  EXPECT_THAT(refused, HasSubstr(" 1 º codice tipo amb. : 2300000 "));
  EXPECT_THAT(refused, HasSubstr("Piano di Assestamento: 003_1"));
  // Only the first Esc is refused; once the type is 1 the second one leaves without this tone.
  EXPECT_EQ(TonesOf(100), 1u);
  EXPECT_THAT(notice, HasSubstr(" «Totale Regione» non è necessario definire alcun codice "));
  // Setting type 1 replaces the mismatched code with 0000000, which ends the conflict, and the
  // plan 003_1 is kept.
  EXPECT_EQ(pc.home.Read(kEnvironment), "FLG1,1\r\nCOD2,0000000 \r\nCOD3,003_1   \r\n");
}

}  // namespace
}  // namespace qvt
