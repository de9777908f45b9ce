#include "help/viewer_command.h"

#include <gtest/gtest.h>

#include "help/manual_files.h"

namespace qvt::help {
namespace {

constexpr std::string_view kHelpColours = "019112031001123113015011027063";

struct CommandCase {
  std::string tail;
  std::string manual;
  std::string topic;
  int frame, window, link;
};

TEST(HelpCommandLine, ManualTopicAndColours) {
  const std::string f1(kHelpColours);
  const CommandCase cases[] = {
      // The field code of the help key arrives right-aligned; the blanks are separators.
      {"DATIQVT\\DOCQVT      PIAS " + f1, "DATIQVT\\DOCQVT", "PIAS", 19, 112, 31},
      // Two blanks are one separator: the colours become the topic, the colours the default.
      {"DATIQVT\\DOCQVT  " + f1, "DATIQVT\\DOCQVT", f1.substr(0, 20), 7, 15, 112},
      // Two commas give an empty topic and keep the colours.
      {"DATIQVT\\DOCQVT,," + f1, "DATIQVT\\DOCQVT", "", 19, 112, 31},
      // A short colour list takes the rest from the default.
      {"DATIQVT\\CODQVT a 019112", "DATIQVT\\CODQVT", "A", 19, 112, 112},
      {"DATIQVT\\CODQVT.HYP INDICE", "DATIQVT\\CODQVT", "INDICE", 7, 15, 112},
      {"datiqvt\\docgeqvt.x x 042112046010124114015012027064", "datiqvt\\docgeqvt", "X", 42, 112,
       46},
      {"", "Manuale", "", 7, 15, 112},
      {"\"C:\\QVT\\DATIQVT\\DOCQVT\" unachiavedi25caratteri", "C:\\QVT\\DATIQVT\\DOCQVT",
       "UNACHIAVEDI25CARATTE", 7, 15, 112},
  };
  for (const auto& c : cases) {
    const HelpCommand command = ParseHelpCommand(c.tail);
    EXPECT_EQ(command.manual, c.manual) << c.tail;
    EXPECT_EQ(command.topic, KeyField(c.topic)) << c.tail;
    EXPECT_EQ(command.frame(), c.frame) << c.tail;
    EXPECT_EQ(command.window(), c.window) << c.tail;
    EXPECT_EQ(command.link(), c.link) << c.tail;
  }
}

TEST(HelpCommandLine, AKeyOfTwentyFiveCharactersIsItsFirstTwenty) {
  EXPECT_EQ(KeyField("  abcdefghijklmnopqrstuvwxy "), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(KeyField("spe(1)"), "SPE(1)              ");
  const Manual manual =
      Manual::FromBytes(std::string(300, ' '), KeyIndexLine{"ABCDEFGHIJKLMNOPQRST", 3}.Bytes());
  EXPECT_EQ(manual.Lookup("abcdefghijklmnopqrstuvwxy"), 3);
}

TEST(HelpCommandLine, FileLengthsRoundToTheNearestCount) {
  EXPECT_EQ(RecordsIn(0, 100), 0);
  EXPECT_EQ(RecordsIn(149, 100), 1);
  EXPECT_EQ(RecordsIn(150, 100), 2);
  EXPECT_EQ(RecordsIn(250, 100), 2);
  EXPECT_EQ(RecordsIn(251, 100), 3);
  EXPECT_EQ(RecordsIn(39, 26), 2);
}

}  // namespace
}  // namespace qvt::help
