#include "lib/lists/plot_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/lists/plot_fixture.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::StorePlots;
using testing::TestPc;
using testing::TestPlot;

constexpr PlotWindowStyle kPrintPlots{.mark = PlotRowMark::kPrint,
                                      .at_edge = Signal::kBeep,
                                      .keys_discarded = 10,
                                      .marked_attribute = Attribute(7, 1),
                                      .marked_current_attribute = Attribute(0, 3)};
constexpr PlotWindowStyle kDeletionPlots{.mark = PlotRowMark::kDeletion,
                                         .marked_attribute = Attribute(14, 0),
                                         .marked_current_attribute = Attribute(14, 6)};

PlanRow Plan(std::string_view code) { return {std::string(code) + "     Piano"}; }

class PlotListTest : public ::testing::Test {
 protected:
  PlotList Build(std::string_view plan) {
    OpenPlotDatabase(pc.machine);
    return BuildPlotList(pc.machine.store(), Plan(plan));
  }
  Key Run(const PlotWindowStyle& style, PlotList& list, const std::string& keys,
          std::vector<int>* entered = nullptr) {
    pc.console.Type(keys);
    return ChoosePlot(
        pc.machine, style, list, position, [] {},
        [&](int row) {
          if (entered) entered->push_back(row);
          return false;
        });
  }
  TestPc pc;
  ListPosition position;
};

TEST_F(PlotListTest, ListsThePlotsOfThePlanInKeyOrderWithoutThePlotZero) {
  StorePlots(pc.machine, {TestPlot("101_1", "10020", "1", "Valle Scura"),
                          TestPlot("101_1", " 0000"), TestPlot("101_1", "10010", "5"),
                          TestPlot("100_1", "10010"), TestPlot("102_1", "10010")});
  const PlotList list = Build("101_1");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.rows[0].PlotNumber(), "10010");
  EXPECT_EQ(list.rows[1].PlotNumber(), "10020");
  // Columns never filled hold bytes of value 0: the row shows blanks, so it keeps its width.
  EXPECT_EQ(list.rows[1].text, "100201Valle Scura" + std::string(54 - 17, ' '));
  EXPECT_EQ(
      PlotListLine(kDeletionPlots, list, 2, false),
      "2     101_1  10020  FUSTAIA 1  Valle Scura           " + std::string(16, ' ') + " " + "   ");
  EXPECT_THAT(PlotListLine(kPrintPlots, list, 2, false), HasSubstr(" 2    101_1  10020"));
  EXPECT_THAT(PlotListLine(kPrintPlots, list, 2, true), HasSubstr("2     101_1  10020"));
}

TEST_F(PlotListTest, TheKindComesFromTheSurveyMethodAndIsBlankForUnknownOnes) {
  struct Case {
    std::string_view survey, kind;
  };
  const Case cases[] = {
      {" ", "FUSTAIA"}, {"0", "FUSTAIA"}, {"3", "FUSTAIA"}, {"4", "INCOLTO"},
      {"5", "CEDUO  "}, {"6", "       "}, {"9", "       "}, {std::string_view("\0", 1), "FUSTAIA"}};
  for (const Case& c : cases) EXPECT_EQ(KindText(c.survey), c.kind) << c.survey;
  // A row of an unknown method after a coppice row does not take the coppice's kind.
  StorePlots(pc.machine, {TestPlot("101_1", "10010", "5"), TestPlot("101_1", "10020", "7")});
  PlotList list = Build("101_1");
  Run(kDeletionPlots, list, "{Esc}");
  EXPECT_THAT(pc.Row(5), HasSubstr("10010  CEDUO   5"));
  EXPECT_THAT(pc.Row(6), HasSubstr("10020          7"));
}

TEST_F(PlotListTest, SpaceMarksRowsForPrintingAndTheMarksSurvivePaging) {
  std::vector<PlotRecord> plots;
  for (int i = 1; i <= 40; ++i) {
    std::string number = std::to_string(100 + i);
    plots.push_back(TestPlot("101_1", "1" + number + "0"));
  }
  StorePlots(pc.machine, plots);
  PlotList list = Build("101_1");
  std::vector<int> entered;
  Run(kPrintPlots, list, " {Down}  {Down} {PgDn}{PgUp}{Enter}{Esc}", &entered);
  EXPECT_TRUE(list.rows[0].marked);
  EXPECT_FALSE(list.rows[1].marked);  // Space twice
  EXPECT_TRUE(list.rows[2].marked);
  EXPECT_EQ(entered, (std::vector<int>{3}));         // PgUp kept the cursor's line
  EXPECT_EQ(pc.CellAt(7, 5).attr, Attribute(0, 3));  // the current row, marked
  EXPECT_EQ(pc.CellAt(5, 5).attr, Attribute(7, 1));  // a marked row
  EXPECT_EQ(pc.CellAt(6, 5).attr, Attribute(7, 0));
  EXPECT_THAT(pc.Row(5), HasSubstr(" 1  * 101_1  11010"));
  EXPECT_THAT(pc.Row(7), HasSubstr("3   * 101_1  11030"));
}

TEST_F(PlotListTest, PagesDownByOneWindowLessARowAndShowsDeletedRowsInYellow) {
  std::vector<PlotRecord> plots;
  for (int i = 1; i <= 40; ++i)
    plots.push_back(TestPlot("101_1", "1" + std::to_string(100 + i) + "0"));
  StorePlots(pc.machine, plots);
  PlotList list = Build("101_1");
  list.rows[17].gone = true;
  list.rows[18].gone = true;
  Run(kDeletionPlots, list, "{PgDn}{Down}{Esc}");
  EXPECT_EQ(position, (ListPosition{19, 18, 2}));
  EXPECT_THAT(pc.Row(5), HasSubstr("18    101_1  *****"));
  EXPECT_EQ(pc.CellAt(5, 5).attr, Attribute(14, 0));
  EXPECT_EQ(pc.CellAt(6, 5).attr, Attribute(14, 6));
  EXPECT_THAT(pc.Row(22), HasSubstr("35    101_1  11350"));
}

TEST_F(PlotListTest, AnEmptyPlanSoundsTheToneAndWaitsForEsc) {
  StorePlots(pc.machine, {TestPlot("102_1", "10010")});
  PlotList list = Build("101_1");
  std::vector<int> entered;
  EXPECT_EQ(Run(kDeletionPlots, list, "{Enter}{Esc}", &entered), key::kEsc);
  EXPECT_EQ(entered, (std::vector<int>{0}));
  EXPECT_THAT(pc.Row(5), HasSubstr("PIANO DI ASSESTAMENTO VUOTO   -   ESC per uscire"));
  EXPECT_EQ(pc.console.Tones().front(), (ToneRecord{900, 1}));
}

}  // namespace
}  // namespace qvt
