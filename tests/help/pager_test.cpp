/*
 * Runs the PRDOCQVT document viewer on scripted keys and checks what it leaves on the screen. The
 * tests that need a document write one with numbered lines, queue their keys and only then run the
 * program. Each q among the keys springs the fixture's trap, which stores the whole screen in
 * shots, so the nth q of a test is shots[n - 1]. The expectations read those snapshots after the
 * program has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;

class TextPager : public ::testing::Test {
 protected:
  TextPager() {
    pc.machine.ArmTrap("q", [this] {
      std::vector<std::string> rows;
      for (int row = 1; row <= kRows; ++row) {
        const std::string text = pc.Row(row);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the row is
        // stored as an empty string.
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
      }
      shots.push_back(rows);
    });
  }
  // Each line carries its own number, so the text of one row tells where the window stands in the
  // document.
  void Document(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "riga " + std::to_string(i) + "\r\n";
    pc.home.Write("C/QVT/DATIQVT/DOCUMENT.TXT", text);
  }
  // The document line on window row `row` (1 to 21) of snapshot `shot`.
  std::string Line(std::size_t shot, int row) const { return shots.at(shot).at(row + 1); }

  testing::TestPc pc;
  std::vector<std::vector<std::string>> shots;
};

TEST_F(TextPager, ShowsAShortDocumentUnderItsTitles) {
  Document(10);
  pc.console.Type("q{End}q{Esc}");
  EXPECT_EQ(pc.Run("PRDOCQVT DATIQVT\\DOCUMENT.TXT"), 0);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0][0], " REGIONE DEL KORBAL  -  BOSCANDIA  -  ARVENISCO");
  EXPECT_EQ(shots[0][1], "                                 DOCUMENTAZIONE");
  EXPECT_EQ(shots[0][24],
            "   ESC per uscire              Fine/End, Home, Pgup, Pgdn,↑, ↓  per spostarsi");
  // Line(0, 1) is index 2 of the snapshot, just below the two title rows.
  EXPECT_EQ(Line(0, 1), " riga 1");
  EXPECT_EQ(Line(0, 10), " riga 10");
  EXPECT_EQ(Line(0, 11), "");
  // End on a document already read through leaves the window where it is.
  EXPECT_EQ(shots[1], shots[0]);
}

TEST_F(TextPager, DownStopsAtTheLastFreePlaceOfAShortDocument) {
  Document(10);
  std::string keys;
  for (int i = 0; i < 197; ++i) keys += "{Down}";
  keys += "q{Down}q{Down}{Enter}q{Up}q{Esc}";
  pc.console.Type(keys);
  pc.Run("PRDOCQVT DATIQVT\\DOCUMENT.TXT");
  ASSERT_EQ(shots.size(), 4u);
  // After 197 steps the ten lines have all left the window. The next Down, and Down with Enter,
  // change nothing and sound no tone.
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(Line(0, row), "");
  EXPECT_EQ(shots[1], shots[0]);
  EXPECT_EQ(shots[2], shots[0]);
  EXPECT_TRUE(pc.console.Tones().empty());
}

TEST_F(TextPager, PagesThroughALongDocumentKeepingTheLastLinesBehind) {
  Document(1000);
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += "{PgDn}";
  keys += "q{PgDn}q";
  for (int i = 0; i < 10; ++i) keys += "{PgUp}";
  keys += "q{PgUp}q{Up}q{End}q{Home}q{Esc}";
  pc.console.Type(keys);
  pc.Run("PRDOCQVT DATIQVT\\DOCUMENT.TXT");
  ASSERT_EQ(shots.size(), 7u);
  EXPECT_EQ(Line(0, 1), " riga 201");
  EXPECT_EQ(Line(0, 21), " riga 221");
  EXPECT_EQ(Line(1, 1), " riga 221");
  EXPECT_EQ(Line(1, 21), " riga 241");
  // Back to the first place of the buffer, which now holds line 21; further back only tones.
  EXPECT_EQ(Line(2, 1), " riga 21");
  EXPECT_EQ(shots[3], shots[2]);
  EXPECT_EQ(shots[4], shots[2]);
  // One tone for the PgUp and one for the Up that could go no further back; the ten pages before
  // them are silent.
  const ToneRecord tone{600, 0.5};
  EXPECT_EQ(pc.console.Tones(), (std::vector<ToneRecord>{tone, tone}));
  // End reads to the end of the document.
  EXPECT_EQ(Line(5, 1), " riga 981");
  EXPECT_EQ(Line(5, 20), " riga 1000");
  EXPECT_EQ(Line(5, 21), "");
  EXPECT_EQ(Line(6, 1), " riga 1");
  EXPECT_EQ(Line(6, 21), " riga 21");
}

TEST_F(TextPager, EndStopsWhenAKeyIsTyped) {
  Document(5000);
  // Keys already typed: End pages on once, sees Down waiting and stops; Down then moves a line.
  pc.console.TypeAhead("{End}{Down}q{Esc}");
  pc.Run("PRDOCQVT DATIQVT\\DOCUMENT.TXT");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(Line(0, 1), " riga 22");
}

TEST_F(TextPager, TheShellKeyAndTheTitlesAfterIt) {
  Document(30);
  pc.console.OnShell([this] { pc.machine.screen().Put(1, 1, "SHELL", 0x07); });
  pc.console.Type("{F10}{Down}q{Esc}");
  pc.Run("PRDOCQVT DATIQVT\\DOCUMENT.TXT");
  EXPECT_EQ(pc.console.Shells(), 1);
  ASSERT_EQ(shots.size(), 1u);
  // The shell wrote over row 1, so this shows that the titles are drawn again on return.
  EXPECT_EQ(shots[0][0], " REGIONE DEL KORBAL  -  BOSCANDIA  -  ARVENISCO");
  EXPECT_EQ(Line(0, 1), " riga 2");
  EXPECT_EQ(pc.CellAt(1, 1).attr, 0x07);  // Esc cleared the screen
}

TEST_F(TextPager, WithoutAFileItSaysHowToUseItOrNamesTheFileItCannotOpen) {
  EXPECT_EQ(pc.Run("PRDOCQVT"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("Uso: PRDOCQVT pathname (del file da visualizzare)"));
  // The message stays until a key.
  pc.console.Type("x");
  EXPECT_NE(pc.Run("PRDOCQVT DATIQVT\\MANCA.TAB"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("DATIQVT\\MANCA.TAB"));
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace qvt
