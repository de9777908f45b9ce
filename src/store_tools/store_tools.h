// The record store's own tools, which the archive menu runs as children. Each takes the
// database as its command tail (a DOS path, or a Linux path when started by hand), closes the
// file numbers that the machine still has open on it, prints plain lines and ends with 0 when
// it did its work, 1 when it failed (the file is then as it was) and 2 without a database.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// ISAMREPR database: a sound file is left alone; a damaged one is rebuilt from every record
// that can be read, and kept beside the new one. Says how many records it saved.
Next RunStoreRepair(Machine& machine, std::string_view tail);
// ISAMPACK database: compacts the database, keeping every record; refuses a damaged one.
Next RunStoreCompaction(Machine& machine, std::string_view tail);

}  // namespace qvt
