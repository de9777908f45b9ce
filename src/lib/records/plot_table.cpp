/*
 * Opens the plot table with its indexes, looks typed codes up in the code table and saves plots.
 * OpenPlotDatabase leaves the plot key index selected, and SavePlotRecord seeks with the five
 * values of that key, so the tables must be open and that index current before a save. The
 * configured plan reaches a record's key through SetPlanKey, both when it is first read and when
 * the next plot is prepared.
 */
#include "lib/records/plot_table.h"

#include <array>

#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"
#include "lib/records/environment_file.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

struct CodedField {
  std::string_view field;
  char type;
};

// The fields whose values the code table must hold; TAC is checked against the species too.
constexpr std::array kCodedFields = {
    CodedField{"PIAS", 'A'}, CodedField{"REVP", 'A'}, CodedField{"SOTB", 'B'},
    CodedField{"UNAM", 'C'}, CodedField{"IGM1", 'I'}, CodedField{"IGM2", 'I'},
    CodedField{"TIF1", 'T'}, CodedField{"TIF2", 'T'}, CodedField{"CING", 'V'},
    CodedField{"SPE", 'S'},  CodedField{"SDCE", 'L'}, CodedField{"TAC", 'S'},
};

constexpr int kMissTone = 300;

// PIAS, "_" and REVP of a plan code.
void SetPlanKey(PlotRecord& record, std::string_view plan_code) {
  const std::string plan(plan_code.substr(0, kPlanCodeLength));
  record.SetText(PIAS, plan.substr(0, 3));
  record.SetText(UNDS, "_");
  // "012_B" gives "B". The size test keeps substr from throwing on a code too short to have a
  // fifth character, which gets a blank revision.
  record.SetText(REVP, plan.size() > 4 ? plan.substr(4, 1) : " ");
}

}  // namespace

void OpenPlotDatabase(Machine& machine) {
  IndexedTableStore& store = machine.store();
  // Asked before OpenTable, so it tells the state before this call; the indexes are created just
  // for a new database.
  const bool existed = FileExists(machine, kPlotDatabase) == 1;
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
  if (!existed) {
    store.CreateIndex(kPlotTableFile, kPlanIndex, false, {"PIAS", "REVP"});
    store.CreateIndex(kPlotTableFile, kPlotKeyIndex, true,
                      {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
  }
  store.SetIndex(kPlotTableFile, kPlotKeyIndex);
}

void OpenPlotTable(Machine& machine) {
  IndexedTableStore& store = machine.store();
  // Both tables are closed before either is opened again, and the reopening selects the plot key
  // index anew.
  store.Close(kPlotTableFile);
  store.Close(kCodeTableFile);
  OpenPlotDatabase(machine);
  OpenCodeTable(store);
}

// With no configured plan the record is left untouched.
std::optional<std::string> ReadConfiguredPlan(const Disks& disks, PlotRecord& record) {
  std::optional<std::string> plan = ReadConfiguredPlanCode(disks);
  if (plan) SetPlanKey(record, *plan);
  return plan;
}

char CodeTypeForField(std::string_view field_code) {
  // Blanks around the name are ignored but case counts, unlike in FindPlotColumn.
  const std::string_view name = Trim(field_code);
  for (const CodedField& coded : kCodedFields) {
    if (coded.field == name) return coded.type;
  }
  return ' ';
}

void LookupCode(Machine& machine, std::string_view field_code, std::string_view lookup_mode,
                std::string_view typed, bool value_accepted, CodeRecord& buffer, bool& code_found) {
  LookupCode(machine, CodeTypeForField(field_code), lookup_mode, typed, value_accepted, buffer,
             code_found);
}

void LookupCode(Machine& machine, char code_type, std::string_view lookup_mode,
                std::string_view typed, bool value_accepted, CodeRecord& buffer, bool& code_found) {
  // The caller must have put the code to seek in buffer.code. The type is set even when the lookup
  // then stops early.
  buffer.type = code_type;
  const bool free_mode = lookup_mode == " F";
  // Leaves code_found as the caller had it, so it may still hold the result of an earlier lookup.
  if (!value_accepted && !free_mode) return;
  const std::optional<CodeRecord> found = SeekCode(machine.store(), buffer.type, buffer.code);
  if (!found) {
    const bool begins_with_letter =
        !typed.empty() && static_cast<unsigned char>(typed.front()) > 64;
    if (lookup_mode == " O" || (free_mode && begins_with_letter)) machine.Tone(kMissTone, 1);
    code_found = false;
    return;
  }
  // Replaced on a hit only; after a miss the buffer keeps its code and other contents.
  buffer = *found;
  code_found = true;
}

void SavePlotRecord(IndexedTableStore& store, PlotRecord& record, PlotRecord& blank_template) {
  // The seek decides between the two writes below: a plot already stored under this key is
  // updated, otherwise a new one is inserted.
  store.SeekEqual(kPlotTableFile, record.KeyColumns());
  blank_template.SetText(PIAS, record.Text(PIAS));
  blank_template.SetText(REVP, record.Text(REVP));
  // Must come before Bytes is taken, since the store is handed the record as it stands.
  record.PrepareForSave();
  if (!store.AtEnd(kPlotTableFile)) {
    store.Update(kPlotTableFile, record.Bytes());
  } else {
    store.Insert(kPlotTableFile, record.Bytes());
  }
}

void PrepareNextPlot(PlotRecord& record, std::string_view configured_plan) {
  // Just the plot number is blanked and the plan set; the other columns carry over from the plot
  // before.
  record.SetText(PAR1, " ");
  record.SetText(PAR2, "   ");
  record.SetText(SUBP, " ");
  SetPlanKey(record, configured_plan);
}

}  // namespace qvt
