#include "lib/histograms/histogram_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/test_pc.h"

namespace qvt::testing {
namespace {

using namespace plot;

// 10 beeches of 40 cm (class 5) on 1 ha, and on request 10 firs in the same class behind them.
PlotRecord SmallTally(bool with_firs) {
  PlotRecord plot;
  plot.SetText(SPE(1), "FAS");
  plot.SetText(NA(1, 5), "0010");
  plot.SetText(NACD(5), with_firs ? "00020" : "00010");
  if (with_firs) {
    plot.SetText(SPE(2), "ABA");
    plot.SetText(NA(2, 5), "0010");
  }
  plot.SetText(SBOS, "00100");
  plot.SetText(SCOL, "30");
  plot.SetText(FRST, "DISETANEA");
  return plot;
}

// The pixels below were worked out from the world window: px = x / 1800 x (width - 1),
// py = (top - y) / top x (height - 1), both rounded.
TEST(HistogramPages, TheBasalAreaBarOfOneSpeciesStandsInItsClassAtItsHeight) {
  TestPc pc(637);
  ASSERT_TRUE(DrawBasalAreaPage(pc.machine, SmallTally(false), 637));
  const Graphics& g = pc.machine.graphics();
  EXPECT_EQ(g.Mode().number, 9);
  // 10 x pi x 0,2^2 = 1,2566 m2/ha, 6,28 units over the floor at 4: x 495..525, y 4..10,28,
  // pixels 176..186 across and 267..317 down.
  EXPECT_EQ(g.PixelAt(181, 300), 10);
  EXPECT_EQ(g.PixelAt(176, 300), 10);
  EXPECT_EQ(g.PixelAt(186, 268), 10);
  EXPECT_NE(g.PixelAt(181, 264), 10);  // above its top
  EXPECT_NE(g.PixelAt(173, 300), 10);  // beside it
  EXPECT_NE(g.PixelAt(189, 300), 10);
  EXPECT_NE(pc.machine.screen().RowText(0, 1).find("ISTOGRAMMA DI DISTRIBUZIONE"),
            std::string::npos);
  EXPECT_NE(pc.machine.screen().RowText(0, 2).find("Specie: FAS"), std::string::npos);
}

TEST(HistogramPages, TheCumulativeBarReachesTheTreesPerHectareOfItsClass) {
  TestPc pc(637);
  ASSERT_TRUE(DrawCumulativePage(pc.machine, SmallTally(false), 637, false));
  const Graphics& g = pc.machine.graphics();
  // Class 5: x 490..538, y 10..20 (10 trees/ha): pixels 174..191 across, 286..317 down.
  EXPECT_EQ(g.PixelAt(182, 300), 10);
  EXPECT_EQ(g.PixelAt(190, 288), 10);
  EXPECT_NE(g.PixelAt(182, 283), 10);
  EXPECT_NE(g.PixelAt(172, 300), 10);
  // The curve of stature 30 passes 40 cm at 33 / q = 23,8 trees/ha: x 516, y 33,8, pixel 183, 242.
  EXPECT_EQ(g.PixelAt(183, 242), 15);
  EXPECT_NE(pc.machine.screen().RowText(0, 1).find("e curva BOSCO NORMALE"), std::string::npos);
}

TEST(HistogramPages, TwoColourScreensTellTheSpeciesApartByFilledAndOutlinedBars) {
  const double top = 4 + 10 * std::numbers::pi * 0.04 * 5;
  for (const int adapter : {2, 3, 4}) {
    SCOPED_TRACE(adapter);
    TestPc pc(adapter);
    ASSERT_TRUE(DrawBasalAreaPage(pc.machine, SmallTally(true), adapter));
    const Graphics& g = pc.machine.graphics();
    const int w = g.Mode().width - 1;
    const int h = g.Mode().height - 1;
    auto px = [w](double x) { return static_cast<int>(std::lround(x / 1800 * w)); };
    auto py = [h](double y) { return static_cast<int>(std::lround((44 - y) / 44 * h)); };
    // Rank 1 filled, x 483..523; rank 2 outlined behind it, x 496..536: its right edge is
    // drawn over the bar's whole height.
    EXPECT_EQ(g.PixelAt(px(500), py(7)), 1);
    for (int y = py(top); y <= py(4); ++y) EXPECT_EQ(g.PixelAt(px(536), y), 1) << y;
    if (adapter == 2) {  // no floor lines cross the inside on CGA
      EXPECT_EQ(g.PixelAt(px(530), py(7)), 0);
      EXPECT_EQ(g.PixelAt(px(530), py(top)), 1);
    }
  }
}

TEST(HistogramPages, AdaptersWithoutGraphicsDrawNothing) {
  TestPc pc(1);
  EXPECT_FALSE(DrawBasalAreaPage(pc.machine, SmallTally(false), 1));
  EXPECT_FALSE(DrawCumulativePage(pc.machine, SmallTally(false), 701, true));
  EXPECT_FALSE(pc.machine.graphics().InGraphics());
}

}  // namespace
}  // namespace qvt::testing
