/*
 * Runs the TOMOVIS manual viewer on manuals compiled within the test and checks its screen,
 * colours, links, history and exit code. A test gives source lines to Install, which compiles them
 * and writes the two files that the command line then names. Keys are queued before the run; a q
 * among them stores the screen as text in shots, and a c, where a test arms it, reads cell
 * colours. The last tests check the mouse buttons by column and feed the viewer damaged files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "help/compiler.h"
#include "help/viewer_windows.h"
#include "support/test_pc.h"

namespace qvt::help {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Three digits for each colour. The first three are the ones checked here: 019 for the frame, 112
// for the text window and 031 for links.
constexpr std::string_view kHelpColours = "019112031001123113015011027063";

// The manual's two files as the compiler writes them.
std::pair<std::string, std::string> ManualBytes(const std::vector<std::string>& source) {
  // In the source, "> NAME" names a topic, "#" starts a title and braces enclose a link. The
  // viewer shows a link without its braces and in capitals.
  const CompiledManual manual = CompileManual(source, "PROVA.DOC", false);
  std::string records, index;
  for (const auto& record : manual.records) records += record.Bytes();
  for (const auto& line : manual.index) index += line.Bytes();
  return {records, index};
}

class ManualViewer : public ::testing::Test {
 protected:
  ManualViewer() {
    // "q" notes what the user sees at that moment.
    pc.machine.ArmTrap("q", [this] { shots.push_back(pc.Screen()); });
  }

  // Both files must share the base name, since the command line gives it once and without an
  // extension.
  void Install(const std::string& name, const std::vector<std::string>& source) {
    const auto [records, index] = ManualBytes(source);
    pc.home.Write("C/QVT/DATIQVT/" + name + ".HYP", records);
    pc.home.Write("C/QVT/DATIQVT/" + name + ".HND", index);
  }

  // Row `row` of snapshot `shot`, the text window's columns only.
  std::string Text(std::size_t shot, int row) const {
    // Rows are found by counting line feeds from the top. The cut is made in bytes, so it matches
    // the 78 columns only while the window holds one-byte characters.
    std::string screen = shots.at(shot);
    std::size_t at = 0;
    for (int r = 1; r < row; ++r) at = screen.find('\n', at) + 1;
    const std::string line = screen.substr(at, screen.find('\n', at) - at);
    // The frame's first character takes three bytes in UTF-8.
    std::string text = line.substr(3, 78);
    // An empty row gives npos + 1, which is 0, and so an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  testing::TestPc pc;
  std::vector<std::string> shots;
};

TEST_F(ManualViewer, OpensAtTheTopicFollowsALinkAndGoesBackThroughThePages) {
  Install("PROVA", {"> INDICE", "#Indice del manuale", "vedi {secondo} oppure {terzo}", "> SECONDO",
                    "#Secondo argomento", "testo del secondo", "> TERZO", "#Terzo argomento"});
  // Text and cursor are set as a calling program would leave them, for the checks after the run
  // that both are restored.
  TextScreen& screen = pc.machine.screen();
  screen.Put(10, 5, "SCHERMO DEL CHIAMANTE", 0x1E);
  screen.Locate(12, 34);
  pc.console.Type("q{Home}{Enter}q");
  std::vector<std::uint8_t> link_colours;
  // The window starts in column 2, so "vedi " fills columns 2 to 6 and SECONDO columns 7 to 13.
  // Columns 6 to 14 take in the link and one plain cell on each side.
  pc.machine.ArmTrap("c", [&] {
    for (int column = 6; column <= 14; ++column) link_colours.push_back(pc.CellAt(5, column).attr);
  });
  // Down goes to the row of the links and five Rights go from column 2 to column 7, the first
  // letter of SECONDO, where Enter follows the link.
  pc.console.Type("c{Down}{Right}{Right}{Right}{Right}{Right}{Enter}q");
  pc.console.Type("{Backspace}q{Backspace}q{Backspace}q{Esc}");

  // The topic is typed in small letters but finds "> TERZO".
  EXPECT_EQ(pc.Run(std::string("TOMOVIS DATIQVT\\PROVA terzo ") + std::string(kHelpColours)), 0);
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_EQ(Text(0, 4), "Terzo argomento");
  EXPECT_THAT(shots[0], HasSubstr("║  Help  Q.V.T. ║"));
  EXPECT_THAT(shots[0], HasSubstr("REGIONE DEL KORBAL - BOSCANDIA"));
  EXPECT_THAT(shots[0], HasSubstr("│ PgUp ║"));
  EXPECT_THAT(shots[0], HasSubstr("│ ESC  ║"));
  // Enter off a link does nothing.
  EXPECT_EQ(Text(1, 4), "Indice del manuale");
  EXPECT_EQ(Text(1, 5), "vedi SECONDO oppure TERZO");
  EXPECT_EQ(link_colours, (std::vector<std::uint8_t>{112, 31, 31, 31, 31, 31, 31, 31, 112}));
  EXPECT_EQ(Text(2, 4), "Secondo argomento");
  // Back through the history, then on the oldest page with an empty history.
  EXPECT_EQ(Text(3, 4), "Indice del manuale");
  // The viewer opened at TERZO and Home led away from it, so Home too leaves an entry in the
  // history.
  EXPECT_EQ(Text(4, 4), "Terzo argomento");
  EXPECT_EQ(Text(5, 4), "Terzo argomento");

  // The caller's screen and cursor are back.
  EXPECT_THAT(pc.Row(10), HasSubstr("SCHERMO DEL CHIAMANTE"));
  EXPECT_THAT(pc.Row(1), Not(HasSubstr("Help")));
  EXPECT_EQ(screen.CursorRow(), 12);
  EXPECT_EQ(screen.CursorColumn(), 34);
}

TEST_F(ManualViewer, ColoursFollowTheCommandLine) {
  Install("PROVA", {"#Uno", "{uno}"});
  std::vector<int> seen;
  pc.machine.ArmTrap("c", [&] {
    // Cells 1,1 and 4,1 and 23,9 belong to the frame, 2,3 and 4,2 to the window, and 5,2 is the
    // first letter of the link.
    for (const auto& [row, column] : {std::pair{1, 1}, {2, 3}, {4, 1}, {4, 2}, {5, 2}, {23, 9}}) {
      seen.push_back(pc.CellAt(row, column).attr);
    }
  });
  pc.console.Type("c{Esc}c{Esc}");
  // The colours are the third argument, so a topic must stand before them; x matches nothing and
  // the first record opens. The second run gives no colours and shows the defaults 7, 15 and 112.
  pc.Run("TOMOVIS DATIQVT\\PROVA x " + std::string(kHelpColours));
  pc.Run("TOMOVIS DATIQVT\\PROVA");
  EXPECT_EQ(seen, (std::vector<int>{19, 112, 19, 112, 31, 19, 7, 15, 7, 15, 112, 7}));
}

TEST_F(ManualViewer, TopicsThatMatchNothingOpenTheFirstRecordAndTouchingLinksLeadNowhere) {
  Install("PROVA", {"#Primo", "{secondo}{terzo}", "> SECONDO", "#Secondo", "> TERZO", "#Terzo"});
  for (const char* command : {"TOMOVIS DATIQVT\\PROVA nessuna", "TOMOVIS DATIQVT\\PROVA,,019",
                              "TOMOVIS DATIQVT\\PROVA x"}) {
    // Three Rights put the cursor inside SECONDO, which is followed by TERZO with no blank
    // between. Both topics exist, yet Enter stays on the page.
    pc.console.Type("q{Down}{Right}{Right}{Right}{Enter}q{Esc}");
    EXPECT_EQ(pc.Run(command), 0);
  }
  ASSERT_EQ(shots.size(), 6u);
  for (std::size_t shot = 0; shot < shots.size(); ++shot) EXPECT_EQ(Text(shot, 4), "Primo");
}

TEST_F(ManualViewer, ScrollsOneLineOrAWindowAndStopsAtTheEnds) {
  std::vector<std::string> source;
  for (int i = 1; i <= 40; ++i) source.push_back("riga " + std::to_string(i));
  Install("RIGHE", source);
  std::string keys = "q";
  // The window shows 18 lines, on rows 4 to 21. Seventeen Downs only bring the cursor to the last
  // row; the eighteenth scrolls.
  for (int i = 0; i < 17; ++i) keys += "{Down}";
  keys += "q{Down}q{PgDn}q{PgDn}q{Down}q{PgUp}q{Up}q{Backspace}q{Esc}";
  pc.console.Type(keys);
  EXPECT_EQ(pc.Run("TOMOVIS DATIQVT\\RIGHE"), 0);
  ASSERT_EQ(shots.size(), 9u);
  // PgDn moves 18 lines, from 2 to 20. The next would give 38 but stops at 40 - 18 + 1 = 23, the
  // last top that fills the window. PgUp goes from 23 to 5, and Backspace with no history returns
  // to the top.
  const std::pair<int, int> top_and_bottom[] = {{1, 18},  {1, 18}, {2, 19}, {20, 37}, {23, 40},
                                                {23, 40}, {5, 22}, {4, 21}, {1, 18}};
  for (std::size_t shot = 0; shot < shots.size(); ++shot) {
    EXPECT_EQ(Text(shot, 4), "riga " + std::to_string(top_and_bottom[shot].first)) << shot;
    EXPECT_EQ(Text(shot, 21), "riga " + std::to_string(top_and_bottom[shot].second)) << shot;
  }
}

TEST_F(ManualViewer, AShortManualStaysPutOnPgDn) {
  Install("CORTO", {"uno", "due", "tre", "quattro", "cinque"});
  pc.console.Type("q{PgDn}q{Down}q{Esc}");
  EXPECT_EQ(pc.Run("TOMOVIS DATIQVT\\CORTO"), 0);
  // Five lines are fewer than the 18 rows, so there is nothing to scroll and all three snapshots
  // start with the first line.
  for (std::size_t shot = 0; shot < 3; ++shot) {
    EXPECT_EQ(Text(shot, 4), "uno");
    EXPECT_EQ(Text(shot, 8), "cinque");
    EXPECT_EQ(Text(shot, 9), "");
  }
}

TEST_F(ManualViewer, TheHistoryKeepsTheLastFortyPages) {
  std::vector<std::string> source;
  // Each page is a title and, below it, a link to the next page, so Down and Enter always make one
  // jump.
  for (int page = 0; page <= 45; ++page) {
    source.push_back("> P" + std::to_string(page));
    source.push_back("#Pagina " + std::to_string(page));
    source.push_back("{P" + std::to_string(page + 1) + "}");
  }
  Install("PAGINE", source);
  std::string keys;
  for (int jump = 0; jump < 45; ++jump) keys += "{Down}{Enter}";
  keys += "q";
  // The 45 jumps leave pages 0 to 44 behind, and the history keeps the last forty, 5 to 44. Forty
  // steps back therefore end on page 5, and one more stays there.
  for (int back = 0; back < 40; ++back) keys += "{Backspace}";
  keys += "q{Backspace}q{Esc}";
  pc.console.Type(keys);
  EXPECT_EQ(pc.Run("TOMOVIS DATIQVT\\PAGINE P0"), 0);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(Text(0, 4), "Pagina 45");
  EXPECT_EQ(Text(1, 4), "Pagina 5");
  EXPECT_EQ(Text(2, 4), "Pagina 5");
}

TEST_F(ManualViewer, AMissingManualIsShownEmptyAndNoFileIsMade) {
  // The keys that scroll, follow a link or go back all meet a manual without records.
  pc.console.Type("{PgDn}{Down}{Enter}{Home}{Backspace}{Left}q{Esc}");
  EXPECT_EQ(pc.Run("TOMOVIS DATIQVT\\NESSUNO PIAS " + std::string(kHelpColours)), 0);
  ASSERT_EQ(shots.size(), 1u);
  for (int row = 4; row <= 21; ++row) EXPECT_EQ(Text(0, row), "") << row;
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/NESSUNO.HYP"));
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/NESSUNO.HND"));
}

TEST_F(ManualViewer, F12OpensTheShellAndTheViewerComesBack) {
  Install("PROVA", {"#Titolo"});
  pc.console.Type("{F12}q{CtrlB}q{Esc}");
  EXPECT_EQ(pc.Run("TOMOVIS DATIQVT\\PROVA"), 0);
  EXPECT_EQ(pc.console.Shells(), 1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(Text(0, 4), "Titolo");
  // CtrlB leaves the screen as it was, and the count of one shell above covers both keys.
  EXPECT_EQ(shots[1], shots[0]);
}

// Each button is eight columns wide: 1 to 8 is the first, 9 to 16 the second, and column 80 falls
// in the tenth. Columns 0 and 81 lie outside and give an empty key.
TEST(ViewerButtons, AClickBelowTheTextPressesTheButtonOfItsColumn) {
  const struct {
    int column;
    Key key;
  } cases[] = {{1, key::kPageUp},
               {8, key::kPageUp},
               {9, key::kPageDown},
               {16, key::kPageDown},
               {17, key::kUp},
               {25, key::kDown},
               {33, key::kRight},
               {41, key::kLeft},
               {49, key::kEnter},
               {57, key::kBackspace},
               {65, key::kHome},
               {80, key::kEsc},
               {81, ""},
               {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(ButtonKey(c.column), c.key) << c.column;
}

// Damaged manual files: cut short, bytes changed at random, or nothing but noise. The viewer
// must go on answering every key and leave on Esc.
TEST_F(ManualViewer, DamagedManualFilesNeverStopTheViewer) {
  // The fixed seed gives the same sequence in every run, so the round number printed by a failure
  // leads back to the same files and keys.
  std::mt19937 random(20261229);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* keys[] = {"{Up}",    "{Down}",  "{PgUp}",      "{PgDn}", "{Left}",
                        "{Right}", "{Enter}", "{Backspace}", "{Home}"};
  for (int round = 0; round < 120; ++round) {
    std::vector<std::string> source;
    for (int line = 0; line < 30; ++line) {
      switch (pick(4)) {
        case 0:
          source.push_back("> K" + std::to_string(pick(10)));
          break;
        case 1:
          source.push_back("#Titolo " + std::to_string(line));
          break;
        default:
          // Topics run from K0 to K9 but links go up to k11, so some links have no topic even
          // before the damage.
          source.push_back(std::string(pick(70), ' ') + "{k" + std::to_string(pick(12)) + "} e {k" +
                           std::to_string(pick(12)) + "}");
      }
    }
    auto [records, index] = ManualBytes(source);
    // The damage is drawn for each file on its own, so sound records can meet a ruined index and
    // the other way round.
    for (std::string* file : {&records, &index}) {
      switch (pick(4)) {
        case 0:
          // pick returns less than the size, so at least one byte is lost. The test for an empty
          // file avoids a remainder by zero.
          file->resize(file->empty() ? 0 : static_cast<std::size_t>(pick(file->size())));
          break;
        case 1:
          for (int i = 0; i < 40 && !file->empty(); ++i) {
            (*file)[static_cast<std::size_t>(pick(file->size()))] = static_cast<char>(pick(256));
          }
          break;
        case 2:
          for (char& byte : *file) byte = static_cast<char>(pick(256));
          break;
        default:
          break;
      }
    }
    pc.home.Write("C/QVT/DATIQVT/GUASTO.HYP", records);
    pc.home.Write("C/QVT/DATIQVT/GUASTO.HND", index);
    std::string script;
    for (int k = 0; k < 40; ++k) script += keys[pick(9)];
    // Esc stands last, so an exit code of 0 with no keys left shows that the viewer took all forty
    // keys before it and did not leave early.
    pc.console.Type(script + "{Esc}");
    ASSERT_EQ(pc.RunByHand("TOMOVIS DATIQVT\\GUASTO K" + std::to_string(pick(10))), 0) << round;
    ASSERT_EQ(pc.console.KeysLeft(), 0u) << round;
  }
}

}  // namespace
}  // namespace qvt::help
