// The screen-mask programs: MASCHQVT draws every form screen from the field table and saves it
// as a mask file; INDEFQVT lists the field range of each entry mask for those who keep the
// field table by hand.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// MASCHQVT: asks nothing, draws and saves the thirteen masks, starts the archive menu.
Next RunMaskDrawing(Machine& machine, std::string_view tail);
// INDEFQVT: a line tool; prints the lowest and highest active record of masks F1..F6, C1..C5.
Next RunFieldRangeListing(Machine& machine, std::string_view tail);

}  // namespace qvt
