// GESCCQVT, the entry and update of coppice plots on masks C1 to C5: the program's state, the
// route of each coppice form through the masks, and the tables of rules, one per mask. A
// regular coppice runs C1, C2 (its cuts), C3 (from the special information), C4 (its plan)
// and C5 (from the improvement works); a coppice to convert runs C1, C3, C5; a coppice left
// to natural evolution or ageing runs C1, C3 (from its ageing data) and C5 (from the works).
// The plot is saved only from the question after the last field of C5, and its values stay
// in hand as defaults for the next plot.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "entry/plot_entry.h"
#include "lib/masks/mask_engine.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

class CoppiceEntry;
using CoppiceRule = RuleFor<CoppiceEntry>;

std::span<const CoppiceRule> MaskC1Rules();
std::span<const CoppiceRule> MaskC2Rules();
std::span<const CoppiceRule> MaskC3Rules();
std::span<const CoppiceRule> MaskC4Rules();
std::span<const CoppiceRule> MaskC5Rules();

// Masks of the program, and the places within them that the route counts on (fields after
// the mask's first).
namespace cc_mask {
inline constexpr int kPlot = 1;
inline constexpr int kRegularCuts = 2;
inline constexpr int kConversionCuts = 3;  // also the ageing data and special information
inline constexpr int kRegularPlan = 4;
inline constexpr int kConversionPlan = 5;  // also the improvement works
inline constexpr int kCount = 5;
inline constexpr int kAfterKey = 5;      // mask 1: the field after the plot key
inline constexpr int kFirstCut = 7;      // masks 2 to 5: CIDP, or the first cut
inline constexpr int kAgeingData = 34;   // mask 3: DECI
inline constexpr int kSpecialInfo = 40;  // mask 3: ACCI
inline constexpr int kWorks = 24;        // mask 5: AOPM
}  // namespace cc_mask

class CoppiceEntry : public PlotEntry {
 public:
  CoppiceEntry(Machine& machine, const FieldDefinitionFile& fields);

  // MaskProgram
  std::string MaskScreenPath() override;
  void SetUpField(FieldDefinition& field) override;
  void EnterField() override;
  void StoreAndCheck() override;
  bool OnKey() override;
  bool LeaveMaskForward() override;
  bool PreviousMask() override;
  int BackTarget(int here) override;
  void Abandon() override;
  int CursorOffset() override;
  std::string_view ZeroMark(const FieldDefinition& field) override;

  // PlotEntry
  char CodeTypeOf(std::string_view field_code, int element) override;
  int BrowseTarget(const Key& key) override;

  // --- For the rules ---
  int CutCount() const;
  int SurveyYearNow() const;
  // The mask-end message on row 24, then a key: Up or Left keeps the cursor where `back_to`
  // says (a field record), any other key leads on to the next mask.
  void EndOfMask(std::string_view message, int back_to);
  // The question after the last field: "S" saves and starts a new plot on mask 1.
  void AskToSave();

  PlotRecord plot;
  int form = 0;  // the coppice form of the record in hand, kept from plot to plot
  bool cut_count_changed = false;
  // The letter typed for each volume-table digit 1 to 4 ('\0': none yet).
  std::array<char, 5> table_letters{};
};

// The program: started by the menu; it shares no block with any program.
Next RunCoppiceEntry(Machine& machine, std::string_view tail);

}  // namespace qvt
