// The pause key of printing and other long runs: Esc pauses between two steps, any other key
// goes on, End abandons the run and starts the program the run came from. Each program passes
// its own pause text and the program to return to.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace qvt {

struct PauseStyle {
  std::string_view text;  // one screen row, written at the cursor
  std::string_view return_program = "MENU0QVT";
  // 0: the text goes at the cursor in the colours in use. A row: the text goes at its column 1
  // in `attribute`, the colours become 7 on 0, pending keys are discarded, and after the pause
  // the row is blanked and the cursor goes back where it was.
  int row = 0;
  std::uint8_t attribute = 0x07;
};

inline constexpr std::string_view kPrintPauseText =
    "pausa: un tasto qualsiasi (tranne ESC) per ripartire / tasto END-FINE per finire";
inline constexpr PauseStyle kPrintPause{.text = kPrintPauseText};

// The handler itself: beeps, shows the text, waits for a key other than Esc; End closes all
// files and leaves for the return program. Otherwise the text is blanked and the run goes on.
// Other trapped keys (help, shell) run their own handlers during the pause.
void PauseOnEscape(Machine& machine, const PauseStyle& style);

// Arms Esc with the handler for the rest of the program.
void ArmPauseKey(Machine& machine, const PauseStyle& style);

}  // namespace qvt
