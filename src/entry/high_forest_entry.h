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

#include "entry/plot_entry.h"
#include "entry/plot_entry_block.h"
#include "lib/masks/mask_engine.h"
#include "lib/qvtlib/forest_lookups.h"
#include "lib/records/code_record.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

class HighForestEntry;

using NamedRule = RuleFor<HighForestEntry>;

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

class HighForestEntry : public PlotEntry {
 public:
  HighForestEntry(Machine& machine, PlotEntryBlock& block, const FieldDefinitionFile& fields);

  // MaskProgram
  std::string MaskScreenPath() override;
  void SetUpField(FieldDefinition& field) override;
  void EnterField() override;
  void StoreAndCheck() override;
  bool LeaveMaskForward() override;
  bool PreviousMask() override;
  int BackTarget(int here) override;
  void Abandon() override;
  void EndOfRecord() override;
  int CursorOffset() override;
  std::string_view ZeroMark(const FieldDefinition& field) override;

  // PlotEntry
  int BrowseTarget(const Key& key) override;

  // PgUp, PgDn, Home or End on a field that ends a mask.
  void PageKeys(const Key& leaving_key);
  // Saves the record; from mask 6 the key of the next plot is prepared.
  void Save();
  // Saves and starts the tally sheet, which opens on `tally_mask` (3 forward, 4 back).
  [[noreturn]] void HandOverToTallySheet(int tally_mask);

  PlotEntryBlock& block;
  SiteScoreTable site_scores = kSiteScores;
  double potential_stature = 0;
  VolumeTableRows volume_rows{};
};

// The program: started by the menu (mask 0 in the block: a fresh start) or by the tally
// sheet (the mask to continue on).
Next RunHighForestEntry(Machine& machine, std::string_view tail);

}  // namespace qvt
