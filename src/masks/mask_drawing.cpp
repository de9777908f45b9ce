/*
 * Paints each mask on page 0 in layers, later ones overwriting earlier ones, and writes the page's
 * cells to the mask's file. DrawMask takes frames, titles, rules and texts from the layout, then
 * the matching fields from the field table, then the texts that must lie on top. DrawAndSaveMasks
 * repeats this for each layout, with the machine's screen carrying the picture from drawing to
 * saving.
 */
#include "masks/mask_drawing.h"

#include <string>

#include "lib/qvtlib/boxes.h"
#include "lib/records/mask_screen.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr std::uint8_t kBright = Attribute(15, 0);
constexpr std::uint8_t kLabel = Attribute(7, 0);
constexpr std::uint8_t kInput = Attribute(0, 7);

constexpr std::string_view kRegion = " REGIONE DEL KORBAL - BOSCANDIA"_pc;
constexpr std::string_view kSystemLine = "DORMELLO - Q.V.T."_pc;
constexpr std::string_view kOneLineTitle =
    " REGIONE DEL KORBAL - BOSCANDIA - DORMELLO -  Q.V.T."_pc;
// " ESC per uscire      Pgup Pgdn ", the four arrows each followed by a blank, the rest.
constexpr std::string_view kKeyLine =
    " ESC per uscire      Pgup Pgdn \x1B \x18 \x19 \x1A   per spostarsi     RETURN per confermare ";

// Covers columns 2 to 79, so the frame's sides at 1 and 80 stay whole.
void DrawRule(TextScreen& screen, const RuleLine& rule) {
  screen.Put(rule.row, kRuleColumn, std::string(kRuleLength, '\xC4'), rule.attr);
  for (const Overlay& overlay : {rule.first, rule.second, rule.third}) {
    if (overlay.column > 0) screen.Put(rule.row, overlay.column, overlay.text, rule.attr);
  }
}

void DrawField(TextScreen& screen, const FieldDefinition& field) {
  const int row = field.Row();
  const int column = field.Column();
  const int width = field.Width();
  const std::string_view label = field.Label();
  screen.Put(row, column - static_cast<int>(label.size()), label, kLabel);
  std::string area(field.InputCells(), '_');
  // With Width() 7 and Decimals() 2 the comma takes index 5, the sixth cell; InputCells() must be
  // larger than that index.
  if (const int decimals = field.Decimals(); decimals > 0) area[width - decimals] = ',';
  screen.Put(row, column, area, kInput);
}

void DrawTexts(TextScreen& screen, std::span<const FixedText> texts) {
  for (const FixedText& text : texts) screen.Put(text.row, text.column, text.text, text.attr);
}

}  // namespace

void DrawMask(Machine& machine, const MaskLayout& layout, const FieldDefinitionFile& fields) {
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.ClearPage();
  // All boxes share columns 1 and 80 and row 24, so a later one overwrites the sides and bottom of
  // an earlier one. The selection mask relies on this: its double frame comes last, and the single
  // boxes leave only their top lines as dividers.
  for (const Frame& frame : layout.frames)
    DrawBox(machine, 15, 0, 0, frame.style, 1, frame.top, 80, 24);
  if (layout.titles == Titles::kA) {
    screen.Put(1, 20, kRegion, kBright);
    screen.Put(2, 14, kSystemLine, kBright);
  } else if (layout.titles == Titles::kB) {
    screen.Put(1, 6, kOneLineTitle, kBright);
  }
  if (layout.key_line) screen.Put(25, 1, kKeyLine, kBright);
  for (const RuleLine& rule : layout.rules) DrawRule(screen, rule);
  DrawTexts(screen, layout.before);
  if (!layout.mask_id.empty()) {
    for (const FieldDefinition& field : fields.Records()) {
      // The id is compared whole, including the leading blank of " F1".
      if (field.Active() && field.MaskId() == layout.mask_id) DrawField(screen, field);
    }
    const std::string label = std::string(layout.spaced_label ? " maschera " : " maschera") +
                              std::string(layout.mask_id) + " ";
    screen.Put(24, 3, label, kBright);
  }
  DrawTexts(screen, layout.after);
  screen.SetColors(15, 0);
}

void DrawAndSaveMasks(Machine& machine, const FieldDefinitionFile& fields, int adapter_code) {
  for (const MaskLayout& layout : MaskLayouts()) {
    DrawMask(machine, layout, fields);
    machine.Refresh();
    machine.disks().Replace(layout.file,
                            MaskScreenBytes(machine.screen().PageCells(0), adapter_code));
    // Traps are checked once the file is written, not between drawing and saving. DrawMask clears
    // the page, so the next mask does not depend on what a trap left there.
    machine.CheckTraps();
  }
}

}  // namespace qvt
