// The rules of single sheet lines: coded texts, the surface specification, the structural-type
// sums, the survey and coppice forms that choose the blocks, and columns never filled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "lib/lists/plot_fixture.h"
#include "platform/cp437.h"
#include "sheets/coded_texts.h"
#include "sheets/record_sheet.h"

namespace qvt {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The lines of a record as the text file gets them (no printer codes, form text unconverted).
std::vector<std::string> Lines(const PlotRecord& record) {
  // The same context serves every call, an empty first member and two texts of 45 blanks, so a
  // difference between two results comes from the record.
  const SheetContext context{{}, std::string(45, ' '), std::string(45, ' ')};
  std::vector<std::string> lines;
  for (const SheetLine& line : RecordSheet(record, context)) {
    lines.push_back(RenderLine(line, false));
  }
  return lines;
}

// Starts from the fixture's plot and overwrites just the named columns. A name is either bare, as
// FRST, which means element 1, or carries its element, as STD(2).
PlotRecord Plot(std::string_view survey,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  PlotRecord record = testing::TestPlot("101_1", "10010", survey);
  for (auto [name, value] : values) {
    // Without a parenthesis find gives npos, and substr then keeps the whole name.
    const std::string_view column = name.substr(0, name.find('('));
    // STD(2) gives column STD and element '2' - '0' = 2. One character is read after the
    // parenthesis, so elements above 9 cannot be named: NTD(12) would set element 1.
    const int element =
        name.find('(') == std::string_view::npos ? 1 : name[name.find('(') + 1] - '0';
    record.SetText(Column{PlotColumnNumber(column)}(element), value);
  }
  return record;
}

TEST(SheetLines, CodedColumnsPrintTheirClassTexts) {
  struct Case {
    const CodedTexts* texts;
    std::string_view stored, text;
  };
  // The blanks that pad a text are part of the expected value. The zero byte needs its explicit
  // length of 1, because a view made from the plain literal would end before it.
  const Case cases[] = {
      {&coded::kInfrastructureKind, "9", "Altro            "},
      {&coded::kInfrastructureKind, " ", "                 "},
      {&coded::kInsolation, " ", " < 800     hn./anno "},  // a blank insolation is class 1
      {&coded::kSlope, std::string_view("\0", 1), " oltre 50°     "_pc},
      {&coded::kRoughness, " ", "                     "},
      {&coded::kCoppiceBeneath, "3", "Diffuso    "},
      {&coded::kCoppiceBeneath, "7", "Diffuso    "},
      {&coded::kLandslides, "X", "        "},  // a letter is value 0
      {&coded::kHumusPh, "2", "5 ÷ 6.5 / subacido  "_pc},
  };
  for (const Case& c : cases) {
    // A fresh record for each case leaves no column set by an earlier one.
    PlotRecord record;
    record.SetText(c.texts->column(1), c.stored);
    EXPECT_EQ(CodedText(*c.texts, record), c.text) << c.texts->column.info().name << c.stored;
  }
}

TEST(SheetLines, TheSurfaceSpecificationPrintsBlanksWhenThereIsNone) {
  struct Case {
    std::string_view spec, text;
  };
  // Zeros, blanks and zero bytes all count as no specification and print 18 blanks, the width of
  // "Arbust. e Cespugl.", so the line keeps its length.
  const Case cases[] = {
      {"00", "                  "},  // the entry programs' "none"
      {"  ", "                  "}, {std::string_view("\0\0", 2), "                  "},
      {"PA", "Arbust. e Cespugl."}, {"PF", "Pascolo           "},
      {"PC", "Canalone da val.  "}};
  for (const Case& c : cases) {
    // Lines are indexed from 0, so 6 is the seventh line of the sheet.
    EXPECT_THAT(Lines(Plot("1", {{"SPEC", c.spec}}))[6],
                EndsWith("     Specific.: " + std::string(c.text)))
        << c.spec;
  }
}

TEST(SheetLines, TheTwoYoungestStructuralTypesPrintAsOneSum) {
  struct Case {
    std::string_view ntd1, ntd2, std1, std2, printed;
  };
  // Counts and volumes are added apart and each stops at the largest value its field can print: 60
  // + 50 = 110 prints 99, and 950 + 090 = 1040 tenths prints 99,9. In the last case the counts add
  // up to nothing, and the whole field stays blank although 120 and 045 are stored.
  const Case cases[] = {
      {"03", "04", "120", "045", " Infant.+ Adolesc.:   07    16,5"},
      {"60", "50", "950", "090", " Infant.+ Adolesc.:   99    99,9"},
      {"01", "02", "020", "025", " Infant.+ Adolesc.:   03    04,5"},
      {"00", "  ", "120", "045", std::string_view("                                ")},
  };
  for (const Case& c : cases) {
    const auto lines = Lines(Plot(
        "1", {{"NTD(1)", c.ntd1}, {"NTD(2)", c.ntd2}, {"STD(1)", c.std1}, {"STD(2)", c.std2}}));
    EXPECT_THAT(lines[20], StartsWith(std::string(c.printed) + std::string(34, ' ') + "      "))
        << c.ntd1 << "+" << c.ntd2;
  }
}

TEST(SheetLines, AnEstimateHasNoTallySummary) {
  const auto lines = Lines(Plot("3", {{"NA(1)", "0012"}}));
  EXPECT_EQ(lines[34], std::string(126, '-'));
  for (int i = 35; i <= 44; ++i) EXPECT_EQ(lines[i], " ") << i + 1;
  EXPECT_EQ(lines[45], std::string(126, '-'));
  EXPECT_THAT(Lines(Plot(" ", {}))[35], StartsWith("Diam.cm. 20      25"));  // a blank method
}

TEST(SheetLines, TheCoppiceFormChoosesWhichBlocksCarryData) {
  struct Case {
    std::string_view structure;
    int form;
  };
  // An empty structure takes form 1, the same as A REGIME.
  const Case forms[] = {{"A REGIME", 1},
                        {"", 1},
                        {"DA CONVERTIRE", 2},
                        {"EVOLUZIONE NAT.", 3},
                        {"IN INVECCHIAMENTO", 4}};
  for (const Case& c : forms) EXPECT_EQ(CoppiceForm(Plot("5", {{"FRST", c.structure}})), c.form);

  // The stored digits carry no decimal mark: STP(1) 0100000 prints as 010,0000 with four decimals,
  // STCO 01500 as 015,00 with two. AUP(1) is filled so that the bare " PRIMA PRESA:" below proves
  // its 2001 is left out there.
  const auto converting = Lines(Plot("5", {{"FRST", "DA CONVERTIRE"},
                                           {"CIDP", "3"},
                                           {"STP(1)", "0100000"},
                                           {"AUP(1)", "2001"},
                                           {"STCO", "01500"}}));
  EXPECT_THAT(converting[18], EndsWith(" CEDUO A REGIME " + std::string(73, '-')));
  EXPECT_THAT(converting[30],
              HasSubstr(" CEDUO DA CONVERTIRE ---- Codice determinazione prese 3 "));
  EXPECT_THAT(converting[31], StartsWith(" Sup. tot.: 010,0000   Impr.: "));
  // These are line numbers from 1, hence the line - 1. A block without data keeps its lines, each
  // as one blank.
  for (int line : {20, 21, 23, 24, 26, 27, 29, 30, 48, 49, 50, 51, 52, 53, 54}) {
    EXPECT_EQ(converting[line - 1], " ") << line;
  }
  EXPECT_EQ(converting[55], " PRIMA PRESA:");  // no year for the first conversion cut
  EXPECT_EQ(converting[56], " ");
  EXPECT_THAT(converting[59], StartsWith(" TOTALI:  Superficie tot. in conversione: 015,00"));

  const auto ageing = Lines(Plot("5", {{"FRST", "IN INVECCHIAMENTO"}, {"DECI", "08"}}));
  EXPECT_THAT(ageing[37], StartsWith(" Densità partic.: 08    Età del ceduo: "_pc));
  EXPECT_EQ(ageing[46], std::string(126, '-'));
  EXPECT_EQ(ageing[54], std::string(126, '-'));
  for (int line = 56; line <= 60; ++line) EXPECT_EQ(ageing[line - 1], " ") << line;
}

// Runs the sheet for both surveys on a record where just the key and the survey are set; zero
// bytes must come out as blanks, not reach the text file.
TEST(SheetLines, ColumnsNeverFilledPrintAsBlanksAndKeepTheLinesAligned) {
  for (std::string_view survey : {"1", "5"}) {
    PlotRecord record;  // bytes of value 0 but the key
    record.SetText(plot::PIAS(1), "101");
    record.SetText(plot::RIL1(1), survey);
    const auto lines = Lines(record);
    // The count is asserted, not just expected, because the checks below index fixed lines and
    // must not run on a shorter vector.
    ASSERT_EQ(lines.size(), 65u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].find('\0'), std::string::npos) << "line " << i + 1;
    }
    // The bar at index 84 moves if a field before it prints too short or too long.
    for (int line = 11; line <= 17; ++line) EXPECT_EQ(lines[line - 1][84], '|') << line;
    EXPECT_EQ(lines[8].size(), 130u);
  }
}

}  // namespace
}  // namespace qvt
