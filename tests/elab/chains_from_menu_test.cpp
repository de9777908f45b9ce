// Both elaboration chains as a planner runs them: from the main menu through the selection
// mask and the selection run to the summaries and the printed report, or to the tables and
// their spreadsheet files, on the mixed plots of the fixture. Every expected figure is worked
// out by hand from the plots in the comments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "elab/elab_fixture.h"
#include "elab/elab_programs.h"
#include "elab/selection_mask.h"
#include "lib/summaries/summary_data.h"
#include "reports/report_programs.h"
#include "start/start_programs.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::ReadCsv;

// The main menu for real the first time; when a chain comes back to it, the screen it found.
int g_menu_starts = 0;
std::vector<std::string> g_screen_at_return;
Next MainMenuOnce(Machine& machine, std::string_view tail) {
  if (g_menu_starts++ == 0) return RunMainMenu(machine, tail);
  g_screen_at_return = testing::ScreenRows(machine);
  return Next::End();
}

constexpr std::array kWholeSystem = {
    ProgramInfo{"MENU0QVT", MainMenuOnce, 2},    ProgramInfo{"MENUEQVT", RunSelectionMask, 2},
    ProgramInfo{"SERIEQVT", RunSelectionRun, 2}, ProgramInfo{"CARIEQVT", RunSummaries, 0},
    ProgramInfo{"STRIEQV1", RunSummaryPrint, 0}, ProgramInfo{"STRIEQV2", RunSummaryPrintParts, 0},
    ProgramInfo{"TABPAQVT", RunTables, 0},
};

std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}
std::string Blanks(int n) { return std::string(n, ' '); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The keys of the mask: survey types left empty, altitudes 500 to 1500 m, the 38 criteria
// from the exposure to the coppice health left empty, the years 2025 to 2027.
const std::string kCriteria = "{Enter}{Enter}500{Enter}1500" + Repeat("{Enter}", 38) + "20252027";

class ChainsFromMenu : public testing::ElabTest {
 protected:
  ChainsFromMenu() {
    g_menu_starts = 0;
    g_screen_at_return.clear();
    pc.UsePrograms(kWholeSystem);
    for (const char* file : {"MENU0QVT.EXE", "SERIEQVT.EXE", "CARIEQVT.EXE", "STRIEQV2.EXE"}) {
      pc.home.Write(std::string("C/QVT/") + file, "program");
    }
    // The plans of the territory: the two plans of the mixed plots.
    pc.home.Write("C/QVT/DATIQVT/ambieqvt.dat",
                  "FLG1,7\r\nCOD2,AAA_1   \r\nCOD2,BBB_1   \r\nCOD3,AAA_1   \r\n");
    Store(testing::MixedPlots());
  }
  std::string Data(std::string_view file) {
    return pc.home.Read("C/QVT/DATIQVT/" + std::string(file));
  }
};

// Of the five plots, A0005 stands at 1800 m; the other four are listed in key order.
constexpr std::string_view kListed = "AAA_1A0010\r\nAAA_1A0020\r\nAAA_1A0030\r\nBBB_1B0010\r\n";

TEST_F(ChainsFromMenu, SummariesScreensAndTheReportOfTheSelectedPlots) {
  // Entry 6 confirmed; the mask with the tally; ten screens and the print; the text file;
  // the selection page, parts 1 to 3, then parts 4 to 8.
  pc.console.Type(Repeat("{Down}", 5) + "{Enter}S" + kCriteria + "P{Enter}" + Repeat(" ", 11) +
                  "a" + "SSSS" + "SSSSS");
  ASSERT_EQ(pc.Run("MENU0QVT"), 0);
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
  EXPECT_EQ(g_menu_starts, 2);  // back at the menu after the last part

  EXPECT_EQ(Data("LISTAPAR.DAT"), kListed);
  const SelectionRecord selection = ReadSelectionRecord(pc.disks).value();
  EXPECT_EQ(selection.Text(selection::ScopeType), "P.A.");
  EXPECT_EQ(
      std::string(selection.Text(selection::ALMI)) + std::string(selection.Text(selection::ALMA)),
      "05001500");
  EXPECT_EQ(
      std::string(selection.Text(selection::AUMI)) + std::string(selection.Text(selection::AUMA)),
      "20252027");

  // The summary file. Surfaces STOT / 10000: 10 + 6 + 4 + 5 = 25 ha; wooded SBOS / 100:
  // 8 + 5 + 5 = 18 ha over three plots; high forest A0010 and A0020, VATP 2400 + 1000 m3;
  // coppice B0010, 5 ha; fellings of 2025: 300 + 50 (A0020), of 2026: 200 (A0010); the last
  // period screen is of coppice works, 0,50 ha in 2026, 0 in whole hectares.
  const auto data = ReadSummaryData(pc.disks);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->plot_count, 4);
  EXPECT_DOUBLE_EQ(data->total_surface, 25);
  EXPECT_EQ(data->wooded_plot_count, 3);
  EXPECT_DOUBLE_EQ(data->wooded_surface, 18);
  EXPECT_EQ(data->high_forest_plot_count, 2);
  EXPECT_DOUBLE_EQ(data->high_forest_volume, 3400);
  EXPECT_EQ(data->coppice_plot_count, 1);
  EXPECT_DOUBLE_EQ(data->coppice_surface, 5);
  EXPECT_EQ(data->uncultivated_plot_count, 1);
  EXPECT_EQ(data->period_year[0], 2025);
  EXPECT_EQ(data->period_year[2], 2027);
  EXPECT_EQ(data->period_total[1], 0);

  // The report, from the options the dialog recorded.
  EXPECT_EQ(pc.home.Read("C/QVT/PRN_OPZ.DAT"), "A132F\r\n");
  const std::vector<std::string> printed = Lines(Data("PRINTQVT.TXT"));
  const auto has = [&](const std::string& line) {
    return std::find(printed.begin(), printed.end(), line) != printed.end();
  };
  const std::string scope =
      " Ambito: Piani di Assestamento Forestale    -    Codici:|AAA_1  |BBB_1  |" +
      Repeat("       |", 7);
  EXPECT_TRUE(has(scope));
  // Part 1: counts in fields of 5, surfaces in 14, shares of the 25 ha cut to 5.
  EXPECT_TRUE(has(" Numero  totale  particelle : 4    " + Blanks(23) +
                  "|        Superficie    totale         : ha 25" + Blanks(12)));
  EXPECT_TRUE(has(" Numero particelle boscate  : 3    " + Blanks(23) +
                  "|        Superficie   boscata         : ha 18" + Blanks(12) + "72   %"));
  // Part 4: the plots plan by plan.
  EXPECT_TRUE(has(" Piano di Assestamento : AAA_1"));
  EXPECT_TRUE(has(" A0010  A0020  A0030 "));
  EXPECT_TRUE(has(" B0010 "));
  // Part 5: 350 m3 in 2025 for A0020 in its cell and its total (ending at column 97), 200 in
  // 2026 for A0010; the totals row 350, 200, 0 and 550.
  EXPECT_TRUE(has("part.      2025    2026    2027" + Blanks(60) + "Totale" + Blanks(35)));
  EXPECT_TRUE(
      has("A0010  " + Blanks(8) + "     200" + Blanks(8) + Blanks(57) + "      200" + Blanks(35)));
  EXPECT_TRUE(has("A0020  " + std::string("     350") + Blanks(16) + Blanks(57) + "      350" +
                  Blanks(35)));
  EXPECT_TRUE(has("Totali " + std::string("     350     200       0") + Blanks(56) + "       550" +
                  Blanks(35)));
  // Part 8: the coppice works of B0010, 0,50 ha in 2026.
  EXPECT_TRUE(
      has("B0010  " + Blanks(8) + "     .50" + Blanks(8) + Blanks(58) + "     .50" + Blanks(35)));
}

TEST_F(ChainsFromMenu, TablesPrintedAndTheSpreadsheetFilesOfTheSelectedPlots) {
  // Entry 8 confirmed; the mask ends after the years; a print run on the text file, its
  // selection page, the key before the table and the key of the end screen.
  pc.console.Type(Repeat("{Down}", 7) + "{Enter}S" + kCriteria + "S" + "a" + "S" + " " + " ");
  ASSERT_EQ(pc.Run("MENU0QVT"), 0);
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
  EXPECT_EQ(g_menu_starts, 2);
  EXPECT_THAT(g_screen_at_return,
              ::testing::Contains(HasSubstr("sono contenuti nel file DATIQVT\\TAB-PARZ.QVT.")));
  EXPECT_EQ(Data("LISTAPAR.DAT"), kListed);

  // The table: surfaces 25 / 18 / 4 / 2 ha (SIMP 1 + 3, SPNB 1 + 1), stock 2400 + 1000 m3
  // (survey types 1 and 2; the unsurveyed plot has none, the coppice no PROF), current
  // increment ICTR 48 + 20 m3, 68 / 3400 = 2,0 %.
  const std::vector<std::string> printed = Lines(Data("PRINTQVT.TXT"));
  const std::string totals =
      " T O T A L I                           |    25,0000|    18,00|"
      "    4,00|    2,00|    3400|2,0|    68|";
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
    return line.rfind(totals, 0) == 0;
  })) << Data("PRINTQVT.TXT");

  // A standard reader finds 73 fields on every line; the four plots in list order.
  const auto table = ReadCsv(Data("TAB-PART.CSV"));
  ASSERT_EQ(table.size(), 5u);
  for (const auto& record : table) EXPECT_EQ(record.size(), 73u) << record[0];
  EXPECT_EQ(table[1][1], "A0010");
  EXPECT_EQ(table[2][7], "   5.00");  // SBOS 00500 in "4.2"
  EXPECT_EQ(table[4][11], "A REGIME" + Blanks(10));
  EXPECT_EQ(table[4][16], "0700");

  // The cutting plan: high-forest records only (the coppice has none), a row a year. A0010:
  // 2026 a felling of 0200, 2027 a work of 0030; A0020: the two fellings of 2025, 300 + 50;
  // A0030 (unsurveyed, below 5): its work year 2027 without a mass.
  const auto cuts = ReadCsv(Data("TAB-FUST.CSV"));
  ASSERT_EQ(cuts.size(), 5u);
  EXPECT_EQ(cuts[1], (std::vector<std::string>{"AAA_1", "A0010", " 2026 ", "0200", "", "", " "}));
  EXPECT_EQ(cuts[2], (std::vector<std::string>{"AAA_1", "A0010", " 2027 ", "", "", "", "0030"}));
  EXPECT_EQ(cuts[3][0] + cuts[3][1] + cuts[3][2], "AAA_1A0020 2025 ");
  EXPECT_EQ(std::stoi(cuts[3][3]), 350);
  EXPECT_EQ(cuts[4][0] + cuts[4][1] + cuts[4][2], "AAA_1A0030 2027 ");
}

}  // namespace
}  // namespace qvt
