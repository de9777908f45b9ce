#include "lib/lists/plan_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/lists/plot_fixture.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::StorePlots;
using testing::TestPc;
using testing::TestPlan;
using testing::TestPlot;
using testing::WritePlans;

constexpr PlanWindowStyle kAllPlans{.title = "SCELTA", .title_column = 7};
constexpr PlanWindowStyle kPlansAfterZero{
    .title = "SCELTA", .title_column = 18, .start_code = "000_0", .at_edge = Signal::kBeep};

// "007_1" for plan 7.
std::string PlanCode(int number) {
  std::string digits = std::to_string(number);
  return std::string(3 - digits.size(), '0') + digits + "_1";
}

std::vector<TestPlan> NumberedPlans(int count) {
  std::vector<TestPlan> plans;
  for (int i = 1; i <= count; ++i) {
    plans.push_back({PlanCode(i), "Piano " + std::to_string(i)});
  }
  return plans;
}

class PlanChoice : public ::testing::Test {
 protected:
  void OpenTables() {
    CheckPlotDatabase(pc.machine, {}, 0, 4);
    OpenCodeTable(pc.machine.store());
  }
  // Runs the window on the list until Enter; returns the row chosen.
  int Choose(const PlanWindowStyle& style, const PlanList& list, const std::string& keys) {
    ListPosition position = OpeningPosition(kPlanListWindow, list.Count(), list.initial_row);
    pc.console.Type(keys);
    return ChoosePlan(pc.machine, style, list, position);
  }
  // The screen row on which the current row is drawn (0 on 15).
  int CursorScreenRow() {
    for (int row = 3; row <= 23; ++row) {
      if (pc.CellAt(row, 5).attr == Attribute(0, 15)) return row;
    }
    return 0;
  }
  TestPc pc;
};

TEST_F(PlanChoice, ListsThePlansAfterTheStartCodeMarkedWhenTheyHavePlots) {
  WritePlans(pc.machine, {{"000_0", "Piano zero"},
                          {"101_1", "Bosco delle Lame con un nome lungo fino in fondo xx"},
                          {"102_1", "Costa Rossa"}});
  StorePlots(pc.machine, {TestPlot("101_1", "10010")});
  OpenTables();
  const PlanList all = BuildPlanList(pc.machine.store(), kAllPlans, "102_1");
  ASSERT_EQ(all.Count(), 3);
  EXPECT_EQ(all.rows[1].text,
            "101_1   * Bosco delle Lame con un nome lungo fino in f");  // cut to 54
  EXPECT_EQ(all.rows[2].text.substr(0, 21), "102_1     Costa Rossa");
  EXPECT_EQ(all.initial_row, 3);
  const PlanList after_zero = BuildPlanList(pc.machine.store(), kPlansAfterZero, "999_9");
  ASSERT_EQ(after_zero.Count(), 2);
  EXPECT_EQ(after_zero.rows[0].PlanCode(), "101_1");
  EXPECT_EQ(after_zero.initial_row, 1);  // a configured plan that is not listed
  EXPECT_EQ(PlanListLine(kAllPlans, 12, all.rows[2]).substr(0, 15), " 12      102_1 ");
}

TEST_F(PlanChoice, OpensWithTheConfiguredPlanInSight) {
  struct Case {
    int plans, configured;
    int first_shown, cursor_line;
  };
  const Case cases[] = {{15, 13, 1, 13}, {40, 29, 18, 12}, {40, 30, 20, 11}};
  for (const Case& c : cases) {
    TestPc fresh;
    WritePlans(fresh.machine, NumberedPlans(c.plans));
    StorePlots(fresh.machine, {});
    CheckPlotDatabase(fresh.machine, {}, 0, 4);
    OpenCodeTable(fresh.machine.store());
    const PlanList list = BuildPlanList(fresh.machine.store(), kAllPlans, PlanCode(c.configured));
    ListPosition position = OpeningPosition(kPlanListWindow, list.Count(), list.initial_row);
    fresh.console.Type("{Enter}");
    EXPECT_EQ(ChoosePlan(fresh.machine, kAllPlans, list, position), c.configured);
    EXPECT_THAT(fresh.Row(3), HasSubstr(" " + std::to_string(c.first_shown) + " ")) << c.plans;
    EXPECT_EQ(fresh.CellAt(2 + c.cursor_line, 5).attr, Attribute(0, 15)) << c.configured;
  }
}

TEST_F(PlanChoice, PagesAndSignalsAtTheEndsWithTheStyleSignal) {
  WritePlans(pc.machine, NumberedPlans(20));
  StorePlots(pc.machine, {});
  OpenTables();
  const PlanList list = BuildPlanList(pc.machine.store(), kPlansAfterZero, "");
  EXPECT_EQ(Choose(kPlansAfterZero, list, "{PgDn}{Down}{Enter}"), 20);
  EXPECT_EQ(CursorScreenRow(), 22);
  EXPECT_THAT(pc.Row(3), HasSubstr(" 1       001_1"));
  EXPECT_EQ(pc.console.Tones(), (std::vector<ToneRecord>{{0, 0}}));  // the beep, not the tone
  EXPECT_EQ(pc.machine.screen().Foreground(), 0);
  EXPECT_EQ(pc.machine.screen().Background(), 15);
}

TEST_F(PlanChoice, EscLeavesForTheExitProgramWithTheFilesClosed) {
  WritePlans(pc.machine, NumberedPlans(3));
  StorePlots(pc.machine, {});
  OpenTables();
  const PlanList list = BuildPlanList(pc.machine.store(), kAllPlans, "");
  const PlanWindowStyle archive{.title = "ESTRAZIONE", .exit = {.program = "MENUFQVT"}};
  try {
    Choose(archive, list, "{Esc}");
    FAIL() << "Esc did not leave";
  } catch (const LeaveProgram& leave) {
    EXPECT_EQ(leave.next.program, "MENUFQVT");
  }
  EXPECT_FALSE(pc.machine.store().IsOpen(kPlotTableFile));
  EXPECT_FALSE(pc.machine.store().IsOpen(kCodeTableFile));
}

TEST_F(PlanChoice, AnEmptyListShowsItsTextAndEnterChoosesNothing) {
  WritePlans(pc.machine, {});
  StorePlots(pc.machine, {});
  OpenTables();
  const PlanList list = BuildPlanList(pc.machine.store(), kAllPlans, "");
  EXPECT_EQ(Choose(kAllPlans, list, "{Down}{Enter}"), 0);
  EXPECT_THAT(pc.Row(3), HasSubstr("PIANO DI ASSESTAMENTO VUOTO"));
}

TEST_F(PlanChoice, AMissingOrEmptyPlotDatabaseEndsTheProgramWithItsMessage) {
  pc.home.Write("C/QVT/DATIQVT/DATITQVT.MDB", "");
  try {
    CheckPlotDatabase(pc.machine, {}, 0, 4);
    FAIL() << "the program went on";
  } catch (const LeaveProgram& leave) {
    EXPECT_EQ(leave.next.program, "MENU0QVT");
  }
  EXPECT_THAT(pc.Row(12), HasSubstr("Database particelle inesistente"));
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/DATITQVT.MDB"));
  EXPECT_EQ(pc.console.Tones().front(), (ToneRecord{300, 3}));
}

}  // namespace
}  // namespace qvt
