#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "elab/elab_fixture.h"

namespace qvt {
namespace {

using testing::ElabTest;
using testing::g_starts;
using ::testing::HasSubstr;
using testing::MixedPlots;
using testing::MixedSelection;
using testing::Trimmed;

// The selection run with stand-ins for both programs that take the list.
constexpr std::array kHandOverPrograms = {ProgramInfo{"SERIEQVT", RunSelectionRun, 2},
                                          ProgramInfo{"CARIEQVT", testing::StandIn<4>, 0},
                                          ProgramInfo{"TABPAQVT", testing::StandIn<2>, 0}};

// These 31 columns are followed by three for the count, eight blanks, the plot's key and, for a
// plot that passed, the mark.
const std::string kProgressLine = " SCHEDE DI PARTICELLE in esame:";

class SelectionRunTest : public ElabTest {
 protected:
  // The altitudes 500 to 1500 admit four of the five plots; A0005, at 1800, is the first one read
  // and fails.
  SelectionRunTest() {
    Store(MixedPlots());
    Select(MixedSelection());
  }
};

TEST_F(SelectionRunTest, ListsThePlotsThatPassAndHandsOverByTheMenuChoice) {
  const struct {
    int choice;
    const char* program;
  } cases[] = {{6, "CARIEQVT"}, {8, "TABPAQVT"}};
  // The usual table would start the real summaries for choice 6; here both receivers only note
  // their start.
  pc.UsePrograms(kHandOverPrograms);
  for (const auto& c : cases) {
    // Both passes share one PC and the global g_starts, so the counts below hold only after
    // clearing. The list must be written afresh too: appending would give eight lines on the
    // second pass.
    g_starts.clear();
    screens.clear();
    SetMenuChoice(pc.machine, c.choice);
    pc.console.TypeAhead("qq");  // pictures after the first two plots
    pc.Run("SERIEQVT");
    ASSERT_EQ(g_starts.size(), 1u) << c.program;
    EXPECT_EQ(g_starts[0].program, c.program);
    EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/LISTAPAR.DAT"),
              "AAA_1A0010\r\nAAA_1A0020\r\nAAA_1A0030\r\nBBB_1B0010\r\n");

    // The plot too high is shown without a mark, the next one counted and marked.
    ASSERT_EQ(screens.size(), 2u);
    // Index 24 is row 25, compared in full: 31 + 11 + 12 + 26 = 80 columns. The 11 blanks include
    // the three of the count, which stays empty until a plot passes.
    EXPECT_EQ(screens[0][24],
              kProgressLine + std::string(11, ' ') + "AAA_1  A0005" + std::string(26, ' '));
    EXPECT_EQ(Trimmed(screens[1][24]),
              kProgressLine + "  1" + std::string(8, ' ') + "AAA_1  A0010  <<<<<<");
    EXPECT_EQ(
        screens[0][23], std::string(19, ' ') + [] {
          std::string rule;
          for (int i = 0; i < 58; ++i) rule += "═";
          return rule;
        }() + "   ");
    EXPECT_THAT(g_starts[0].rows[24],
                HasSubstr(" SELEZIONE-FILTRO TERMINATA: sono state trovate    4 particelle da "
                          "analizzare "));
  }
}

TEST_F(SelectionRunTest, NothingSelectedSaysSoForSixSecondsAndGoesBackToTheMask) {
  SelectionRecord selection = MixedSelection();
  // The highest plot stands at 1800, so a range from 2000 admits none.
  selection.SetText(selection::ALMI, "2000");
  selection.SetText(selection::ALMA, "2100");
  Select(selection);
  SetMenuChoice(pc.machine, 6);
  const double started = pc.machine.Timer();
  pc.Run("SERIEQVT");
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "MENUEQVT");
  EXPECT_EQ(g_starts[0].menu_choice, 6);
  EXPECT_EQ(Trimmed(g_starts[0].rows[24]),
            "  NON SONO STATE TROVATE PARTICELLE CON CARATTERISTICHE IDONEE ALLA SELEZIONE");
  EXPECT_EQ(pc.CellAt(25, 3).attr, Attribute(0, 7));
  EXPECT_GE(g_starts[0].clock - started, 7);  // 1 second after the count, 6 for the message
  EXPECT_EQ(pc.console.Tones().back(), (ToneRecord{300, 3}));
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/LISTAPAR.DAT"), "");
  // An empty result still leaves a list file, with no bytes in it.
  EXPECT_TRUE(pc.home.Exists("C/QVT/DATIQVT/LISTAPAR.DAT"));
}

TEST_F(SelectionRunTest, AMissingNextProgramIsSaidAndTheMenuFollowsAKey) {
  const struct {
    int choice;
    const char* file;
    const char* text;
  } cases[] = {
      {6, "C/QVT/CARIEQVT.EXE", "             Il programma di CALCOLO RIEPILOGO non è presente:"},
      {8, "C/QVT/TABPAQVT.EXE", "             Il programma di TABULATI PARZIALI non è presente:"},
  };
  for (const auto& c : cases) {
    g_starts.clear();
    screens.clear();
    // The program table still holds the entry, so it is the file on the disk that decides.
    // Removing a path that does not exist is no error.
    std::filesystem::remove(pc.home.path() / c.file);
    SetMenuChoice(pc.machine, c.choice);
    // The q takes the picture while the message waits; the blank is the key that leads on to the
    // menu.
    pc.console.Type("q ");
    pc.Run("SERIEQVT");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(Trimmed(screens[0][2]), c.text);
    EXPECT_EQ(Trimmed(screens[0][4]),
              "              battere un tasto qualsiasi per MENU PRINCIPALE.");
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].program, "MENU0QVT");
    // Four lines of a ten-character key and CR LF: 4 * 12 = 48.
    EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/LISTAPAR.DAT").size(), 48u);  // the list stays
  }
}

TEST_F(SelectionRunTest, EscPausesTheRunAndEndLeavesForTheMenu) {
  SetMenuChoice(pc.machine, 6);
  // Esc is queued before the start, so the pause comes after the first plot and End leaves before
  // a second is listed.
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("q{End}");
  pc.Run("SERIEQVT");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Trimmed(screens[0][24]),
            " pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire");
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "MENU0QVT");
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/LISTAPAR.DAT"), "");  // the first plot failed
}

TEST_F(SelectionRunTest, AnyOtherKeyGoesOnWithTheProgressLine) {
  SetMenuChoice(pc.machine, 8);
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("x");
  // This q is met only after x has ended the pause, so the picture shows the second plot, counted
  // as 1.
  pc.console.TypeAhead("q");
  pc.Run("SERIEQVT");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Trimmed(screens[0][24]),
            kProgressLine + "  1" + std::string(8, ' ') + "AAA_1  A0010  <<<<<<");
  EXPECT_EQ(g_starts.back().program, "TABPAQVT");
}

}  // namespace
}  // namespace qvt
