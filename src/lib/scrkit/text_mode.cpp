#include "lib/scrkit/text_mode.h"

namespace qvt {

void StartTextScreen(Machine& machine, int foreground, int background) {
  TextScreen& screen = machine.screen();
  machine.SetScreenMode(0);
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
  screen.SetColors(foreground, background);
  screen.ClearPage();
  screen.SetCursor(false);
}

}  // namespace qvt
