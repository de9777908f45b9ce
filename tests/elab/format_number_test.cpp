#include "elab/format_number.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

struct FormatCase {
  double value;
  const char* spec;
  const char* text;
};

TEST(FormatNumber, WritesWidthSeparatorAndDecimals) {
  const FormatCase cases[] = {
      {12.5, "5,1", "   12,5"},
      {12.5, "4.2", "  12.50"},
      {0.5, "5,1", "    0,5"},
      {7, "7", "      7"},
      {7, "5,2", "    7,00"},
      {0.05, "5,2", "    0,05"},
      {2.996, "6,2", "     3,00"},  // the carry reaches the integer part
      {2.5, "7", "      2"},
      {3.5, "7", "      4"},           // halves to the even neighbour
      {123456789, "8", "!123456789"},  // never cut here: marked and whole
      {12.3, "1,1", "!12,3"},
      {7, " 7 ", "      7"},
      {15.25, "6,4", "    15,2500"},
      {0, "2,1", " 0,0"},
      {4.1, "x", "!4"},  // a spec that is no number has no positions
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.spec), c.text) << c.value << " with \"" << c.spec << "\"";
  }
}

TEST(FitNumber, PadsCutsDecimalsButWidensRatherThanDropIntegerDigits) {
  EXPECT_EQ(FitNumber("  3,5", 7), "  3,5  ");
  EXPECT_EQ(FitNumber("!12,3", 3), "!12");      // only decimals are cut
  EXPECT_EQ(FitNumber("!1500,0", 4), "!1500");  // the cell widens for the digits
  EXPECT_EQ(FitNumber("!123456789", 8), "!123456789");
  EXPECT_EQ(FitNumber("   12,5", 7), "   12,5");
}

}  // namespace
}  // namespace qvt
