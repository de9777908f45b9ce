// The frame and heading that the main menu and the environment editor share: a single-line box
// over rows 1 to 24 and the names of the region and its service.
#pragma once

#include "platform/machine.h"

namespace qvt {

// Clears the screen in 7 on 0 and draws the frame and heading in 15 on 0.
void DrawHubFrame(Machine& machine);

}  // namespace qvt
