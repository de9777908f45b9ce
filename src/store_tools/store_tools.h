// The record store's own tools, which the archive menu runs as children.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// ISAMREPR database: saves every readable record into a new database with the same indexes.
Next RunStoreRepair(Machine& machine, std::string_view tail);
// ISAMPACK database: compacts the database.
Next RunStoreCompaction(Machine& machine, std::string_view tail);

}  // namespace qvt
