// The directory listing of the screen library: the normal files that match a DOS pattern, with
// their sizes and dates, one search step at a time (FindFile) or all at once (ReadDirectory).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qvt::scrkit {

// One file of a listing.
struct DirEntry {
  std::string name;        // 13 characters, blank-padded: the upper-case DOS name
  std::int32_t size = 0;   // bytes, stopping at the largest 32-bit value
  char attribute = 0;      // the DOS attribute byte (20 hex, archive, for a normal file)
  std::int16_t year = 0;   // less 1900
  std::int16_t month = 0;  // 1-12
  std::int16_t day = 0;    // 1-31
  std::int16_t time = 0;   // hours x 2048 + minutes x 32 + seconds / 2
};

// Search results as DOS reports them in `state`.
constexpr int kFileFound = 0;
constexpr int kPathNotFound = 3;
constexpr int kNoMoreFiles = 18;

// Offsets in the copy of the disk transfer area that a search record holds.
constexpr std::size_t kTransferAreaSize = 43;
constexpr std::size_t kAttributeAt = 21;
constexpr std::size_t kTimeAt = 22;
constexpr std::size_t kDateAt = 24;
constexpr std::size_t kSizeAt = 26;
constexpr std::size_t kNameAt = 30;

// One step of a search for normal files. With `state` 0 (a first search) the record holds the
// pattern
// ("DATIQVT\*.DAT"), ended by a zero byte or by blanks, and the first match is found; with any
// other state the next match after the one the record holds. Since a match also gives 0, a
// caller sets `state` to a non-zero value before asking for the next. `state` receives kFileFound,
// kNoMoreFiles or kPathNotFound; on a match the record's first 43 bytes are the transfer area
// (attribute, time and date words, size, and the name ended by a zero byte at the offsets
// above) and the rest of it keeps what the search needs to go on. Names that DOS could not
// hold (more than 12 characters) are not listed.
void FindFile(Machine& machine, std::string& record, int& state);

// The normal files that match `pattern`, in name order, into entries[1], entries[2], ... up
// to the last element (entries[0] is not used); `count` receives the number filled.
void ReadDirectory(Machine& machine, std::string_view pattern, std::vector<DirEntry>& entries,
                   int& count);

}  // namespace qvt::scrkit
