/*
 * Checks the disk verification in two layers: VerifyDisk, which turns the report of a disk check
 * into an exit code, and CheckDisk, which writes that report. The first tests pass in a
 * stand-alone check function to control the report and see the argument. The later ones use
 * directories of the test home as drives and run the commands DISKVER and CHKDSK. A code of 0
 * means no error found, 255 an error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "install/install_programs.h"
#include "platform/disk_check.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestPc;

class DiskVerifyTest : public ::testing::Test {
 protected:
  DiskVerifyTest() : pc(637, false) { pc.home.Write("C/QVT/DISKVER.EXE", "program"); }
  // The report is a temporary file beside the program, and VerifyDisk must have removed it by the
  // time it returns, whatever the result.
  bool ReportLeft() const { return pc.home.Exists("C/QVT/DISKVER.TMP"); }
  TestPc pc;
};

TEST_F(DiskVerifyTest, TheExitCodeSaysWhetherTheReportNamesAnError) {
  struct Case {
    const char* report;  // nullptr: the disk check writes none
    int code;
  };
  // The verdict comes from the report's text, in English or Italian. An empty report counts as no
  // error, but a check that ran and left no report counts as one.
  const Case cases[] = {
      {"Volume A:\r\n  Errors found, F parameter not specified\r\n", 255},
      {"errore di lettura: A:\\P001_1.DAT\r\n", 255},
      {"", 0},
      {"   362.496 byte di spazio totale su disco\r\n       0 byte in 0 file\r\n", 0},
      {nullptr, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report ? c.report : "(no report)");
    std::string argument;
    const DiskCheckRunner check = [&](Machine& machine, std::string_view given,
                                      std::string_view report) {
      // Returning true tells VerifyDisk that the check ran, even in the case where no report is
      // written.
      argument = std::string(given);
      if (c.report) machine.disks().Replace(report, c.report);
      return true;
    };
    EXPECT_EQ(VerifyDisk(pc.machine, "B:", check), c.code);
    EXPECT_EQ(argument, "B:");
    EXPECT_FALSE(ReportLeft());
  }
}

TEST_F(DiskVerifyTest, TheArgumentReachesTheCheckWholeAndADiskCheckThatIsMissingGivesZero) {
  std::string argument;
  const DiskCheckRunner missing = [&](Machine&, std::string_view given, std::string_view) {
    argument = std::string(given);
    return false;
  };
  // An empty argument becomes A: before the check is called.
  EXPECT_EQ(VerifyDisk(pc.machine, "", missing), 0);
  EXPECT_EQ(argument, "A:");
  EXPECT_EQ(pc.Row(1).substr(0, 16), "CHKDSK NOT FOUND");
  EXPECT_EQ(VerifyDisk(pc.machine, "A: > NUL & DEL *.*", missing), 0);
  EXPECT_EQ(argument, "A: > NUL & DEL *.*");
}

TEST_F(DiskVerifyTest, ChecksARealDriveThroughThePlatformsDiskCheck) {
  // This file gives the drive its size in bytes; the disk check does not count it among the files.
  pc.home.Write("B/.qvt-disk-size", "730112\n");
  pc.home.Write("B/P001_1.DAT", std::string(1000, 'x'));
  pc.home.Write("B/SUB/P002_1.DAT", "y");
  EXPECT_EQ(pc.RunByHand("DISKVER B:"), 0);
  EXPECT_FALSE(ReportLeft());
  EXPECT_EQ(pc.RunByHand("DISKVER"), 255);  // no floppy in A:
  EXPECT_FALSE(ReportLeft());

  // A file that cannot be read (a link to nothing) is an error.
  fs::create_symlink(pc.home.path() / "nowhere", pc.home.path() / "B" / "SUB" / "LOST.DAT");
  EXPECT_EQ(pc.RunByHand("DISKVER b:"), 255);
  EXPECT_FALSE(ReportLeft());
  // An argument that could be run as a command names no drive: an error, and nothing else.
  pc.home.Write("C/QVT/KEEP.DAT", "keep");
  EXPECT_EQ(pc.RunByHand("DISKVER & DEL KEEP.DAT"), 255);
  EXPECT_TRUE(pc.home.Exists("C/QVT/KEEP.DAT"));
  EXPECT_THAT(pc.Screen(), Not(HasSubstr("CHKDSK")));
}

TEST(DiskCheck, ReadsEveryFileAndNamesTheOnesItCannotRead) {
  TestPc pc(637, false);
  pc.home.Write("A/.qvt-disk-size", "362496\n");
  pc.home.Write("A/P001_1.DAT", std::string(1000, 'x'));
  pc.home.Write("A/SUB/P002_1.DAT", std::string(24, 'y'));
  // The files hold 1000 + 24 = 1024 bytes. In sectors of 512 bytes they take two and one, so
  // 362496 - 1536 = 360960 bytes are free.
  auto report = CheckDisk(pc.disks, "a: /F");
  std::string text;
  for (const auto& line : report) text += line + "\n";
  EXPECT_THAT(text, HasSubstr("      362.496 byte di spazio totale su disco\n"));
  EXPECT_THAT(text, HasSubstr("        1.024 byte in 2 file\n"));
  EXPECT_THAT(text, HasSubstr("      360.960 byte disponibili su disco\n"));  // three sectors used
  EXPECT_THAT(text, Not(HasSubstr("errore")));

  fs::create_symlink(pc.home.path() / "nowhere", pc.home.path() / "A" / "SUB" / "LOST.DAT");
  // LOOP points back to the drive's own root. Following it would walk the same tree again and
  // again, and would find LOST.DAT more than once; the count of one shows that it is not followed.
  fs::create_directory_symlink(pc.home.path() / "A", pc.home.path() / "A" / "LOOP");
  // The empty argument below is answered for A:, the current drive at that point.
  pc.disks.ChangeDrive('A');
  report = CheckDisk(pc.disks, "");
  text.clear();
  for (const auto& line : report) text += line + "\n";
  EXPECT_THAT(text, HasSubstr("errore di lettura: A:\\SUB\\LOST.DAT\n"));
  EXPECT_THAT(text, HasSubstr("1 file illeggibili: errore di lettura del disco"));

  // B: has no directory here, and the other argument names no drive; both give the error as the
  // first line of the report.
  EXPECT_THAT(CheckDisk(pc.disks, "B:").at(0), HasSubstr("errore"));
  EXPECT_THAT(CheckDisk(pc.disks, "nowhere").at(0), HasSubstr("errore"));

  // The command interpreter shows the report.
  pc.disks.ChangeDrive('C');
  // CHKDSK itself returns 0 although the report names an unreadable file, so only the text tells
  // of the error.
  EXPECT_EQ(pc.Run("CHKDSK A:"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("errore di lettura: A:\\SUB\\LOST.DAT"));
}

}  // namespace
}  // namespace qvt
