/*
 * Checks the forest table lookups against values worked out by hand. Site classes are scored and
 * summed to find a stature, stature and diameter pick a row of ages, and stand structure, model
 * and stature pick volume table rows. The functions hand results back through reference arguments,
 * some of which are also inputs that get clamped or replaced. The tests therefore preset those
 * arguments with marker values, to tell a written result from one left alone.
 */
#include "lib/qvtlib/forest_lookups.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

// Values go in by position, so this parameter order has to match the order in which SiteClasses is
// initialised.
SiteClasses Classes(std::int16_t asso, std::int16_t incl, std::int16_t roma, std::int16_t tsuo,
                    std::int16_t humu, std::int16_t prsu, std::int16_t eros, std::int16_t umid,
                    std::int16_t phob) {
  return {asso, incl, roma, tsuo, humu, prsu, eros, umid, phob};
}

TEST(ModelLetter, FollowsTheVegetationBelt) {
  EXPECT_EQ(ModelLetter("FAG"), "A");
  EXPECT_EQ(ModelLetter("CAQ"), "A");
  EXPECT_EQ(ModelLetter("PIC"), "P");
  EXPECT_EQ(ModelLetter("fq"), "P");  // the codes are upper-case
  EXPECT_EQ(ModelLetter(""), "P");
}

// Row 1 holds the sums, row 2 the statures of model A and row 3 those of model P. Seven scores
// from 1 to 5 add up to between 7 and 35, which gives 29 columns: a sum s stands in column s - 6,
// so 21 is in column 15.
TEST(SiteScores, SumsRunFrom7To35AndModelPStandsThreeMetresBelowModelA) {
  for (int column = 1; column <= SiteScoreTable::kColumns; ++column) {
    EXPECT_EQ(kSiteScores.At(1, column), column + 6);
    // Decimal statures have no exact binary form, so their difference is compared with a small
    // tolerance.
    EXPECT_NEAR(kSiteScores.At(2, column) - kSiteScores.At(3, column), 3, 1e-9) << column;
    if (column > 1) {
      EXPECT_GT(kSiteScores.At(2, column), kSiteScores.At(2, column - 1));
    }
  }
  EXPECT_EQ(kSiteScores.At(2, 1), 24);
  EXPECT_EQ(kSiteScores.At(2, 29), 37.6);
}

// Classes are first recoded to scores, not added as they are: in the third pair soil type 1 scores
// 4 and the last two classes, 3 and 4, score 5 and 1. Those nine scores total 30; less one 5 and
// one 1 they give 24, which is column 18.
TEST(ScoreClassLookup, DropsTheHighestAndLowestScoresAndLooksUpTheSum) {
  const struct {
    SiteClasses classes;
    const char* model;
    double expected;
  } cases[] = {
      // All nine recode to 3: the first two are dropped and the sum is 21.
      {Classes(3, 3, 3, 3, 3, 3, 3, 2, 1), "A", 30.8},
      {Classes(3, 3, 3, 3, 3, 3, 3, 2, 1), "P", 27.8},
      // Nine 1s: soil type 4 and the first 1 are dropped; the sum is 9.
      {Classes(1, 1, 1, 1, 1, 1, 1, 1, 1), "A", 25},
      {Classes(1, 1, 1, 1, 1, 1, 1, 1, 1), "P", 22},
      // Scores 5 4 3 4 2 5 1 5 1: the first 5 and the first 1 go, leaving a sum of 24.
      {Classes(5, 4, 3, 1, 2, 5, 1, 3, 4), "A", 32.3},
      {Classes(5, 4, 3, 1, 2, 5, 1, 3, 4), "P", 29.3},
      // Any letter but "P" reads the "A" row.
      {Classes(1, 1, 1, 1, 1, 1, 1, 1, 1), "X", 25},
  };
  for (const auto& c : cases) {
    // No expected stature is negative, so a lookup that writes nothing fails the comparison.
    double stature = -1;
    ScoreClassLookup(c.model, c.classes, stature, kSiteScores);
    EXPECT_DOUBLE_EQ(stature, c.expected) << c.model;
  }
}

TEST(ScoreClassLookup, ASumOutsideTheTableLeavesTheResultAsItWas) {
  for (const SiteClasses& classes :
       {Classes(0, 0, 0, 0, 0, 0, 0, 0, 0), Classes(6, 6, 6, 6, 6, 6, 6, 6, 6)}) {
    double stature = 42.5;
    ScoreClassLookup("A", classes, stature, kSiteScores);
    EXPECT_DOUBLE_EQ(stature, 42.5);
  }
}

// Holds one set of tables that starts out as zeros, so a test fills just the rows it needs. Lookup
// takes stature and diameter by reference because the function under test changes them, and it
// returns -1 if no result was written.
class LookupNearestClassTest : public ::testing::Test {
 protected:
  void SetRow(int stature_row, int diameter_row, std::array<double, 7> ages) {
    // The table counts age columns from 1, the array from 0.
    for (int m = 1; m <= 7; ++m) tables(stature_row, diameter_row, m) = ages[m - 1];
  }
  std::int16_t Lookup(const char* model, std::int16_t& stature, std::int16_t& diameter,
                      std::int16_t age) {
    std::int16_t result = -1;
    LookupNearestClass(model, stature, diameter, age, result, tables);
    return result;
  }
  HeightTables tables;
};

// The age is matched against the row of the clamped diameter, and the result is read from the same
// column of diameter row 11, the 95 cm row. In the second case stature 10 becomes 24 and diameter
// 30 becomes 45; age 100 matches column 5, where row 11 holds 125.
TEST_F(LookupNearestClassTest, ClampsStatureAndDiameterInPlace) {
  const struct {
    const char* model;
    std::int16_t stature, diameter, age;
    int row, diameter_row;  // the cell that the clamped values choose
    std::array<double, 7> ages, ages_at_95;
    std::int16_t expected, expected_stature, expected_diameter;
  } cases[] = {
      // clang-format off
      // Model "P" stature 31 is row 21; at 95 cm the search runs over row 11 itself.
      {"P", 40, 100, 33, 21, 11, {10, 20, 30, 40, 50, 60, 70}, {10, 20, 30, 40, 50, 60, 70},
       30, 31, 95},
      {"A", 10, 30, 100, 1, 1, {20, 40, 60, 80, 100, 120, 140}, {25, 50, 75, 100, 125, 150, 175},
       125, 24, 45},
      {"P", 10, 45, 9, 14, 1, {5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7},
       5, 24, 45},
      // clang-format on
  };
  for (const auto& c : cases) {
    // Clears the rows of the case before, which could otherwise supply a match.
    tables = HeightTables{};
    SetRow(c.row, 11, c.ages_at_95);
    SetRow(c.row, c.diameter_row, c.ages);
    std::int16_t stature = c.stature, diameter = c.diameter;
    EXPECT_EQ(Lookup(c.model, stature, diameter, c.age), c.expected) << c.model << c.stature;
    EXPECT_EQ(stature, c.expected_stature);
    EXPECT_EQ(diameter, c.expected_diameter);
  }
}

// Without the rounding, column 4 would be nearer and the result 100. As both differences count as
// 9, the first column found stays, and row 11 gives 75.
TEST_F(LookupNearestClassTest, EqualDifferencesAfterRoundingKeepTheLowerColumn) {
  // Age 70: column 3 is 9.4 away and column 4 8.6 away; both round to 9.
  SetRow(1, 1, {20, 40, 60.6, 78.6, 100, 120, 140});
  SetRow(1, 11, {25, 50, 75, 100, 125, 150, 175});
  std::int16_t stature = 24, diameter = 45;
  EXPECT_EQ(Lookup("A", stature, diameter, 70), 75);
}

TEST_F(LookupNearestClassTest, ADiameterBetweenClassesFallsOnTheNearerRow) {
  // The diameter row is (diameter - 45) / 5 + 1, rounded. Age 10 stands in column 1 of the first
  // row and in column 7 of the second, so 11 or 77 tells which row was searched.
  SetRow(1, 1, {10, 90, 90, 90, 90, 90, 90});  // 47 cm: row 1.4, so row 1
  SetRow(1, 2, {90, 90, 90, 90, 90, 90, 10});  // 48 cm: row 1.6, so row 2
  SetRow(1, 11, {11, 22, 33, 44, 55, 66, 77});
  std::int16_t stature = 24, diameter = 47;
  EXPECT_EQ(Lookup("A", stature, diameter, 10), 11);
  diameter = 48;
  EXPECT_EQ(Lookup("A", stature, diameter, 10), 77);
}

TEST_F(LookupNearestClassTest, TheResultIsRoundedHalfToEven) {
  // Row 13 is model A at stature 36, its row being stature - 23. At 95 cm the searched row is also
  // the result row, so 52.5 is both matched and rounded, to the even 52.
  SetRow(13, 11, {52.5, 90, 90, 90, 90, 90, 90});
  std::int16_t stature = 36, diameter = 95;
  EXPECT_EQ(Lookup("A", stature, diameter, 50), 52);
}

TEST_F(LookupNearestClassTest, ACellWithoutAgesTakesColumnOneAndADefaultDiameter) {
  SetRow(1, 11, {61, 62, 63, 64, 65, 66, 67});
  std::int16_t stature = 24, diameter = 50;  // row 1, diameter row 2: all zeros
  EXPECT_EQ(Lookup("A", stature, diameter, 80), 61);
  EXPECT_EQ(diameter, 65);  // 5 x ((1 + 1) / 2) + 60

  // This cell has no ages in row 11 either, so just the replaced diameter is checked.
  stature = 24, diameter = 50;  // model "P" row 14
  Lookup("P", stature, diameter, 80);
  EXPECT_EQ(diameter, 125);  // 5 x ((14 + 12) / 2) + 60
}

// Even the clamping is skipped: models A and P would have turned 10 into 24 and 100 into 95.
TEST_F(LookupNearestClassTest, AnotherModelLetterChangesNothing) {
  std::int16_t stature = 10, diameter = 100, result = -7;
  LookupNearestClass("X", stature, diameter, 50, result, tables);
  EXPECT_EQ(stature, 10);
  EXPECT_EQ(diameter, 100);
  EXPECT_EQ(result, -7);
}

VolumeTableRows Rows(const char* model, const char* structure, std::int16_t& actual,
                     std::int16_t method, std::int16_t cultural) {
  VolumeTableRows rows;
  // No table row is negative, so -1 marks an entry that was not written.
  rows.fill(-1);
  SelectVolumeTables(model, structure, actual, method, cultural, rows);
  return rows;
}

// Even-aged stands use rows 1 to 5 whatever the model. Uneven-aged stands use rows from 6 for
// model A and from 12 for model P, so the same stature 26 gives 6 or 12. A cultural stature of 0
// means that the actual one counts.
TEST(SelectVolumeTables, ChoosesTheRowByStructureModelAndStature) {
  const struct {
    const char* model;
    const char* structure;
    std::int16_t actual;
    std::int16_t method;
    std::int16_t cultural;
    std::int16_t expected_row;
    std::int16_t expected_actual;
  } cases[] = {
      {"A", "COETANEA", 22, 1, 0, 2, 22},
      {"P", "COETANEA", 22, 1, 30, 2, 22},  // even-aged stands ignore the cultural stature
      {"X", "COETANEA", 22, 1, 0, 2, 22},
      {"A", "COETANEA", 20, 1, 0, 1, 20},
      {"A", "COETANEA", 23, 1, 0, 3, 23},
      {"A", "COETANEA", 26, 1, 0, 4, 26},
      {"A", "COETANEA", 27, 1, 0, 5, 27},
      {"P", "DISETANEA", 30, 4, 0, 14, 30},
      {"A", "DISETANEA", 20, 2, 27, 7, 27},  // the cultural stature replaces the actual one
      {"A", "DISETANEA", 26, 1, 0, 6, 26},
      {"A", "DISETANEA", 30, 3, 0, 8, 30},
      {"A", "DISETANEA", 33, 1, 0, 10, 33},
      {"A", "DISETANEA", 35, 1, 0, 11, 35},
      {"P", "DISETANEA", 26, 1, 0, 12, 26},
      {"P", "DISETANEA", 29, 1, 0, 13, 29},
      {"P", "DISETANEA", 20, 1, 32, 15, 32},
  };
  for (const auto& c : cases) {
    std::int16_t actual = c.actual;
    const VolumeTableRows rows = Rows(c.model, c.structure, actual, c.method, c.cultural);
    VolumeTableRows expected;
    expected.fill(c.expected_row);
    EXPECT_EQ(rows, expected) << c.model << " " << c.structure << " " << c.actual;
    EXPECT_EQ(actual, c.expected_actual);
  }
}

TEST(SelectVolumeTables, InputThatNoCallerPassesChangesNothing) {
  std::int16_t actual = 28;
  VolumeTableRows untouched;
  untouched.fill(-1);
  EXPECT_EQ(Rows("X", "DISETANEA", actual, 1, 0), untouched);
  // Actual stays 28, so the call gives up before the cultural stature 27 replaces it.
  EXPECT_EQ(Rows("A", "DISETANEA", actual, 4, 27), untouched);  // method 4 with a stature
  EXPECT_EQ(actual, 28);
}

}  // namespace
}  // namespace qvt
