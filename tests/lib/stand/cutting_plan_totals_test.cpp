/*
 * Checks a plot's cutting plan: the stock before each felling, the values per hectare and rates
 * drawn from it, the totals of fellings, coppice and works, and the years allowed. Each test
 * writes the plot as stored text, runs the functions on the record and reads the fields back as
 * text, so width, leading zeros and rounding count as much as the value. Stocks must be computed
 * in felling order, since each starts from the stock and cut of the felling before. The limit
 * checks are called once the totals are stored.
 */
#include "lib/stand/cutting_plan_totals.h"

#include <gtest/gtest.h>

#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::PlotWith;
using testing::SetTexts;

// Surveyed in 1995, 400,00 m3 on 2,00 ha growing 2,5 % a year.
PlotRecord SurveyedPlot() {
  // VATP counts hundredths of a cubic metre, SBOS hundredths of a hectare and INCR tenths of a
  // percent. The survey year is split over two fields, 19 and 95.
  return PlotWith(
      {{RIL1, "1"}, {AN19, "19"}, {ANNO, "95"}, {VATP, "00040000"}, {SBOS, "00200"}, {INCR, "25"}});
}

TEST(CuttingPlan, StockBeforeEachFellingGrowsFromTheSurvey) {
  PlotRecord plot = SurveyedPlot();
  // Felling 1 three years on: 3 x 2,5 % of 400 = 30, so 430 m3, stored 4300.
  // Felling 2 seven years later, after 100 m3 cut: r = 330, g = 330 x 0,025 = 8,25,
  // 7 x 8,25 + 330 = 387,75 m3 = 3877,5 tenths -> 3878 (to even).
  // Felling 3 a year later, after 88 m3 cut from 387,8: r = 299,8, g = 7,495, 307,295 -> 3073.
  SetTexts(plot, {{AUFU(1), "1998"},
                  {RAFU(1), "0100"},
                  {AUFU(2), "2005"},
                  {RAFU(2), "0088"},
                  {AUFU(3), "2006"}});
  // The order matters: felling 3 needs the stock already stored for felling 2.
  for (int k = 1; k <= 3; ++k) FellingStock(plot, k);
  // Growth is simple, the same 10 m3 each year. Compounding would give 430,76 m3, stored as 4308.
  EXPECT_EQ(plot.Text(PTAT(1)), "004300");
  EXPECT_EQ(plot.Text(PTAT(2)), "003878");
  // The start is the rounded 387,8 as stored. From the exact 387,75 the result would be 307,24,
  // stored as 3072.
  EXPECT_EQ(plot.Text(PTAT(3)), "003073");
}

TEST(CuttingPlan, StockHalvesGoToEvenAndNeverBelowZero) {
  PlotRecord plot = SurveyedPlot();
  // Felling 2 one year after felling 1: 330 + 8,25 = 338,25 m3 = 3382,5 tenths -> 3382.
  SetTexts(plot, {{AUFU(1), "1998"},
                  {RAFU(1), "0100"},
                  {AUFU(2), "1999"},
                  {RAFU(2), "0500"},
                  {AUFU(3), "2001"},
                  {AUFU(4), "0000"},
                  {PTAT(4), "001234"}});
  for (int k = 1; k <= 4; ++k) FellingStock(plot, k);
  // Rounding halves up would store 3383 here.
  EXPECT_EQ(plot.Text(PTAT(2)), "003382");
  EXPECT_EQ(plot.Text(PTAT(3)), "000000");  // 500 m3 cut from 338 m3 leaves nothing
  EXPECT_EQ(plot.Text(PTAT(4)), "000000");  // no year, no felling
}

// Values per hectare are tenths in four characters. On 0,10 ha the stock is 4300,0 m3 per ha,
// 43000 tenths and one digit too many, so the column is filled with asterisks instead of losing a
// digit.
TEST(CuttingPlan, PerHectareValuesAndRates) {
  struct Case {
    const char* what;
    const char* method;
    const char* wooded;
    const char* stock_per_ha;
    const char* cut_per_ha;
    const char* rate;
  };
  // Stock 430,0 m3, cut 100 m3: 430 / 2 = 215,0 and 100 / 2 = 50,0 m3 per ha;
  // 100 / 430 = 23,26 % -> 23,3.
  const Case cases[] = {
      {"2 ha", "1", "00200", "2150", "0500", "233"},
      {"no wooded surface", "1", "00000", "0000", "0000", "233"},
      {"0,10 ha: 4300 m3 and 1000 m3 per ha are too long", "2", "00010", "****", "****", "233"},
      {"no survey: per hectare left as it was", "4", "00200", "0077", "0088", "233"},
  };
  for (const auto& c : cases) {
    // PUAT and RUFU start from values that no calculation here gives, so the last case can tell a
    // field left alone from one written again.
    PlotRecord plot = PlotWith({{RIL1, c.method},
                                {SBOS, c.wooded},
                                {AUFU(1), "1998"},
                                {PTAT(1), "004300"},
                                {RAFU(1), "0100"},
                                {PUAT(1), "0077"},
                                {RUFU(1), "0088"}});
    FellingStockPerHectare(plot, 1);
    FellingCutPerHectare(plot, 1);
    // The rate divides the cut by the stock of the whole plot, so neither surface nor method
    // changes it.
    FellingRate(plot, 1);
    EXPECT_EQ(plot.Text(PUAT(1)), c.stock_per_ha) << c.what;
    EXPECT_EQ(plot.Text(RUFU(1)), c.cut_per_ha) << c.what;
    EXPECT_EQ(plot.Text(SAUT(1)), c.rate) << c.what;
  }
  // No year or no stock: no rate, whatever stood there.
  PlotRecord plot = PlotWith({{AUFU(2), "0000"},
                              {PTAT(2), "004300"},
                              {RAFU(2), "0100"},
                              {SAUT(2), "555"},
                              {AUFU(3), "2001"},
                              {PTAT(3), "000000"}});
  // Felling 2 has stock and cut but no year; felling 3 has a year but no stock to divide by.
  FellingRate(plot, 2);
  FellingRate(plot, 3);
  EXPECT_EQ(plot.Text(SAUT(2)), "000");
  EXPECT_EQ(plot.Text(SAUT(3)), "000");
}

TEST(CuttingPlan, TotalsAndTheChecksOnThem) {
  struct Case {
    const char* what;
    const char* cut2;      // RAFU(2); RAFU(1) is 300
    const char* surface2;  // SUCE(2); SUCE(1) is 1,0 ha of a wooded 1,50
    const char* mass2;     // MUCE(2); MUCE(1) is 60 of an estimated 100
    const char* work2;     // MAOM(2), the only work
    // A sum equal to its limit passes: cuts of 300 + 100 match the 400 m3 of stock, and 401 is
    // over. SUCE counts tenths of a hectare against hundredths in SBOS, so 10 + 5 equals the
    // wooded 150 and 10 + 6 exceeds it. The yield adds works to the cut: 300 + 50 + 51 = 401 is
    // over, though the cut alone is not.
    bool cut_exceeds, surface_exceeds, mass_exceeds, yield_exceeds;
  };
  // Stock 400,00 m3; coppice up to 1,2 x 100 = 120 quintals.
  const Case cases[] = {
      {"within", "0060", "0005", "00060", "0000", false, false, false, false},
      {"at the limits", "0100", "0005", "00060", "0000", false, false, false, false},
      {"one over", "0101", "0006", "00061", "0000", true, true, true, true},
      {"works take the yield over", "0050", "0000", "00000", "0051", false, false, false, true},
  };
  for (const auto& c : cases) {
    PlotRecord plot = PlotWith({{VATP, "00040000"},
                                {SBOS, "00150"},
                                {AUFU(1), "2000"},
                                {AUFU(2), "2005"},
                                {AUCE(1), "2000"},
                                {AUCE(2), "2004"},
                                {ANOM(2), "2003"},
                                {MSCE, "00100"},
                                {RAFU(1), "0300"},
                                {RAFU(2), c.cut2},
                                {SUCE(1), "0010"},
                                {SUCE(2), c.surface2},
                                {MUCE(1), "00060"},
                                {MUCE(2), c.mass2},
                                {MAOM(2), c.work2}});
    CuttingPlanTotals(plot);
    EXPECT_EQ(CutExceedsStock(plot), c.cut_exceeds) << c.what;
    EXPECT_EQ(CoppiceSurfaceExceedsWood(plot), c.surface_exceeds) << c.what;
    EXPECT_EQ(CoppiceMassExceedsEstimate(plot), c.mass_exceeds) << c.what;
    EXPECT_EQ(YieldExceedsStock(plot), c.yield_exceeds) << c.what;
  }
  // Amounts of interventions without a year are dropped: RAFU(3) and MAOM(2).
  PlotRecord plot = PlotWith({{AUFU(1), "2000"},
                              {RAFU(1), "0300"},
                              {RAFU(3), "0100"},
                              {AUFU(5), "2010"},
                              {RAFU(5), "0025"},
                              {AUCE(1), "2000"},
                              {SUCE(1), "0010"},
                              {MUCE(1), "00060"},
                              {AUCE(3), "2002"},
                              {MUCE(3), "00007"},
                              {AUCE(4), "2003"},
                              {SUCE(4), "0005"},
                              {ANOM(1), "2001"},
                              {MAOM(1), "0040"},
                              {MAOM(2), "0009"},
                              {ANOM(3), "2002"},
                              {MAOM(3), "0002"}});
  CuttingPlanTotals(plot);
  // The amount is zeroed in the record itself, not just skipped in the sum.
  EXPECT_EQ(plot.Text(RAFU(3)), "0000");
  EXPECT_EQ(plot.Text(MAOM(2)), "0000");
  // 300 + 25: the gap at fellings 2 to 4 does not end the sum before felling 5.
  EXPECT_EQ(plot.Text(RTFU), "00325");
  EXPECT_EQ(plot.Text(TSCE), "0015");
  EXPECT_EQ(plot.Text(TMCE), "00067");
  EXPECT_EQ(plot.Text(TMOM), "0042");
  // 325 of fellings plus 42 of works; the coppice, a mass in quintals, stays out.
  EXPECT_EQ(plot.Text(RITP), "00367");
}

TEST(CuttingPlan, YearsFollowTheSurveyAndOneAnother) {
  struct Case {
    const char* what;
    int k;
    const char* first;   // AUFU(1)
    const char* second;  // AUFU(2)
    int year;
    bool accepted;
  };
  // Surveyed in 1995: the first felling from 1995 to 2015.
  const Case cases[] = {
      {"first within twenty years", 1, "", "", 2015, true},
      {"first beyond twenty years", 1, "", "", 2020, false},
      {"first before the survey", 1, "", "", 1994, false},
      {"none", 1, "", "", 0, true},
      {"second after the first", 2, "2000", "", 2001, true},
      {"second in the same year", 2, "2000", "", 2000, false},
      {"second within twenty years of the survey", 2, "1998", "", 2015, true},
      {"second beyond twenty years of the survey", 2, "1998", "", 2016, false},
      {"second without a first", 2, "0000", "", 2001, false},
      {"third after the second", 3, "1998", "2004", 2005, true},
      {"third before the second", 3, "1998", "2004", 2003, false},
  };
  for (const auto& c : cases) {
    PlotRecord plot = SurveyedPlot();
    SetTexts(plot, {{AUFU(1), c.first}, {AUFU(2), c.second}});
    // The twenty years run from the survey, not from the previous felling, so 2016 is refused even
    // after a felling in 1998. Felling 3 is compared with felling 2: 2003 follows 1998 but not
    // 2004.
    EXPECT_EQ(PlanYearAccepted(plot, AUFU, c.k, c.year), c.accepted) << c.what;
  }
  // A survey year before 1980 still lets no year before 1980 into the plan.
  PlotRecord plot = PlotWith({{AN19, "19"}, {ANNO, "75"}});
  // The range is the survey year plus twenty. The floor of 1980 applies only when a year is
  // judged, so 1979 lies in this range and is still refused.
  EXPECT_EQ(PlanYearRange(plot, ANOM, 1), (YearRange{1975, 1995}));
  EXPECT_FALSE(PlanYearAccepted(plot, ANOM, 1, 1979));
  EXPECT_TRUE(PlanYearAccepted(plot, ANOM, 1, 1980));
  EXPECT_FALSE(PlanYearRange(PlotRecord(), AUCE, 1).has_value());
}

}  // namespace
}  // namespace qvt
