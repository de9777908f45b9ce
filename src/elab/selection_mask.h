// MENUEQVT, the selection mask that opens the elaboration chain: the planner names the
// territory and the criteria that the plots to be summed or tabulated must meet, and the
// selection record that the rest of the chain reads is written when the mask ends. The shared
// mask engine runs the fields; this program gives it the checks of each field, as a table of
// small named rules (selection_checks.cpp), and its own ends: the selection filter SERIEQVT
// after the mask, the menu after a confirmed Esc.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lib/masks/mask_engine.h"
#include "lib/records/field_definition.h"
#include "lib/records/selection_record.h"
#include "platform/machine.h"

namespace qvt {

class SelectionMask;

// The check of one field of the mask: it turns the edited text into the stored form of its
// selection field, accepts or refuses it, and leaves in `value` what the display step shows.
using SelectionCheck = void (*)(SelectionMask& mask);
struct NamedCheck {
  std::string_view code;  // the field's code as the mask spells it ("ALMI", "TIPA")
  SelectionCheck check;
};
std::span<const NamedCheck> SelectionChecks();

inline constexpr std::string_view kSelectionMaskScreen = "DATIQVT\\MASC-R.MAS";
inline constexpr std::string_view kSelectionRunProgram = "SERIEQVT";

class SelectionMask : public MaskProgram {
 public:
  // `tables`: the variant of the tables and extraction, whose mask ends before the tally choice.
  SelectionMask(Machine& machine, const FieldDefinitionFile& fields, bool tables);

  // MaskProgram
  std::string MaskScreenPath() override { return std::string(kSelectionMaskScreen); }
  void AfterStatusLine() override;
  bool BeforeStep() override;
  void StoreAndCheck() override;
  bool OnKey() override;
  void Abandon() override;

  // --- The vocabulary of the checks ---
  // The selection field that the current mask field edits (an element of TIPA for those).
  SelectionField Target() const;
  std::string Stored(const SelectionField& field) const;
  std::string Stored() const { return Stored(Target()); }
  // What the common first step does with a value that begins with a control character.
  enum class Control {
    kAny,         // any code below 32 makes the value one blank
    kBinaryZero,  // only a zero byte does: a range field becomes blanks of its width
    kNone,        // the code fields: nothing
  };
  // The first step of most fields: an empty value (or only blanks) takes the stored one, any
  // other is stored; then the control-character rule; the field counts as accepted.
  void TakeOrStore(Control control = Control::kAny);
  // The mask engine's value check against the field definition (limits, kind, look-up).
  void CheckValue() { engine->NormaliseFieldValue(); }
  void Store() { selection.SetText(Target(), value()); }
  // The value becomes blanks of the field's width, and shows as blanks (not as zeros).
  void ShowBlank();
  // Shows a text at the place of another field of the mask.
  void ShowAt(std::string_view code, std::string_view text);
  // Sends the cursor to a field: the display step's advance lands it there.
  void SendCursorTo(std::string_view code);
  void Refuse() { engine->value_accepted = false; }
  bool Accepted() const { return engine->value_accepted; }
  // A 300 Hz tone, never while a reused selection is only shown again.
  void Tone(double ticks = 1);
  double ValueNumber() const;
  bool Redisplay() const { return engine->display_only; }

  std::string& value() { return engine->value; }
  FieldDefinition& field() { return engine->field; }

  Machine& machine;
  const FieldDefinitionFile& fields;
  const bool tables;
  MaskEngine* engine = nullptr;
  SelectionRecord selection;

 private:
  bool MaskEnded() const;
  [[noreturn]] void EndMask();
};

// The program: started by the menu with the menu choice in the shared block (6 summaries,
// 8 tables) and again by SERIEQVT when a selection found no plot.
Next RunSelectionMask(Machine& machine, std::string_view tail);

}  // namespace qvt
