// A plot table for the summaries tests: table DATI3NT with its two indexes in a temporary home,
// filled with the plots a test gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/records/selection_record.h"
#include "platform/store.h"
#include "support/test_pc.h"

namespace qvt::testing {

// A plot of plan `plan` (5 characters) and number `number` (5 characters).
inline PlotRecord KeyedPlot(std::string_view plan, std::string_view number) {
  PlotRecord plot;
  plot.SetText(plot::PIAS, plan.substr(0, 3));
  plot.SetText(plot::UNDS, "_");
  plot.SetText(plot::REVP, plan.substr(4, 1));
  plot.SetText(plot::PAR1, number.substr(0, 1));
  plot.SetText(plot::PAR2, number.substr(1, 3));
  plot.SetText(plot::SUBP, number.substr(4, 1));
  return plot;
}

class PlotTableFixture {
 public:
  PlotTableFixture() : home(false), disks(home.path()), store(disks) {
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store.CreateIndex(kPlotTableFile, kPlanIndex, false, {"PIAS", "REVP"});
    store.CreateIndex(kPlotTableFile, kPlotKeyIndex, true,
                      {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
    store.SetIndex(kPlotTableFile, kPlotKeyIndex);
  }
  void Insert(const std::vector<PlotRecord>& plots) {
    for (PlotRecord plot : plots) {
      plot.PrepareForSave();
      store.Insert(kPlotTableFile, plot.Bytes());
    }
  }

  TestHome home;
  Disks disks;
  IndexedTableStore store;
};

// A selection as the mask stores it: scope "Reg.", every criterion blank.
inline SelectionRecord BlankSelection() {
  SelectionRecord record;
  for (const SelectionField& field : selection::kFields) record.SetText(field, "");
  record.SetText(selection::ScopeType, "Reg.");
  return record;
}

}  // namespace qvt::testing
