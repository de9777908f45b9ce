// PIELIQVT, the tally sheet of a high-forest plot: the counts of trees by species and diameter
// class on mask F3, the cubed tally with the volumes on mask F4, the stand values, and the two
// histograms. It runs only as the high-forest entry's partner: it takes the plot in the shared
// block, updates it in the plot table and hands it back on mask F5 (or F2). For an estimate it
// shows no mask: stand values, the normal-forest page, and back on mask F5.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "entry/plot_entry_block.h"
#include "lib/masks/mask_engine.h"
#include "lib/records/field_definition.h"
#include "lib/stand/volume_rows.h"
#include "platform/machine.h"

namespace qvt {

class TallySheet;

// A field rule of the tally masks.
struct TallyRule {
  std::string_view code;
  void (*rule)(TallySheet& sheet);
};
std::span<const TallyRule> TallyMaskRules();  // masks F3 and F4

// The masks of the sheet.
inline constexpr int kTallyMask = 3;
inline constexpr int kCubedTallyMask = 4;

// The entry program the sheet hands the plot back to.
inline constexpr std::string_view kHighForestProgram = "GESCFQVT";

class TallySheet : public MaskProgram {
 public:
  TallySheet(Machine& machine, PlotEntryBlock& block) : machine(machine), block(block) {}

  // MaskProgram
  std::string MaskScreenPath() override;
  void StoreAndCheck() override;
  bool OnKey() override;
  void Abandon() override;
  std::string_view ZeroMark(const FieldDefinition& field) override;

  // The count cells of mask F3: NA(i, j) is FirstCell() + 16 (i - 1) + (j - 1).
  int FirstCell() const;
  int LastCell() const { return FirstCell() + 95; }

  // Mask F3 with its values, the cursor on `cell`.
  void ShowTally(int cell);
  // Enter on the last cell: the species sorted, the totals, the sheet again and its question.
  void EndOfSheet();
  // Mask F4: the volumes, the stand values, the save and its question, then the histograms.
  // Returns when the user goes back to the tally (mask F3 on screen).
  void CubedTally();
  // The volumes of the counts; when they are too large for their columns, the two messages
  // and the tally again (false).
  bool VolumesFit();
  void OverflowMessages();
  // The histogram pages; returns only for PgUp or Home on the first page (back to the cubed
  // tally), else the plot goes back to the entry on mask F5.
  void Histograms();
  // The estimate: stand values, save, the normal-forest page, back on mask F5.
  [[noreturn]] void Estimate();
  // PgUp on the tally: species sorted, saved, back to the entry on mask F2.
  [[noreturn]] void BackToStandMask();
  [[noreturn]] void HandBack(int mask);
  // The plot back into the plot table (inserted should it be missing).
  void UpdatePlotRecord();
  // The stored plot of the block's key, or an empty record with only the key.
  void ReloadPlotRecord();

  PlotRecord& record() { return block.record; }
  std::string& value() { return engine->value; }
  FieldDefinition& field() { return engine->field; }

  Machine& machine;
  PlotEntryBlock& block;
  MaskEngine* engine = nullptr;
  StandVolumeRows rows{};
};

Next RunTallySheet(Machine& machine, std::string_view tail);

}  // namespace qvt
