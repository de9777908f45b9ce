#include "lib/stand/stand_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::FieldText;
using testing::NameOf;
using testing::PlotWith;

struct Expected {
  Field field;
  const char* stored;
};

void ExpectStored(const PlotRecord& plot, const std::vector<Expected>& expected, const char* what) {
  for (const auto& e : expected)
    EXPECT_EQ(plot.Text(e.field), e.stored) << what << " " << NameOf(e.field);
}

// A plot as stored, and what the computation stores in it.
struct Case {
  const char* what;
  std::vector<FieldText> plot;
  std::vector<Expected> expected;
};

TEST(RealStandValues, PerHectareValuesOfATalliedPlot) {
  const Case cases[] = {
      // 100 trees on 0,50 ha: 100 / 50 x 100 = 200 trees per ha.
      {"trees per ha",
       {{RIL1, "1"}, {SBOS, "00050"}, {NATP, "000100"}, {NACD(1), "00100"}},
       {{NAUR, "200"}}},
      // 10 trees of 20 cm on 1 ha: G = 10 x 400 x 3,1416 / 40000 = 0,31416 m2; a tree 0,031416
      // m2, diameter sqrt(0,01) x 2000 = 200 (20,0 cm); 0,31416 / 100 x 1000 = 3,1 -> 3.
      {"mean diameter and basal area",
       {{RIL1, "2"}, {SBOS, "00100"}, {NATP, "000010"}, {NACD(1), "00010"}},
       {{DMER, "200"}, {ABUR, "003"}, {NAUR, "010"}}},
      // 6,00 m3 on 2 ha with 2,5 %: 600 / 200 x 100 = 300; 600 x 25 / 20000 = 0,75 -> 1;
      // 600 x 25 / 1000 = 15.
      {"stock and increment",
       {{RIL1, "1"}, {SBOS, "00200"}, {VATP, "00000600"}, {INCR, "25"}},
       {{MAUR, "00300"}, {ICUR, "001"}, {ICTR, "00015"}}},
      // No trees: everything 0, and a blank volume is written as zeros.
      {"empty tally",
       {{RIL1, "1"}, {SBOS, "00100"}},
       {{NAUR, "000"},
        {DMER, "000"},
        {ABUR, "000"},
        {MAUR, "00000"},
        {VATP, "00000000"},
        {ICUR, "000"},
        {ICTR, "00000"}}},
      // No wooded surface: per hectare is 0, the plot's own increment is still there.
      {"no wooded surface",
       {{RIL1, "1"},
        {SBOS, "00000"},
        {NATP, "000010"},
        {NACD(1), "00010"},
        {VATP, "00000600"},
        {INCR, "25"}},
       {{NAUR, "000"},
        {ABUR, "000"},
        {MAUR, "00000"},
        {ICUR, "000"},
        {ICTR, "00015"},
        {DMER, "200"}}},
      // 1000 trees on 0,40 ha is 2500 per ha, 4 digits for a column of 3; 5000 m3 on 0,40 ha
      // is 12500 m3 per ha, 7 digits for 5.
      {"too long for the column",
       {{RIL1, "1"}, {SBOS, "00040"}, {NATP, "001000"}, {NACD(1), "01000"}, {VATP, "00500000"}},
       {{NAUR, "***"}, {MAUR, "*****"}}},
  };
  for (const auto& c : cases) {
    PlotRecord plot = PlotWith(c.plot);
    RealStandValues(plot);
    ExpectStored(plot, c.expected, c.what);
  }
}

TEST(RealStandValues, TheMaximumDiameterOnlyGrows) {
  // Trees in classes 3 and 7 (30 and 50 cm).
  const struct {
    const char* method;
    const char* stored;
    const char* after;
  } cases[] = {{"1", "45", "50"}, {"1", "60", "60"}, {"3", "45", "45"}};
  for (const auto& c : cases) {
    PlotRecord plot = PlotWith({{RIL1, c.method},
                                {DMAT, c.stored},
                                {SBOS, "00100"},
                                {NATP, "000002"},
                                {NACD(3), "00001"},
                                {NACD(7), "00001"}});
    RealStandValues(plot);
    EXPECT_EQ(plot.Text(DMAT), c.after) << c.method << " " << c.stored;
  }
}

TEST(RealStandValues, AnEstimateTakesItsStockFromTheEstimatedFields) {
  // 400 m3 estimated, 250 m3 per ha: VATP 400,00 m3, MAUR 250,00; no tally, no diameters.
  PlotRecord plot = PlotWith(
      {{RIL1, "3"}, {SBOS, "00160"}, {PROF, "00400"}, {PROU, "250"}, {INCR, "20"}, {DMAT, "40"}});
  RealStandValues(plot);
  // Increment: 40000 x 20 / (160 x 100) = 50 (5,0 m3 per ha), 40000 x 20 / 1000 = 800.
  ExpectStored(plot,
               {{VATP, "00040000"},
                {MAUR, "25000"},
                {NAUR, "000"},
                {DMER, "000"},
                {ABUR, "000"},
                {DMAT, "40"},
                {ICUR, "050"},
                {ICTR, "00800"}},
               "estimate");
}

ModelTables SomeModels() {
  ModelTables models;
  // Model "A" (1), stature 24; model "P" (2), statures 10 and 42.
  const float a24[] = {24, 420, 60, 31.4f, 28.25f, 412.125f};
  const float p10[] = {10, 900, 40, 22, 18.5f, 120};
  const float p42[] = {42, 250, 95, 45, 40, 812.5f};
  for (int c = 1; c <= 6; ++c) {
    models(1, 24, c) = a24[c - 1];
    models(2, 10, c) = p10[c - 1];
    models(2, 42, c) = p42[c - 1];
  }
  return models;
}

TEST(ModelStandValues, TheModelOfTheBeltAndStatureGivesTheStand) {
  const Case cases[] = {
      // Belt with "F": model A; SCOL 24. 28,25 m2 -> 282 (282,5 to even); 412,125 m3 -> 41212
      // (41212,5 to even); the plot's 1,50 ha hold 41212 x 150 / 100 = 61818.
      {"cultural stature, model A",
       {{CING, "FAGETUM"}, {FRST, "DISETANEA"}, {SCOL, "24"}, {STAT, "22"}, {SBOS, "00150"}},
       {{STAN, "24"},
        {NAUN, "420"},
        {DMAN, "60"},
        {DMEN, "31"},
        {ABUN, "282"},
        {MAUN, "41212"},
        {PRTN, "0061818"}}},
      // No cultural stature: the actual one, 08, below the tables: the row of stature 10.
      {"actual stature below the tables, model P",
       {{CING, "PICEETUM"}, {FRST, "DISETANEA"}, {SCOL, "00"}, {STAT, "08"}, {SBOS, "00100"}},
       {{STAN, "08"},
        {NAUN, "900"},
        {DMAN, "40"},
        {DMEN, "22"},
        {ABUN, "185"},
        {MAUN, "12000"},
        {PRTN, "0012000"}}},
      {"stature above the tables takes the last row",
       {{CING, "PICEETUM"}, {FRST, "DISETANEA"}, {SCOL, "45"}, {SBOS, "00000"}},
       {{STAN, "45"}, {NAUN, "250"}, {DMAN, "95"}, {MAUN, "81250"}, {PRTN, "0000000"}}},
      {"even-aged stand has no model",
       {{CING, "FAGETUM"}, {FRST, "COETANEA"}, {SCOL, "24"}, {SBOS, "00100"}},
       {{STAN, "00"},
        {NAUN, "000"},
        {DMAN, "00"},
        {DMEN, "00"},
        {ABUN, "000"},
        {MAUN, "00000"},
        {PRTN, "0000000"}}},
  };
  const ModelTables models = SomeModels();
  for (const auto& c : cases) {
    PlotRecord plot = PlotWith(c.plot);
    ModelStandValues(plot, models);
    ExpectStored(plot, c.expected, c.what);
  }
}

TEST(StandValues, ComputesTheRealStandBeforeTheModel) {
  PlotRecord plot = PlotWith({{RIL1, "1"},
                              {SBOS, "00050"},
                              {NATP, "000100"},
                              {NACD(1), "00100"},
                              {CING, "FAGETUM"},
                              {FRST, "DISETANEA"},
                              {SCOL, "24"}});
  StandValues(plot, SomeModels());
  EXPECT_EQ(plot.Text(NAUR), "200");
  EXPECT_EQ(plot.Text(NAUN), "420");
}

}  // namespace
}  // namespace qvt
