// What the two plot entry programs share: the vocabulary in which their field rules are
// written, the plot key check and the browse through the plan's plots. GESCFQVT (high forest
// and unwooded plots) and GESCCQVT (coppice plots) each derive their program from PlotEntry
// and keep a table of rules per mask; a rule that both programs apply to the same field is
// written once, over PlotEntry, and stands in both tables through `Shared`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/masks/mask_engine.h"
#include "lib/records/code_record.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// A field rule: what the store and check step does on one field of a mask.
template <class Entry>
struct RuleFor {
  std::string_view code;  // the field's column as the masks spell it ("SPE", "NTd")
  void (*rule)(Entry& entry);
};

class PlotEntry;

// A rule written once for both entry programs, as it stands in either program's table.
template <void (*Rule)(PlotEntry&)>
inline constexpr auto Shared = [](auto& entry) { Rule(entry); };

// Runs the rule of `code` in a table; a code the table does not name is not stored.
template <class Entry>
void RunRule(std::span<const RuleFor<Entry>> rules, std::string_view code, Entry& entry) {
  for (const RuleFor<Entry>& named : rules) {
    if (named.code == code) {
      named.rule(entry);
      return;
    }
  }
}

// How the plot key check and the browse tell the program's own plots from the other's.
struct PlotKindStyle {
  bool coppice;                      // the program's plots are coppice plots
  std::string_view refused_message;  // a plot key of the other kind
  std::string_view own_mark;         // row 1, column 63, while browsing
  std::string_view other_mark;       // over a plot of the other kind met in the browse
  std::string_view empty_plan;       // a plan without plots of the program's kind
  bool new_plot_keeps_values;        // a new plot key keeps the values in hand as defaults
};

class PlotEntry : public MaskProgram {
 public:
  PlotEntry(Machine& machine, PlotRecord& record, const FieldDefinitionFile& fields,
            const PlotKindStyle& kind)
      : machine(machine), fields(fields), kind(kind), record_(record) {}

  // MaskProgram: on the plot number of the first mask a blank starts a new record and Enter
  // browses the plan's plots; the first field shows the plan code.
  void EnterField() override;
  void AfterStatusLine() override;
  bool BeforeStep() override;
  bool OnKey() override;
  char CodeListOf(const FieldDefinition& field) override;

  // --- What each program says of itself ---
  // The code list of a coded field (the species of a coppice differ by rank).
  virtual char CodeTypeOf(std::string_view field_code, int element);
  // The mask that Home, End, PgUp or PgDn lead to in the browse, 0 for none (a tone).
  virtual int BrowseTarget(const Key& key) = 0;

  // --- The vocabulary of the rules ---
  // Masks after the first repeat the plot key and the survey year in fields of their own.
  void EchoPlotKey();
  // The first steps of every store and check step: the subscripts, the flags, the value
  // trimmed (not a species code, whose blanks count).
  void BeginStep();
  // The record column of the current field (its element, or its tally cell).
  Field ColumnField() const;
  // A non-empty value goes into the column; an empty one takes the column's stored text.
  void StoreOrFetch();
  void StoreOrFetch(Field field);
  // The value into the column (cut or blank-padded).
  void Store();
  void Store(Field field) { record().SetText(field, value()); }
  void Fetch(Field field) { value() = std::string(record().Text(field)); }
  void Normalise() { engine->NormaliseFieldValue(); }
  // Store-or-fetch, normalise, store: the rule of most fields.
  void Plain();
  // The code-table check of the value; true when the code was found.
  bool Lookup();
  // The digits of a column read as a number (blank or zero bytes give 0), no decimals applied.
  double Number(Field field) const;
  double ValueNumber() const;
  bool Blank(Field field) const;
  // Sends the cursor to a field of the mask: the display step's advance lands it there.
  void SendCursorTo(std::string_view code, int element = 0);
  void Message(std::string_view text);
  // The line of keys, shown on row 25 when not browsing.
  void NavigationLine();
  // The plot key check of the sub-plot field, and the browse of the plan's plots.
  void CheckPlotKey();
  void BrowsePlots();
  void ShowPlanCode(int row, int column);

  PlotRecord& record() { return record_; }
  const PlotRecord& record() const { return record_; }
  std::string& value() { return engine->value; }
  FieldDefinition& field() { return engine->field; }
  bool DisplayOnly() const { return engine->display_only; }
  bool Browsing() const { return engine->browsing; }

  Machine& machine;
  const FieldDefinitionFile& fields;
  const PlotKindStyle& kind;
  MaskEngine* engine = nullptr;

  int element_i = 1;
  int element_j = 1;
  int method = 0;  // the survey method, RIL1
  CodeRecord code_buffer;
  PlotRecord blank_template;
  std::string configured_plan;
  std::string remembered_plot = "     ";
  std::string last_plot_key;
  int last_check_method = 5;
  bool record_exists = false;
  int stored_method = 0;

 private:
  void ShowBrowsedRecord();
  bool IsOwnKind(const PlotRecord& plot) const;
  // The steps of BrowsePlots over the plots of `plan`: the first of the program's own kind, with
  // the table on it (none when the plan has none); one plot back or on, staying on the key
  // `here` at the plan's first or last plot; the masks of the kind; the end of the browse.
  std::optional<PlotRecord> FirstOwnPlot(const std::string& plan);
  void StepInPlan(const std::string& plan, bool forward, const std::vector<std::string>& here);
  void TurnBrowsedMask(const Key& key);
  void EndBrowse(const std::string& plan);
  PlotRecord& record_;
};

// Surfaces of the plot or of its cuts that do not add up.
inline constexpr std::string_view kSurfacesMessage =
    "  I dati delle superfici sono incongruenti:   verificare le somme e correggere  ";

// Small steps of many rules: the working definition changed for this step, the flags.
void Min(PlotEntry& e, std::string_view low);
void Max(PlotEntry& e, std::string_view high);
void Strict(PlotEntry& e);  // the value must lie in its range
void Accept(PlotEntry& e);
void Refuse(PlotEntry& e);
// `zeros` for a value of 0.
void ZeroTo(PlotEntry& e, std::string_view zeros);

// The rules that GESCFQVT and GESCCQVT apply alike. Plot key, location, surfaces and site:
void PlainField(PlotEntry& e);
void PlanNumber(PlotEntry& e);
void PlanRevision(PlotEntry& e);
void PlotNumber(PlotEntry& e);
void SubPlot(PlotEntry& e);
void CodedPlain(PlotEntry& e);
void MapSheet1(PlotEntry& e);
void MapSheet2(PlotEntry& e);
void FreeText(PlotEntry& e);
void ReferencePlot(PlotEntry& e);
void TotalSurface(PlotEntry& e);
void PartSurface(PlotEntry& e);
void NonWoodedSurface(PlotEntry& e);
void NonWoodedKind(PlotEntry& e);
void SurveyYearField(PlotEntry& e);
void Function(PlotEntry& e);
void VegetationBelt(PlotEntry& e);
void ForestType1(PlotEntry& e);
void ForestType2(PlotEntry& e);
void MaximumAltitude(PlotEntry& e);
void AspectSign(PlotEntry& e);
void AspectDegrees(PlotEntry& e);
void SiteClass(PlotEntry& e);
void Species(PlotEntry& e);
void Share(PlotEntry& e);
// The special information of the stand:
void RoadClass1(PlotEntry& e);
void RoadLength(PlotEntry& e);
void RoadClass2(PlotEntry& e);
void InfrastructureKind(PlotEntry& e);
void TourismDamage(PlotEntry& e);

}  // namespace qvt
