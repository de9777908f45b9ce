// Plot table access: the steps that every program working on plots repeats. Which plan the user
// works on, opening (or creating) the plot table with the code table, the code-table check of a
// coded mask field, and saving the plot record being edited.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/records/code_record.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// The plot database: table DATI3NT under file 1, ordered by IndPP (plan and plot, unique);
// IndP (plan) groups the plots of a plan.
inline constexpr std::string_view kPlotDatabase = "DATIQVT\\DATITQVT.MDB";
inline constexpr std::string_view kPlotTableName = "DATI3NT";
inline constexpr int kPlotTableFile = 1;
inline constexpr std::string_view kPlanIndex = "IndP";
inline constexpr std::string_view kPlotKeyIndex = "IndPP";

// Opens table DATI3NT as file 1 with index IndPP selected. When the database was missing (or
// empty, which the file test deletes) it is created with its two indexes.
void OpenPlotDatabase(Machine& machine);

// Closes files 1 and 3, opens the plot table as OpenPlotDatabase does and the code table as
// file 3 with index Ind.
void OpenPlotTable(Machine& machine);

// The configured plan of the environment file, put into the record's key (PIAS, "_", REVP).
// nullopt, and the record untouched, when the file names no plan.
std::optional<std::string> ReadConfiguredPlan(const Disks& disks, PlotRecord& record);

// The code list of a field of the masks (its code as the field definition spells it, e.g.
// "     PIAS"), or ' ' for a field that has none.
char CodeTypeForField(std::string_view field_code);

// The code-table check of a coded field. `buffer.code` holds the value to look up; the type
// comes from the field. Nothing is looked up unless the value was accepted or the look-up mode
// is " F" (then `code_found` keeps its value). A miss sounds a 300 Hz tone under mode " O", and
// under mode " F" when the typed value begins with a letter or a later character. A hit leaves
// the whole code record in the buffer.
void LookupCode(Machine& machine, std::string_view field_code, std::string_view lookup_mode,
                std::string_view typed, bool value_accepted, CodeRecord& buffer, bool& code_found);
// The same under a code type that the caller chose (a program whose fields differ by rank).
void LookupCode(Machine& machine, char code_type, std::string_view lookup_mode,
                std::string_view typed, bool value_accepted, CodeRecord& buffer, bool& code_found);

// Saves the record under its key: replaces the stored plot with the same key, or adds it. The
// record gets "_" in UNDS and CR LF at its end; its PIAS and REVP go into the blank template of
// the next new record. The caller clears its own state (record loaded, end allowed).
void SavePlotRecord(IndexedTableStore& store, PlotRecord& record, PlotRecord& blank_template);

// After a save from the last mask: the record keeps its columns but gets a blank plot number
// and the configured plan's key, ready for the next plot.
void PrepareNextPlot(PlotRecord& record, std::string_view configured_plan);

}  // namespace qvt
