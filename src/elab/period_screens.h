// The period screens of the summaries: for the years of the selection's period, plan by plan
// and plot by plot, the fellings of the high forest (7/1), the coppice cuts (7/2), the
// improvement works of the high forest (7/3) and of the coppice (7/4), with the totals per
// year.
#pragma once

#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/year_table.h"
#include "platform/machine.h"

namespace qvt {

// Draws the screen of the table (a full page waits for a key) and returns the table, whose
// totals of 7/4 go to the summary file. The caller reads the key that leaves it.
YearTable ShowPeriodScreen(Machine& machine, YearTableKind kind, const SelectionRecord& selection,
                           const std::vector<PlotListEntry>& plots, const PlotSource& source);

}  // namespace qvt
