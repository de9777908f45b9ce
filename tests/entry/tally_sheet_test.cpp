#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entry/entry_test_support.h"
#include "lib/histograms/histogram_pages.h"
#include "lib/stand/stand_facts.h"

namespace qvt::testing {
namespace {

using namespace plot;
using ::testing::HasSubstr;

// The real tally sheet between the masks of the real entry. At each "^" of a script the
// graphics mode in use is noted.
class TallySheet : public EntryTest {
 protected:
  TallySheet() {
    UseRealTallySheet();
    pc.home.Write("C/QVT/MODO-ADP.TMP", "637\r\n");  // a VGA
    pc.machine.ArmTrap("^", [this] {
      modes.push_back(pc.machine.graphics().Mode().number);
      titles.push_back(pc.machine.screen().RowText(0, 1));
    });
  }
  std::vector<int> modes;
  std::vector<std::string> titles;  // row 1 at each "^"
};

// Mask F2 of the calliper count of the entry tests: statures 28 and 30, one uneven-aged type.
std::string UnevenAgedStandMask() {
  return TalliedStandMask(
      "02"
      "1,5{Enter}" +
      Enters(12));
}

// After the tally sheet, mask F5 is shown and the plan left empty; the plot is saved.
std::string PlanAndSave() { return "~{PgDn}" + EmptyPlan() + "S" + "{Esc}S"; }

TEST_F(TallySheet, ACalliperCountIsTalliedCubedAndSavedWithItsStandValues) {
  // Beech (FAS) 10 trees of 20 cm and 4 of 40 cm; silver fir (ABA) 20 trees of 30 cm.
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() + "10{Enter}" +
      Enters(3) + "4{Enter}" +         // on NA(1,6)
      "{Right}{Up}{Up}{Up}" +          // NA(2,3)
      "20{Enter}" + "{PgDn}{Enter}" +  // the last cell ends the sheet
      "~{Enter}" +                     // the question; on to the cubed tally
      "~{Enter}^" +                    // saved; the histograms
      "{Enter}^{Enter}" + PlanAndSave());
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("RETURN per PIEDILISTA CUBATO"));
  EXPECT_THAT(screens[1], HasSubstr("PgUp per piedilista - Un tasto qualsiasi per continuare"));
  EXPECT_THAT(screens[2], HasSubstr("maschera F5"));
  EXPECT_EQ(modes, (std::vector<int>{9, 9}));
  // The fir has the more trees and comes first: 20 of 34 trees, 58,8 %.
  EXPECT_EQ(plot->Text(SPE(1)), "ABA");
  EXPECT_EQ(plot->Text(SPE(2)), "FAS");
  EXPECT_EQ(plot->Text(NA(1, 3)), "0020");
  EXPECT_EQ(plot->Text(NA(2, 1)), "0010");
  EXPECT_EQ(plot->Text(NA(2, 5)), "0004");
  EXPECT_EQ(plot->Text(NATS(1)), "000020");
  EXPECT_EQ(plot->Text(NATS(2)), "000014");
  EXPECT_EQ(plot->Text(NACD(1)), "00010");
  EXPECT_EQ(plot->Text(NACD(3)), "00020");
  EXPECT_EQ(plot->Text(NATP), "000034");
  EXPECT_EQ(plot->Text(PER(1)), "059");
  EXPECT_EQ(plot->Text(PER(2)), "041");
  // Row 8 of the tables (model A, cultural stature 30): fir in table 1, 0,756 m3 at 30 cm;
  // beech in table 3, 0,296 m3 at 20 cm and 1,63 m3 at 40 cm.
  EXPECT_EQ(plot->Text(TAC(1)), "H1");
  EXPECT_EQ(plot->Text(VATS(1)), "0001512");  // 20 x 0,756
  EXPECT_EQ(plot->Text(VATS(2)), "0000948");  // 10 x 0,296 + 4 x 1,63
  EXPECT_EQ(plot->Text(VACD(1)), "0000296");
  EXPECT_EQ(plot->Text(VACD(5)), "0000652");
  EXPECT_EQ(plot->Text(VATP), "00002460");
  // 20 ha of wood: 1,7 trees/ha; G = 2,2305 m2, mean diameter sqrt(G / 34 / pi) x 2 = 28,9 cm.
  EXPECT_EQ(plot->Text(NAUR), "002");
  EXPECT_EQ(plot->Text(DMAT), "45");  // typed 47: the tally reaches only 40 cm
  EXPECT_EQ(plot->Text(DMER), "289");
  EXPECT_EQ(plot->Text(ABUR), "001");
  EXPECT_EQ(plot->Text(MAUR), "00123");  // 24,60 m3 over 20 ha
  EXPECT_EQ(plot->Text(ICUR), "000");
  EXPECT_EQ(plot->Text(ICTR), "00062");  // 2,5 % of 24,60 m3 = 0,615, halves to even
  // Model A at stature 30: 309 trees, 75 and 34,2 cm, 28,4 m2, 351,72 m3 per ha.
  EXPECT_EQ(plot->Text(STAN), "30");
  EXPECT_EQ(plot->Text(NAUN), "309");
  EXPECT_EQ(plot->Text(DMAN), "75");
  EXPECT_EQ(plot->Text(DMEN), "34");
  EXPECT_EQ(plot->Text(ABUN), "284");
  EXPECT_EQ(plot->Text(MAUN), "35172");
  EXPECT_EQ(plot->Text(PRTN), "0703440");  // 351,72 m3 x 20 ha
  EXPECT_EQ(Log().menu_starts, 1);
}

TEST_F(TallySheet, EndSortsAndTotalsBeforeTheCubedTallyOfAnEvenAgedRelascopeSurvey) {
  // Spruce (PCA) 8 trees of 25 cm and 2 of 35 cm; End straight from the counts.
  Run(PlotMask("2", "C") + "PCA" + Enters(5) + EvenAgedRelascopeStandMask() +
      "{Enter}8{Enter}{Enter}2{Enter}" + "{End}~{Enter}^{Enter}^{Enter}" + PlanAndSave());
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("PgUp per piedilista"));
  EXPECT_EQ(modes, (std::vector<int>{9, 9}));
  EXPECT_EQ(plot->Text(NATS(1)), "000010");
  EXPECT_EQ(plot->Text(NACD(2)), "00008");
  EXPECT_EQ(plot->Text(NATP), "000010");
  EXPECT_EQ(plot->Text(PER(1)), "100");
  // Even-aged, actual stature 28: row 5, table 1: 0,458 m3 at 25 cm, 1,04 at 35 cm.
  EXPECT_EQ(plot->Text(TAC(1)), "E1");
  EXPECT_EQ(plot->Text(VATS(1)), "0000574");  // 3,664 + 2,08
  EXPECT_EQ(plot->Text(VATP), "00000574");
  EXPECT_EQ(plot->Text(NAUR), "000");  // 0,5 trees/ha, halves to even
  EXPECT_EQ(plot->Text(DMER), "273");  // G = 0,58512 m2 over 10 trees: 27,3 cm
  EXPECT_EQ(plot->Text(MAUR), "00029");
  EXPECT_EQ(plot->Text(ICTR), "00014");
  // No model for an even-aged stand; mask F5 then shows the actual stature as the model's.
  EXPECT_EQ(plot->Text(STAN), "28");
  EXPECT_EQ(plot->Text(NAUN), "000");
  EXPECT_EQ(plot->Text(PRTN), "0000000");
}

TEST_F(TallySheet, AnEstimateShowsOnlyTheNormalForestAndGoesOnOnMaskF5) {
  Run(PlotMask("3", "D") + "FAS" + "60{Enter}" + "ABA" + "40{Enter}" + Enters(8) +
      EstimateStandMask() + "~^{Enter}" + "~" + "{Esc}{Esc}S");
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("Curva del BOSCO NORMALE"));
  EXPECT_THAT(screens[0], ::testing::Not(HasSubstr("Specie:")));
  EXPECT_EQ(modes, (std::vector<int>{9}));
  EXPECT_THAT(screens[1], HasSubstr("maschera F5"));
  // 250 m3/ha estimated over 20 ha: 5000 m3.
  EXPECT_EQ(plot->Text(VATP), "00500000");
  EXPECT_EQ(plot->Text(MAUR), "25000");
  EXPECT_EQ(plot->Text(NAUR), "000");
  EXPECT_EQ(plot->Text(DMER), "000");
  EXPECT_EQ(plot->Text(ICUR), "062");    // 2,5 % of 250 m3/ha: 6,25, halves to even
  EXPECT_EQ(plot->Text(ICTR), "12500");  // 125 m3 a year
  // Model A at the cultural stature 27: 315 trees, 70 and 32,5 cm, 26,2 m2, 287,46 m3.
  EXPECT_EQ(plot->Text(STAN), "27");
  EXPECT_EQ(plot->Text(NAUN), "315");
  EXPECT_EQ(plot->Text(DMEN), "32");
  EXPECT_EQ(plot->Text(ABUN), "262");
  EXPECT_EQ(plot->Text(PRTN), "0574920");
}

// Where count cell NA(i, j) of mask F3 stands on screen.
std::pair<int, int> Cell(int species, int diameter_class) {
  return {5 + diameter_class, 17 + 9 * (species - 1)};
}

TEST_F(TallySheet, ArrowsMoveDownTheClassesAndAcrossTheSpeciesAndPgUpGoesBackSorted) {
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() +
      "5{Enter}{Up}~" +                                // 0
      "{Up}~{Left}~{Right}~" +                         // 1 2 3: the first cell keeps the cursor
      "9{Enter}{Up}{Right}" + Enters(6) + "{Left}~" +  // 4: from NA(3,7)
      "{Right}{Right}{Right}{Right}~{Right}~" +        // 5 6
      "{PgDn}~{Left}~{Right}~{Up}~" +                  // 7 8 9 10
      "{Esc}N~" +                                      // 11
      "{PgUp}~{Esc}S");                                // 12: mask F2 again
  ASSERT_EQ(cursors.size(), 13u) << pc.Screen();
  const std::vector<std::pair<int, int>> expected = {
      Cell(1, 1), Cell(1, 1),  Cell(1, 1),  Cell(2, 1),  Cell(2, 7),  Cell(6, 7),
      Cell(6, 8), Cell(6, 16), Cell(5, 16), Cell(6, 16), Cell(6, 15), Cell(6, 15)};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(cursors[k], expected[k]) << k;
  EXPECT_THAT(screens[11], ::testing::Not(HasSubstr("Conferma  abbandono")));
  EXPECT_THAT(screens[12], HasSubstr("maschera F2"));
  // PgUp sorts and stores: 9 firs before 5 beeches.
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->Text(SPE(1)), "ABA");
  EXPECT_EQ(plot->Text(NA(1, 1)), "0009");
  EXPECT_EQ(plot->Text(NATP), "000014");
  EXPECT_EQ(Log().menu_starts, 1);
}

TEST_F(TallySheet, PgUpLeadsBackFromTheStandValuesToTheCubedTallyAndThroughTheHistograms) {
  const std::string to_the_histograms = "10{Enter}{PgDn}{Enter}{Enter}{Enter}";
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() + to_the_histograms +
      "^{Enter}^{Enter}" +                         // pages 1 and 2, then mask F5
      "{PgUp}~" +                                  // the cubed tally and its question
      "{Enter}^{PgUp}~" +                          // page 1, back to the cubed tally
      "{Enter}^{Enter}^{PgUp}^{Enter}^{Enter}~" +  // page 2 back to page 1, then on
      "{Esc}{Esc}S");
  ASSERT_EQ(titles.size(), 7u) << pc.Screen();
  const std::vector<bool> first_page = {true, false, true, true, false, true, false};
  for (std::size_t k = 0; k < titles.size(); ++k) {
    EXPECT_EQ(titles[k].find("ISTOGRAMMA DI DISTRIBUZIONE") != std::string::npos, first_page[k])
        << k << titles[k];
  }
  EXPECT_THAT(screens[0], HasSubstr("maschera F4"));
  EXPECT_THAT(screens[0], HasSubstr("PgUp per piedilista"));
  EXPECT_THAT(screens[1], HasSubstr("maschera F4"));
  EXPECT_THAT(screens[2], HasSubstr("maschera F5"));
  EXPECT_FALSE(pc.machine.graphics().InGraphics());
}

TEST_F(TallySheet, WithoutAGraphicsAdapterAMessageStandsForTheHistograms) {
  pc.home.Write("C/QVT/MODO-ADP.TMP", "1\r\n");
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() +
      "10{Enter}{PgDn}{Enter}{Enter}{Enter}~{Enter}~{Esc}{Esc}S");
  ASSERT_EQ(screens.size(), 2u) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("pertanto non viene visualizzata la parte grafica"));
  EXPECT_THAT(screens[1], HasSubstr("maschera F5"));
  EXPECT_EQ(StoredText("10230", NATP), "000010");
}

TEST_F(TallySheet, VolumesTooLargeForTheirColumnsLeadBackToTheTallyAndAreNotSaved) {
  // 9999 beeches of 90 cm and 9999 of 95 cm: some 190 000 m3, beyond 99 999,99.
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() + "{F1}{F2}" +
      Enters(14) + "9999" + "9999" + "{PgDn}{Enter}{Enter}" +  // to the cubed tally
      "~{Enter}~{Enter}~" + "{Esc}S");
  ASSERT_EQ(screens.size(), 3u) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("M A S S E    C A L C O L A T E"));
  EXPECT_THAT(screens[1], HasSubstr("E`   N E C E S S A R I O    M O D I F I C A R E"));
  EXPECT_THAT(screens[2], HasSubstr("maschera F3"));
  EXPECT_EQ(cursors[2], Cell(1, 1));
  // The plot as the entry stored it, before any count: those columns were never written.
  EXPECT_EQ(StoredText("10230", NA(1, 16)), std::string(4, '\0'));
  EXPECT_EQ(StoredText("10230", VATP), std::string(8, '\0'));
  const std::vector<std::string> help = {
      "DATIQVT\\DOCQVT PIEDILISTA 019112031001123113015011027063",
      "DATIQVT\\CODQVT INDICE 591646491131500608887247406687",
  };
  EXPECT_EQ(Log().children, help);
}

TEST_F(TallySheet, HelpCodeListVolumeTablesAndShellComeBackToTheSameCell) {
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() + "{Enter}{Right}" +
      "~{F1}~{F2}~{F3}~{F10}~" + "{Esc}S");
  ASSERT_EQ(cursors.size(), 5u) << pc.Screen();
  EXPECT_EQ(FieldAt(3, 0), "NA(2)");  // the second species, in its second class
  EXPECT_EQ(cursors[0].first, 7);     // the row of 25 cm
  for (std::size_t k = 1; k < cursors.size(); ++k) EXPECT_EQ(cursors[k], cursors[0]) << k;
  EXPECT_EQ(screens[3], screens[2]);  // the pager has a page of its own
  EXPECT_EQ(pc.console.Shells(), 1);
  EXPECT_EQ(Log().children.size(), 3u);
  EXPECT_EQ(Log().children.back(), "DATIQVT\\TAVCUB.TAB");
}

TEST_F(TallySheet, EndOnTheQuestionGivesStandValuesOfTheVolumesAsTheyStand) {
  // 10 beeches of 20 cm: table 3, row 8, 0,296 m3 each. End at the question: no cubed tally,
  // the normal-forest page only, and the entry stores the plot.
  Run(PlotMask("1", "D") + "FAS" + "ABA" + Enters(4) + UnevenAgedStandMask() +
      "10{Enter}{PgDn}{Enter}{End}^{Enter}" + PlanAndSave());
  ASSERT_EQ(titles.size(), 1u) << pc.Screen();
  EXPECT_NE(titles[0].find("Curva del BOSCO NORMALE"), std::string::npos);
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->Text(VATP), "00000296");
  EXPECT_EQ(plot->Text(MAUR), "00015");  // 2,96 m3 over 20 ha: 0,148 m3/ha
  EXPECT_EQ(plot->Text(NATP), "000010");
}

}  // namespace
}  // namespace qvt::testing
