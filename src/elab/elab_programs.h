// The programs of the elaboration chain that select the plots and show their summaries and
// tables.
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
// TABPAQVT: the printed summary table of the listed plots, or a screen-only run, and the three
// spreadsheet files.
Next RunTables(Machine& machine, std::string_view tail);

}  // namespace qvt
