#include "lib/printing/pause_key.h"

#include <string>

namespace qvt {

void PauseOnEscape(Machine& machine, const PauseStyle& style) {
  TextScreen& screen = machine.screen();
  machine.Beep();
  const int row = screen.CursorRow();
  screen.Print(style.text);
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEnd) {
      machine.CloseAllFiles();
      machine.Leave(Next::Program(std::string(style.return_program)));
    }
    if (key != key::kEsc) break;  // Esc does not resume: it is the pause key itself
  }
  screen.Locate(row, 1);
  screen.Print(std::string(kColumns, ' '));
  screen.Locate(row, 1);
}

void ArmPauseKey(Machine& machine, const PauseStyle& style) {
  machine.ArmTrap(key::kEsc, [&machine, style] { PauseOnEscape(machine, style); });
}

}  // namespace qvt
