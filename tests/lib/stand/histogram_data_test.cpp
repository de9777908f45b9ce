#include "lib/stand/histogram_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::PlotWith;

TEST(HistogramData, BasalAreaAndStackedTreesPerHectare) {
  // On 0,50 ha: rank 1 has 4 trees of 40 cm, rank 2 has 6; a tree of 40 cm has
  // pi x 0,2 x 0,2 = 0,12566 m2.
  PlotRecord plot =
      PlotWith({{SBOS, "00050"}, {NA(1, 5), "0004"}, {NA(2, 5), "0006"}, {NACD(5), "00010"}});
  const BasalAreaBars area = BasalAreaPerHectare(plot);
  EXPECT_NEAR(area[0][4], 4 * 0.125664 / 0.5, 1e-5);
  EXPECT_NEAR(area[1][4], 6 * 0.125664 / 0.5, 1e-5);
  EXPECT_EQ(area[0][3], 0);
  // 20 trees per ha in class 5: ranks 6 to 2 reach the whole 20, rank 1 its own 8.
  const CumulativeBars trees = CumulativeTreesPerHectare(plot);
  for (int i = 2; i <= kTallySpecies; ++i) EXPECT_DOUBLE_EQ(trees[4][i - 1], 20) << i;
  EXPECT_DOUBLE_EQ(trees[4][0], 8);
  EXPECT_DOUBLE_EQ(trees[0][0], 0);
}

TEST(HistogramData, NoWoodedSurfaceHasNoBars) {
  PlotRecord plot = PlotWith({{SBOS, "00000"}, {NA(1, 5), "0004"}, {NACD(5), "00004"}});
  EXPECT_EQ(BasalAreaPerHectare(plot), BasalAreaBars{});
  EXPECT_EQ(CumulativeTreesPerHectare(plot), CumulativeBars{});
}

TEST(HistogramData, TheNormalForestOfTheStature) {
  // SCOL 0, STAT 25: stature 27, q = 4,3 / 3 = 1,4333; five cm multiply by q.
  PlotRecord plot = PlotWith({{SCOL, "00"}, {STAT, "25"}, {DMAN, "60"}});
  const double q = 4.3 / 3;
  NormalForestCurve curve = NormalForestOf(plot);
  EXPECT_EQ(curve.last_diameter, 60);
  EXPECT_DOUBLE_EQ(curve.TreesAt(35), 33);
  EXPECT_NEAR(curve.TreesAt(30), 33 * q, 1e-9);
  EXPECT_NEAR(curve.TreesAt(20), 33 * q * q * q, 1e-9);
  EXPECT_NEAR(curve.TreesAt(40), 33 / q, 1e-9);
  EXPECT_EQ(curve.TreesAt(61), 0);  // beyond the model's largest trees

  // The curve ends at the model's largest trees, never beyond 95 cm.
  const struct {
    const char* model_diameter;
    int last;
  } cases[] = {{"00", 95}, {"95", 95}, {"99", 95}, {"40", 40}};
  for (const auto& c : cases) {
    plot.SetText(DMAN, c.model_diameter);
    EXPECT_EQ(NormalForestOf(plot).last_diameter, c.last) << c.model_diameter;
  }
  plot = PlotWith({{SCOL, "64"}});  // stature 64: q = 4,3 / 4
  EXPECT_NEAR(NormalForestOf(plot).TreesAt(45), 33 / (1.075 * 1.075), 1e-9);

  EXPECT_FALSE(HasNormalForestCurve(PlotWith({{FRST, "COETANEA"}})));
  EXPECT_TRUE(HasNormalForestCurve(PlotWith({{FRST, "DISETANEA"}})));
}

}  // namespace
}  // namespace qvt
