// The number forms of the report's figures, and the pages' rules for what the figures cannot
// show: a field that widens rather than lose digits, the stock estimate that cannot be worked
// out, the exposure criterion, the tally table that is not asked for, long plot lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "reports/report_fixture.h"
#include "reports/report_pages.h"

namespace qvt {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ReportNumberForms, FieldsCutDecimalsButNeverTheDigitsBeforeThePoint) {
  struct Case {
    double value;
    int width;
    Precision precision;
    std::string field;
  };
  const Case cases[] = {
      {23.45, 3, Precision::kDouble, "23."},  // cut, not rounded
      {0.5, 3, Precision::kDouble, ".5 "},    // no zero before the point
      {10.55556, 5, Precision::kSingle, "10.55"},
      {1234.5, 3, Precision::kDouble, "1234"},  // widened: the decimals go, the digits stay
      {-12.5, 2, Precision::kDouble, "-12"},
      {12345678, 7, Precision::kDouble, "12345678"},
      {12345678, 10, Precision::kSingle, "1.234568E+07"},  // an exponent form stays whole
      {7, 4, Precision::kDouble, "7   "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberField(c.value, c.width, c.precision), c.field) << c.value;
  }
  EXPECT_EQ(RightAligned(15), "     15");
  EXPECT_EQ(RightAligned(12345678), "12345678");
  EXPECT_EQ(RoundedTo(22.5, 0), 22);  // halves to even
  EXPECT_EQ(RoundedTo(2.75, 1), 2.8);
}

// The figures as the print reads them back from the summary file.
Summary ReadBack(const Summary& summary) { return *ParseSummaryData(SummaryDataText(summary)); }

const ReportPrinter kTextPrinter = MakeReportPrinter('A', "132");

TEST(ReportPages, AWideFigureWidensItsFieldAndShiftsTheRestOfTheLine) {
  Summary s = testing::ReportSummary();
  s.high_forest_plot_count = 12345;  // a field of 4
  s.total_cut = 12345678;            // a field of 7
  s.group_tally[1][1] = 123456789;   // right-aligned in 7
  const PageLines page = HighForestPage(kTextPrinter, testing::ReportSelection(), ReadBack(s));
  EXPECT_THAT(page, Contains(HasSubstr(" Numero Particelle totali: 12345             Superficie")));
  EXPECT_THAT(page,
              Contains(HasSubstr(" Ripresa totale:           mc 12345678                  ")));
}

TEST(ReportPages, TheStockEstimateIsNotDefinableWhereTheSummaryFoundNoLine) {
  const std::string not_definable = " Stima Provvigione unitaria :           NON DEFINIBILE";
  const SelectionRecord selection = testing::ReportSelection();  // asks for the tally
  const std::string tally_title = "FUSTAIA: PIEDILISTA";

  // Three plots of equal x: the summing leaves both coefficients at 0.
  Summary equal_x = testing::ReportSummary();
  equal_x.regression_intercept = equal_x.regression_slope = 0;
  PageLines page = HighForestPage(kTextPrinter, selection, ReadBack(equal_x));
  EXPECT_THAT(page, Contains(not_definable));
  EXPECT_THAT(page, Contains(HasSubstr(tally_title)));

  // One tallied plot: no estimate, yet the tally table.
  Summary one = testing::ReportSummary();
  one.regression_plot_count = 1;
  page = HighForestPage(kTextPrinter, selection, ReadBack(one));
  EXPECT_THAT(page, Contains(not_definable));
  EXPECT_THAT(page, Contains(HasSubstr(tally_title)));

  // No tallied plot: no table; the page is filled to 66 lines without a form feed, or ejected.
  Summary none = testing::ReportSummary();
  none.regression_plot_count = 0;
  page = HighForestPage(kTextPrinter, selection, ReadBack(none));
  EXPECT_THAT(page, Contains(not_definable));
  EXPECT_THAT(page, Not(Contains(HasSubstr(tally_title))));
  ASSERT_EQ(page.size(), 66u);
  EXPECT_EQ(page.back(), "");
  EXPECT_THAT(page, Not(Contains("\f")));
  const PageLines pcl = HighForestPage(MakeReportPrinter('H', "80 "), selection, ReadBack(none));
  EXPECT_EQ(pcl.back(), "\x1b&l0H");
  EXPECT_LT(pcl.size(), 66u);

  // A selection that does not ask for the tally.
  SelectionRecord no_tally = selection;
  no_tally.SetText(selection::EEPI, " ");
  page = HighForestPage(kTextPrinter, no_tally, ReadBack(testing::ReportSummary()));
  EXPECT_THAT(page, Not(Contains(HasSubstr(tally_title))));
  EXPECT_THAT(page, Not(Contains(not_definable)));
}

TEST(ReportPages, TheExposureRangeIsPrintedWheneverTheCriterionIsInUse) {
  struct Case {
    std::string_view min_sign, min_degrees, max_sign, max_degrees, printed;
  };
  const Case cases[] = {
      {"+", "000", "+", "090", "   +000     max.   +090"},  // from south-west round
      {"-", "045", " ", "000", "   -045     max.    000"},
      {" ", "", " ", "", "    ___     max.    ___"},  // not in use
  };
  for (const Case& c : cases) {
    SelectionRecord s = testing::ReportSelection();
    s.SetText(selection::ESMI, c.min_sign);
    s.SetText(selection::EGMI, c.min_degrees);
    s.SetText(selection::ESMA, c.max_sign);
    s.SetText(selection::EGMA, c.max_degrees);
    const PageLines page = SelectionPage(kTextPrinter, s);
    EXPECT_THAT(page, Contains(HasSubstr(" Esposizione prevalente:   min." +
                                         std::string(c.printed) + "      |")))
        << c.min_degrees << " " << c.max_degrees;
  }
}

TEST(ReportPages, AnEmptySelectionPrintsEveryPlaceholder) {
  SelectionRecord s;
  for (const SelectionField& field : selection::kFields) s.SetText(field, "");
  const PageLines page = SelectionPage(kTextPrinter, s);
  ASSERT_EQ(page.size(), 48u);
  std::string codes;
  for (int i = 0; i < 9; ++i) codes += "       |";
  EXPECT_EQ(page[6], " Ambito: " + std::string(31, ' ') + "    -    Codici:|" + codes);
  EXPECT_EQ(page[14],
            " Tipo di rilievo:          min.      _     max.      _      |      Altitudine "
            "prevalente:    min.   ____     max.   ____");
  EXPECT_EQ(page[26],
            " Specie dominante:   ___       |       Perc. specie dom.:  min.  ___   max.  ___     "
            "   |       Specie consociate:   ___");
  EXPECT_EQ(page[44],
            " Anno di utilizzazione:    min.   ____     max.   ____      |      Calcolo del "
            "piedilista:    _");
  // The separators of the single values stand in columns 32 and 89.
  for (int line = 33; line <= 37; ++line) {
    EXPECT_EQ(page[line][31], '|') << line;
    EXPECT_EQ(page[line][88], '|') << line;
  }
}

TEST(ReportPages, APlanOfTwentyPlotsTakesAFullLineOfNineteenAndOneOfOne) {
  std::vector<PlotListEntry> plots;
  for (int i = 10; i < 30; ++i) plots.push_back({"303_1100" + std::to_string(i)});
  plots.push_back({"404_140010"});
  const PageLines page = PlotListPart(kTextPrinter, testing::ReportSelection(), plots);
  std::string full;
  for (int i = 10; i < 28; ++i) full += " 100" + std::to_string(i) + " ";
  full += "10028";
  ASSERT_EQ(full.size(), 131u);
  const PageLines body(page.begin() + 11, page.end());
  EXPECT_EQ(body, (PageLines{"", " Piano di Assestamento : 303_1", full, " 10029 ", "",
                             " Piano di Assestamento : 404_1", " 40010 ", "", std::string(132, '='),
                             "\f"}));
}

}  // namespace
}  // namespace qvt
