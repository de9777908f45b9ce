#include <gtest/gtest.h>

#include <string>

#include "lib/numbers/digit_text.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"

namespace qvt {
namespace {

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    std::int64_t expected;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.5, 0},  {-2.6, -3}, {7, 7},   {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Nearest(c.x), c.expected) << c.x;
}

TEST(Val, ReadsTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"0029", 29}, {"  12.5x", 12.5}, {"", 0},      {"   ", 0},    {"abc", 0},
               {"-3", -3},   {"+.5", 0.5},      {"1E2", 100}, {"2D-1", 0.2}, {"1E", 1},
               {"12 5", 12}, {"1.2.3", 1.2},    {"-", 0},     {"007,5", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(StrText, WritesTheShortestFormWithABlankForThePlusSign) {
  const struct {
    double value;
    Precision precision;
    const char* expected;
  } cases[] = {
      {3, Precision::kDouble, " 3"},
      {-2.5, Precision::kDouble, "-2.5"},
      {0.5, Precision::kDouble, " .5"},
      {-0.25, Precision::kDouble, "-.25"},
      {0, Precision::kDouble, " 0"},
      {1998, Precision::kDouble, " 1998"},
      {0.1 + 0.2, Precision::kDouble, " .3"},  // the seventeenth digit is not kept
      {1.0 / 3, Precision::kSingle, " .3333333"},
      {1234567, Precision::kSingle, " 1234567"},
      {12345678, Precision::kSingle, " 1.234568E+07"},
      {1e16, Precision::kDouble, " 1D+16"},
      {120.5, Precision::kSingle, " 120.5"},
      {0.001, Precision::kSingle, " .001"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrText(c.value, c.precision), c.expected) << c.value;
}

TEST(NumberText, InsideAPrintedLineABlankFollowsTheDigits) {
  EXPECT_EQ(NumberText(3), " 3 ");
  EXPECT_EQ(NumberText(-2.5), "-2.5 ");
}

TEST(NumberMask, RightAlignsRoundsAndMarksWhatDoesNotFit) {
  const struct {
    const char* mask;
    double value;
    const char* expected;
  } cases[] = {
      {"###", 5, "  5"},
      {"###", -5, " -5"},
      {"###", 1234, "%1234"},
      {"###", 2.5, "  3"},  // a formatted print rounds halves away from zero
      {"##", 0.4, " 0"},
      {"#", 0, "0"},
      {"##.#", 2.25, " 2.3"},
      {"##.#", 0.5, " 0.5"},
      {"#.#", -0.5, "-.5"},  // the minus takes the place of the zero
      {"#.##", 2.996, "3.00"},
      {".##", 0.5, ".50"},
      {"###.#", 999.96, "%1000.0"},
      {"#,###", 1234, "1,234"},
      {"#,###", 123, "  123"},
      {"#,###", 12345, "%12,345"},
      {"#,###.##", 1234.5, "1,234.50"},
      {"#,###.##", 12345.678, "%12,345.68"},
      {"###,###.##", 0, "      0.00"},
      {"#,###,###,", 1234567, "1,234,567,"},  // a comma after the field is plain text
      {"#,###,###,", 1234, "    1,234,"},
      {" ###", 7, "   7"},
      {"#,###,###.##  ", 12.345, "       12.35  "},
      {"+##", 5, " +5"},
      {"##-", -5, " 5-"},
      {"##-", 5, " 5 "},
      {"no digits", 5, "no digits"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberMask(c.mask, c.value), c.expected) << c.mask << " " << c.value;
  }
}

TEST(DigitText, StoresRightJustifiedZeroPaddedDigitsOrAsterisks) {
  const struct {
    double value;
    int width;
    int decimals;
    const char* expected;
  } cases[] = {
      {12.5, 4, 1, "0125"}, {0.29, 4, 2, "0029"},  {0, 3, 0, "000"},       {2.5, 3, 0, "002"},
      {3.5, 3, 0, "004"},   {99.96, 4, 1, "1000"}, {99.96, 3, 1, "***"},   {12345, 4, 0, "****"},
      {-5, 4, 0, "-005"},   {-5, 1, 0, "*"},       {1e30, 6, 0, "******"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitText(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

TEST(DigitValue, DividesByTheDecimalFactor) {
  EXPECT_DOUBLE_EQ(DigitValue("0029", 100), 0.29);
  EXPECT_DOUBLE_EQ(DigitValue("0125", 10), 12.5);
  EXPECT_DOUBLE_EQ(DigitValue("0125", 1), 125);
  EXPECT_DOUBLE_EQ(DigitValue("0125", 0), 125);
  EXPECT_DOUBLE_EQ(DigitValue("    ", 100), 0);
  EXPECT_DOUBLE_EQ(DigitValue("ab12", 10), 0);
}

TEST(DecimalCommaText, PutsTheCommaBeforeTheDecimalsAndKeepsLeadingZeros) {
  EXPECT_EQ(DecimalCommaText("0012345", 4), "001,2345");
  EXPECT_EQ(DecimalCommaText("0125", 1), "012,5");
  EXPECT_EQ(DecimalCommaText("5", 2), ",5");
  EXPECT_EQ(DecimalCommaText("0125", 0), "0125");
  EXPECT_EQ(DecimalsOfFactor(1), 0);
  EXPECT_EQ(DecimalsOfFactor(10), 1);
  EXPECT_EQ(DecimalsOfFactor(10000), 4);
}

}  // namespace
}  // namespace qvt
