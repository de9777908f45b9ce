// Plans and plots for the tests of the programs that work on the plots of a plan: a code table
// with the plans named, and plot records stored in the plot table.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/records/code_record.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/machine.h"

namespace qvt::testing {

// A plan of the code table: its code ("101_1") and name.
struct TestPlan {
  std::string code;
  std::string name;
};

// The code table holds only these plans and codes (and one species code, so that other types
// follow the plans): the installed table is replaced.
inline void WritePlans(Machine& machine, const std::vector<TestPlan>& plans,
                       const std::vector<CodeRecord>& other_codes = {}) {
  IndexedTableStore& store = machine.store();
  store.Close(kCodeTableFile);
  machine.disks().Delete(kCodeDatabase);  // only these: not the installed code list
  store.OpenTable(kCodeDatabase, kCodeTableName, CodeRecordLayout(), kCodeTableFile);
  store.CreateIndex(kCodeTableFile, kCodeTypeIndex, false, {"TIPOREC"});
  store.CreateIndex(kCodeTableFile, kCodeIndex, true, {"TIPOREC", "CODIREC"});
  for (const TestPlan& plan : plans) {
    store.Insert(kCodeTableFile, CodeRecord::Make('A', plan.code, plan.name).Bytes());
  }
  store.Insert(kCodeTableFile, CodeRecord::Make('S', "ABE", "Abete bianco  1").Bytes());
  for (const CodeRecord& code : other_codes) store.Insert(kCodeTableFile, code.Bytes());
  store.Close(kCodeTableFile);
}

// A plot of a plan ("101_1") with its number ("10120"), survey method and locality.
inline PlotRecord TestPlot(std::string_view plan, std::string_view number,
                           std::string_view survey = "1", std::string_view locality = "") {
  PlotRecord record;
  record.SetText(plot::PIAS(1), plan.substr(0, 3));
  record.SetText(plot::REVP(1), plan.substr(4, 1));
  record.SetText(plot::PAR1(1), number.substr(0, 1));
  record.SetText(plot::PAR2(1), number.substr(1, 3));
  record.SetText(plot::SUBP(1), number.substr(4, 1));
  record.SetText(plot::RIL1(1), survey);
  record.SetText(plot::LOCA(1), locality);
  record.PrepareForSave();
  return record;
}

inline void StorePlots(Machine& machine, const std::vector<PlotRecord>& plots) {
  IndexedTableStore& store = machine.store();
  OpenPlotDatabase(machine);
  store.BeginTransaction(kPlotTableFile);
  for (const PlotRecord& plot : plots) store.Insert(kPlotTableFile, plot.Bytes());
  store.Commit(kPlotTableFile);
  store.Close(kPlotTableFile);
}

// The menu that a plot program starts at its end, standing in for MENU0QVT: the chain ends.
inline Next MenuStub(Machine&, std::string_view) { return Next::End(); }

// The environment file names the plan as the one the plot programs work on.
inline std::string EnvironmentNaming(std::string_view plan) {
  return "FLG1,1\r\nCOD3," + std::string(plan) + "   \r\n";
}

}  // namespace qvt::testing
