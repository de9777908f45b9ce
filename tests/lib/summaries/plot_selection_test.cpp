/*
 * Checks which plots a selection puts in the list file, in what order, and what the progress
 * callback is told on the way. The fixture fills a plot table, runs the selection through a list
 * writer, then reads the file back, so the tests compare what was really written. Without plans,
 * the whole table is read in key order; with plans, only their plots are read, one plan after
 * another in slot order.
 */
#include "lib/summaries/plot_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/summaries/summaries_fixture.h"

namespace qvt {
namespace {

namespace sel = selection;
using testing::BlankSelection;
using ::testing::ElementsAre;
using testing::KeyedPlot;

PlotRecord At(std::string_view plan, std::string_view number, std::string_view altitude) {
  PlotRecord plot = KeyedPlot(plan, number);
  plot.SetText(plot::RIL1, "1");
  plot.SetText(plot::ALTI, altitude);
  return plot;
}

class PlotSelection : public ::testing::Test, public testing::PlotTableFixture {
 protected:
  PlotSelection() {
    // Inserted out of key order: the list follows the index.
    Insert({At("XYZ_1", "A0010", "0900"), At("ABC_2", "A0010", "1500"),
            At("ABC_1", "B0020", "0800"), At("ABC_1", "A0010", "1300"),
            At("XYZ_1", "A0005", "1000")});
  }
  // Runs the selection and returns the lines of the list it wrote.
  std::vector<std::string> Select(const SelectionRecord& selection, int* count = nullptr) {
    PlotListWriter list(disks);
    const int found =
        SelectPlots(store, kPlotTableFile, selection, list,
                    [&](const PlotRecord& plot, bool selected, int so_far) {
                      // A plus marks a plot that was selected and a minus one that was read and
                      // refused, so reading and choosing can be checked apart.
                      read.push_back(std::string(plot.Key()) + (selected ? "+" : "-"));
                      last_count = so_far;
                    });
    // The list is closed before it is read back from the same disks.
    list.Close();
    if (count != nullptr) *count = found;
    std::vector<std::string> keys;
    for (const PlotListEntry& entry : ReadPlotList(disks)) keys.push_back(entry.key);
    return keys;
  }
  std::vector<std::string> read;
  // Starts at -1, so a callback that never ran cannot pass for a count of zero.
  int last_count = -1;
};

TEST_F(PlotSelection, ABlankSelectionListsEveryPlotInKeyOrder) {
  int count = 0;
  EXPECT_THAT(Select(BlankSelection(), &count),
              ElementsAre("ABC_1A0010", "ABC_1B0020", "ABC_2A0010", "XYZ_1A0005", "XYZ_1A0010"));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(last_count, 5);
}

TEST_F(PlotSelection, CriteriaChooseAndTheProgressSeesEveryPlotRead) {
  SelectionRecord selection = BlankSelection();
  selection.SetText(sel::ALMI, "0900");
  selection.SetText(sel::ALMA, "1300");
  int count = 0;
  // Both limits are included: the plots at exactly 0900 and 1300 are listed, those at 0800 and
  // 1500 are not.
  EXPECT_THAT(Select(selection, &count), ElementsAre("ABC_1A0010", "XYZ_1A0005", "XYZ_1A0010"));
  EXPECT_EQ(count, 3);
  EXPECT_THAT(
      read, ElementsAre("ABC_1A0010+", "ABC_1B0020-", "ABC_2A0010-", "XYZ_1A0005+", "XYZ_1A0010+"));
}

TEST_F(PlotSelection, PlansAreReadInSlotOrderEachOnce) {
  SelectionRecord selection = BlankSelection();
  selection.SetText(sel::ScopeType, "P.A.");
  selection.SetScopeCode(1, "XYZ_1");
  selection.SetScopeCode(3, "ABC_1");
  selection.SetScopeCode(4, "XYZ_1  ");
  selection.SetScopeCode(5, "QQQ_1");  // a plan without plots
  // The empty slot 2 is passed over, and slot 4 is the plan of slot 1 once its trailing spaces are
  // ignored.
  EXPECT_THAT(SelectedPlans(selection),
              ElementsAre(std::pair<std::string, std::string>{"XYZ", "1"},
                          std::pair<std::string, std::string>{"ABC", "1"},
                          std::pair<std::string, std::string>{"QQQ", "1"}));
  // Only the plots of the plans are read; the plan in two slots is listed once.
  EXPECT_THAT(Select(selection),
              ElementsAre("XYZ_1A0005", "XYZ_1A0010", "ABC_1A0010", "ABC_1B0020"));
  // The table holds five plots. ABC_2 is outside the plans and never reaches the callback, not
  // even as refused.
  EXPECT_EQ(read.size(), 4u);
}

TEST_F(PlotSelection, NoPlotSelectedLeavesAnEmptyList) {
  SelectionRecord selection = BlankSelection();
  // The range starts above the highest plot, at 1500.
  selection.SetText(sel::ALMI, "2000");
  selection.SetText(sel::ALMA, "2100");
  EXPECT_TRUE(Select(selection).empty());
  EXPECT_EQ(disks.Size(kPlotListFile), 0u);
}

}  // namespace
}  // namespace qvt
