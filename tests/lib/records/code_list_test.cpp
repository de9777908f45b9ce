/*
 * Checks how the text of the code list becomes fixed-width records, and how the first wrong line
 * is reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/records/code_table.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;

TEST(CodeList, CommentsMayHoldAnyCommasAndItemsAreCutOrPadded) {
  const ParsedCodeList parsed = ParseCodeList(
      "*,        ,Codici illustrativi, da sostituire, con quelli dell'ente\r\n"
      "*\r\n"
      "A,001_1   ,Piano di prova\r\n"
      "\r\n"
      "S,  ABA,   Abete bianco\r\n"
      "C,230010199,Un nome lungo quarantasei caratteri: 123456789\r\n");
  // The message is built only if the assertion fails, which is when error holds a value to read.
  ASSERT_FALSE(parsed.error) << parsed.error->Text();
  ASSERT_EQ(parsed.records.size(), 3u);
  // A record is 54 bytes: type 1, code 8, name 45. This name has 14 characters, so 31 blanks
  // follow it.
  EXPECT_EQ(parsed.records[0].Bytes(), "A001_1   Piano di prova" + std::string(45 - 14, ' '));
  EXPECT_EQ(parsed.records[1].code, "ABA     ");  // leading blanks skipped
  EXPECT_EQ(parsed.records[1].TrimmedName(), "Abete bianco");
  EXPECT_EQ(parsed.records[2].code, "23001019");                                       // cut to 8
  EXPECT_EQ(parsed.records[2].name, "Un nome lungo quarantasei caratteri: 12345678");  // 45
  EXPECT_EQ(parsed.records[2].Bytes().size(), 54u);
}

TEST(CodeList, AWrongLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"A,001_1,Piano\r\nS,ABA,Abete, bianco\r\n", 2, "4 voci"},
      {"*,commento\r\nS,ABA\r\n", 2, "2 voci"},
      {"S,ABA,Abete\r\n ,XYZ,Senza tipo\r\n", 2, "manca il tipo"},
      {"S,ABA,Abete\r\nL,ABA,Abete\r\n*\r\nS,ABA  ,Ancora\r\n", 4, "codice ripetuto S ABA"},
  };
  for (const Case& c : cases) {
    const ParsedCodeList parsed = ParseCodeList(c.text);
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
    EXPECT_THAT(parsed.error->Text(), HasSubstr(c.reason)) << c.text;
    EXPECT_THAT(parsed.error->Text(), HasSubstr("CODQVT.DAT riga " + std::to_string(c.line) + ":"));
  }
}

}  // namespace
}  // namespace qvt
