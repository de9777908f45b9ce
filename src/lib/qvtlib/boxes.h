// Frames of block or line characters on the text screen, for title and message boxes.
#pragma once

#include "platform/machine.h"

namespace qvt {

enum BoxStyle { kSingleLineBox = 1, kDoubleLineBox = 2, kHalfBlockBox = 3, kFullBlockBox = 4 };

// Sets the text colours to `foreground` on `background` (they stay set) and the border colour,
// then draws the corners, the edges (right - left - 1 characters) and the sides of the box on the
// active page; the inside is left alone. Each number is rounded to the nearest integer, halves
// to even. A style other than 1 to 4 draws nothing. Positions off the screen are clipped.
void DrawBox(Machine& machine, double foreground, double background, double border, double style,
             double left, double top, double right, double bottom);

}  // namespace qvt
