#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "archive/archive_fixture.h"

namespace qvt {
namespace {

using testing::ArchivePc;
using testing::CompletePlot;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StandInRuns;
using testing::TestPlot;

using namespace plot;

class PlotDatabaseCheckTest : public ::testing::Test {
 protected:
  PlotDatabaseCheckTest() {
    testing::WritePlans(pc.machine, {{"101_1", "Bosco delle Lame"}, {"102_1", "Monte Piano"}});
  }
  // The stored plots by key.
  std::map<std::string, PlotRecord> Stored() {
    std::map<std::string, PlotRecord> plots;
    OpenPlotDatabase(pc.machine);
    IndexedTableStore& store = pc.machine.store();
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
      PlotRecord record(store.Retrieve(1));
      plots.emplace(std::string(record.Key()), record);
    }
    store.Close(1);
    return plots;
  }
  // Runs the check from option 7 of the archive menu, with the keys of its dialogues; the
  // screen is kept at its last key, and the menu left at the end.
  void Check(const std::string& answers) {
    pc.console.Type("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}S");
    pc.console.Type("x" + answers + "{F10}x{Esc}");
    ASSERT_EQ(pc.Run("MENUFQVT"), 0);
    EXPECT_EQ(StandInRuns(), std::vector<std::string>{"MENU0QVT"});
  }
  ArchivePc pc;
};

TEST_F(PlotDatabaseCheckTest, APlotOfAnUnknownPlanIsMovedToAPlanThatExists) {
  const PlotRecord lost = CompletePlot("999_1", "10020");
  testing::StorePlots(pc.machine, {CompletePlot("101_1", "10010"), lost});
  // Not deleted, changed: first to a plan that is not there, then to one that is.
  Check("NS555_5{Enter}NS 102_1 {Enter}");
  EXPECT_THAT(pc.Page(0), HasSubstr("CODICE PIANO INESISTENTE: 999_1"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Codice 555_5 non trovato. Ripetere"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Il codice del Piano 555_5 non è stato trovato"));
  EXPECT_THAT(pc.Page(0), HasSubstr("RECORD MODIFICATO"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Fine database: controllo esaurito"));
  EXPECT_THAT(pc.Page(0), Not(HasSubstr("Record anomalo")));
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  ASSERT_TRUE(stored.contains("102_110020"));
  std::string expected = lost.Bytes();
  expected.replace(0, 5, "102_1");
  EXPECT_EQ(stored.at("102_110020").Bytes(), expected);
  EXPECT_EQ(pc.TonesOf(300), 1);
}

TEST_F(PlotDatabaseCheckTest, AMoveOntoAPlotThatExistsKeepsOrDeletesTheCheckedOne) {
  for (const bool delete_it : {false, true}) {
    testing::StorePlots(pc.machine,
                        {CompletePlot("102_1", "10010"), CompletePlot("999_1", "10010")});
    StandInRuns().clear();
    pc.pages.clear();
    Check(std::string("NS102_1{Enter}") + (delete_it ? "s" : "n"));
    EXPECT_THAT(pc.Page(0), HasSubstr("la particella 102_1"));
    EXPECT_THAT(pc.Page(0), HasSubstr("esiste già:"));
    const auto stored = Stored();
    EXPECT_TRUE(stored.contains("102_110010"));
    EXPECT_EQ(stored.contains("999_110010"), !delete_it) << delete_it;
    fs::remove(pc.home.path() / "C/QVT/DATIQVT/DATITQVT.MDB");
  }
}

TEST_F(PlotDatabaseCheckTest, EachIncompleteRecordIsOfferedForDeletionUntilItIsGone) {
  PlotRecord short_number = CompletePlot("101_1", "1002 ");  // a trailing blank counts as short
  PlotRecord never_written = TestPlot("101_1", "10030");     // FRST, FUNZ, LOCA of bytes 0
  never_written.SetText(LOCA(1), std::string(35, '\0'));
  PlotRecord unknown_and_blank = TestPlot("999_1", "10040", "1", "Costa");
  testing::StorePlots(pc.machine, {CompletePlot("101_1", "10010"), short_number, never_written,
                                   CompletePlot("101_1", "10050"), unknown_and_blank});
  // The short number: kept. The record never written: kept at its first two faults, deleted at
  // its third. The unknown plan: deleted at once, so its blank FRST and FUNZ ask nothing.
  Check(
      "n"
      "NNS"
      "S");
  EXPECT_THAT(pc.Page(0), HasSubstr("101_1   10030     "));
  EXPECT_THAT(pc.Page(0), HasSubstr("RECORD ELIMINATO DAL DATABASE:  999_1"));
  const auto stored = Stored();
  std::vector<std::string> keys;
  for (const auto& [key, record] : stored) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"101_110010", "101_11002 ", "101_110050"}));
}

// After a plot has been moved to another plan, its own faults still ask about that plot: the
// deletion takes the moved plot, never the one before it in the walk.
TEST_F(PlotDatabaseCheckTest, DeletingAMovedPlotDeletesThatPlotOnly) {
  PlotRecord lost = CompletePlot("999_1", "10020");
  lost.SetText(FUNZ(1), "");
  testing::StorePlots(pc.machine, {CompletePlot("101_1", "10010"), lost});
  Check("NS102_1{Enter}S");
  EXPECT_THAT(pc.Page(0), HasSubstr("RECORD MODIFICATO"));
  EXPECT_THAT(pc.Page(0), HasSubstr("102_1   10020"));  // the anomaly shows the moved plot
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored.contains("101_110010"));
}

TEST_F(PlotDatabaseCheckTest, EscAtAQuestionAndEndInThePauseGoBackToTheArchiveMenu) {
  testing::StorePlots(pc.machine, {CompletePlot("101_1", "10010"), TestPlot("101_1", "10020")});
  pc.console.Type("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}Sx{Esc}{Esc}");
  ASSERT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(Stored().size(), 2u);

  // Esc typed while the walk runs pauses it before the faults of the first plot are asked.
  pc.console.Type("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}Sx");
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("{End}{F10}{Esc}");
  ASSERT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("║>>>  DATI tipo «PC»"));
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(StandInRuns(), (std::vector<std::string>{"MENU0QVT", "MENU0QVT"}));
}

TEST_F(PlotDatabaseCheckTest, WithoutAPlotDatabaseTheArchiveMenuComesBack) {
  pc.console.Type("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}S{F10}{Esc}");
  ASSERT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(pc.TonesOf(300), 1);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/DATITQVT.MDB"));
}

}  // namespace
}  // namespace qvt
