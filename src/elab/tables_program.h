// TABPAQVT, the tables program at the end of the elaboration chain: the printed summary table
// of the selected plots (or a screen-only run) and the three spreadsheet files.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

Next RunTables(Machine& machine, std::string_view tail);

}  // namespace qvt
