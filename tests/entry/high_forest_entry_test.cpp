#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "entry/entry_test_support.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"

namespace qvt::testing {
namespace {

using namespace plot;
using ::testing::HasSubstr;

// Mask F2 of a plot without survey: the rules fill the stand fields; the special information
// is typed (no roughness, landslides, avalanches, roads, infrastructures, tourism).
std::string UnsurveyedStandMask() {
  return Enters(8) +
         "2"
         "1"
         "1"
         "1" +
         Enters(3) +
         "1"
         "{Enter}"
         "1" +
         Enters(10);
}

class HighForestEntry : public EntryTest {};

TEST_F(HighForestEntry, ACalliperCountIsSavedAndHandedToTheTallySheetAfterMaskF2) {
  Run(PlotMask("1", "D") +
      "FAS"
      "ABA"
      "{Enter}{Enter}{Enter}{Enter}" +  // species
      "~" +
      "25"
      "27"
      "47"
      "120"
      "2"
      "1"
      "2" +  // statures, ages, regeneration
      "02"
      "1,5{Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}{Enter}{Enter}" +  // uneven-aged types
      SpecialInformationOn(""));
  ASSERT_EQ(Log().tally_blocks.size(), 1u) << pc.Screen();
  EXPECT_EQ(FieldAt(2, 0), "STAT");
  const PlotEntryBlock& block = Log().tally_blocks[0];
  EXPECT_EQ(block.current_mask, 3);
  const auto stored = Stored("10230");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, block.record);
  EXPECT_EQ(stored->Text(STOT), "0355000");
  EXPECT_EQ(stored->Text(SBOS), "02000");
  EXPECT_EQ(stored->Text(AN19), "19");
  EXPECT_EQ(stored->Text(ANNO), "95");
  EXPECT_EQ(stored->Text(RIL2), "CAVALLETTAMENTO TOTALE   ");
  EXPECT_EQ(stored->Text(FRST), "DISETANEA         ");
  EXPECT_EQ(stored->Text(FUNZ), "PRODUTTIVA  ");
  EXPECT_EQ(stored->Text(SPE(1)), "FAS");
  EXPECT_EQ(stored->Text(SPE(2)), "ABA");
  EXPECT_EQ(stored->Text(DMAT), "45");  // 47 cm: the nearest multiple of 5
  EXPECT_EQ(stored->Text(KIL1), "150");
  EXPECT_EQ(stored->Text(INCR), "25");
  EXPECT_EQ(stored->Key(), "001_110230");
  EXPECT_EQ(stored->Bytes().substr(1790), "\r\n");
}

TEST_F(HighForestEntry, AnEstimateGoesThroughTheTallySheetAndItsCuttingPlanIsComputed) {
  SetStandInTally({});
  Run(PlotMask("3", "D") +
      "FAS"
      "60{Enter}"
      "ABA"
      "40{Enter}" +
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" + EstimateStandMask() +
      "{Enter}" +  // mask F5 shown: on to the plan
      "1998"
      "1000"
      "2005"
      "500{Enter}" +                                  // two fellings
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" +  // no more
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" +
      "2000"
      "50{Enter}"
      "{Enter}{Enter}{Enter}{Enter}" +  // one improvement work
      "~S" +
      "{Enter}{Enter}10240~" + "{Esc}S");
  ASSERT_EQ(Log().tally_blocks.size(), 1u);
  EXPECT_EQ(Log().tally_blocks[0].current_mask, 3);
  EXPECT_THAT(screens[0], HasSubstr("SALVATAGGIO SCHEDA SU DISCO ?  (S/N)"));
  // After the save a new plot begins on a blank mask F1.
  EXPECT_THAT(screens[1], HasSubstr("Particella n. 10240"));
  EXPECT_THAT(screens[1], ::testing::Not(HasSubstr("BOSCO DELLE RANE")));
  EXPECT_EQ(FieldAt(1, 1), "SOTB");
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  // 250 m3/ha over 20 ha.
  EXPECT_EQ(plot->Text(PROF), "05000");
  EXPECT_EQ(plot->Text(VATP), "00500000");
  // Felling 1, three years on at 2,5 %: 3 x 2,5 % x 5000 + 5000 = 5375 m3.
  EXPECT_EQ(plot->Text(PTAT(1)), "053750");
  EXPECT_EQ(plot->Text(PUAT(1)), "2688");  // 268,75 m3/ha: 2687,5 tenths, halves to even
  EXPECT_EQ(plot->Text(RUFU(1)), "0500");  // 1000 m3 over 20 ha: 50,0 m3/ha
  EXPECT_EQ(plot->Text(SAUT(1)), "186");   // 1000 / 5375 = 18,6 %
  // Felling 2, seven years later: 4375 m3 left, growing 109,375 m3 a year: 5140,625 m3.
  EXPECT_EQ(plot->Text(PTAT(2)), "051406");
  EXPECT_EQ(plot->Text(RTFU), "01500");
  EXPECT_EQ(plot->Text(AUFU(3)), "    ");
  EXPECT_EQ(plot->Text(RAFU(3)), "0000");
  EXPECT_EQ(plot->Text(TMOM), "0050");
  EXPECT_EQ(plot->Text(RITP), "01550");
  EXPECT_EQ(plot->Text(PER(1)), "060");
  EXPECT_EQ(plot->Text(PER(2)), "040");
  EXPECT_EQ(plot->Text(NTD(1)), "00");  // no structural types for an estimate
  EXPECT_EQ(Log().menu_starts, 1);
}

TEST_F(HighForestEntry, AnUnknownSpeciesCodeIsBlankedAndAskedAgain) {
  // An estimate: the share is typed after each species, so the cursor stays on the species.
  Run(PlotMask("3", "D") + "FAS" + "60{Enter}" + "QQQ" + "~" + "ABA" + "~" + "{Esc}S");
  EXPECT_EQ(FieldAt(1, 0), "SPE(2)");
  EXPECT_EQ(FieldAt(1, 1), "PER(2)");
}

TEST_F(HighForestEntry, UpFromTheRevisionBeepsAndGoesBackToThePlanNumber) {
  Run("{Enter}~{Up}~{Esc}S");
  EXPECT_EQ(FieldAt(1, 0), "REVP");
  EXPECT_EQ(FieldAt(1, 1), "PIAS");
  const auto& tones = pc.console.Tones();
  EXPECT_EQ(std::count(tones.begin(), tones.end(), ToneRecord{0, 0}), 1);
}

TEST_F(HighForestEntry, AnEstimatedStockTooLargeForItsColumnIsStoredAsAsterisks) {
  Run(PlotMask("3", "D", "P", "FAG{Enter}", "999,99{Enter}0{Enter}999,99{Enter}0{Enter}") +
      "FAS"
      "100{Enter}" +
      Enters(10) + EstimateStandMask("999"));
  ASSERT_EQ(Log().tally_blocks.size(), 1u) << pc.Screen();
  // 999 m3/ha over 999,99 ha is 998 990 m3: six digits for a column of five.
  EXPECT_EQ(Log().tally_blocks[0].record.Text(PROF), "*****");
}

TEST_F(HighForestEntry, APlotWithoutSurveyIsSavedFromTheEndOfMaskF2) {
  Run(PlotMask("4", "P", "I", "") + "~" + UnsurveyedStandMask() + "~" + "S" + "~" + "{Esc}S");
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  EXPECT_TRUE(Log().tally_blocks.empty());
  EXPECT_EQ(plot->Text(FRST), "PRATERIA          ");
  EXPECT_EQ(plot->Text(SBOS), "00000");  // no wooded surface without survey
  EXPECT_EQ(plot->Text(RIL2), "NESSUN RILIEVO           ");
  EXPECT_EQ(plot->Text(SPE(1)), "   ");
  EXPECT_EQ(plot->Text(STAT), "00");
  EXPECT_EQ(plot->Text(SPOT), "000");
  EXPECT_EQ(FieldAt(2, 0), "STAT");
  EXPECT_THAT(screens[1], HasSubstr("SALVATAGGIO DATI       (S/N)"));
  EXPECT_EQ(FieldAt(1, 2), "PAR1");
}

TEST_F(HighForestEntry, ACalliperCountComesBackFromTheTallySheetAndIsSavedWhole) {
  SetStandInTally({{{1, 1}, 10}, {{1, 2}, 5}, {{2, 1}, 4}});
  Run(PlotMask("1", "D") +
      "FAS"
      "ABA"
      "{Enter}{Enter}{Enter}{Enter}" +
      TalliedStandMask("02"
                       "1,5{Enter}"
                       "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                       "{Enter}{Enter}{Enter}{Enter}{Enter}") +
      "~"
      "{PgDn}" +
      EmptyPlan() +
      "S"
      "{Esc}S");
  ASSERT_EQ(Log().tally_blocks.size(), 1u);
  const auto plot = Stored("10230");
  ASSERT_TRUE(plot) << pc.Screen();
  EXPECT_THAT(screens[0], HasSubstr("maschera F5"));
  EXPECT_THAT(screens[0], HasSubstr("2  Schneider"));  // the increment method in words
  // Cultural stature 30, model A (the belt FAGETUM holds an F), uneven-aged: row 8, letter H,
  // before each species' volume-table digit (beech 3, silver fir 1).
  EXPECT_EQ(plot->Text(TAC(1)), "H3");
  EXPECT_EQ(plot->Text(TAC(2)), "H1");
  // The tally: 15 beeches and 4 firs, 79 % and 21 %.
  EXPECT_EQ(plot->Text(NATS(1)), "000015");
  EXPECT_EQ(plot->Text(PER(1)), "079");
  EXPECT_EQ(plot->Text(PER(2)), "021");
  EXPECT_EQ(plot->Text(NTD(1)), "02");
  EXPECT_EQ(plot->Text(STD(1)), "015");
  EXPECT_EQ(plot->Text(STAN), "30");  // the model stature is the cultural one
  EXPECT_EQ(plot->Text(PTAT(1)), "000000");
  EXPECT_EQ(plot->Text(RITP), "00000");
  EXPECT_EQ(plot->Text(SCOL), "30");
  EXPECT_NE(plot->Text(VATP), "00000000");
}

TEST_F(HighForestEntry, AfterASaveFromTheCuttingPlanANewPlotOfThePlanBeginsAndEscAsks) {
  // Back from the tally sheet the program runs on the record it was handed; the new blank
  // plot after the save still belongs to the configured plan.
  SetStandInTally({{{1, 1}, 10}});
  Run(PlotMask("1", "D") + "FAS" + Enters(5) +
      TalliedStandMask("02"
                       "1,5{Enter}" +
                       Enters(12)) +
      "{PgDn}" + EmptyPlan() + "S" + "~{Esc}~N~" + "{Esc}S");
  ASSERT_TRUE(Stored("10230")) << pc.Screen();
  ASSERT_EQ(screens.size(), 3u) << pc.Screen();
  std::istringstream rows(screens[0]);
  std::string row4;
  for (int row = 1; row <= 4; ++row) std::getline(rows, row4);
  EXPECT_THAT(row4, HasSubstr("001_1")) << screens[0];
  EXPECT_EQ(FieldAt(1, 0), "PIAS");
  EXPECT_THAT(screens[1], HasSubstr("Conferma  abbandono  ?  (S/N)"));
  EXPECT_EQ(FieldAt(1, 2), "PIAS");
  EXPECT_EQ(Log().menu_starts, 1);
}

TEST_F(HighForestEntry, AnEvenAgedRelascopeSurveyPassesOverTheUnevenAgedSeries) {
  Run(PlotMask("2", "C") + "PCA" + Enters(5) + EvenAgedRelascopeStandMask("~"));
  ASSERT_EQ(Log().tally_blocks.size(), 1u) << pc.Screen();
  EXPECT_EQ(FieldAt(2, 0), "NTc(1)");
  const PlotRecord& plot = Log().tally_blocks[0].record;
  EXPECT_EQ(plot.Text(RIL2), "RILIEVO RELASCOPICO      ");
  EXPECT_EQ(plot.Text(FRST), "COETANEA          ");
  EXPECT_EQ(plot.Text(SCOL), "00");  // no cultural stature in an even-aged stand
  EXPECT_EQ(plot.Text(NTC(1)), "03");
  EXPECT_EQ(plot.Text(STC(1)), "020");
  EXPECT_EQ(plot.Text(NTD(1)), "00");
  EXPECT_EQ(plot.Text(ETMN), "100");  // typed: the height tables are for uneven-aged stands
  EXPECT_EQ(plot.Text(TAC(1))[1], '1');
}

// An unwooded plot: 35,5 ha, 30 of them unproductive, 5 productive but not wooded.
std::string UnwoodedPlot() {
  return PlotMask("4", "P", "I", "", "35,5{Enter}30{Enter}{Enter}5{Enter}") +
         UnsurveyedStandMask() + "S" + "{Esc}S";
}

TEST_F(HighForestEntry, AStoredPlotReloadsAndIsSavedWithWhatWasChanged) {
  Run(UnwoodedPlot());
  const auto before = Stored("10230");
  ASSERT_TRUE(before) << pc.Screen();
  Run("{Enter}{Enter}10230" + Enters(4) + "~" + "Prato Nuovo{Enter}" + Enters(31) + Enters(28) +
      "~"
      "S"
      "{Esc}S");
  const auto after = Stored("10230");
  ASSERT_TRUE(after);
  EXPECT_EQ(FieldAt(1, 0), "LOCA");
  EXPECT_THAT(screens[0], HasSubstr("BOSCO DELLE RANE"));  // the stored plot is shown
  EXPECT_THAT(screens[1], HasSubstr("SALVATAGGIO DATI       (S/N)"));
  EXPECT_EQ(after->Text(LOCA).substr(0, 11), "PRATO NUOVO");
  PlotRecord expected = *before;
  expected.SetText(LOCA, after->Text(LOCA));
  EXPECT_EQ(*after, expected);  // nothing else changed
}

TEST_F(HighForestEntry, AnAbandonLeavesTheStoredPlotAsItWas) {
  Run(UnwoodedPlot());
  const auto before = Stored("10230");
  ASSERT_TRUE(before);
  Log().menu_starts = 0;
  Run("{Enter}{Enter}10230" + Enters(4) + "Prato Nuovo{Enter}" + "~" + "{Esc}" + "~" + "N" + "~" +
      "{Esc}S");
  EXPECT_EQ(Stored("10230"), before);
  EXPECT_THAT(screens[1], HasSubstr("Conferma  abbandono  ?  (S/N)"));
  // N keeps the cursor on its field, under a double rule.
  EXPECT_EQ(FieldAt(1, 0), "RCAT");
  EXPECT_EQ(FieldAt(1, 2), "RCAT");
  EXPECT_THAT(screens[2], HasSubstr("═════════════════════════════════════════════════════════"));
  EXPECT_EQ(Log().menu_starts, 1);
}

TEST_F(HighForestEntry, HelpCodeListVolumeTablesAndShellComeBackToTheSameField) {
  Run(std::string("{Enter}{Enter}10230"
                  "~{F2}~"
                  "0101"
                  "2300100"
                  "101"
                  "102") +
      "~{F1}~{F2}~{F3}~{F10}~" + "Bosco{Enter}F 12{Enter}" + Enters(4) +
      "35,5{Enter}"
      "10{Enter}"
      "20{Enter}"
      "5{Enter}" +
      "PA"
      "1995"
      "1"
      "D{Enter}"
      "P{Enter}"
      "FAGETUM{Enter}"
      "FAG{Enter}" +
      "1200"
      "1000"
      "1400"
      "+"
      "90{Enter}"
      "33323423221"
      "FAS"
      "ABA"
      "~{F1}~"
      "{Esc}S");
  const std::vector<std::string> expected_children = {
      "DATIQVT\\CODQVT B 591646491131500608887247406687",
      "DATIQVT\\DOCQVT      LOCA 019112031001123113015011027063",
      "DATIQVT\\CODQVT XXX 591646491131500608887247406687",
      "DATIQVT\\TAVCUB.TAB",
      "DATIQVT\\DOCQVT    SPE(2) 019112031001123113015011027063",
  };
  EXPECT_EQ(Log().children, expected_children);
  EXPECT_EQ(pc.console.Shells(), 1);
  // Each key comes back to the field it was pressed on.
  EXPECT_EQ(FieldAt(1, 0), "SOTB");
  EXPECT_EQ(FieldAt(1, 1), "SOTB");
  for (std::size_t k = 2; k <= 6; ++k) EXPECT_EQ(FieldAt(1, k), "LOCA") << k;
  EXPECT_EQ(FieldAt(1, 7), "SPE(3)");
  EXPECT_EQ(FieldAt(1, 8), "SPE(3)");
  // The volume tables are paged on a page of their own: the mask is as it was.
  EXPECT_EQ(screens[5], screens[4]);
}

TEST_F(HighForestEntry, ACoppicePlotKeyIsRefusedAndTheNumberAskedAgain) {
  const PlotRecord coppice = StoredPlot("10240", "333234232", "5", "001", "CEDUO DEL RIO");
  OpenPlotTable(pc.machine);
  pc.machine.store().Insert(kPlotTableFile, coppice.Bytes());
  pc.machine.CloseAllFiles();
  Run("{Enter}{Enter}10240"
      "~"
      "{Esc}S");
  EXPECT_EQ(FieldAt(1, 0), "PAR1");
  EXPECT_THAT(screens[0], HasSubstr("Piano di assestamento n. 001_1"));  // the high-forest form
  EXPECT_THAT(screens[0], ::testing::Not(HasSubstr("CEDUO DEL RIO")));
  EXPECT_EQ(Stored("10240"), coppice);
}

TEST_F(HighForestEntry, BrowsingAPlanWithoutHighForestPlotsSaysSoAndShowsNoOtherPlan) {
  const PlotRecord other = StoredPlot("10010", "333234232", "1", "002", "ALTRO PIANO");
  OpenPlotTable(pc.machine);
  pc.machine.store().Insert(kPlotTableFile, other.Bytes());
  pc.machine.CloseAllFiles();
  pc.console.Type("{Enter}{Enter}{Enter}");
  pc.console.TypeAhead("~");  // seen during the message's pause
  Run("~{Esc}S");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(screens[0], HasSubstr("PIANO di ASS. senza FUST."));
  EXPECT_THAT(screens[0], ::testing::Not(HasSubstr("ALTRO PIANO")));
  EXPECT_THAT(screens[1], ::testing::Not(HasSubstr("ALTRO PIANO")));
  EXPECT_EQ(FieldAt(1, 1), "PAR1");
}

TEST_F(HighForestEntry, BrowsingShowsTheStoredPlotsOfThePlanWithoutChangingThem) {
  Run(UnwoodedPlot());
  const auto stored = Stored("10230");
  Run("{Enter}{Enter}{Enter}"
      "~"
      "{PgDn}"
      "~"
      "{Down}"
      "~"
      "{Esc}"
      "~"
      "{Esc}S");
  EXPECT_THAT(screens[0], HasSubstr("BOSCO DELLE RANE"));
  EXPECT_THAT(screens[0], HasSubstr("CONSULTAZIONE: un tasto qualsiasi per continuare"));
  // The structure's word fills its field: no underscores of the empty mask after it.
  EXPECT_THAT(screens[0], HasSubstr("Struttura PRATERIA           "));
  EXPECT_THAT(screens[1], HasSubstr("maschera F2"));
  EXPECT_THAT(screens[2], HasSubstr("ULTIMO RECORD"));
  EXPECT_EQ(FieldAt(1, 3), "PAR1");
  EXPECT_EQ(Stored("10230"), stored);
}

const std::string kOneUnevenAgedType =
    "02"
    "1,5{Enter}"
    "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
    "{Enter}{Enter}";

TEST_F(HighForestEntry, BackFromTheTallySheetTheVolumeRowFollowsTheNewCulturalStature) {
  SetStandInTally({{{1, 1}, 10}}, {2});
  Run(PlotMask("1", "D") +
      "FAS"
      "ABA" +
      Enters(4) + TalliedStandMask(kOneUnevenAgedType, "28") +
      "~"
      "{Enter}"
      "30" +
      Enters(39));
  ASSERT_EQ(Log().tally_blocks.size(), 2u) << pc.Screen();
  EXPECT_EQ(FieldAt(2, 0), "STAT");  // back on mask F2
  EXPECT_EQ(Log().tally_blocks[1].record.Text(SCOL), "30");
  // The model letter comes from the plot's own belt also after the return: row 8, "H".
  EXPECT_EQ(Log().tally_blocks[1].record.Text(TAC(1)), "H3");
  EXPECT_EQ(Log().tally_blocks[1].record.Text(TAC(2)), "H1");
}

TEST_F(HighForestEntry, PgUpFromTheStandValuesGoesBackIntoTheTallySheet) {
  SetStandInTally({{{1, 1}, 10}}, {5, 5});
  Run(PlotMask("1", "D") +
      "FAS"
      "ABA" +
      Enters(4) + TalliedStandMask(kOneUnevenAgedType) +
      "{PgUp}"
      "~"
      "{Esc}"
      "~"
      "{Esc}S");
  ASSERT_EQ(Log().tally_blocks.size(), 2u) << pc.Screen();
  EXPECT_EQ(Log().tally_blocks[0].current_mask, 3);
  EXPECT_EQ(Log().tally_blocks[1].current_mask, 4);  // the tally sheet opens on its second mask
  EXPECT_THAT(screens[0], HasSubstr("maschera F5"));
  EXPECT_EQ(FieldAt(6, 1), "AUFU(1)");  // any other key goes on to the cutting plan
}

TEST_F(HighForestEntry, SiteClassesThatMatchNoScoreGiveNoPotentialStature) {
  OpenPlotTable(pc.machine);
  pc.machine.store().Insert(kPlotTableFile, StoredPlot("10010", "333234232").Bytes());
  pc.machine.store().Insert(kPlotTableFile, StoredPlot("10020", "999999999").Bytes());
  pc.machine.CloseAllFiles();
  Run("{Enter}{Enter}{Enter}"
      "{PgDn}~"
      "{Down}~"
      "{Esc}{Esc}S");
  EXPECT_THAT(screens[0], HasSubstr("Particella 10010"));
  EXPECT_THAT(screens[0], HasSubstr("potenziale 32,7"));
  // Classes that an imported plot may hold: their sum is in no column of the table, so the
  // stature is 0, not the one of the plot shown before.
  EXPECT_THAT(screens[1], HasSubstr("Particella 10020"));
  EXPECT_THAT(screens[1], HasSubstr("potenziale 00,0"));
}

TEST_F(HighForestEntry, ResumedOnMaskF5ItShowsTheBlocksPlotAndReadsNoTables) {
  PlotEntryBlock block;
  block.record = StoredPlot("10010", "333234232");
  block.record.SetText(NAUR, "412");
  const auto headers = fields.MaskHeaders();
  for (int m = 0; m < 6; ++m) {
    block.first_field[m] = static_cast<std::int16_t>(headers[m].first);
    block.last_field[m] = static_cast<std::int16_t>(headers[m].last);
  }
  block.current_mask = 5;
  const std::vector<std::uint8_t> bytes = BlockBytes(block);
  ASSERT_EQ(bytes.size(), kPlotEntryBlockSize);
  EXPECT_EQ(BlockFromBytes(bytes).record, block.record);
  for (const char* table : {"TAVCUB.TAB", "TAVALT.TAB", "MODCOL.TAB"}) {
    std::filesystem::remove(pc.home.path() / "C/QVT/DATIQVT" / table);
  }
  pc.machine.SharedBlock() = bytes;
  Run("~{Esc}{Esc}S");
  EXPECT_THAT(screens[0], HasSubstr("maschera F5"));
  EXPECT_THAT(screens[0], HasSubstr("Particella 10010"));
  EXPECT_THAT(screens[0], HasSubstr("412"));
}

TEST_F(HighForestEntry, EndIsIgnoredUntilTheStandValuesOfThePlotWereReached) {
  Run("{Enter}{Enter}10230"
      "{End}~"
      "{Home}~"
      "{Esc}S");
  EXPECT_EQ(FieldAt(1, 0), "SOTB");
  EXPECT_EQ(FieldAt(1, 1), "PAR1");  // Home shows mask F1 again, on the plot number
}

TEST_F(HighForestEntry, SurfacesThatDoNotAddUpSendTheCursorBackToTheTotal) {
  Run(std::string("{Enter}{Enter}10230") +
      "0101"
      "2300100"
      "101"
      "102"
      "Bosco{Enter}" +
      "F 12{Enter}"
      "{Enter}{Enter}{Enter}{Enter}" +
      "35,51{Enter}"
      "10{Enter}"
      "20{Enter}"
      "5{Enter}"
      "~" +
      "35,5{Enter}{Enter}{Enter}{Enter}"
      "~"
      "{Esc}S");
  EXPECT_THAT(screens[0], HasSubstr("I dati delle superfici sono incongruenti"));
  EXPECT_EQ(FieldAt(1, 0), "STOT");
  // 35,5 ha against parts of 35 ha: at the half hectare allowed, on to the non-wooded kind.
  EXPECT_EQ(FieldAt(1, 1), "SPEC");
}

}  // namespace
}  // namespace qvt::testing
