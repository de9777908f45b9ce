// The F10 key of the function programs: a DOS command shell on a spare display page, so that
// the program's own screen on page 0 is intact when the user types EXIT and returns.
#pragma once

#include "platform/machine.h"

namespace qvt {

struct DosShellStyle {
  // The adapter code chooses the page (Hercules page 1, others page 2) and code 0 opens no
  // shell; otherwise page 2 always.
  bool gated_by_adapter = true;
  // False for the menu: page 2 keeps what it held and the colours are not set first.
  bool clear_page = true;
  int cursor_stop_line = 2;          // the cursor shows scan lines 6 to this during the shell
  bool cursor_hidden_after = false;  // else scan lines 1 to 8 afterwards
};

// The styles of the programs that carry the key.
inline constexpr DosShellStyle kEnvironmentEditorShell{};
inline constexpr DosShellStyle kHighForestShell{};
inline constexpr DosShellStyle kCoppiceShell{.cursor_stop_line = 1};
inline constexpr DosShellStyle kDeletionShell{.cursor_stop_line = 1, .cursor_hidden_after = true};
inline constexpr DosShellStyle kMainMenuShell{.clear_page = false, .cursor_stop_line = 1};
inline constexpr DosShellStyle kAlwaysPageTwoShell{.gated_by_adapter = false,
                                                   .cursor_stop_line = 1};

// Runs the shell; returns to the interrupted step with page 0 active and visible and the
// colours 7 on 0.
void OpenDosShell(Machine& machine, const DosShellStyle& style, int adapter_code);

// Arms F10 with the shell for the rest of the program.
void ArmDosShell(Machine& machine, const DosShellStyle& style, int adapter_code);

}  // namespace qvt
