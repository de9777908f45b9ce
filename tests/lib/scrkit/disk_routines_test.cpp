/*
 * Checks the drive and directory routines against folders that stand for DOS drives. A size file
 * in a drive's folder acts as the disk in it and sets its capacity, and other files there use up
 * its sectors. The directory tests fill one folder with files that should and should not match,
 * then read it in two ways: into an array at once, and file by file through a record that holds
 * the pattern first and the result afterwards.
 */
#include "lib/scrkit/disk_routines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/scrkit/directory.h"
#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

using testing::TestPc;

TEST(DriveStatus, IsZeroOnlyForADriveThatCanBeRead) {
  TestPc pc(637, false);
  EXPECT_NE(DriveStatus(pc.machine, "a:"), 0);  // no disk in the drive
  EXPECT_EQ(DriveStatus(pc.machine, "C:"), 0);
  // The letter may be of either case and stand without its colon, but a digit or a dot names no
  // drive.
  EXPECT_EQ(DriveStatus(pc.machine, "c"), 0);
  EXPECT_NE(DriveStatus(pc.machine, "1"), 0);
  EXPECT_NE(DriveStatus(pc.machine, "."), 0);
  pc.home.Write("A/.qvt-disk-size", "1457664\n");
  EXPECT_EQ(DriveStatus(pc.machine, "A:"), 0);
}

TEST(DiskSpace, ReportsBytesAndMinusOneForADriveThatIsNotReady) {
  TestPc pc(637, false);
  std::int32_t total = 0, free = 0;
  DiskSpace(pc.machine, "A:", total, free);
  EXPECT_EQ(total, -1);
  EXPECT_EQ(free, -1);

  // 512-byte sectors, 64 a cluster, forty thousand clusters free: a positive count.
  pc.home.Write("A/.qvt-disk-size", "1310720000\n");
  // 1310720000 / 32768 = 40000 clusters, which is more than 32767 and would turn negative if taken
  // as a signed 16-bit number.
  DiskSpace(pc.machine, "a", total, free);
  EXPECT_EQ(total, 1310720000);
  // Free equals total, so the size file itself takes no space.
  EXPECT_EQ(free, 1310720000);

  pc.home.Write("A/P001_1.DAT", std::string(1000, 'x'));  // two sectors
  DiskSpace(pc.machine, "A:", total, free);
  EXPECT_EQ(free, 1310720000 - 1024);

  // Past the largest 32-bit count the figures stop there.
  pc.home.Write("B/.qvt-disk-size", "5000000000\n");
  DiskSpace(pc.machine, "B:", total, free);
  EXPECT_EQ(total, 2147483647);
  EXPECT_EQ(free, 2147483647);
}

TEST(QueryDiskFree, AnswersInClustersThatFitSixteenBits) {
  TestPc pc(637, false);
  pc.home.Write("A/.qvt-disk-size", "1457664\n");  // 2847 sectors
  pc.home.Write("A/UNO.DAT", std::string(600, 'x'));
  // Drives are numbered from 1 for A, with 0 for the current one. 1457664 / 512 = 2847 sectors,
  // and the 600-byte file takes two of them.
  DiskFreeAnswer answer = QueryDiskFree(pc.machine, 1);
  EXPECT_EQ(answer.sectors_per_cluster, 1);
  EXPECT_EQ(answer.bytes_per_sector, 512);
  EXPECT_EQ(answer.total_clusters, 2847);
  EXPECT_EQ(answer.free_clusters, 2845);

  pc.home.Write("B/.qvt-disk-size", "2000000000\n");
  answer = QueryDiskFree(pc.machine, 2);
  // Clusters of 32 sectors would give 122070, too many for sixteen bits; with 64 the count is
  // 61035, the rest of the division being dropped.
  EXPECT_EQ(answer.sectors_per_cluster, 64);  // 32768-byte clusters
  EXPECT_EQ(answer.total_clusters, 61035);

  pc.home.Write("D/.qvt-disk-size", "1000\n");
  EXPECT_EQ(QueryDiskFree(pc.machine, 5).sectors_per_cluster, 0xFFFF);  // E: is not there
  EXPECT_EQ(QueryDiskFree(pc.machine, 0).bytes_per_sector, 512);        // the current drive
}

class Directory : public ::testing::Test {
 protected:
  void SetUp() override {
    pc.home.Write("C/QVT/DATIQVT/P001_1.DAT", std::string(100, 'x'));
    // Lower case on the host, yet it must be matched and listed in capitals.
    pc.home.Write("C/QVT/DATIQVT/p002_1.dat", "12345");
    pc.home.Write("C/QVT/DATIQVT/NOTE.TXT", "n");
    pc.home.Write("C/QVT/DATIQVT/LUNGHISSIMO.DAT", "n");  // 15 characters: no DOS name
    // A directory whose name fits the pattern, to show that only files are listed.
    std::filesystem::create_directories(pc.home.path() / "C/QVT/DATIQVT/SUB.DAT");
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // Months count from 0 here, so 2 is March and the listing must say 3.
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    // Lets mktime work out daylight saving time, so that the local hour stays 10 wherever the test
    // runs.
    local.tm_isdst = -1;
    const auto stamp = std::chrono::file_clock::from_sys(
        std::chrono::system_clock::from_time_t(std::mktime(&local)));
    std::filesystem::last_write_time(pc.home.path() / "C/QVT/DATIQVT/P001_1.DAT", stamp);
  }
  TestPc pc{637, false};
};

TEST_F(Directory, ListsTheMatchingNormalFilesWithSizeAndDate) {
  // Results start at entry 1 and entry 0 is left alone, so eleven entries have room for ten files.
  std::vector<DirEntry> entries(11);
  int count = -1;
  ReadDirectory(pc.machine, "datiqvt\\*.DAT", entries, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(entries[1].name, "P001_1.DAT   ");
  EXPECT_EQ(entries[1].size, 100);
  EXPECT_EQ(entries[1].attribute, 0x20);
  EXPECT_EQ(entries[1].year, 126);
  EXPECT_EQ(entries[1].month, 3);
  EXPECT_EQ(entries[1].day, 15);
  // DOS packs the time as hours x 2048 + minutes x 32 + seconds / 2; 10:20:30 gives 20480 + 640 +
  // 15 = 21135.
  EXPECT_EQ(entries[1].time, 10 * 2048 + 20 * 32 + 15);
  EXPECT_EQ(entries[2].name, "P002_1.DAT   ");
  EXPECT_EQ(entries[2].size, 5);
}

TEST_F(Directory, StopsWhenTheArrayIsFullOrNothingMatches) {
  std::vector<DirEntry> entries(2);
  int count = -1;
  ReadDirectory(pc.machine, "C:\\QVT\\DATIQVT\\*.*", entries, count);
  EXPECT_EQ(count, 1);
  ReadDirectory(pc.machine, "DATIQVT\\*.XYZ", entries, count);
  EXPECT_EQ(count, 0);
  // A missing directory gives 0, the same as no match; FindFile below does tell the two apart.
  ReadDirectory(pc.machine, "NESSUNA\\*.*", entries, count);
  EXPECT_EQ(count, 0);
}

TEST_F(Directory, FindFileStepsThroughTheTransferArea) {
  // The pattern ends at the zero byte, and the call then puts its result into the same string.
  std::string record = std::string("DATIQVT\\P*.DAT") + '\0' + std::string(30, ' ');
  int state = 0;
  FindFile(pc.machine, record, state);
  ASSERT_EQ(state, kFileFound);
  EXPECT_EQ(record.substr(kNameAt, 11), std::string("P001_1.DAT") + '\0');
  EXPECT_EQ(static_cast<unsigned char>(record[kSizeAt]), 100);
  EXPECT_EQ(record[kAttributeAt], 0x20);
  // State carries the request in and the answer out: 0 starts a search and 1 goes on with it. It
  // must be set again before each call, while the record is passed on unchanged.
  state = 1;
  FindFile(pc.machine, record, state);
  ASSERT_EQ(state, kFileFound);
  EXPECT_EQ(record.substr(kNameAt, 11), std::string("P002_1.DAT") + '\0');
  state = 1;
  FindFile(pc.machine, record, state);
  EXPECT_EQ(state, kNoMoreFiles);

  record = std::string("NESSUNA\\*.*") + '\0';
  state = 0;
  FindFile(pc.machine, record, state);
  EXPECT_EQ(state, kPathNotFound);
}

}  // namespace
}  // namespace qvt::scrkit
