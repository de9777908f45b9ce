/*
 * Checks the text file that keeps the working environment: a set type, up to nine codes and a plan
 * code. Most tests write or read it through Disks and compare either the exact text or the values
 * read back. Values are padded with blanks to eight characters, and repeated keys are legal: codes
 * fill the slots in turn, while for the other keys a later valid value replaces an earlier one.
 */
#include "lib/records/environment_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestHome;

constexpr const char* kFile = "C/QVT/DATIQVT/AMBIEQVT.DAT";

TEST(EnvironmentFile, ReadsEveryKeyAndWritesCommentsFirstThenTheKeys) {
  TestHome home(false);
  home.Write(kFile,
             "* ambiente di lavoro\r\n"
             "FLG1,4\r\n"
             "* tra le chiavi\r\n"
             "COD2,2300101 \r\n"
             "XXXX,riga di altra forma\r\n"
             "COD2,2301203 \r\n"
             "COD3,002_1   \r\n");
  Disks disks(home.path());
  Environment environment = ReadEnvironmentFile(disks);
  EXPECT_EQ(environment.set_type, 4);
  EXPECT_EQ(environment.slots[0], "2300101 ");
  EXPECT_EQ(environment.slots[1], "2301203 ");
  EXPECT_EQ(environment.slots[2], "        ");
  EXPECT_EQ(environment.plan_code, "002_1   ");

  WriteEnvironmentFile(disks, environment);
  // Rewriting changes the layout: the comment between the keys moves up to the others, and the
  // XXXX line, which has no known key, is dropped.
  EXPECT_EQ(home.Read(kFile),
            "* ambiente di lavoro\r\n* tra le chiavi\r\n"
            "FLG1,4\r\nCOD2,2300101 \r\nCOD2,2301203 \r\nCOD3,002_1   \r\n");
  EXPECT_EQ(ReadEnvironmentFile(disks), environment);
}

// Slot 1 is empty and is not written, so on reading 2500000 moves from slot 2 to slot 1. The set
// type limits how many slots count, so 2900000 in slot 7 is left out although it is filled.
TEST(EnvironmentFile, WritesOnlyFilledSlotsInUseSoThatTheyCloseUp) {
  TestHome home(false);
  Disks disks(home.path());
  Environment environment;
  environment.set_type = 2;  // provinces: seven slots
  environment.slots[0] = "2300000";
  environment.slots[2] = "2500000";
  environment.slots[7] = "2900000";  // beyond the seven
  environment.plan_code = "001_1";
  WriteEnvironmentFile(disks, environment);
  EXPECT_EQ(home.Read(kFile), "FLG1,2\r\nCOD2,2300000 \r\nCOD2,2500000 \r\nCOD3,001_1   \r\n");
  const Environment back = ReadEnvironmentFile(disks);
  EXPECT_EQ(back.slots[1], "2500000 ");
  EXPECT_EQ(back.slots[2], "        ");
}

TEST(EnvironmentFile, MoreThanNineCodesAndRepeatedKeys) {
  TestHome home(false);
  std::string text = "FLG1,3\r\nFLG1,6\r\nFLG1,9\r\n";  // 9 is no set type
  for (int i = 1; i <= 10; ++i) text += "COD2,0" + std::to_string(100 + i) + "\r\n";
  home.Write(kFile, text + "COD3,001_1   \r\nCOD3,003_1xyz\r\n");
  Disks disks(home.path());
  const Environment environment = ReadEnvironmentFile(disks);
  // The 9 is ignored rather than stored, so the 6 before it stands.
  EXPECT_EQ(environment.set_type, 6);
  EXPECT_EQ(environment.slots[8], "0109    ");  // the tenth code is ignored
  EXPECT_EQ(environment.plan_code, "003_1xyz");
  // The configured plan code is cut to five characters, while the environment keeps the full
  // eight.
  EXPECT_EQ(ReadConfiguredPlanCode(disks), "003_1");
}

TEST(EnvironmentFile, MissingFileGivesTheWholeRegionAndNoPlan) {
  TestHome home(false);
  Disks disks(home.path());
  // A missing file is not an error: the reader returns the same values as a new Environment.
  EXPECT_EQ(ReadEnvironmentFile(disks), Environment());
  EXPECT_EQ(ReadEnvironmentFile(disks).set_type, 1);
  EXPECT_EQ(ReadConfiguredPlanCode(disks), std::nullopt);
}

TEST(EnvironmentFile, IsReplacedInOneStepAndAFailedWriteKeepsTheOldFile) {
  TestHome home(false);
  home.Write(kFile, "FLG1,1\r\nCOD2,0000000 \r\nCOD3,001_1   \r\n");
  Disks disks(home.path());
  Environment environment = ReadEnvironmentFile(disks);
  environment.plan_code = "002_1";
  WriteEnvironmentFile(disks, environment);
  // No temporary file may remain beside the new one after a successful write.
  EXPECT_EQ(disks.List("DATIQVT", "*.*"), std::vector<std::string>{"AMBIEQVT.DAT"});

  // A full disk: the new text cannot be written, and the old one is still there whole.
  const std::string old_text = home.Read(kFile);
  for (int i = 0; i < 40; ++i) home.Write(kFile + std::string(".x"), "");
  home.Write("C/.qvt-disk-size", "512");
  for (std::string& slot : environment.slots) slot = "2300101";
  environment.set_type = 4;
  environment.plan_code = std::string(200, 'x');
  EXPECT_THROW(WriteEnvironmentFile(disks, environment), FileError);
  EXPECT_EQ(home.Read(kFile), old_text);
}

// The cases sit on both sides of each limit: type 3 takes 1 to 18 and refuses 19, type 6 takes
// 0101 and refuses 0100. Type 2 is not a plain range, since 2300100 fails although it lies between
// two accepted codes. Type 7 refuses a code without the underscore.
TEST(EnvironmentFile, FirstCodeRulesOfEachSetType) {
  struct Case {
    int set_type;
    const char* code;
    bool ok;
  };
  const Case cases[] = {
      {1, "        ", true},  {2, "2300000 ", true},  {2, "2900000", true},  {2, "2200000 ", false},
      {2, "2300100 ", false}, {3, "0000001 ", true},  {3, "0000018 ", true}, {3, "0000019 ", false},
      {3, "1000001 ", false}, {4, "2300100 ", true},  {4, "2905100 ", true}, {4, "2905101 ", false},
      {4, "2300099 ", false}, {5, "01      ", true},  {5, "99      ", true}, {5, "00      ", false},
      {6, "0101    ", true},  {6, "0100    ", false}, {6, "9999    ", true}, {7, "001_1   ", true},
      {7, "0011    ", false}, {6, "x101    ", false},  // text without a number reads as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetTypeOf(c.set_type).first_code_ok(c.code), c.ok)
        << c.set_type << " '" << c.code << "'";
  }
}

}  // namespace
}  // namespace qvt
