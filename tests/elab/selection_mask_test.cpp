#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "elab/selection_mask.h"
#include "lib/records/menu_choice.h"
#include "lib/records/plot_table.h"
#include "lib/records/selection_record.h"
#include "start/start_programs.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestPc;

// What the stand-ins saw: the selection run notes the menu choice and the selection it found.
struct ChainLog {
  std::vector<int> run_choices;
  std::optional<SelectionRecord> selection_seen;
  int menu_starts = 0;
  std::vector<std::string> children;
};
ChainLog g_log;

Next SelectionRun(Machine& machine, std::string_view) {
  g_log.run_choices.push_back(MenuChoice(machine));
  g_log.selection_seen = ReadSelectionRecord(machine.disks());
  return Next::End();
}
Next Menu(Machine&, std::string_view) {
  ++g_log.menu_starts;
  return Next::End();
}
Next Viewer(Machine&, std::string_view tail) {
  g_log.children.push_back(std::string(tail));
  return Next::End();
}

constexpr std::array kChainPrograms = {
    ProgramInfo{"MENUEQVT", RunSelectionMask, 2}, ProgramInfo{"SERIEQVT", SelectionRun, 2},
    ProgramInfo{"MENU0QVT", Menu, 2}, ProgramInfo{"TOMOVIS", Viewer, 0}};

constexpr std::string_view kEnvironment = "DATIQVT\\ambieqvt.dat";

// Every criterion typed, field by field. A field that its keys fill ends by itself; the
// others take Enter. Left empty: SCMI/SCMA, RUMI/RUMA, ICMI, SUMI/SUMA, ACCI, VALA, PRTU, SFCE.
constexpr std::string_view kCriteria =
    "13"                    // survey types 1 to 3
    "800{Enter}1200"        // altitude
    "-90{Enter}+45{Enter}"  // exposure from west to north-east
    "10{Enter}"             // actual stature 10, the highest left empty
    "12,520{Enter}"         // potential stature 12,5 to 20
    "{Enter}{Enter}"        // cultural stature
    "150400"                // stock per ha
    "1,53{Enter}"           // increment 1,5 to 3
    "{Enter}{Enter}"        // unit cut
    "{Enter}5,5{Enter}"     // current increment up to 5,5
    "{Enter}{Enter}"        // utilisation rate
    "ABA50{Enter}100XYZ"    // silver fir 50 to 100 %, an associated species not in the table
    "A"                     // economic class
    "DISPRDFAG"             // uneven-aged, productive, beech wood
    "302{Enter}1{Enter}4{Enter}2{Enter}"  // slope, soil 0, regeneration ... health
    "1995{Enter}";                        // the period: 1995 alone

// The record those keys give, worked out field by field from the keys above.
std::string ExpectedRecord(char tally_choice) {
  std::string r;
  r += "P.A.";
  r += "001_1  002_1  " + std::string(7 * 7, ' ');
  r += "13";                        // TRMI TRMA
  r += "08001200";                  // ALMI ALMA
  r += "-090+045";                  // ESMI EGMI ESMA EGMA
  r += "1010";                      // SAMI, SAMA taken from it
  r += "125200";                    // SPMI SPMA, tenths
  r += "    ";                      // SCMI SCMA
  r += "150400";                    // PUMI PUMA
  r += "1530";                      // IPMI IPMA, tenths
  r += "        ";                  // RUMI RUMA
  r += "   055";                    // ICMI ICMA
  r += "      ";                    // SUMI SUMA
  r += "ABA050100   ";              // SPDO PDMI PDMA SPCO
  r += "A";                         // CLAE
  r += "DISETANEA   PRODUTTIVA  ";  // FRST FUNZ
  r += "FAG";                       // TIPF
  r += "3 2 1 4 2 ";                // INCL TSUO RINR ACCI MOVF VALA VIAB PRTU SFFU SFCE
  r += "19951995";                  // AUMI AUMA
  r += tally_choice;
  return r;
}

class SelectionMaskTest : public ::testing::Test {
 protected:
  SelectionMaskTest() {
    g_log = {};
    pc.UsePrograms(kChainPrograms);
    for (const char* file : {"SERIEQVT.EXE", "MENU0QVT.EXE", "TOMOVIS.EXE"}) {
      pc.home.Write(std::string("C/QVT/") + file, "program");
    }
    pc.home.Write("C/QVT/DATIQVT/ambieqvt.dat",
                  "* piani\r\nFLG1,7\r\nCOD2,001_1   \r\nCOD2,002_1   \r\nCOD3,001_1   \r\n");
    OpenPlotDatabase(pc.machine);  // an empty plot database
    pc.machine.CloseAllFiles();
    pc.machine.ArmTrap("~", [this] { screens.push_back(pc.Screen()); });
  }
  int Run(int menu_choice, std::string_view script) {
    SetMenuChoice(pc.machine, menu_choice);
    pc.console.Type(script);
    return pc.Run("MENUEQVT");
  }
  std::string StoredSelection() { return pc.home.Read("C/QVT/DATIQVT/DATIRIEP.DAT"); }

  TestPc pc;
  std::vector<std::string> screens;
};

TEST_F(SelectionMaskTest, TheSummariesAskTheTallyChoiceAndWriteWhatWasTyped) {
  pc.console.TypeAhead("~");  // the title screen, during its pause
  Run(6, std::string("~") + std::string(kCriteria) + "~P~{Enter}");
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_THAT(screens[0], HasSubstr(" REGIONE DEL KORBAL - SELVORIA"));
  EXPECT_THAT(screens[0], HasSubstr(" Elaborazione e Riepilogo di PIANI di ASSESTAMENTO "));
  EXPECT_THAT(screens[1], HasSubstr(" ESC per uscire      Pgup Pgdn ← ↑ ↓ →  per spostarsi"));
  EXPECT_THAT(screens[1], HasSubstr("P.A."));
  EXPECT_THAT(screens[1], HasSubstr("001_1   002_1"));
  EXPECT_THAT(screens[1], HasSubstr("Piedilista (P)"));
  EXPECT_THAT(screens[2], HasSubstr("P per il prospetto del piedilista"));  // on the tally choice
  // Values as they were decoded; a lowest left empty shows its zero once the highest is set.
  EXPECT_THAT(screens[2], HasSubstr("Statura attuale     da 10     a 10"));
  EXPECT_THAT(screens[2], HasSubstr("Incr. corr. mc/ha  da 00,0   a 05,5"));
  EXPECT_THAT(screens[2], HasSubstr("Esposizione gradi   da -090   a +045"));
  EXPECT_THAT(screens[2], HasSubstr("Struttura DISETANEA"));
  EXPECT_THAT(screens[3], HasSubstr("FINE MASCHERA:   battere  RETURN  per proseguire"));

  EXPECT_EQ(StoredSelection(), ExpectedRecord('P'));
  EXPECT_EQ(g_log.run_choices, std::vector<int>{6});
  EXPECT_EQ(g_log.menu_starts, 0);
  // The empty highest stature was refused with a tone before it took the lowest.
  EXPECT_THAT(pc.console.Tones(), ::testing::Contains(ToneRecord{300, 1}));
}

TEST_F(SelectionMaskTest, TheTablesEndBeforeTheTallyChoice) {
  pc.console.TypeAhead("~");
  Run(8, std::string("~") + std::string(kCriteria));
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(screens[0],
              HasSubstr(" Tabulati riassuntivi ed estrazione dati parziali di particelle "));
  EXPECT_THAT(screens[1], HasSubstr("Tabulati riass. ed estrazione dati parziali di particelle"));
  EXPECT_THAT(screens[1], Not(HasSubstr("Piedilista (P)")));
  // The choice was never asked: its byte was never written.
  EXPECT_EQ(StoredSelection(), ExpectedRecord('\0'));
  EXPECT_EQ(g_log.run_choices, std::vector<int>{8});
}

TEST_F(SelectionMaskTest, AReusedSelectionKeepsItsCriteriaButTakesTheTerritoryOfTheEnvironment) {
  SelectionRecord earlier;
  earlier.SetText(selection::ScopeType, "Prov");
  earlier.SetScopeCode(1, "2300000");
  earlier.SetScopeCode(2, "2400000");
  earlier.SetText(selection::ALMI, "0800");
  earlier.SetText(selection::ALMA, "1200");
  earlier.SetText(selection::FRST, "IN INVECCHIA");
  earlier.SetText(selection::EEPI, "P");
  WriteSelectionRecord(pc.disks, earlier);
  // 44 criteria before the tally choice, each taking its stored value; the choice is asked
  // again and left blank.
  std::string keys = "~xS~";
  for (int k = 0; k < 44; ++k) keys += "{Enter}";
  Run(6, keys + "{Enter}{Enter}");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(screens[0],
              HasSubstr(" Si vuole utilizzare lo stesso tipo di selezione precedente (S/N) ? "));
  EXPECT_THAT(screens[1], HasSubstr("0800   a 1200"));
  EXPECT_THAT(screens[1], HasSubstr("IN INVECCHIA"));

  const SelectionRecord written(StoredSelection());
  EXPECT_EQ(written.Text(selection::ScopeType), "P.A.");
  EXPECT_EQ(written.ScopeCode(1), "001_1  ");
  EXPECT_EQ(written.ScopeCode(2), "002_1  ");
  EXPECT_EQ(written.Text(selection::ALMI), "0800");
  EXPECT_EQ(written.Text(selection::ALMA), "1200");
  EXPECT_EQ(written.Text(selection::FRST), "IN INVECCHIA");
  EXPECT_EQ(written.Text(selection::TRMI), " ");
  EXPECT_EQ(written.Text(selection::EEPI), " ");
}

TEST_F(SelectionMaskTest, EscConfirmedGoesToTheMenuAndLeavesTheEarlierSelection) {
  SelectionRecord earlier;
  earlier.SetText(selection::ScopeType, "Reg.");
  WriteSelectionRecord(pc.disks, earlier);
  Run(6, "N2{Esc}n~{Esc}S");
  ASSERT_EQ(screens.size(), 1u);
  // Back on the highest survey type, which Esc had accepted with the lowest.
  EXPECT_THAT(screens[0], HasSubstr("Tipo di rilievo     da 2      a 2"));
  EXPECT_THAT(screens[0], HasSubstr("5 ceduo, massimo"));
  EXPECT_EQ(StoredSelection(), earlier.Bytes());
  EXPECT_EQ(g_log.menu_starts, 1);
  EXPECT_TRUE(g_log.run_choices.empty());
}

TEST_F(SelectionMaskTest, UpFromTheFirstCriterionChangesTheEntityCodes) {
  // Up from the survey type goes back over the entity codes; a code typed fills a free slot.
  Run(8, std::string("{Up}{Up}{Up}{Up}{Up}{Up}{Up}004_1{Enter}") +
             "{Down}{Down}{Down}{Down}{Down}{Down}" + std::string(kCriteria));
  const SelectionRecord written(StoredSelection());
  EXPECT_EQ(written.ScopeCode(3), "004_1  ");
  EXPECT_EQ(written.ScopeCode(1), "001_1  ");
  EXPECT_EQ(written.Text(selection::ALMA), "1200");
}

TEST_F(SelectionMaskTest, HelpAndCodeListsOpenTheirIndexes) {
  Run(8, std::string("{F1}{F2}{Esc}S"));
  EXPECT_EQ(g_log.children,
            (std::vector<std::string>{"DATIQVT\\DOCQVT x 019112031001123113015011027063",
                                      "DATIQVT\\CODQVT x 591646491131500608887247406687"}));
  EXPECT_EQ(g_log.menu_starts, 1);
}

TEST_F(SelectionMaskTest, WithoutAPlotDatabaseTheFunctionEndsAfterAKey) {
  pc.machine.store().CloseAll();
  std::filesystem::remove(pc.home.path() / "C/QVT/DATIQVT/DATITQVT.MDB");
  pc.machine.ArmTrap("q", [this] { screens.push_back(pc.Screen()); });
  EXPECT_NE(Run(6, "q "), 0);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_THAT(screens[0], HasSubstr("il database DATIQVT/DATITQVT.MDB non esiste:"));
  EXPECT_THAT(screens[0], HasSubstr("l'elaborazione di dati inesistenti non è possibile"));
  EXPECT_THAT(screens[0], HasSubstr("Battere un tasto qualsiasi per finire"));
  EXPECT_THAT(pc.console.Tones(), ::testing::Contains(ToneRecord{300, 10}));
  EXPECT_EQ(g_log.menu_starts, 0);
  EXPECT_TRUE(g_log.run_choices.empty());
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/DATITQVT.MDB"));
}

// From the main menu: entry 6 starts the mask, whose end hands the choice on to the selection run.
TEST_F(SelectionMaskTest, TheMenuEntryOfTheSummariesLeadsThroughTheMaskToTheSelectionRun) {
  constexpr std::array kFromMenu = {
      ProgramInfo{"MENU0QVT", RunMainMenu, 2}, ProgramInfo{"MENUEQVT", RunSelectionMask, 2},
      ProgramInfo{"SERIEQVT", SelectionRun, 2}, ProgramInfo{"TOMOVIS", Viewer, 0}};
  pc.UsePrograms(kFromMenu);
  std::string keys = "{Down}{Down}{Down}{Down}{Down}{Enter}S";
  for (int k = 0; k < 44; ++k) keys += "{Enter}";
  pc.console.Type(keys + "P{Enter}");
  pc.Run("MENU0QVT");
  EXPECT_EQ(g_log.run_choices, std::vector<int>{6});
  ASSERT_TRUE(g_log.selection_seen.has_value());
  EXPECT_EQ(g_log.selection_seen->Text(selection::ScopeType), "P.A.");
  EXPECT_EQ(g_log.selection_seen->Text(selection::EEPI), "P");
}

}  // namespace
}  // namespace qvt
