/*
 * Checks the editing of the list of plans, first as plain text functions and then through the
 * editor itself, started from option 12 of the archive menu. A saved list has to reach the code
 * list, the code table, the source of the manual and the compiled manual alike, so the tests
 * compare these files before and after a run. They also cover the refusals: answers of N, faulty
 * input, a source that cannot be rewritten and a full disk. Edit frames the keys of a test with
 * those that open the editor and leave the menu, and the results are read once the run is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/plan_list.h"

namespace qvt {
namespace {

using testing::ArchivePc;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StandInRuns;

// The three files that a save rewrites: the code list, the source of the manual and the manual
// compiled from it. The previous code list is kept as CODQVT.BDA and the previous source as
// CODQVT.BDO.
constexpr char kCodeList[] = "C/QVT/DATIQVT/CODQVT.DAT";
constexpr char kSource[] = "C/QVT/DATIQVT/CODQVT.DOC";
constexpr char kManual[] = "C/QVT/DATIQVT/CODQVT.HYP";

std::vector<std::string> Lines(const std::string& bytes) { return SplitTextLines(bytes); }

// The counterpart of PlanLines. Equal results before and after a save show that the other lines
// kept their text and order; they do not show where the plan lines stand among them.
std::vector<std::string> WithoutPlanLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(bytes)) {
    if (!line.starts_with("A,")) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> PlanLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(bytes)) {
    if (line.starts_with("A,")) lines.push_back(line);
  }
  return lines;
}

// Also cuts a text longer than width. The lines of the code list and of the manual are both 56
// wide: 11 characters up to the name, then 45 for the name.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(PlanListTexts, OrderValueIsTenTimesThePlanNumberAndTheRevisionDigit) {
  // Traced: 10 * 10 + 1 = 101, and 999 * 10 + 8 = 9998. As a letter counts 0, 012_A has the same
  // value as 012_0.
  EXPECT_EQ(OrderValue("010_1   "), 101);
  EXPECT_EQ(OrderValue("015_0   "), 150);
  EXPECT_EQ(OrderValue("999_8   "), 9998);
  EXPECT_EQ(OrderValue("012_A   "), 120);  // a letter counts 0
}

// The manual's page of plans is filled with one-blank lines up to a whole window.
TEST(PlanListTexts, TheManualSourceGetsThePlanLinesAndTheLinesThatFillThePage) {
  // Six lines stand before the plans and two belong to the next section. The old plan and the
  // blank line after it must both vanish, or the line count checked below would be too high.
  const std::string source =
      "> INDICE\r\n#INDICE\r\n P I A N I  DI  A S S E S T A M E N T O\r\n Torna\r\n"
      " Codice\r\n --------\r\n 001_1     Vecchio\r\n \r\n> U, UNITA, IDROGRAFICHE\r\n#U\r\n";
  const std::optional<ManualSourceParts> parts = SplitManualSource(source);
  ASSERT_TRUE(parts);
  const struct {
    int plans;
    int fill;
  } cases[] = {{3, 10}, {12, 1}, {13, 0}, {14, 0}, {18, 13}};
  // Up to 13 plans, the plans and the fill make 13 lines together: 3 + 10, 12 + 1, 13 + 0. The
  // cases of 14 and 18 try lists that are longer than that.
  for (const auto& c : cases) {
    std::vector<PlanListRow> plans;
    for (int n = 1; n <= c.plans; ++n) {
      // The code takes 8 characters, the mark 2 and the name 45; with the blank in front, the line
      // of the manual comes to 56.
      plans.push_back({std::to_string(100 + n) + "_1   ", "  ", Padded("Piano", 45)});
    }
    const std::vector<std::string> lines = Lines(RewriteManualSource(*parts, plans));
    // An ASSERT, because the checks that follow index into lines and would read past its end if
    // lines were missing.
    ASSERT_EQ(lines.size(), 6u + c.plans + c.fill + 2u) << c.plans;
    EXPECT_EQ(lines[6], " 101_1     Piano" + std::string(40, ' '));
    EXPECT_EQ(lines[6 + c.plans - 1].size(), 56u);
    for (int i = 0; i < c.fill; ++i) EXPECT_EQ(lines[6 + c.plans + i], " ");
    EXPECT_EQ(lines[6 + c.plans + c.fill], "> U, UNITA, IDROGRAFICHE");
  }
  EXPECT_FALSE(SplitManualSource("> INDICE\r\n P I A N I  DI  A S\r\n"));  // no next section
  EXPECT_FALSE(SplitCodeList("* nota\r\nR,0000000 ,Regione\r\n"));         // no plan
  EXPECT_FALSE(SplitCodeList("* nota\r\nA,001_1   ,Piano\r\n"));           // nothing after them
}

class PlanListEditorTest : public ::testing::Test {
 protected:
  // Option 12 of the archive menu, then the editor's keys.
  void Edit(const std::string& keys) {
    // {Up} wraps from option 1 to option 12. The keys passed in must bring the run back to the
    // archive menu, where the added {Esc} ends it.
    pc.console.Type("{Up}{Enter}S" + keys + "{Esc}");
    ASSERT_EQ(pc.Run("MENUFQVT"), 0);
    // Expects exactly one run, so a test that calls Edit twice has to clear StandInRuns in
    // between. A failed ASSERT here leaves Edit but not the test that called it.
    EXPECT_EQ(StandInRuns(), std::vector<std::string>{"MENU0QVT"});
  }
  std::vector<std::string> TablePlans() {
    OpenCodeTable(pc.machine.store());
    std::vector<std::string> plans;
    for (const CodeRecord& code : CodesOfType(pc.machine.store(), 'A')) {
      // Code and name are trimmed, so the expected texts carry no padding, unlike those for the
      // lines of the two text files.
      plans.push_back(code.TrimmedCode() + " " + code.TrimmedName());
    }
    pc.machine.CloseAllFiles();
    return plans;
  }
  ArchivePc pc;
};

// An insertion and a deletion, saved: the code list, the code table and the manual agree.
TEST_F(PlanListEditorTest, TheSavedListReachesTheCodeListTheCodeTableAndTheManual) {
  // Gives 002_1 a plot, for which the editor marks that plan with "*"; 001_1 has none and shows no
  // mark.
  testing::StorePlots(pc.machine, {testing::TestPlot("002_1", "10010")});
  const std::string old_list = pc.home.Read(kCodeList);
  const std::string old_source = pc.home.Read(kSource);
  // The code is typed without its underscore: 0015 becomes 001_5. The new row takes the place of
  // 002_1 and the cursor stays on it, so one {Down} reaches 002_1, which is the plan deleted. The
  // last S answers the question about saving.
  Edit("{F10}{Down}{Ins}0015Bosco Nuovo{Enter}{Down}{Del}s{F10}{Esc}S");

  EXPECT_THAT(pc.Page(0), HasSubstr("002_1   * Boschi comunali di Castagneto Valdorma"));
  EXPECT_THAT(pc.Page(0), HasSubstr("001_1     Foresta regionale di Faggeto Alto"));
  EXPECT_THAT(pc.Page(1), HasSubstr("001_5     Bosco Nuovo"));
  EXPECT_THAT(pc.Page(1), Not(HasSubstr("002_1")));

  const std::string list = pc.home.Read(kCodeList);
  EXPECT_EQ(PlanLines(list),
            (std::vector<std::string>{Padded("A,001_1   ,Foresta regionale di Faggeto Alto", 56),
                                      Padded("A,001_5   ,Bosco Nuovo", 56),
                                      Padded("A,003_1   ,Foresta demaniale di Malga Korbal", 56)}));
  EXPECT_EQ(WithoutPlanLines(list), WithoutPlanLines(old_list));
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/CODQVT.BDA"), old_list);

  EXPECT_EQ(TablePlans(), (std::vector<std::string>{"001_1 Foresta regionale di Faggeto Alto",
                                                    "001_5 Bosco Nuovo",
                                                    "003_1 Foresta demaniale di Malga Korbal"}));

  const std::vector<std::string> source = Lines(pc.home.Read(kSource));
  const auto at = std::find(source.begin(), source.end(),
                            Padded(" 001_1     Foresta regionale di Faggeto Alto", 56));
  // Must stop the test here, as the lines below read from at onwards.
  ASSERT_NE(at, source.end());
  EXPECT_EQ(*(at + 1), Padded(" 001_5     Bosco Nuovo", 56));
  EXPECT_EQ(*(at + 2), Padded(" 003_1     Foresta demaniale di Malga Korbal", 56));
  // Three plans leave 13 - 3 = 10 lines of fill, at + 3 to at + 12. The first and the last are
  // checked, and then the section that must follow directly.
  EXPECT_EQ(*(at + 3), " ");
  EXPECT_EQ(*(at + 12), " ");
  EXPECT_EQ(*(at + 13), "> U, UNITA, IDROGRAFICHE");
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/CODQVT.BDO"), old_source);

  // The new name in the compiled file shows that the manual was built again after its source was
  // rewritten.
  const std::string manual = pc.home.Read(kManual);
  EXPECT_THAT(manual, HasSubstr("Bosco Nuovo"));
  EXPECT_THAT(manual, Not(HasSubstr("Boschi comunali di Castagneto")));
}

TEST_F(PlanListEditorTest, AnInsertedCodeMustFitBetweenItsNeighboursAndTheNameHaveNoComma) {
  const std::string old_list = pc.home.Read(kCodeList);
  // On 002_1, after 001_1: 001_1 is too low, 002_1 too high; then an empty name and one with
  // a comma are asked again. The list is not saved.
  Edit("{Down}{Ins}00110021{F10}0015{Enter}A,B{Enter}Nuovo{Enter}{F10}{Esc}N");
  EXPECT_THAT(pc.Page(0), HasSubstr("DARE IL CODICE NUMERICO COMPLETO DEL PIANO"));
  EXPECT_THAT(pc.Page(1), HasSubstr("001_5     Nuovo"));
  // One tone for each refusal: 0011 and 0021, which have the order values 11 and 21 of the
  // neighbours themselves, then the empty name and the name with a comma. 0015 lies between them,
  // as 11 < 15 < 21.
  EXPECT_EQ(pc.TonesOf(100), 4);
  EXPECT_EQ(pc.home.Read(kCodeList), old_list);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/CODQVT.BDA"));
}

TEST_F(PlanListEditorTest, EscInTheCodeEntryStillAsksAndDelOnTheEndRowOnlyBeeps) {
  const std::string old_list = pc.home.Read(kCodeList);
  // The first {Esc} leaves the code entry, the second the editor. The question comes although no
  // row was added or removed.
  Edit("{End}{Del}{Ins}{Esc}{Esc}{F10}N");
  EXPECT_THAT(pc.Page(0), HasSubstr("tenendo conto di tutte le modifiche apportate ? (S/N)"));
  EXPECT_EQ(pc.home.Read(kCodeList), old_list);

  StandInRuns().clear();
  // Without an insertion begun, {Esc} leaves with no question, so no answer is typed. The pages
  // are not cleared between the two calls, which makes this screen page 1.
  Edit("{End}{Del}{F10}{Esc}");
  EXPECT_THAT(pc.Page(1), HasSubstr("003_1     Foresta demaniale"));
  EXPECT_EQ(pc.home.Read(kCodeList), old_list);
}

// The question shows the row's 54 characters and fits rows 1 and 2: the frame below stays.
TEST_F(PlanListEditorTest, TheDeletionQuestionKeepsToItsTwoRows) {
  Edit("{Del}{F10}N{F10}{Esc}");
  // The code and mark take 10 characters, so 44 of the name's 45 fit in the 54 shown. With the 26
  // characters of the question the row is exactly 80 wide, and one more would run on into the
  // frame.
  const std::string name = Padded("Foresta regionale di Faggeto Alto", 44);
  EXPECT_THAT(pc.Page(0), HasSubstr("\n001_1     " + name + " verrà ELIMINATO (S/N):   \n╔═"));
  EXPECT_THAT(pc.Page(1), HasSubstr("\n╔═"));
  EXPECT_THAT(pc.Page(1), HasSubstr("001_1     Foresta regionale di Faggeto Alto"));
}

TEST_F(PlanListEditorTest, PgDnFromTheFirstRowOfAShortListGoesToItsEnd) {
  // The row after the last plan counts as a row of the list: 20 rows are 19 plans and the end row,
  // which just fill the window, and 19 rows leave one line free.
  for (const int rows : {20, 19}) {
    std::string list = "* piani\r\n";
    for (int n = 1; n < rows; ++n) list += "A," + std::to_string(100 + n) + "_1   ,Piano\r\n";
    list += "R,0000000 ,Regione\r\n";
    pc.home.Write(kCodeList, list);
    pc.pages.clear();
    StandInRuns().clear();
    Edit("{PgDn}{F10}{Esc}");
    std::vector<std::string> screen;
    for (std::size_t at = 0; at < pc.Page(0).size();) {
      const std::size_t end = pc.Page(0).find('\n', at);
      screen.push_back(pc.Page(0).substr(at, end - at));
      at = end + 1;
    }
    EXPECT_THAT(screen[3], HasSubstr(" 1" + std::string(11, ' ') + "101_1")) << rows;
    // The list starts at screen[3], so its row 20 is at screen[22].
    EXPECT_THAT(screen[3 + rows - 1], HasSubstr("↑")) << rows;  // the cursor on the last row
  }
}

// From row 21 PgUp goes to the first row; from further down, to the window's line on the first
// page.
TEST_F(PlanListEditorTest, PgUpFromRowTwentyOneGoesToTheFirstRow) {
  std::string list = "* piani\r\n";
  // Makes 29 plans; with the end row the list has 30 rows, more than the window's 20.
  for (int n = 1; n < 30; ++n) list += "A," + std::to_string(100 + n) + "_1   ,Piano\r\n";
  list += "R,0000000 ,Regione\r\n";
  pc.home.Write(kCodeList, list);
  std::string down;
  for (int n = 1; n < 21; ++n) down += "{Down}";
  // The first {PgUp} starts from row 21, as twenty steps down from row 1 lead there. The second
  // starts from row 22 and does not land on 22 - 20 = 2: the window goes back to row 1 while the
  // cursor keeps its line on the screen, which then holds row 20.
  Edit(down + "{PgUp}{F10}" + down + "{Down}{PgUp}{F10}{Esc}");
  // Rows count from 1 here, so row 4 of the screen is the first line of the list and row 23 the
  // last.
  const auto row = [this](std::size_t page, int screen_row) {
    std::string text = pc.Page(page);
    for (int i = 1; i < screen_row; ++i) text = text.substr(text.find('\n') + 1);
    return text.substr(0, text.find('\n'));
  };
  EXPECT_THAT(row(0, 4), HasSubstr("↓"));  // row 21: back to row 1, the first line
  EXPECT_THAT(row(0, 4), HasSubstr(" 1" + std::string(11, ' ') + "101_1"));
  // Row 22, on the window's last line with row 3 at its top: row 20 on the same line.
  EXPECT_THAT(row(1, 23), HasSubstr(" 20" + std::string(10, ' ') + "120_1"));
  EXPECT_THAT(row(1, 4), HasSubstr(" 1" + std::string(11, ' ') + "101_1"));
}

TEST_F(PlanListEditorTest, WithoutTheManualSourceTheCodeListIsSavedAndTheOldCopyKept) {
  fs::remove(pc.home.path() / kSource);
  // A copy from an earlier save. With no source to copy, the save must leave it alone rather than
  // replace or remove it.
  pc.home.Write("C/QVT/DATIQVT/CODQVT.BDO", "copia precedente");
  const std::string manual = pc.home.Read(kManual);
  Edit("{Del}S{Esc}S{F10}");
  EXPECT_THAT(pc.Page(0), Not(HasSubstr("inesistente")));  // the menu is back after the message
  // One of the three installed plans was deleted, so two remain in the code list and in the table.
  EXPECT_EQ(PlanLines(pc.home.Read(kCodeList)).size(), 2u);
  EXPECT_EQ(TablePlans().size(), 2u);
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/CODQVT.BDO"), "copia precedente");
  EXPECT_EQ(pc.home.Read(kManual), manual);
  EXPECT_EQ(pc.TonesOf(300), 2);  // no plot database, then no manual source
}

TEST_F(PlanListEditorTest, AManualSourceWithoutItsPlansSectionStopsTheSaveBeforeAnyWrite) {
  // The source has no section of plans to rewrite. The save must find this out before it writes
  // the code list, or list and manual would disagree; not even the copy CODQVT.BDA may appear.
  pc.home.Write(kSource, "> INDICE\r\n#INDICE\r\n Nessuna lista\r\n");
  const std::string old_list = pc.home.Read(kCodeList);
  Edit("{Del}S{Esc}S");
  EXPECT_EQ(pc.home.Read(kCodeList), old_list);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/CODQVT.BDA"));
  EXPECT_EQ(pc.home.Read(kSource), "> INDICE\r\n#INDICE\r\n Nessuna lista\r\n");
  EXPECT_EQ(pc.TonesOf(300), 2);  // no plot database, then the fault of the source
}

// A disk with no room left: the save stops at its first write, reported, and every file is as
// it was.
TEST_F(PlanListEditorTest, AFullDiskLeavesEveryFileAsItWas) {
  const std::string old_list = pc.home.Read(kCodeList);
  const std::string old_source = pc.home.Read(kSource);
  const std::string old_manual = pc.home.Read(kManual);
  // Adds up the files in whole blocks of 512 bytes. Given as the disk size, the sum leaves no byte
  // free, so the first write of the save already fails.
  std::int64_t used = 0;
  for (const auto& entry : fs::recursive_directory_iterator(pc.home.path() / "C")) {
    if (entry.is_regular_file())
      used += static_cast<std::int64_t>((entry.file_size() + 511) / 512 * 512);
  }
  pc.home.Write("C/.qvt-disk-size", std::to_string(used));
  Edit("{Del}S{Esc}S");  // the key after the report is the Esc that ends the script
  // Reads the screen as it stands after the run, not a kept page: the script presses no {F10}.
  EXPECT_THAT(pc.Row(24), HasSubstr("disco pieno"));
  EXPECT_EQ(pc.home.Read(kCodeList), old_list);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/CODQVT.BDA"));
  EXPECT_EQ(pc.home.Read(kSource), old_source);
  EXPECT_EQ(pc.home.Read(kManual), old_manual);
}

}  // namespace
}  // namespace qvt
