#include "lib/stand/tally_volumes.h"

#include <gtest/gtest.h>

#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::PlotWith;

constexpr StandVolumeRows kRow3 = {3, 3, 3, 3, 3, 3};

TEST(TallyVolumes, TreesCountWithTheVolumeOfTheirTableRowAndClass) {
  VolumeTables tables;
  tables(2, 3, 5) = 1.23f;  // one tree of 40 cm, table 2, row 3
  tables(1, 3, 5) = 0.5f;
  tables(1, 3, 6) = 0.75f;
  // Rank 1, table 2: 10 trees of 40 cm = 12.30 m3. Rank 2, table 1: 2 of 40 cm and 3 of 45 cm
  // = 1.00 + 2.25 = 3.25 m3. Rank 3 has counts but no code and counts nothing.
  PlotRecord plot = PlotWith({{SPE(1), "ABE"},
                              {TAC(1), "C2"},
                              {NA(1, 5), "0010"},
                              {SPE(2), "FAG"},
                              {TAC(2), "C1"},
                              {NA(2, 5), "0002"},
                              {NA(2, 6), "0003"},
                              {NA(3, 5), "0100"}});
  EXPECT_FALSE(TallyVolumes(plot, tables, kRow3).Any());
  EXPECT_EQ(plot.Text(VATS(1)), "0001230");
  EXPECT_EQ(plot.Text(VATS(2)), "0000325");
  EXPECT_EQ(plot.Text(VATS(3)), "0000000");
  EXPECT_EQ(plot.Text(VACD(5)), "0001330");  // 12.30 + 1.00
  EXPECT_EQ(plot.Text(VACD(6)), "0000225");
  EXPECT_EQ(plot.Text(VACD(1)), "0000000");
  EXPECT_EQ(plot.Text(VATP), "00001555");
}

TEST(TallyVolumes, VolumesTooLargeAreStoredAsZerosAndReported) {
  VolumeTables tables;
  for (int j = 1; j <= kDiameterClasses; ++j) tables(1, 3, j) = 30.0f;
  // Rank 1: 2000 trees of 95 cm = 60000 m3 (fits); rank 2: 4000 of 95 cm = 120000 m3, too
  // large, and with it class 16 = 180000 m3. Class 15: 3000 trees of rank 1 = 90000 m3, so
  // rank 1 holds 150000 m3, too large too. The plot sums the classes stored: 90000 m3.
  PlotRecord plot = PlotWith({{SPE(1), "ABE"},
                              {TAC(1), "C1"},
                              {NA(1, 16), "2000"},
                              {NA(1, 15), "3000"},
                              {SPE(2), "FAG"},
                              {TAC(2), "C1"},
                              {NA(2, 16), "4000"}});
  VolumeOverflow overflow = TallyVolumes(plot, tables, kRow3);
  EXPECT_TRUE(overflow.species);
  EXPECT_TRUE(overflow.classes);
  EXPECT_FALSE(overflow.plot);
  EXPECT_EQ(plot.Text(VATS(1)), "0000000");
  EXPECT_EQ(plot.Text(VATS(2)), "0000000");
  EXPECT_EQ(plot.Text(VACD(15)), "9000000");
  EXPECT_EQ(plot.Text(VACD(16)), "0000000");
  EXPECT_EQ(plot.Text(VATP), "09000000");

  // 3000 trees of rank 1 in every class: each class 90000 m3 fits, the plot's 1440000 m3 not.
  plot = PlotWith({{SPE(1), "ABE"}, {TAC(1), "C1"}});
  for (int j = 1; j <= kDiameterClasses; ++j) plot.SetText(NA(1, j), "3000");
  overflow = TallyVolumes(plot, tables, kRow3);
  EXPECT_FALSE(overflow.classes);
  EXPECT_TRUE(overflow.plot);
  EXPECT_EQ(plot.Text(VACD(1)), "9000000");
  EXPECT_EQ(plot.Text(VATP), "00000000");
}

TEST(VolumeTableOf, TheLastCharacterOfTacChoosesTheTableElseTable1) {
  // A digit past the four tables takes the nearest, the fourth.
  const struct {
    const char* tac;
    int table;
  } cases[] = {{"C2", 2}, {" 4", 4}, {"C0", 1}, {"CX", 1}, {"C7", 4}, {"A5", 4}, {"  ", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(VolumeTableOf(PlotWith({{TAC(1), c.tac}}), 1), c.table) << c.tac;
  }
}

TEST(VolumeRows, ComeFromTheStandAndTheModelLetterOfItsOwnBelt) {
  const struct {
    const char* belt;
    const char* structure;
    const char* actual;
    const char* cultural;
    int row;
  } cases[] = {
      {"FAGETUM     ", "DISETANEA", "28", "30", 8},   // model A, cultural stature 30
      {"QUERCETUM   ", "DISETANEA", "28", "00", 7},   // model A, actual stature 28
      {"PICEETUM    ", "DISETANEA", "30", "00", 14},  // model P
      {"", "DISETANEA", "30", "00", 14},              // no belt yet: model P, a row all the same
      {"FAGETUM     ", "COETANEA", "22", "00", 2},    // even-aged: by the actual stature
  };
  for (const auto& c : cases) {
    PlotRecord plot = PlotWith(
        {{CING, c.belt}, {FRST, c.structure}, {STAT, c.actual}, {SCOL, c.cultural}, {RIL1, "1"}});
    const StandVolumeRows rows = VolumeRowsOf(plot);
    for (int row : rows) EXPECT_EQ(row, c.row) << c.belt << c.structure;
    EXPECT_EQ(plot.Text(STAT), c.actual);  // the record keeps its own stature
  }
}

TEST(VolumeRows, MarkTheRowLetterBeforeTheTableDigitOfListedSpecies) {
  PlotRecord plot =
      PlotWith({{SPE(1), "ABE"}, {TAC(1), " 2"}, {SPE(2), "FAG"}, {TAC(2), "C3"}, {TAC(3), "  "}});
  MarkVolumeRows(plot, {8, 15, 8, 8, 8, 8});
  EXPECT_EQ(plot.Text(TAC(1)), "H2");
  EXPECT_EQ(plot.Text(TAC(2)), "O3");
  EXPECT_EQ(plot.Text(TAC(3)), "  ");  // no species
  MarkVolumeRows(plot, {0, 0, 0, 0, 0, 0});
  EXPECT_EQ(plot.Text(TAC(1)), " 2");  // no row: a blank, never the character before "A"
}

}  // namespace
}  // namespace qvt
