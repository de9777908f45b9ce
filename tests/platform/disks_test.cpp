/*
 * Tests DOS-style file access over a directory of the host, where each drive is a subfolder and
 * C:\QVT is the current directory. Files are planted through the TestHome or written by Disks,
 * then reached by DOS names, which checks both how names map and what lands on disk. Refused names
 * and failed operations are expected as FileError. The last test covers the splitting and joining
 * of text lines, which needs no disk.
 */
#include "platform/disks.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestHome;

TEST(Disks, PathsResolveWithoutRegardToCaseAndNewFilesAreUpperCase) {
  TestHome home(false);
  home.Write("C/QVT/DATIQVT/CodQvt.Mdb", "x");
  Disks disks(home.path());
  EXPECT_EQ(disks.Resolve("DATIQVT\\codqvt.mdb"), home.path() / "C/QVT/DATIQVT/CodQvt.Mdb");
  EXPECT_EQ(disks.Resolve("c:/qvt/datiqvt/CODQVT.MDB"), home.path() / "C/QVT/DATIQVT/CodQvt.Mdb");
  // The folder is found whatever its case; the file does not exist yet, so its name comes out in
  // capitals.
  EXPECT_EQ(disks.Resolve("datiqvt\\nuovo.dat"), home.path() / "C/QVT/DATIQVT/NUOVO.DAT");
  EXPECT_EQ(disks.Resolve("A:P001_1.DAT"), home.path() / "A/P001_1.DAT");
  EXPECT_EQ(disks.Resolve("..\\QVT\\.\\X"), home.path() / "C/QVT/X");
  // The printer's name maps to a file at the top of the home, not to one in the current directory.
  EXPECT_EQ(disks.Resolve("LPT1"), home.path() / "LPT1");
  EXPECT_EQ(disks.CurrentDirectory(), "C:\\QVT");
  // A name on a command line may also be an ordinary Linux path.
  EXPECT_EQ(disks.ReadArgument((home.path() / "C/QVT/DATIQVT/CodQvt.Mdb").string()), "x");
}

TEST(Disks, NoPathLeadsOutOfItsDriveAndNoNameHoldsAPath) {
  TestHome home(false);
  Disks disks(home.path());
  // The first .. climbs from C:\QVT to the root of C:, and the second would leave the drive.
  EXPECT_THROW(disks.Resolve("..\\..\\etc\\passwd"), FileError);
  EXPECT_THROW(disks.Resolve("A:\\..\\C\\QVT"), FileError);
  for (const char* bad : {"..", "A:X", "DATI\\X", "x/y", ""}) {
    EXPECT_THROW(Disks::CheckFileName(bad), FileError) << bad;
  }
  EXPECT_NO_THROW(Disks::CheckFileName("P001_1.DAT"));
}

TEST(Disks, AReaderTakesAFileInPiecesToItsEnd) {
  TestHome home(false);
  home.Write("C/QVT/DATIQVT/P001_1.DAT", "abcdefg");
  Disks disks(home.path());
  FileReader reader(disks, "DATIQVT\\p001_1.dat");
  EXPECT_EQ(reader.Read(3), "abc");
  EXPECT_EQ(reader.Read(3), "def");
  EXPECT_EQ(reader.Read(3), "g");  // the short last piece
  EXPECT_EQ(reader.Read(3), "");
  // A missing file is reported by the constructor, before any Read.
  EXPECT_THROW(FileReader(disks, "DATIQVT\\P002_1.DAT"), FileError);
}

TEST(Disks, ReplaceIsWholeOrNothingAndFailuresAreReported) {
  TestHome home(false);
  Disks disks(home.path());
  disks.Replace("DATIQVT\\AMBIEQVT.DAT", "old\r\n");
  // The other case must reach the same file; otherwise the listing below would count two.
  disks.Replace("DATIQVT\\ambieqvt.dat", "new\r\n");
  EXPECT_EQ(disks.Read("DATIQVT\\AMBIEQVT.DAT"), "new\r\n");
  EXPECT_EQ(disks.List("DATIQVT", "*.*").size(), 1u);  // nothing left beside it
  EXPECT_THROW(disks.Replace("NOFOLDER\\X.DAT", "x"), FileError);
  EXPECT_THROW(disks.Read("MISSING.DAT"), FileError);
  EXPECT_THROW(disks.Rename("MISSING.DAT", "OTHER.DAT"), FileError);
}

TEST(Disks, AFloppyThatDeclaresItsSizeFillsUp) {
  TestHome home(false);
  home.Write("A/.qvt-disk-size", "4096\n");
  Disks disks(home.path());
  EXPECT_EQ(disks.Space('A').total, 4096);
  disks.Replace("A:\\ONE.DAT", std::string(1000, 'x'));
  // The 1000 bytes take up 1024, and the file that declares the size takes none. That leaves 3072,
  // too few for the 4000 of TWO.DAT.
  EXPECT_EQ(disks.Space('a').free, 4096 - 1024);
  EXPECT_THROW(disks.Replace("A:\\TWO.DAT", std::string(4000, 'x')), FileError);
  EXPECT_FALSE(disks.Exists("A:\\TWO.DAT"));
  EXPECT_EQ(disks.Space('B').total, -1);  // no disk in B:
  EXPECT_FALSE(disks.DriveReady('B'));
  EXPECT_LE(disks.Space('C').free, kLargestByteCount);
}

TEST(Disks, PatternsMatchLikeDos) {
  TestHome home(false);
  for (const char* name : {"P001_1.DAT", "p002_1.dat", "S3001_1.DPS", "README"}) {
    home.Write(std::string("C/QVT/DATIQVT/") + name, "x");
  }
  Disks disks(home.path());
  EXPECT_EQ(disks.List("DATIQVT", "P*.DAT"),
            (std::vector<std::string>{"P001_1.DAT", "p002_1.dat"}));
  EXPECT_EQ(disks.List("DATIQVT", "P00?_1.*").size(), 2u);
  // As in DOS, *.* also takes README, which has no dot.
  EXPECT_EQ(disks.List("DATIQVT", "*.*").size(), 4u);
}

TEST(TextLines, SplitAtLineEndsAndStopAtEndOfFile) {
  // Byte 1A ends the text, and the line end before it adds no empty fourth line.
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\r\n\x1aignored"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(JoinTextLines({"a", ""}), "a\r\n\r\n");
}

}  // namespace
}  // namespace qvt
