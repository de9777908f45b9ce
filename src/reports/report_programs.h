// The two programs that print the summary report of a selected set of plots. The first asks
// for the printer, records the printer options and prints the selection page and parts 1 to
// 3; the second prints parts 4 to 8 on the print output that the first left open.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// STRIEQV1: started by the summaries program after it wrote the summary file.
Next RunSummaryPrint(Machine& machine, std::string_view tail);
// STRIEQV2: started by STRIEQV1 only.
Next RunSummaryPrintParts(Machine& machine, std::string_view tail);

}  // namespace qvt
