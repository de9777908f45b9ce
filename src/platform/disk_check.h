// The disk check of the command interpreter, CHKDSK: it reads every file of a drive to its end
// and reports the drive's size, how many files it holds and how much room is left, with a line
// for each file it could not read. Every line that tells of a fault holds the word "errore", so
// that a caller can look for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/disks.h"

namespace qvt {

// `argument` is what follows the command word: a drive ("A:", "b:", "C:\QVT"), switches such as
// "/F" being passed over; empty means the current drive. The report's lines, in code page 437.
// A drive without a disk, or an argument that names no drive, gives one line with "errore".
std::vector<std::string> CheckDisk(const Disks& disks, std::string_view argument);

}  // namespace qvt
