// The programs of the elaboration chain that select the plots and show their summaries.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// SERIEQVT: tests every plot against the stored selection, writes the plot list and starts the
// summaries or the tables; with no plot selected, the selection mask again.
Next RunSelectionRun(Machine& machine, std::string_view tail);
// CARIEQVT: sums the listed plots, shows the summary and period screens, writes the summary
// file and offers the printed report.
Next RunSummaries(Machine& machine, std::string_view tail);

}  // namespace qvt
