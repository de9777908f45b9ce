/*
 * Checks the text helpers, which split a line into words and repeat, centre or replace text, and
 * ScreenInfo, which answers one-letter or two-letter queries about the screen. SplitWords fills a
 * vector sized by the caller, with the word count in element 0, so the tests also check which
 * elements it leaves alone.
 */
#include "lib/scrkit/text_routines.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

TEST(SplitWords, SeparatesAtBlanksCommasAndQuotes) {
  // Blanks beside a comma belong to that one separator, so "a ,b" has two words, while two commas
  // in a row enclose an empty one. Quotes keep blanks and commas inside a word.
  const struct {
    const char* line;
    std::vector<std::string> expected;  // the count, then the words
  } cases[] = {
      {"DATIQVT\\DOCQVT  019112031", {" 2", "DATIQVT\\DOCQVT", "019112031"}},
      {"a,,b", {" 3", "a", "", "b"}},
      {"a, b", {" 2", "a", "b"}},
      {"a ,b", {" 2", "a", "b"}},
      {"a,", {" 2", "a", ""}},
      {"\"x y\" z", {" 2", "x y", "z"}},
      {"\"a,b\"", {" 1", "a,b"}},
      {"\"\"", {" 1", ""}},
      {"   ", {" 0"}},
      {"", {" 0"}},
      {"uno   due tre", {" 3", "uno", "due", "tre"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words(10, "?");
    SplitWords(c.line, words);
    std::vector<std::string> found(words.begin(), words.begin() + c.expected.size());
    EXPECT_EQ(found, c.expected) << c.line;
    EXPECT_EQ(words[c.expected.size()], "?") << c.line;  // the rest keep what they held
  }
}

TEST(SplitWords, TheLastElementNeverReceivesAWordButEveryWordIsCounted) {
  std::vector<std::string> words(4, "?");  // elements 0 to 3
  SplitWords("uno due tre quattro", words);
  // Element 0 holds the count and the last element stays untouched, so four elements take two
  // words although the count says 4.
  EXPECT_EQ(words, (std::vector<std::string>{" 4", "uno", "due", "?"}));
}

TEST(TextRoutines, RepeatCentreAndReplace) {
  EXPECT_EQ(RepeatText(3, "ab"), "ababab");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(RepeatText(-2, "ab"), "");
  // Five blanks are left over: two go before the text and the odd one after it. Text that fills
  // the width or exceeds it gives an empty string.
  EXPECT_EQ(CenterText("ABC", 8), "  ABC   ");
  EXPECT_EQ(CenterText("ABC", 3), "");
  EXPECT_EQ(CenterText("ABC", 2), "");
  // The search goes on after the inserted text, so a replacement containing the search text is not
  // replaced again. Likewise "ana" matches once in "banana", since its two matches overlap.
  EXPECT_EQ(ReplaceText("a", "aa", "banana"), "baanaanaa");
  EXPECT_EQ(ReplaceText("", "x", "banana"), "banana");
  EXPECT_EQ(ReplaceText("ana", "-", "banana"), "b-na");
}

TEST(ScreenInfo, ReadsTheScreenSizeModeAndCursorOfPageZero) {
  testing::TestPc pc(637, false);
  pc.machine.screen().Locate(12, 30);
  EXPECT_EQ(ScreenInfo(pc.machine, "W"), 80);
  EXPECT_EQ(ScreenInfo(pc.machine, "w"), 80);
  EXPECT_EQ(ScreenInfo(pc.machine, "H"), 25);
  EXPECT_EQ(ScreenInfo(pc.machine, "M"), 3);
  // The query counts from 0 whereas Locate counts from 1, so row 12 reads as 11.
  EXPECT_EQ(ScreenInfo(pc.machine, "cr"), 11);
  EXPECT_EQ(ScreenInfo(pc.machine, "CC"), 29);
  EXPECT_EQ(ScreenInfo(pc.machine, "X"), 0);
  pc.machine.screen().SetActivePage(1);
  pc.machine.screen().Locate(2, 2);
  EXPECT_EQ(ScreenInfo(pc.machine, "CR"), 11);  // page 0's cursor, whatever page is active

  testing::TestPc mono(1, false);
  EXPECT_EQ(ScreenInfo(mono.machine, "M"), 7);
}

}  // namespace
}  // namespace qvt::scrkit
