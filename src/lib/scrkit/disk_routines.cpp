#include "lib/scrkit/disk_routines.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace qvt::scrkit {
namespace {

constexpr int kDrives = 26;

// Drive number 0 for A:, or -1 for a text that does not begin with a letter.
int DriveNumber(std::string_view drive) {
  if (drive.empty() || !std::isalpha(static_cast<unsigned char>(drive[0]))) return -1;
  return std::toupper(static_cast<unsigned char>(drive[0])) - 'A';
}

std::int32_t Clamped(std::int64_t bytes) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ReadSectorZero(Machine& machine, int drive_number, int& status) {
  const bool ready = drive_number >= 0 && drive_number < kDrives &&
                     machine.disks().DriveReady(static_cast<char>('A' + drive_number));
  status = ready ? 0 : kDriveNotReady;
}

DiskFreeAnswer QueryDiskFree(Machine& machine, int drive_number) {
  constexpr std::int64_t kSectorBytes = 512;
  constexpr std::int64_t kMostClusters = 0xFFFF;
  constexpr std::int64_t kMostSectorsPerCluster = 128;
  const char letter = drive_number == 0 ? machine.disks().CurrentDrive()
                                        : static_cast<char>('A' + drive_number - 1);
  DiskFreeAnswer answer;
  if (drive_number < 0 || drive_number > kDrives) return answer;
  const DiskSpaceInfo space = machine.disks().Space(letter);
  if (space.total < 0 || space.free < 0) return answer;
  std::int64_t sectors_per_cluster = 1;
  while (space.total / (kSectorBytes * sectors_per_cluster) > kMostClusters &&
         sectors_per_cluster < kMostSectorsPerCluster) {
    sectors_per_cluster *= 2;
  }
  const std::int64_t cluster = kSectorBytes * sectors_per_cluster;
  answer.sectors_per_cluster = static_cast<std::uint16_t>(sectors_per_cluster);
  answer.bytes_per_sector = static_cast<std::uint16_t>(kSectorBytes);
  answer.total_clusters =
      static_cast<std::uint16_t>(std::min(space.total / cluster, kMostClusters));
  answer.free_clusters = static_cast<std::uint16_t>(std::min(space.free / cluster, kMostClusters));
  return answer;
}

int DriveStatus(Machine& machine, std::string_view drive) {
  int status = kDriveNotReady;
  ReadSectorZero(machine, DriveNumber(drive), status);
  return status;
}

void DiskSpace(Machine& machine, std::string_view drive, std::int32_t& total, std::int32_t& free) {
  total = -1;
  free = -1;
  if (DriveStatus(machine, drive) != 0) return;
  const DiskSpaceInfo space = machine.disks().Space(static_cast<char>('A' + DriveNumber(drive)));
  if (space.total < 0 || space.free < 0) return;
  total = Clamped(space.total);
  free = Clamped(space.free);
}

}  // namespace qvt::scrkit
