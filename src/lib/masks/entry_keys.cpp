/*
 * Answers the help, code list, volume table and abandon keys of the entry programs by running
 * viewers as child programs and then restoring what the user was working in. ArmEntryKeys ties the
 * handlers to the engine, whose current field supplies the topic, the code type and the place to
 * which the cursor returns. ConfirmAbandon is not armed here; it is called with the engine and
 * either leaves the program or puts the cursor back on its field.
 */
#include "lib/masks/entry_keys.h"

#include "lib/records/plot_table.h"
#include "platform/cp437.h"

#include "lib/numbers/number_text.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kAbandonTone = 128;
constexpr int kPagerPage = 3;
constexpr unsigned char kDoubleRule = 205;

void CursorBack(Machine& machine, int row, int column) {
  machine.screen().SetColors(15, 0);
  machine.screen().SetCursor(true);
  machine.screen().Locate(row, column);
}

}  // namespace

std::string HelpTopicOf(const FieldDefinition& field) {
  if (field.Code() == "SPE") return field.FirstSubscript() <= 1 ? "   SPE(1)" : "   SPE(2)";
  return std::string(field.FieldCode());
}

void ShowHelpTopic(Machine& machine, std::string_view topic, int row, int column) {
  machine.RunChild("TOMOVIS DATIQVT\\DOCQVT " + std::string(topic) + " " +
                   std::string(kManualColours));
  CursorBack(machine, row, column);
}

void ShowCodeList(Machine& machine, char code_type, int row, int column, std::string_view index) {
  const std::string topic = code_type == ' ' ? std::string(index) : std::string(1, code_type);
  machine.RunChild("TOMOVIS DATIQVT\\CODQVT " + topic + " " + std::string(kCodeListColours));
  CursorBack(machine, row, column);
}

void ShowVolumeTables(Machine& machine) {
  TextScreen& screen = machine.screen();
  // Both the written and the visible page move to the pager's, so that its output does not
  // overwrite the mask on page 0; afterwards both must go back.
  screen.SetActivePage(kPagerPage);
  screen.SetVisiblePage(kPagerPage);
  machine.RunChild("PRDOCQVT DATIQVT\\TAVCUB.TAB");
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
}

void ReturnToMenu(Machine& machine) {
  machine.CloseAllFiles();
  machine.Leave(Next::Program("MENU0QVT"));
}

void ConfirmAbandon(MaskEngine& engine, const AbandonStyle& style) {
  Machine& machine = engine.machine;
  machine.Tone(kAbandonTone, 3);
  engine.StatusLine(engine.record_loaded ? style.loaded_warning : style.new_warning, 15, 1);
  machine.Pause(2);
  machine.Tone(kAbandonTone, 3);
  engine.StatusLine(style.question, 15, 1);
  const Key answer = Upper(machine.WaitKey());
  if (answer == "S") {
    machine.screen().SetColors(7, 0);
    // ReturnToMenu does not return, so the line after it is reached only when the style keeps the
    // files open.
    if (style.close_files) ReturnToMenu(machine);
    machine.Leave(Next::Program("MENU0QVT"));
  }
  engine.StatusLine(std::string(kStatusWidth, static_cast<char>(kDoubleRule)), 15, 0);
  // The display step may already have moved the cursor on for this key: from field 12 it stands at
  // 13, and this takes it back to 12.
  engine.UndoAdvance();
}

void ArmEntryKeys(MaskEngine& engine, const EntryKeyStyle& style, int adapter_code) {
  Machine& machine = engine.machine;
  // The style is copied into the handlers but the engine is held by reference, so it must outlive
  // the armed keys, as must the texts that the style's views point to.
  machine.ArmTrap(key::kF1, [&engine, style] {
    const std::string topic =
        style.fixed_topic.empty() ? HelpTopicOf(engine.field) : std::string(style.fixed_topic);
    ShowHelpTopic(engine.machine, topic, engine.field.Row(), engine.field.Column());
  });
  machine.ArmTrap(key::kF2, [&engine, style] {
    if (!style.fixed_code_list.empty()) {
      ShowCodeList(engine.machine, ' ', engine.field.Row(), engine.field.Column(),
                   style.fixed_code_list);
      return;
    }
    const char type = style.code_type_of ? style.code_type_of(engine.field.FieldCode())
                                         : engine.program.CodeListOf(engine.field);
    ShowCodeList(engine.machine, type, engine.field.Row(), engine.field.Column());
  });
  if (style.volume_tables) {
    machine.ArmTrap(key::kF3, [&machine] { ShowVolumeTables(machine); });
  }
  ArmDosShell(machine, style.shell, adapter_code);
}

}  // namespace qvt
