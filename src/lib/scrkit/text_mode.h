// The screen a program starts on: text mode, page 0 written and shown, cleared in the program's
// colours with the cursor hidden.
#pragma once

#include "platform/machine.h"

namespace qvt {

// Text mode 0 with page 0 active and visible, the page cleared in `foreground` on `background`
// (they stay set), the cursor hidden at the first row of the print zone.
void StartTextScreen(Machine& machine, int foreground, int background);

}  // namespace qvt
