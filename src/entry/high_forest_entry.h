// GESCFQVT, the entry and update of high-forest and unwooded plots on masks F1 to F6: the
// program's state, the vocabulary its field rules are written in, and the tables of rules,
// one per mask, that the store and check step dispatches on. The engine (lib/masks) drives
// the fields; this program says what each field means.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "entry/plot_entry_block.h"
#include "lib/masks/mask_engine.h"
#include "lib/qvtlib/forest_lookups.h"
#include "lib/records/code_record.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

class HighForestEntry;

// A field rule: what the store and check step does on one field of a mask.
using HighForestRule = void (*)(HighForestEntry& entry);
struct NamedRule {
  std::string_view code;  // the field's column as the masks spell it ("SPE", "NTd")
  HighForestRule rule;
};

// The rules of each mask, one table per file.
std::span<const NamedRule> MaskF1Rules();
std::span<const NamedRule> MaskF2Rules();
std::span<const NamedRule> MaskF3Rules();
std::span<const NamedRule> MaskF4Rules();
std::span<const NamedRule> MaskF5Rules();
std::span<const NamedRule> MaskF6Rules();

// Masks of the program.
namespace hf_mask {
inline constexpr int kPlot = 1;
inline constexpr int kStand = 2;
inline constexpr int kTally = 3;
inline constexpr int kCubedTally = 4;
inline constexpr int kStandValues = 5;
inline constexpr int kCuttingPlan = 6;
}  // namespace hf_mask

// The tally sheet that takes the plot after mask F2 and gives it back on F5 (or F2).
inline constexpr std::string_view kTallySheetProgram = "PIELIQVT";

class HighForestEntry : public MaskProgram {
 public:
  HighForestEntry(Machine& machine, PlotEntryBlock& block, const FieldDefinitionFile& fields);

  // MaskProgram
  std::string MaskScreenPath() override;
  void SetUpField(FieldDefinition& field) override;
  void EnterField() override;
  void AfterStatusLine() override;
  void StoreAndCheck() override;
  bool BeforeStep() override;
  bool OnKey() override;
  bool LeaveMaskForward() override;
  bool PreviousMask() override;
  int BackTarget(int here) override;
  void Abandon() override;
  void EndOfRecord() override;
  int CursorOffset() override;
  std::string_view ZeroMark(const FieldDefinition& field) override;

  // --- The vocabulary of the rules ---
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
  // PgUp, PgDn, Home or End on a field that ends a mask.
  void PageKeys(const Key& leaving_key);
  // Saves the record; from mask 6 the key of the next plot is prepared.
  void Save();
  // Saves and starts the tally sheet, which opens on `tally_mask` (3 forward, 4 back).
  [[noreturn]] void HandOverToTallySheet(int tally_mask);
  // The plot key check of the sub-plot field, and the browse of the plan's plots.
  void CheckPlotKey();
  void BrowsePlots();
  void ShowPlanCode(int row, int column);

  PlotRecord& record() { return block.record; }
  const PlotRecord& record() const { return block.record; }
  std::string& value() { return engine->value; }
  FieldDefinition& field() { return engine->field; }
  bool DisplayOnly() const { return engine->display_only; }
  bool Browsing() const { return engine->browsing; }

  Machine& machine;
  PlotEntryBlock& block;
  const FieldDefinitionFile& fields;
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
  SiteScoreTable site_scores = kSiteScores;
  double potential_stature = 0;
  VolumeTableRows volume_rows{};
};

// The rule of a field that has no rule of its own: store-or-fetch, normalise, store.
inline void PlainField(HighForestEntry& entry) { entry.Plain(); }

// The program: started by the menu (mask 0 in the block: a fresh start) or by the tally
// sheet (the mask to continue on).
Next RunHighForestEntry(Machine& machine, std::string_view tail);

}  // namespace qvt
