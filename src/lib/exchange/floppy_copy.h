// The copy of a file of the data directory onto a floppy in drive A: or B:, offered after a
// plan file is written. The user picks the drive or gives up with Esc; a missing disk, a
// refused overwrite or too little room bring the dialog back, so the disk can be changed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace qvt {

// Copies DATIQVT\`file_name` (`size` bytes) to the root of the floppy. An older copy on the
// floppy counts as free room, but stays until the new copy is complete; the copy is checked
// byte for byte against the file. Returns to the caller after one attempt or Esc.
void CopyToFloppy(Machine& machine, std::string_view file_name, std::int64_t size);

}  // namespace qvt
