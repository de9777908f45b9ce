/*
 * Checks how a list of plots is summed into one Summary. Each plot is fetched through a lookup and
 * added to running totals, and a finishing step then derives means, percentages, ranks and the
 * regression line, so it has to come after the last plot. Most tests share six plots small enough
 * to be worked out by hand, held in a map; later ones call the adding and finishing steps directly
 * or read from a real table. A listed plot that the lookup cannot find is counted but adds
 * nothing.
 */
#include "lib/summaries/summary_totals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lib/stand/stand_fixture.h"
#include "lib/summaries/summaries_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::BlankSelection;
using testing::FieldText;
using testing::KeyedPlot;

PlotRecord Plot(std::string_view plan, std::string_view number,
                const std::vector<FieldText>& fields) {
  // Plan and number make the key, "ABC_1" and "A0010" giving ABC_1A0010, which the lists and the
  // expected extremes refer to.
  PlotRecord plot = KeyedPlot(plan, number);
  testing::SetTexts(plot, fields);
  return plot;
}

// Six plots of every kind and a listed plot that is gone. The working of each figure is in the
// test below.
std::vector<PlotRecord> MixedPlots() {
  // Figures are digits with implied decimals that differ by column: STOT 0150000 is 15.0000 ha,
  // SBOS 01200 is 12.00 ha, ABUR 300 is 30.0 and KIL1 150 is 1.50 km. Some entries are there to be
  // ignored: the volume and species of the unsurveyed A0040 and the tree count 0099 of the
  // estimate A0030 would show up in the totals if the survey type were not checked.
  return {
      Plot("ABC_1", "A0010",  // calliper count
           {{RIL1, "1"},        {STOT, "0150000"},  {SIMP, "00100"},    {SBOS, "01200"},
            {SPNB, "00200"},    {MOVF, "2"},        {VALA, "1"},        {ACCI, "3"},
            {VIA1, "2"},        {KIL1, "150"},      {INFR, "1"},        {PRTU, "2"},
            {DATU, "3"},        {NATP, "001200"},   {VATP, "00360000"}, {MAUR, "30000"},
            {ABUR, "300"},      {STAT, "20"},       {SPOT, "220"},      {SCOL, "18"},
            {ICTR, "07200"},    {RTFU, "00360"},    {SFFU, "1"},        {CEDU, "2"},
            {MSCE, "00050"},    {SFCE, "2"},        {AUCE(1), "1998"},  {SUCE(1), "0020"},
            {MUCE(1), "00100"}, {AUCE(2), "1998"},  {SUCE(2), "0010"},  {MUCE(2), "00040"},
            {ANOM(1), "1999"},  {MAOM(1), "0030"},  {SPE(1), "ABA"},    {PER(1), "060"},
            {SPE(2), "ACP"},    {PER(2), "040"},    {SPE(3), "   "},    {SPE(4), "FAS"},
            {PER(4), "100"},    {NA(1, 1), "0010"}, {NA(1, 2), "0005"}, {NA(2, 1), "0003"}}),
      Plot("ABC_1", "A0020",  // relascope
           {{RIL1, "2"},       {STOT, "0100000"},  {SBOS, "01000"}, {MOVF, "1"},
            {VIA1, "3"},       {KIL1, "050"},      {PRTU, "4"},     {DATU, "2"},
            {NATP, "000800"},  {VATP, "00250000"}, {MAUR, "25000"}, {ABUR, "250"},
            {STAT, "18"},      {SPOT, "200"},      {SCOL, "00"},    {ICTR, "05000"},
            {RTFU, "00250"},   {SFFU, "2"},        {CEDU, "1"},     {ANOM(1), "2000"},
            {MAOM(1), "0020"}, {SPE(1), "FAS"},    {PER(1), "100"}, {NA(1, 3), "0020"}}),
      Plot("ABC_1", "A0030",  // estimate
           {{RIL1, "3"},
            {STOT, "0050000"},
            {SIMP, "00050"},
            {SBOS, "00450"},
            {VATP, "00090000"},
            {MAUR, "20000"},
            {STAT, "15"},
            {SPOT, "180"},
            {SCOL, "16"},
            {ICTR, "01800"},
            {SFFU, "1"},
            {SPE(1), "ABA"},
            {PER(1), "100"},
            {NA(1, 1), "0099"}}),
      Plot("ABC_1", "A0040",  // no survey
           {{RIL1, "4"},
            {STOT, "0020000"},
            {SIMP, "00150"},
            {SPNB, "00050"},
            {FRST, "INCOLTO"},
            {MOVF, "3"},
            {VIA1, "2"},
            {KIL1, "100"},
            {VATP, "00500000"},
            {SPE(1), "ABA"},
            {PER(1), "100"}}),
      Plot("XYZ_1", "B0010",  // regular coppice
           {{RIL1, "5"},
            {STOT, "0080000"},
            {SBOS, "00800"},
            {MCEQ, "000640"},
            {RTPA, "000200"},
            {STCO, "00400"},
            {SFCE, "1"},
            {PROF, "00030"},
            {SFFU, "3"},
            {SOPM, "00040"},
            {ROPM, "00010"},
            {SPE(1), "CAS"},
            {PER(1), "100"},
            {FRST, "A REGIME"}}),
      Plot("XYZ_1", "B0020",  // coppice in conversion
           {{RIL1, "5"},
            {STOT, "0040000"},
            {SBOS, "00400"},
            {MCEQ, "000200"},
            {RTPA, "000100"},
            {STCO, "00200"},
            {SFCE, "1"},
            {NCCI, "000"},
            {SOPM, "00040"},
            {SPE(1), "CAS"},
            {PER(1), "070"},
            {SPE(2), "XYZ"},
            {PER(2), "030"},
            {FRST, "DA CONVERTIR"}}),
  };
}

// The fixture is built anew for each test, so a test may change the selection or the list without
// touching the others.
class MixedSummary : public ::testing::Test {
 protected:
  MixedSummary() {
    for (const PlotRecord& plot : MixedPlots()) {
      plots[std::string(plot.Key())] = plot;
      list.push_back({std::string(plot.Key())});
    }
    // Placed between the third and fourth plot, so that the summing has to carry on after a miss.
    // The list must already be filled for this position to exist.
    list.insert(list.begin() + 3, PlotListEntry{"ABC_1A0099"});  // gone from the table
    selection = BlankSelection();
    selection.SetText(selection::EEPI, "P");
  }
  Summary Sum() {
    return SumSelectedPlots(
        list,
        [&](const PlotListEntry& e) -> std::optional<PlotRecord> {
          const auto found = plots.find(e.key);
          if (found == plots.end()) return std::nullopt;
          return found->second;
        },
        selection);
  }

  std::map<std::string, PlotRecord> plots;
  std::vector<PlotListEntry> list;
  SelectionRecord selection;
};

// Percentages of surface are taken on the total of 44 ha, percentages of plots on the 7 listed, so
// the gone plot lowers them: 2 landslides are 28.6 per cent, not 33.3.
TEST_F(MixedSummary, SurfacesAndSpecialInformationOfEveryPlot) {
  const Summary s = Sum();
  EXPECT_EQ(s.plot_count, 7);                              // the gone plot counts as listed
  EXPECT_DOUBLE_EQ(s.total_surface, 44);                   // 15 + 10 + 5 + 2 + 8 + 4
  EXPECT_DOUBLE_EQ(s.unproductive_surface, 3);             // 1 + 0,5 + 1,5
  EXPECT_DOUBLE_EQ(s.non_wooded_productive_surface, 2.5);  // 2 + 0,5
  EXPECT_EQ(s.wooded_plot_count, 5);                       // all but the unsurveyed plot
  EXPECT_DOUBLE_EQ(s.wooded_surface, 38.5);                // 12 + 10 + 4,5 + 8 + 4
  EXPECT_DOUBLE_EQ(s.wooded_surface_pct, 87.5);            // 38,5 / 44
  EXPECT_DOUBLE_EQ(s.unproductive_surface_pct, 3.0 / 44 * 100);
  EXPECT_EQ(s.uncultivated_plot_count, 1);
  EXPECT_EQ(s.grassland_plot_count, 0);

  EXPECT_EQ(s.landslide_count, 2);  // classes 2 and 3; class 1 is none
  EXPECT_DOUBLE_EQ(s.landslide_pct, 2.0 / 7 * 100);
  EXPECT_EQ(s.avalanche_count, 0);
  EXPECT_EQ(s.roughness_count, 1);
  EXPECT_EQ(s.road_count, 3);
  EXPECT_DOUBLE_EQ(s.road_km, 3);  // 1,50 + 0,50 + 1,00
  EXPECT_DOUBLE_EQ(s.road_km_per_ha, 3.0 / 44);
  EXPECT_EQ(s.infrastructure_count, 0);
  // The index is the class itself: PRTU is 2 on A0010 and 4 on A0020, so class 3 stays empty.
  EXPECT_EQ(s.tourism_pressure_count[2], 1);
  EXPECT_EQ(s.tourism_pressure_count[3], 0);
  EXPECT_EQ(s.tourism_pressure_count[4], 1);
  EXPECT_EQ(s.tourism_damage_count[2], 1);
  EXPECT_EQ(s.tourism_damage_count[3], 1);
}

// High forest means the survey types 1 to 3; the unsurveyed plot and the coppice plots stay out of
// the divisors here.
TEST_F(MixedSummary, HighForestStandAndExtremes) {
  const Summary s = Sum();
  EXPECT_EQ(s.high_forest_plot_count, 3);
  EXPECT_DOUBLE_EQ(s.high_forest_surface, 26.5);  // 12 + 10 + 4,5
  EXPECT_DOUBLE_EQ(s.high_forest_volume, 7000);   // 3600 + 2500 + 900
  EXPECT_DOUBLE_EQ(s.callipered_surface, 12);
  EXPECT_DOUBLE_EQ(s.callipered_surface_pct, 12 / 26.5 * 100);
  EXPECT_DOUBLE_EQ(s.callipered_trees, 1200);
  EXPECT_EQ(s.callipered_trees_per_ha, 100);  // 1200 / 12
  EXPECT_EQ(s.relascope_trees_per_ha, 80);    // 800 / 10
  EXPECT_DOUBLE_EQ(s.estimated_volume, 900);
  EXPECT_DOUBLE_EQ(s.estimated_surface_pct, 4.5 / 26.5 * 100);

  // Volume over surface, so larger plots weigh more: 264.15, where the plain mean of 300, 250 and
  // 200 would be 250.
  EXPECT_DOUBLE_EQ(s.mean_stock_per_ha, 7000 / 26.5);
  EXPECT_DOUBLE_EQ(s.max_stock_per_ha.value, 300);
  EXPECT_EQ(s.max_stock_per_ha.plot, "ABC_1A0010");
  EXPECT_DOUBLE_EQ(s.min_stock_per_ha.value, 200);
  EXPECT_EQ(s.min_stock_per_ha.plot, "ABC_1A0030");
  // Basal area of the calliper and relascope plots: 30 x 12 + 25 x 10 m2 on 22 ha.
  EXPECT_DOUBLE_EQ(s.mean_basal_area, 610.0 / 22);
  // The estimate A0030 has no basal area; its missing value must not become the minimum.
  EXPECT_EQ(s.min_basal_area.plot, "ABC_1A0020");
  EXPECT_DOUBLE_EQ(s.mean_stature, 53.0 / 3);  // 20 + 18 + 15
  EXPECT_EQ(s.min_stature.plot, "ABC_1A0030");
  EXPECT_DOUBLE_EQ(s.mean_potential_stature, 20);  // 22 + 20 + 18
  EXPECT_DOUBLE_EQ(s.max_potential_stature.value, 22);
  // A cultural stature of 0 is never the lowest.
  EXPECT_DOUBLE_EQ(s.min_cultural_stature.value, 16);
  EXPECT_EQ(s.min_cultural_stature.plot, "ABC_1A0030");
  // The 0 of A0020 is passed over for the minimum but still counts in the mean: (18 + 0 + 16) / 3
  // = 11.33, not 17.
  EXPECT_DOUBLE_EQ(s.mean_cultural_stature, 34.0 / 3);

  EXPECT_DOUBLE_EQ(s.current_increment, 140);  // 72 + 50 + 18
  EXPECT_DOUBLE_EQ(s.increment_pct, 2);        // 140 / 7000
  EXPECT_DOUBLE_EQ(s.cut_per_ha, 610 / 26.5);  // 360 + 250
  EXPECT_DOUBLE_EQ(s.cut_rate, 610.0 / 7000 * 100);
  // Class 1 holds A0010 and A0030, 12 + 4.5 ha. The percentage goes by plots, one of three in
  // class 2, not by surface.
  EXPECT_EQ(s.health.count[1], 2);
  EXPECT_DOUBLE_EQ(s.health.surface[1], 16.5);
  EXPECT_DOUBLE_EQ(s.health.pct[2], 100.0 / 3);
}

// Two points fix the line exactly, so slope and intercept can be checked by hand. The estimate
// A0030 has a stature and a stock as well but is left out of the points.
TEST_F(MixedSummary, TheStockEstimateOfTwoPlotsIsTheLineThroughThem) {
  const Summary s = Sum();
  ASSERT_EQ(s.regression_plot_count, 2);
  // x = basal area x root of the actual stature, y = stock per ha:
  // (30 x 4,47214 = 134,16408; 300) and (25 x 4,24264 = 106,06602; 250);
  // b = 50 / 28,09806 = 1,7794822, a = 300 - b x 134,16408 = 61,257411.
  EXPECT_TRUE(s.regression_definable);
  EXPECT_NEAR(s.regression_slope, 1.7794821913, 1e-9);
  EXPECT_NEAR(s.regression_intercept, 61.2574113277, 1e-8);
  EXPECT_NEAR(s.regression_sum_xy, 134.16407865 * 300 + 106.06601718 * 250, 1e-5);
}

TEST_F(MixedSummary, CoppiceBeneathImprovementWorksAndCoppicePlots) {
  const Summary s = Sum();
  EXPECT_EQ(s.under_coppice_count, 1);
  EXPECT_DOUBLE_EQ(s.under_coppice_local_pct, 100);
  EXPECT_DOUBLE_EQ(s.under_coppice_mass, 50);
  EXPECT_EQ(s.under_coppice_health.count[2], 1);
  // A0010 has two planned cuts, which count as one plot while their surfaces and masses are added
  // up.
  EXPECT_EQ(s.under_coppice_plan_count, 1);
  EXPECT_DOUBLE_EQ(s.under_coppice_plan_surface, 3);  // 2,0 + 1,0 ha
  EXPECT_DOUBLE_EQ(s.under_coppice_plan_mass, 140);   // 100 + 40 q
  EXPECT_EQ(s.improvement_plot_count, 2);
  EXPECT_DOUBLE_EQ(s.improvement_mass, 50);

  EXPECT_EQ(s.coppice_plot_count, 2);
  EXPECT_DOUBLE_EQ(s.coppice_stock, 840);
  EXPECT_EQ(s.coppice_mean_stock_per_ha, 70);              // 840 q on 12 ha
  EXPECT_DOUBLE_EQ(s.coppice_max_stock_per_ha.value, 80);  // 640 / 8
  EXPECT_EQ(s.coppice_max_stock_per_ha.plot, "XYZ_1B0010");
  EXPECT_DOUBLE_EQ(s.coppice_min_stock_per_ha.value, 50);  // 200 / 4
  EXPECT_EQ(s.coppice_min_stock_per_ha.plot, "XYZ_1B0020");
  // The divisor is the surface under plan, STCO 4.00 + 2.00 ha. The 12 wooded hectares would give
  // 25 instead of 50.
  EXPECT_DOUBLE_EQ(s.coppice_cut_per_ha, 50);  // 300 q on 6 ha of plan
  EXPECT_DOUBLE_EQ(s.coppice_cut_rate, 300.0 / 840 * 100);
  EXPECT_EQ(s.coppice_health.count[1], 2);
  EXPECT_EQ(s.conifer_plot_count, 1);
  EXPECT_DOUBLE_EQ(s.conifer_stock, 30);
  EXPECT_EQ(s.conifer_health.count[3], 1);
  EXPECT_DOUBLE_EQ(s.conifer_health.pct[3], 50);
  EXPECT_EQ(s.coppice_improvement_plot_count, 2);
  EXPECT_DOUBLE_EQ(s.coppice_improvement_surface, 0.8);
  EXPECT_DOUBLE_EQ(s.coppice_improvement_mass, 10);
}

// Groups are ordered by mass, and those with no mass follow in their fixed group order, which is
// why LRD and PCA close the list. Code and mass must move together in the ordering.
TEST_F(MixedSummary, CompositionInDescendingMassAndTheTally) {
  const Summary s = Sum();
  // ABA 60 % of 3600 + 900, FAS 2500, ACX (ACP) 40 % of 3600, CAS 640 / 10 + 70 % of
  // 200 / 10, SDD (XYZ) 30 % of 20; FAS after a blank species of plot 1 is not read, and the
  // unsurveyed plot adds nothing.
  const std::string codes[] = {"ABA", "FAS", "ACX", "CAS", "SDD", "LRD", "PCA"};
  const double masses[] = {3060, 2500, 1440, 78, 6, 0, 0};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(s.group_code[i], codes[i]) << i;
    EXPECT_DOUBLE_EQ(s.group_mass[i], masses[i]) << i;
  }
  EXPECT_DOUBLE_EQ(s.total_group_mass, 7084);
  EXPECT_DOUBLE_EQ(s.group_mass_pct[0], 3060.0 / 7084 * 100);
  EXPECT_DOUBLE_EQ(s.group_mass_pct[5], 0);

  // The tally of plots 1 and 2 only: ABA 10 and 5 in classes 1 and 2, ACX 3 in class 1,
  // FAS 20 in class 3.
  EXPECT_EQ(s.group_tally[1][1], 10);
  EXPECT_EQ(s.group_tally[2][1], 5);
  EXPECT_EQ(s.group_tally[1][8], 3);
  EXPECT_EQ(s.group_tally[3][13], 20);
  EXPECT_EQ(s.group_tally[17][1], 15);
  EXPECT_EQ(s.group_tally[1][27], 13);
  EXPECT_EQ(s.group_tally[17][27], 38);
  EXPECT_EQ(s.group_tally_rank[1], 20);
  EXPECT_EQ(s.group_tally_rank[2], 15);
  EXPECT_EQ(s.group_tally_rank[3], 3);
  EXPECT_EQ(s.group_tally_rank[4], 0);
  // The second argument limits the number of columns. Asked for 6, the result has just the three
  // groups with trees; asked for 2, it drops the smallest.
  EXPECT_EQ(TallyColumns(s, 6), (std::vector<int>{13, 1, 8}));
  EXPECT_EQ(TallyColumns(s, 2), (std::vector<int>{13, 1}));
}

// Two groups with 120 trees use up one rank, so 30 comes second and not third. The columns still
// name both, the lower group number first.
TEST(SummaryTally, EqualTotalsShareARankAndStandSideBySide) {
  Summary s;
  s.group_tally[4][5] = 120;   // PNN
  s.group_tally[9][2] = 120;   // LRD
  s.group_tally[1][20] = 7;    // RPS
  s.group_tally[16][26] = 30;  // SDD
  // Only single cells are filled in above; this call derives the ranks and the sums checked below,
  // the grand total being 120 + 120 + 7 + 30 = 277.
  FinishSummary(s);
  EXPECT_EQ(s.group_tally_rank[1], 120);
  EXPECT_EQ(s.group_tally_rank[2], 30);
  EXPECT_EQ(s.group_tally_rank[3], 7);
  EXPECT_EQ(s.group_tally[17][27], 277);
  EXPECT_EQ(TallyColumns(s, 11), (std::vector<int>{2, 5, 26, 20}));
}

TEST_F(MixedSummary, WithoutTheTallyChoiceNothingIsTallied) {
  selection.SetText(selection::EEPI, " ");
  EXPECT_EQ(Sum().group_tally[17][27], 0);
}

// A code that is neither listed nor of a listed genus falls into group 26, as ZZZ does. CRA ends
// there too although CRX is group 11, so sharing two letters with a known code is not always
// enough.
TEST(SpeciesGroups, ExactCodesThenGeneraThenTheRest) {
  const struct {
    const char* code;
    int group;
  } cases[] = {{"ABA", 1},  {"PNS", 7},  {"ACX", 8},  {"ACP", 8},  {"ALG", 9},  {"CRX", 11},
               {"CRA", 26}, {"FXS", 14}, {"FXE", 14}, {"ULM", 23}, {"SDD", 26}, {"ZZZ", 26}};
  for (const auto& c : cases) EXPECT_EQ(SpeciesGroupOf(c.code), c.group) << c.code;
}

// ---- Mends of the summing ----

Summary SumOf(const std::vector<PlotRecord>& plots, const SelectionRecord& selection) {
  Summary s;
  s.plot_count = static_cast<int>(plots.size());
  for (const PlotRecord& plot : plots) AddPlotToSummary(s, plot, plot.Key(), selection);
  // Means and shares need the complete totals, so this runs once, after the last plot.
  FinishSummary(s);
  return s;
}

TEST(SummaryMends, TenCoppiceWorksOfFortyAresMakeFourHectares) {
  std::vector<PlotRecord> plots;
  for (int i = 0; i < 10; ++i) {
    // SOPM 00040 is 0.40 ha, so rounding each work to whole hectares would give 0 for all ten. The
    // numbers run from B0010 to B0019.
    plots.push_back(Plot("XYZ_1", "B00" + std::to_string(10 + i),
                         {{RIL1, "5"}, {SBOS, "00100"}, {SOPM, "00040"}}));
  }
  const Summary s = SumOf(plots, testing::BlankSelection());
  EXPECT_EQ(s.coppice_improvement_plot_count, 10);
  EXPECT_NEAR(s.coppice_improvement_surface, 4, 1e-9);
}

// The index must not hang on a high forest surface, which is 0 here; KIL1 200 over STOT 0040000
// gives 2.00 / 4 = 0.5.
TEST(SummaryMends, TheRoadIndexWithoutHighForest) {
  const Summary s =
      SumOf({Plot("XYZ_1", "B0010", {{RIL1, "5"}, {STOT, "0040000"}, {VIA1, "2"}, {KIL1, "200"}})},
            testing::BlankSelection());
  EXPECT_EQ(s.high_forest_plot_count, 0);
  EXPECT_DOUBLE_EQ(s.road_km_per_ha, 0.5);  // 2 km on 4 ha
}

TEST(SummaryMends, EqualXValuesAreNotDefinableInSpiteOfRoundingNoise) {
  // Three plots of the same x (basal area 27,3 and stature 19) and different stocks: the
  // determinant comes to 1,5E-11, not 0.
  std::vector<PlotRecord> plots;
  for (const char* stock : {"31000", "32000", "33000"}) {
    plots.push_back(
        Plot("ABC_1", std::string("A00") + stock[1] + "0",
             {{RIL1, "1"}, {SBOS, "00100"}, {ABUR, "273"}, {STAT, "19"}, {MAUR, stock}}));
  }
  const Summary s = SumOf(plots, testing::BlankSelection());
  EXPECT_EQ(s.regression_plot_count, 3);
  // The determinant has to be compared with a tolerance. A plain test for 0 would accept the noise
  // of 1.5e-11 and divide by it, giving a meaningless line.
  EXPECT_FALSE(s.regression_definable);
  EXPECT_EQ(s.regression_intercept, 0);
  EXPECT_EQ(s.regression_slope, 0);
  EXPECT_FALSE(RegressionDefinable(s));
}

// With no plots the divisors are 0 and no minimum is ever set. The results must be plain zeros,
// neither a failed division nor a leftover starting value.
TEST(Summary, NothingSummedLeavesEveryMinimumAndMeanAtZero) {
  const Summary s = SumOf({}, testing::BlankSelection());
  EXPECT_EQ(s.min_stock_per_ha.value, 0);
  EXPECT_EQ(s.min_stock_per_ha.plot, kNoPlot);
  EXPECT_EQ(s.min_basal_area.value, 0);
  EXPECT_EQ(s.min_potential_stature.value, 0);
  EXPECT_EQ(s.coppice_min_stock_per_ha.value, 0);
  EXPECT_EQ(s.mean_stock_per_ha, 0);
  EXPECT_FALSE(s.regression_definable);
}

// Gives each test its own temporary table with both indexes; Insert fills it.
class TableSumming : public ::testing::Test, public testing::PlotTableFixture {};

TEST_F(TableSumming, ListedPlotsAreReadFromTheTableAndAGoneOneIsPassedOver) {
  Insert({Plot("ABC_1", "A0010", {{RIL1, "4"}, {STOT, "0012500"}}),
          Plot("ABC_1", "A0011", {{RIL1, "4"}, {STOT, "0020000"}}),
          Plot("ABC_2", "A0010", {{RIL1, "4"}, {STOT, "0030000"}})});
  // The list is out of key order and its middle plot is not in the table.
  const std::vector<PlotListEntry> list = {{"ABC_2A0010"}, {"ABC_1A0012"}, {"ABC_1A0010"}};
  std::vector<int> positions;
  const Summary s =
      SumSelectedPlots(list, TablePlots(store, kPlotTableFile), BlankSelection(),
                       [&](const PlotListEntry&, int at) { positions.push_back(at); });
  EXPECT_EQ(s.plot_count, 3);
  EXPECT_DOUBLE_EQ(s.total_surface, 4.25);  // 3 + 1,25; A0012 is not in the table
  // Positions count from 1 along the list, and the gone plot gets its call as well.
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));

  // In key order, as the selection lists them, with a gone plot between two found ones and a
  // plot listed again after the others: each found plot counts as often as it is listed.
  const std::vector<PlotListEntry> in_order = {
      {"ABC_1A0010"}, {"ABC_1A0011"}, {"ABC_1A0012"}, {"ABC_2A0010"}, {"ABC_1A0011"}};
  const Summary again =
      SumSelectedPlots(in_order, TablePlots(store, kPlotTableFile), BlankSelection());
  EXPECT_EQ(again.plot_count, 5);
  EXPECT_DOUBLE_EQ(again.total_surface, 8.25);  // 1,25 + 2 + 3 + 2
}

}  // namespace
}  // namespace qvt
