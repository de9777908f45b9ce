/*
 * Checks how the tree counts of a plot, held by species rank and diameter class, become totals and
 * shares, and how the ranks are then ordered and cleared. The counts are the only input: sums by
 * rank, by class and for the plot come from them, and the shares from those sums. Sorting moves
 * whole ranks and leaves totals and shares stored in the new order. Clearing reads the shares, so
 * they must be computed before it.
 */
#include "lib/stand/tally_totals.h"

#include <gtest/gtest.h>

#include <string>

#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::PlotWith;

TEST(TallyTotals, SumsRanksClassesAndPlotAndRoundsSharesHalfToEven) {
  // 1 tree of rank 1 in class 2 and 7 of rank 2 (3 in class 2, 4 in class 16): 8 trees.
  // Shares 1/8 = 12.5 % -> 12 and 7/8 = 87.5 % -> 88; rank 3 has a code and no trees -> 1.
  PlotRecord plot = PlotWith({{SPE(1), "ABE"},
                              {SPE(2), "FAG"},
                              {SPE(3), "LAR"},
                              {NA(1, 2), "0001"},
                              {NA(2, 2), "0003"},
                              {NA(2, 16), "0004"}});
  TallyTotals(plot);
  EXPECT_EQ(plot.Text(NATS(1)), "000001");
  EXPECT_EQ(plot.Text(NATS(2)), "000007");
  EXPECT_EQ(plot.Text(NACD(2)), "00004");
  EXPECT_EQ(plot.Text(NACD(16)), "00004");
  EXPECT_EQ(plot.Text(NACD(1)), "00000");
  EXPECT_EQ(plot.Text(NATP), "000008");
  // Shares are rounded one by one and a listed species without trees gets 1, so they need not add
  // up to 100: here 12 + 88 + 1 = 101.
  EXPECT_EQ(plot.Text(PER(1)), "012");
  EXPECT_EQ(plot.Text(PER(2)), "088");
  EXPECT_EQ(plot.Text(PER(3)), "001");
  EXPECT_EQ(plot.Text(PER(4)), "000");
}

TEST(TallyTotals, AnEmptyTallyHasNoTreesAndOnlyListedSpeciesKeepAShare) {
  PlotRecord plot = PlotWith({{SPE(1), "ABE"}});
  TallyTotals(plot);
  EXPECT_EQ(plot.Text(NATP), "000000");
  EXPECT_EQ(plot.Text(NATS(1)), "000000");
  // The 1 comes from the species code alone, as there is no total to divide by. It also keeps the
  // rank from being cleared as one without a share.
  EXPECT_EQ(plot.Text(PER(1)), "001");
  for (int i = 2; i <= kTallySpecies; ++i) EXPECT_EQ(plot.Text(PER(i)), "000") << i;
}

TEST(SortSpecies, OrdersByTreesThenByCode) {
  struct Rank {
    const char* code;
    const char* trees;  // all in class 3
  };
  struct Case {
    const char* what;
    Rank ranks[3];
    const char* order;  // the codes of ranks 1..3 after the sort
  };
  const Case cases[] = {
      {"most trees first", {{"ABE", "0001"}, {"FAG", "0007"}, {"LAR", "0003"}}, "FAGLARABE"},
      {"equal trees: higher code first",
       {{"ABE", "0012"}, {"FAG", "0012"}, {"LAR", "0001"}},
       "FAGABELAR"},
      {"no trees: a listed species before an empty rank",
       {{"   ", "0000"}, {"ABE", "0000"}, {"PIN", "0002"}},
       "PINABE   "},
  };
  for (const auto& c : cases) {
    PlotRecord plot;
    for (int i = 1; i <= 3; ++i) {
      plot.SetText(SPE(i), c.ranks[i - 1].code);
      plot.SetText(NA(i, 3), c.ranks[i - 1].trees);
    }
    // No totals are computed beforehand: the sort works from the counts in the cells. A blank code
    // is lower than any letter, so "higher code first" also puts empty ranks behind listed species
    // without trees.
    SortSpecies(plot);
    std::string order;
    for (int i = 1; i <= 3; ++i) order += plot.Text(SPE(i));
    EXPECT_EQ(order, c.order) << c.what;
  }
}

TEST(SortSpecies, MovesARankWholeAndLeavesClassTotalsAndVolumes) {
  PlotRecord plot = PlotWith({{SPE(1), "ABE"},
                              {TAC(1), "H1"},
                              {NA(1, 1), "0002"},
                              {NA(1, 9), "0000"},
                              {SPE(2), "FAG"},
                              {TAC(2), "H3"},
                              {NA(2, 1), "0001"},
                              {NA(2, 9), "0005"},
                              {VATS(1), "0000100"},
                              {VATS(2), "0000900"}});
  SortSpecies(plot);
  // FAG, 6 trees (6/8 = 75 %), moves to rank 1 with its code, table, cells and total.
  EXPECT_EQ(plot.Text(SPE(1)), "FAG");
  EXPECT_EQ(plot.Text(TAC(1)), "H3");
  EXPECT_EQ(plot.Text(NA(1, 1)), "0001");
  EXPECT_EQ(plot.Text(NA(1, 9)), "0005");
  EXPECT_EQ(plot.Text(NATS(1)), "000006");
  EXPECT_EQ(plot.Text(PER(1)), "075");
  EXPECT_EQ(plot.Text(SPE(2)), "ABE");
  EXPECT_EQ(plot.Text(TAC(2)), "H1");
  EXPECT_EQ(plot.Text(NA(2, 1)), "0002");
  EXPECT_EQ(plot.Text(NA(2, 9)), "0000");
  EXPECT_EQ(plot.Text(PER(2)), "025");
  // Class 1 holds 2 + 1 trees in either order, so a sort cannot change the class totals.
  EXPECT_EQ(plot.Text(NACD(1)), "00003");
  EXPECT_EQ(plot.Text(NATP), "000008");
  EXPECT_EQ(plot.Text(VATS(1)), "0000100");  // computed again from the new order
}

TEST(ClearRanksWithoutShare, BlanksOnlyRanksWhoseShareIsZero) {
  PlotRecord plot = PlotWith({{SPE(1), "ABE"}, {TAC(1), "H1"}, {NA(1, 1), "0002"}});
  // This step writes the shares that the clearing reads. It also stores 000000 in NATS(2), so the
  // blanks expected below can only come from the clearing.
  TallyTotals(plot);
  ClearRanksWithoutShare(plot);
  EXPECT_EQ(plot.Text(SPE(1)), "ABE");
  EXPECT_EQ(plot.Text(NATS(1)), "000002");
  EXPECT_EQ(plot.Text(NATS(2)), "      ");
  EXPECT_EQ(plot.Text(TAC(2)), "  ");
}

}  // namespace
}  // namespace qvt
