// The keys that the entry programs answer the same way wherever the cursor is: F1 the user
// manual at the current field's topic, F2 the code list of the field, F3 the volume tables,
// F10 a command shell, and Esc, which asks whether the record on screen is to be abandoned.
// Each handler runs between two steps of the program and leaves the screen and the cursor as
// they were, so the user goes on in the same field.
#pragma once

#include <string>
#include <string_view>

#include "lib/masks/mask_engine.h"
#include "lib/qvtlib/dos_shell.h"
#include "platform/machine.h"

namespace qvt {

// The colour lists that the manual viewer is given.
inline constexpr std::string_view kManualColours = "019112031001123113015011027063";
inline constexpr std::string_view kCodeListColours = "591646491131500608887247406687";

// The manual topic of a field: its 9-character code as stored; the species fields have one
// topic for the dominant species ("   SPE(1)") and one for the others ("   SPE(2)").
std::string HelpTopicOf(const FieldDefinition& field);

// F1: the user manual at `topic`; afterwards colours 15 on 0 and the cursor, visible, at the
// field's place.
void ShowHelpTopic(Machine& machine, std::string_view topic, int row, int column);
// F2: the code list of a code type letter, or the index of the code lists ("XXX", or the
// `index` a program passes) for ' '; afterwards as F1.
void ShowCodeList(Machine& machine, char code_type, int row, int column,
                  std::string_view index = "XXX");
// F3: the volume tables in the text pager, on text page 3; page 0 comes back as it was.
void ShowVolumeTables(Machine& machine);

// The texts of the abandon question.
struct AbandonStyle {
  std::string_view loaded_warning;  // shown first for a stored record
  std::string_view new_warning;     // for a new one
  std::string_view question;
  bool close_files = true;  // before the menu starts
};
inline constexpr AbandonStyle kEntryAbandon{
    .loaded_warning = "    Se abbandoni non memorizzi i dati di questa scheda ",
    .new_warning = "               E` stato battuto il tasto ESC           ",
    .question = "               Conferma  abbandono  ?  (S/N)  ",
};

// Esc: a warning, then the question. "S" leaves for the menu without saving; any other key
// draws the status line again as a double rule and keeps the cursor on its field.
void ConfirmAbandon(MaskEngine& engine, const AbandonStyle& style = kEntryAbandon);

// Closes every file and starts the menu.
[[noreturn]] void ReturnToMenu(Machine& machine);

// How a program answers F1 and F2; the defaults are those of the entry programs.
struct EntryKeyStyle {
  std::string_view fixed_topic;                                 // "" : the field's own topic
  std::string_view fixed_code_list;                             // "" : the field's code list
  char (*code_type_of)(std::string_view field_code) = nullptr;  // nullptr: the program's
  bool volume_tables = true;                                    // F3 armed
  DosShellStyle shell = kHighForestShell;
};

// Arms F1, F2, F3 and F10 for the rest of the program; the handlers read the engine's current
// field when the key is pressed.
void ArmEntryKeys(MaskEngine& engine, const EntryKeyStyle& style, int adapter_code);

}  // namespace qvt
