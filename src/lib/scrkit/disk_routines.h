// Drive test and free space, for programs that write to a floppy or check room before a copy.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace qvt::scrkit {

// The status word of a drive that cannot be read: the BIOS status "not ready" (80 hex) in the
// high byte, the DOS code "drive not ready" (2) plus 1 in the low byte.
constexpr int kDriveNotReady = 0x8003;

// Reads the drive's first sector: `status` is 0 when it could be read, else non-zero.
// Drive 0 is A:, 1 is B:, and so on.
void ReadSectorZero(Machine& machine, int drive_number, int& status);

// The answer of DOS's free-space service for a drive (0 the current drive, 1 A:, 2 B:, ...):
// 512-byte sectors, as few sectors a cluster (a power of two up to 128) as keep the cluster
// counts within 16 bits; the byte counts are rounded down to whole clusters. A drive that
// cannot be read answers FFFF hex sectors a cluster and zeros.
struct DiskFreeAnswer {
  std::uint16_t sectors_per_cluster = 0xFFFF;
  std::uint16_t free_clusters = 0;
  std::uint16_t bytes_per_sector = 0;
  std::uint16_t total_clusters = 0;
};
DiskFreeAnswer QueryDiskFree(Machine& machine, int drive_number);

// 0 when the drive named by the first letter of `drive` (either case, "a:", "C") can be read,
// else a non-zero word (kDriveNotReady). A text that names no drive letter counts as not ready.
int DriveStatus(Machine& machine, std::string_view drive);

// Total and free bytes of the drive, both -1 when the drive test fails. The counts stop at the
// largest 32-bit value instead of wrapping round to a negative number.
void DiskSpace(Machine& machine, std::string_view drive, std::int32_t& total, std::int32_t& free);

}  // namespace qvt::scrkit
