/*
 * Builds plot records and reference periods from short texts and checks what becomes of them on
 * the way to the summary. PeriodOf turns two year texts into a period, YearRowOf fits one plot
 * into the cells of that period, BuildYearTable gathers the rows by plan and adds them up, and
 * SetPeriodTotals carries the totals into a Summary. A cell's index is the year's distance from
 * the first year of the period, so expected cells have to be read together with the period chosen
 * in the same test.
 */
#include "lib/summaries/year_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lib/stand/stand_fixture.h"
#include "lib/summaries/summaries_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::FieldText;

// The years go through a selection record as four-character texts, so a blank criterion can be
// tested like a typed one.
ReferencePeriod Period(std::string_view first, std::string_view last) {
  SelectionRecord selection = testing::BlankSelection();
  selection.SetText(selection::AUMI, first);
  selection.SetText(selection::AUMA, last);
  return PeriodOf(selection);
}

// The key has ten characters: "ABC_1A0010" gives plan code "ABC_1" and plot number "A0010". A key
// shorter than five characters makes substr throw.
PlotRecord Plot(std::string_view key, const std::vector<FieldText>& fields) {
  PlotRecord plot = testing::KeyedPlot(key.substr(0, 5), key.substr(5, 5));
  testing::SetTexts(plot, fields);
  return plot;
}

TEST(ReferencePeriod, TenYearsAtMostAndNoneWhenItEndsBeforeItBegins) {
  // 1995 to 2010 would be sixteen years; the first ten are kept, so the last index, 9, is 1995 + 9
  // = 2004.
  const ReferencePeriod long_one = Period("1995", "2010");
  EXPECT_EQ(long_one.first, 1995);
  EXPECT_EQ(long_one.count, 10);
  EXPECT_EQ(long_one.Year(9), 2004);
  // Both ends count: 1998, 1999 and 2000.
  EXPECT_EQ(Period("1998", "2000").count, 3);
  EXPECT_EQ(Period("1998", "1998").count, 1);
  EXPECT_EQ(Period("2000", "1998").count, 0);
  // Two blank ends give no period at all, although two equal years give a period of one.
  EXPECT_EQ(Period("    ", "    ").count, 0);
}

TEST(YearRow, EachTableTakesItsPlotsAndColumns) {
  const ReferencePeriod period = Period("1998", "2002");
  // The slot number ties a year to its quantity, AUFU(3) to RAFU(3), and slots need not be in
  // order of year. AOPM and SOPM are filled although RIL1 is 1, so that the missing row of coppice
  // works below is due to the kind of plot and not to empty fields.
  const PlotRecord high_forest = Plot("ABC_1A0010", {{RIL1, "1"},
                                                     {AUFU(1), "1998"},
                                                     {RAFU(1), "0120"},
                                                     {AUFU(3), "1998"},
                                                     {RAFU(3), "0050"},
                                                     {AUFU(2), "2005"},
                                                     {RAFU(2), "0300"},
                                                     {AUCE(1), "1999"},
                                                     {MUCE(1), "00200"},
                                                     {ANOM(2), "2002"},
                                                     {MAOM(2), "0040"},
                                                     {AOPM, "1998"},
                                                     {SOPM, "00050"}});
  // AUP and AIC both name 2000 with different quantities, so a total of 300 shows that only the
  // AUP cut was taken.
  const PlotRecord regular = Plot("XYZ_1B0010", {{RIL1, "5"},
                                                 {FRST, "A REGIME"},
                                                 {AUP(2), "2000"},
                                                 {MRP(2), "00300"},
                                                 {AIC(1), "2000"},
                                                 {PUC(1), "00999"},
                                                 {AOPM, "2001"},
                                                 {SOPM, "00125"}});
  const PlotRecord converting = Plot(
      "XYZ_1B0020", {{RIL1, "5"}, {FRST, "DA CONVERTIR"}, {AIC(2), "1999"}, {PUC(2), "00070"}});
  // The cut of 1999 lies inside the period; only FRST keeps this plot out of the table.
  const PlotRecord ageing = Plot(
      "XYZ_1B0030", {{RIL1, "5"}, {FRST, "IN INVECCHIA"}, {AUP(1), "1999"}, {MRP(1), "00070"}});
  // Here too the felling is inside the period, and RIL1 alone decides that there is no row.
  const PlotRecord unsurveyed =
      Plot("ABC_1A0040", {{RIL1, "4"}, {AUFU(1), "1998"}, {RAFU(1), "0100"}});

  // Fellings: the two of 1998 make one cell of 170, so that the row agrees with its total;
  // the felling of 2005 lies outside the period.
  const std::optional<YearRow> fellings =
      YearRowOf(YearTableKind::kHighForestFellings, period, high_forest);
  ASSERT_TRUE(fellings.has_value());
  EXPECT_EQ(fellings->plot_number, "A0010");
  EXPECT_EQ(fellings->cells[0], 170);
  // A year without an entry stays empty, which is not the same as a cell of 0.
  EXPECT_FALSE(fellings->cells[1].has_value());
  EXPECT_EQ(fellings->total, 170);

  // One plot can stand in several tables: this one, with RIL1 1, also has a row among the coppice
  // cuts, its 00200 of 1999 falling in cell 1.
  EXPECT_EQ(YearRowOf(YearTableKind::kCoppiceCuts, period, high_forest)->cells[1], 200);
  EXPECT_EQ(YearRowOf(YearTableKind::kHighForestWorks, period, high_forest)->cells[4], 40);
  // A regular coppice cuts by AUP, a coppice in conversion by AIC, any other coppice not at all.
  EXPECT_EQ(YearRowOf(YearTableKind::kCoppiceCuts, period, regular)->total, 300);
  EXPECT_EQ(YearRowOf(YearTableKind::kCoppiceCuts, period, converting)->cells[1], 70);
  EXPECT_FALSE(YearRowOf(YearTableKind::kCoppiceCuts, period, ageing).has_value());
  // Coppice works in hectares; a high forest has none.
  EXPECT_DOUBLE_EQ(YearRowOf(YearTableKind::kCoppiceWorks, period, regular)->cells[3].value(),
                   1.25);
  EXPECT_FALSE(YearRowOf(YearTableKind::kCoppiceWorks, period, high_forest).has_value());
  EXPECT_FALSE(YearRowOf(YearTableKind::kHighForestFellings, period, unsurveyed).has_value());
}

TEST(YearRow, AnEmptyYearLiesInNoPeriod) {
  // A period from year 0 would otherwise take every slot without a year.
  const ReferencePeriod period = Period("    ", "2000");
  // The blank first year is taken as 0 and the span cut to ten years. Were the period empty, the
  // missing row below would prove nothing.
  ASSERT_EQ(period.count, 10);
  const PlotRecord plot = Plot("ABC_1A0010", {{RIL1, "1"}, {AUFU(1), "0000"}, {RAFU(1), "0100"}});
  EXPECT_FALSE(YearRowOf(YearTableKind::kHighForestFellings, period, plot).has_value());
}

TEST(YearTable, PlotsGroupedByRunsOfPlanWithTheirTotals) {
  const std::map<std::string, PlotRecord> plots = {
      {"ABC_1A0010", Plot("ABC_1A0010", {{RIL1, "1"}, {AUFU(1), "1998"}, {RAFU(1), "0100"}})},
      {"ABC_1A0020", Plot("ABC_1A0020", {{RIL1, "2"},
                                         {AUFU(1), "1999"},
                                         {RAFU(1), "0025"},
                                         {AUFU(2), "1998"},
                                         {RAFU(2), "0010"}})},
      {"QQQ_1A0010", Plot("QQQ_1A0010", {{RIL1, "1"}})},  // nothing in the period
      {"ABC_1A0030", Plot("ABC_1A0030", {{RIL1, "1"}, {AUFU(1), "2000"}, {RAFU(1), "0001"}})},
  };
  // The list sets the order of the table, and it returns to ABC_1 after QQQ_1 on purpose.
  const std::vector<PlotListEntry> list = {
      {"ABC_1A0010"}, {"ABC_1A0020"}, {"ABC_1A0099"}, {"QQQ_1A0010"}, {"ABC_1A0030"}};
  const PlotSource source = [&](const PlotListEntry& e) -> std::optional<PlotRecord> {
    const auto found = plots.find(e.key);
    if (found == plots.end()) return std::nullopt;  // ABC_1A0099 is gone
    return found->second;
  };
  const YearTable table =
      BuildYearTable(YearTableKind::kHighForestFellings, Period("1998", "2000"), list, source);
  // Three groups from two plan codes, since a group ends where the code changes. The plot that is
  // gone adds neither a row nor a group.
  ASSERT_EQ(table.plans.size(), 3u);
  EXPECT_EQ(table.plans[0].plan_code, "ABC_1");
  ASSERT_EQ(table.plans[0].rows.size(), 2u);
  EXPECT_EQ(table.plans[0].rows[1].total, 35);
  EXPECT_EQ(table.plans[1].plan_code, "QQQ_1");
  // A plan whose plots have nothing in the period still keeps its group.
  EXPECT_TRUE(table.plans[1].rows.empty());
  EXPECT_EQ(table.plans[2].plan_code, "ABC_1");  // the plan again, after another
  // 1998: 100 + 10; 1999: 25; 2000: 1.
  EXPECT_EQ(table.totals[0], 110);
  EXPECT_EQ(table.totals[1], 25);
  EXPECT_EQ(table.totals[2], 1);
  EXPECT_EQ(table.GrandTotal(), 136);
}

TEST(YearTable, TenCoppiceWorksOfFortyAresMakeFourHectaresInTheSummaryFile) {
  std::map<std::string, PlotRecord> plots;
  std::vector<PlotListEntry> list;
  for (int i = 0; i < 10; ++i) {
    // Counting from 10 to 19 keeps the number at two digits and the key at ten characters.
    const std::string key = "XYZ_1B00" + std::to_string(10 + i);
    plots[key] = Plot(key, {{RIL1, "5"}, {AOPM, "1999"}, {SOPM, "00040"}});
    list.push_back({key});
  }
  const YearTable table = BuildYearTable(
      YearTableKind::kCoppiceWorks, Period("1998", "2000"), list,
      [&](const PlotListEntry& e) -> std::optional<PlotRecord> { return plots.at(e.key); });
  // 0.40 has no exact binary form, so ten of them may add up to slightly less than 4.
  EXPECT_NEAR(table.totals[1], 4, 1e-9);
  Summary summary;
  // The summary must hold exactly 4: cutting off the decimals of a sum just below 4 would leave 3.
  SetPeriodTotals(summary, table);
  EXPECT_EQ(summary.period_year[0], 1998);
  EXPECT_EQ(summary.period_year[2], 2000);
  // Slots beyond the three years of the period hold 0.
  EXPECT_EQ(summary.period_year[3], 0);
  EXPECT_EQ(summary.period_total[0], 0);
  EXPECT_EQ(summary.period_total[1], 4);
}

}  // namespace
}  // namespace qvt
