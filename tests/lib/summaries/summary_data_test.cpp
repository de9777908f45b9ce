#include "lib/summaries/summary_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/summaries/summaries_fixture.h"

namespace qvt {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A summary with a value in every kind of place, as the summing leaves it.
Summary Filled() {
  Summary s;
  s.plot_count = 7;
  s.total_surface = 44.125;
  s.wooded_surface_pct = 100.0 / 3;
  s.group_mass[0] = 3060.5;
  s.group_code[0] = "ABA";
  s.road_km = 3.25;
  s.max_stock_per_ha = {300.5, "ABC_1A0010"};
  s.min_stature = {15, "ABC_1A0030"};
  s.regression_intercept = 61.257411327720921;
  s.regression_slope = -1.7794821913182908;
  s.group_tally[1][1] = 10;
  s.group_tally[17][27] = 123456;
  s.group_tally_rank[1] = 20;
  s.period_year[0] = 1998;
  s.period_total[0] = 4;
  s.coppice_max_stock_per_ha = {80, "XYZ_1B0010"};
  s.conifer_plot_count = 40000;
  s.coppice_improvement_surface = 3.6;  // summed exactly, written whole
  s.total_group_mass = 7084;
  s.regression_sum_xy = 66765.727889491752;
  return s;
}

TEST(SummaryData, SevenHundredTwentySixLinesInTheirPlaces) {
  const std::vector<std::string> lines = LinesOf(SummaryDataText(Filled()));
  ASSERT_EQ(lines.size(), 726u);
  // Line numbers from 1, as the file is read.
  const auto line = [&](int n) { return lines[n - 1]; };
  EXPECT_EQ(line(1), " 7 ");
  EXPECT_EQ(line(3), " 44.125 ");
  EXPECT_EQ(line(6), " 33.33333 ");  // a single real keeps 7 digits
  EXPECT_EQ(line(13), " 3060.5 ");
  EXPECT_EQ(line(14), "ABA");
  EXPECT_EQ(line(17), "LRD");  // the groups stay in group order until the summing orders them
  EXPECT_EQ(line(48), " 3.25 ");
  EXPECT_EQ(line(80), " 61.25741132772092 ");
  EXPECT_EQ(line(81), "-1.779482191318291 ");
  EXPECT_EQ(line(83), " 300.5 ");
  EXPECT_EQ(line(84), "ABC_1A0010");
  EXPECT_EQ(line(86), std::string(10, '\0'));  // an extreme that no plot set
  EXPECT_EQ(line(95), " 15 ");
  EXPECT_EQ(line(96), "ABC_1A0030");
  EXPECT_EQ(line(151), " 10 ");      // tally, class 1 of group 1
  EXPECT_EQ(line(609), " 123456 ");  // the grand total of the tally
  EXPECT_EQ(line(610), " 20 ");
  EXPECT_EQ(line(636), "ABA");
  EXPECT_EQ(line(661), "SDD");
  EXPECT_EQ(line(662), " 1998 ");
  EXPECT_EQ(line(663), " 4 ");
  EXPECT_EQ(line(664), " 0 ");
  EXPECT_EQ(line(686), " 80 ");
  EXPECT_EQ(line(687), "XYZ_1B0010");
  EXPECT_EQ(line(706), " 40000 ");
  EXPECT_EQ(line(723), " 4 ");  // 3,6 ha rounded once, here
  EXPECT_EQ(line(725), " 7084 ");
  EXPECT_EQ(line(726), " 66765.72788949175 ");
}

TEST(SummaryData, ReadsBackWhatItWrote) {
  testing::TestHome home(false);
  const Disks disks(home.path());
  const Summary written = Filled();
  WriteSummaryData(disks, written);
  WriteSummaryData(disks, written);  // replaced, never grown
  const std::string text = disks.Read(kSummaryDataFile);
  EXPECT_EQ(LinesOf(text).size(), 726u);

  const std::optional<Summary> read = ReadSummaryData(disks);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(SummaryDataText(*read), text);
  EXPECT_EQ(read->plot_count, 7);
  EXPECT_DOUBLE_EQ(read->total_surface, 44.125);
  EXPECT_DOUBLE_EQ(read->regression_slope, written.regression_slope);
  EXPECT_EQ(read->max_stock_per_ha.plot, "ABC_1A0010");
  EXPECT_EQ(read->min_stock_per_ha.plot, kNoPlot);
  EXPECT_EQ(read->group_tally[17][27], 123456);
  EXPECT_EQ(read->period_year[0], 1998);
  EXPECT_EQ(read->group_tally_code[25], "SDD");
  EXPECT_TRUE(read->regression_definable == false);  // no regression plots: not definable
}

TEST(SummaryData, AMissingOrShortFileReadsAsNone) {
  testing::TestHome home(false);
  const Disks disks(home.path());
  EXPECT_FALSE(ReadSummaryData(disks).has_value());
  std::string text = SummaryDataText(Filled());
  text.resize(text.rfind(" 7084 \r\n"));  // the last two lines lost
  disks.Replace(kSummaryDataFile, text);
  EXPECT_FALSE(ReadSummaryData(disks).has_value());
  // Lines ended by LF alone read as well.
  std::string lf = SummaryDataText(Filled());
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  ASSERT_TRUE(ParseSummaryData(lf).has_value());
  EXPECT_EQ(ParseSummaryData(lf)->max_stock_per_ha.plot, "ABC_1A0010");
}

TEST(SummaryData, TheStockEstimateReadBackAsTheScreenShowedIt) {
  Summary s;
  s.regression_plot_count = 2;
  s.regression_slope = 1.5;
  EXPECT_TRUE(ParseSummaryData(SummaryDataText(s))->regression_definable);
  s.regression_slope = 0;  // a and b 0: the summing found it not definable
  EXPECT_FALSE(ParseSummaryData(SummaryDataText(s))->regression_definable);
}

}  // namespace
}  // namespace qvt
