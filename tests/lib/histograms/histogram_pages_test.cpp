#include "lib/histograms/histogram_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "lib/qvtlib/adapter_file.h"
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

// Page 2 of each program, worked out from what each shows: the title over the stand, where the
// species line stands (0 for none) and whether the bar of class 5 is drawn.
struct CumulativeCase {
  const char* name;
  const HistogramStyle* style;
  bool curve_page;
  std::string_view structure;
  std::string_view title;
  int species_column;
  bool bars;
};

TEST(HistogramPages, EachProgramsPageTwoHasItsOwnTitleSpeciesLineAndBars) {
  const std::string_view uneven = "DISETANEA         ";
  const std::string_view even = "COETANEA          ";
  const std::string_view with_curve =
      "Q.V.T.         ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)  e curva BOSCO NORMALE";
  const CumulativeCase cases[] = {
      {"Tally", &kTallyHistograms, false, uneven, with_curve, 29, true},
      {"TallyEvenAged", &kTallyHistograms, false, even,
       "Q.V.T.                    ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)            ", 29, true},
      {"TallyCurveAlone", &kTallyHistograms, true, uneven,
       "Q.V.T.             Curva del BOSCO NORMALE  (n.a. / ha. sup.bosc.)", 0, false},
      {"Consultation", &kConsultationHistograms, false, uneven, with_curve, 24, true},
      {"ConsultationEvenAged", &kConsultationHistograms, false, even,
       "Q.V.T.         ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)", 24, true},
      {"ConsultationEstimate", &kConsultationHistograms, true, uneven,
       "Q.V.T.         Particella stimata: BOSCO NORMALE  (n.a. / ha. sup.bosc.)", 24, true},
  };
  for (const CumulativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestPc pc(637);
    PlotRecord plot = SmallTally(false);
    plot.SetText(FRST, c.structure);
    ASSERT_TRUE(DrawCumulativePage(pc.machine, plot, 637, c.curve_page, *c.style));
    const TextScreen& screen = pc.machine.screen();
    EXPECT_EQ(screen.RowText(0, 1).substr(2, c.title.size()), c.title);
    if (c.species_column == 0) {
      EXPECT_EQ(screen.RowText(0, 2), std::string(80, ' '));
    } else {
      EXPECT_EQ(screen.RowText(0, 2).substr(c.species_column - 1, 12), "Specie: FAS ");
      EXPECT_EQ(screen.At(0, 2, c.species_column + 8).attr, 10);  // rank 1's colour
    }
    // The bar of class 5, as in the test above.
    EXPECT_EQ(pc.machine.graphics().PixelAt(182, 300) == 10, c.bars);
  }
}

TEST(HistogramPages, TheStyleGivesTheSpeciesColoursAndTheFormOfTheYear) {
  // 10 trees of rank 3 in class 5 as well: x 525..555 from y 4,67, beside rank 1's bar.
  // At x 540, y 7: pixel 192, 293.
  PlotRecord plot = SmallTally(false);
  const std::pair<Field, std::string_view> values[] = {
      {SPE(3), "PIC"}, {NA(3, 5), "0010"}, {NACD(5), "00020"}, {PIAS, "101"},
      {REVP, "1"},     {PAR1, "1"},        {PAR2, "001"},      {SUBP, "0"},
      {AN19, "19"},    {ANNO, " 5"},  // a year stored with a blank: 1905 as a number
  };
  for (const auto& [field, text] : values) plot.SetText(field, text);
  struct {
    const HistogramStyle& style;
    int rank_3_colour;
    std::string_view plot_line;
  } const cases[] = {
      {kTallyHistograms, 14, "Piano 101_1 Part. 10010 anno: 19 5"},
      {kConsultationHistograms, 12, "Piano 101_1 Part. 10010 anno: 1905"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank_3_colour);
    TestPc pc(637);
    ASSERT_TRUE(DrawBasalAreaPage(pc.machine, plot, 637, c.style));
    EXPECT_EQ(pc.machine.graphics().PixelAt(192, 293), c.rank_3_colour);
    const TextScreen& screen = pc.machine.screen();
    EXPECT_EQ(screen.RowText(0, 2).substr(26, 20), "Specie: FAS     PIC ");
    EXPECT_EQ(screen.At(0, 2, 43).attr, c.rank_3_colour);
    EXPECT_EQ(screen.RowText(0, 25).substr(46, c.plot_line.size()), c.plot_line);
  }
}

TEST(HistogramPages, OnCgaTheTextsAreWhite) {
  TestPc pc(kCgaAdapter);
  ASSERT_TRUE(DrawCumulativePage(pc.machine, SmallTally(false), kCgaAdapter, false,
                                 kConsultationHistograms));
  const TextScreen& screen = pc.machine.screen();
  EXPECT_EQ(screen.At(0, 2, 32).attr, 15);   // FAS, rank 1
  EXPECT_EQ(screen.At(0, 19, 73).attr, 15);  // "20 / ha", grey elsewhere
}

}  // namespace
}  // namespace qvt::testing
