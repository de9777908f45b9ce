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

// 0 when the drive named by the first letter of `drive` (either case, "a:", "C") can be read,
// else a non-zero word (kDriveNotReady). A text that names no drive letter counts as not ready.
int DriveStatus(Machine& machine, std::string_view drive);

// Total and free bytes of the drive, both -1 when the drive test fails. The counts stop at the
// largest 32-bit value instead of wrapping round to a negative number.
void DiskSpace(Machine& machine, std::string_view drive, std::int32_t& total, std::int32_t& free);

}  // namespace qvt::scrkit
