/*
 * Arming Esc stores a handler that shows the pause text, waits, and either ends the run or clears
 * the text and returns to the interrupted step.
 */
#include "lib/printing/pause_key.h"

#include <string>

namespace qvt {

void PauseOnEscape(Machine& machine, const PauseStyle& style) {
  TextScreen& screen = machine.screen();
  machine.Beep();
  // Read before any text is written, since writing the pause text may move the cursor.
  const int cursor_row = screen.CursorRow();
  const int cursor_column = screen.CursorColumn();
  const int row = style.row > 0 ? style.row : cursor_row;
  if (style.row > 0) {
    screen.Put(row, 1, style.text, style.attribute);
    screen.SetColors(7, 0);
    machine.DiscardKeys(15);
  } else {
    screen.Print(style.text);
  }
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEnd) {
      machine.CloseAllFiles();
      machine.Leave(Next::Program(std::string(style.return_program)));
    }
    if (key != key::kEsc) break;  // Esc does not resume: it is the pause key itself
  }
  if (style.row > 0) {
    screen.Put(row, 1, std::string(kColumns, ' '), screen.CurrentAttribute());
    screen.Locate(cursor_row, cursor_column);
    return;
  }
  screen.Locate(row, 1);
  screen.Print(std::string(kColumns, ' '));
  screen.Locate(row, 1);
}

void ArmPauseKey(Machine& machine, const PauseStyle& style) {
  // The style is copied into the handler, but the texts its views point to and the machine are
  // not, so both must outlast the trap.
  machine.ArmTrap(key::kEsc, [&machine, style] { PauseOnEscape(machine, style); });
}

}  // namespace qvt
