// The selection run: every plot of the plot table tested against a selection, and the plots
// that pass written to the plot list. With a scope of plans only the plots of the listed plans
// are read, plan by plan in the order of the list, each plan once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/plot_record.h"
#include "lib/records/selection_record.h"
#include "platform/store.h"

namespace qvt {

// Told of every plot read: the plot, whether it was selected, and the plots selected so far.
// The program shows its progress line and polls its keys here.
using SelectionProgress = std::function<void(const PlotRecord&, bool selected, int count)>;

// The plans (PIAS, REVP) that a scope of plans reads, in slot order, each once; empty for any
// other scope.
std::vector<std::pair<std::string, std::string>> SelectedPlans(const SelectionRecord& selection);

// Reads the plot table open under `file` (its index is set to IndPP), adds every plot that
// meets the selection to `list` and returns how many it added. The list is not closed.
int SelectPlots(IndexedTableStore& store, int file, const SelectionRecord& selection,
                PlotListWriter& list, const SelectionProgress& progress = {});

}  // namespace qvt
