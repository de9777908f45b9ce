/*
 * Tests plots against one SelectionFilter and lists those that pass. A scope of plans reads just
 * the runs of records that SelectedPlans names; any other scope walks the whole table. Both paths
 * use the same test, so list, count and progress stay in step.
 */
#include "lib/summaries/plot_selection.h"

#include <algorithm>

#include "lib/records/plot_table.h"
#include "lib/summaries/selection_filter.h"

namespace qvt {
namespace {

bool BlankCode(std::string_view code) {
  return code.front() == '\0' || code.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SelectedPlans(const SelectionRecord& selection) {
  std::vector<std::pair<std::string, std::string>> plans;
  if (selection.Text(selection::ScopeType) != "P.A.") return plans;
  for (int slot = 1; slot <= kScopeSlots; ++slot) {
    const std::string_view code = selection.ScopeCode(slot);
    if (BlankCode(code)) continue;
    // The first three characters are PIAS and the fifth is REVP; the fourth is skipped.
    std::pair<std::string, std::string> plan{std::string(code.substr(0, 3)),
                                             std::string(code.substr(4, 1))};
    // A plan named in two slots is read once, so its plots are listed and summed once.
    if (std::find(plans.begin(), plans.end(), plan) == plans.end()) plans.push_back(plan);
  }
  return plans;
}

int SelectPlots(IndexedTableStore& store, int file, const SelectionRecord& selection,
                PlotListWriter& list, const SelectionProgress& progress) {
  const SelectionFilter filter(selection);
  int count = 0;
  const auto test = [&](const PlotRecord& plot) {
    const bool selected = filter.Passes(plot);
    if (selected) {
      list.Add(plot.PlanCode(), plot.PlotNumber());
      ++count;
    }
    // Called after the count is raised, so the count includes the current plot.
    if (progress) progress(plot, selected, count);
  };

  // Must precede the seek below, which looks up PIAS and REVP on this index.
  store.SetIndex(file, kPlotKeyIndex);
  if (selection.Text(selection::ScopeType) != "P.A.") {
    for (store.MoveFirst(file); !store.AtEnd(file); store.MoveNext(file)) {
      test(PlotRecord(store.Retrieve(file)));
    }
    return count;
  }
  for (const auto& [pias, revp] : SelectedPlans(selection)) {
    for (store.SeekEqual(file, {pias, revp}); !store.AtEnd(file); store.MoveNext(file)) {
      const PlotRecord plot(store.Retrieve(file));
      // MoveNext runs on into the next plan's records, so the first plot with another PIAS or REVP
      // ends this plan.
      if (plot.Text(plot::PIAS) != pias || plot.Text(plot::REVP) != revp) break;
      test(plot);
    }
  }
  return count;
}

}  // namespace qvt
