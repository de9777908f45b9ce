// The graphics screen as a terminal can show it: real pixels as a sixel image, or, where the
// terminal has no sixel, one character cell for each text cell, drawn with quadrant blocks
// (2 x 2 parts of a cell) in two colours, so that bars, axes and curves keep their shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace qvt {

// One of the PC's 16 colours (0..15) for a pixel value of the mode: a 2-colour mode draws in
// bright white, the 4-colour modes in their default palettes, the 256-colour mode in the
// nearest of its first 16 colours.
int PcColourOfPixel(const ScreenMode& mode, int pixel);

// The red, green and blue (0..255) of a colour.
struct Rgb {
  int red, green, blue;
};

// The text rows that the pixels of the mode cover (a text row is `char_height` pixel rows).
int GraphicsRows(const ScreenMode& mode);

// A cell of the block picture: a code point drawn in `foreground` on `background` (PC colours).
struct BlockCell {
  char32_t glyph = U' ';
  int foreground = 7;
  int background = 0;
  bool operator==(const BlockCell&) const = default;
};

// The cell at text row 1..GraphicsRows, column 1..80 of the picture: quadrant blocks, a part
// lit for any pixel in it, or a light or medium shade where the cell holds only lone pixels
// (a dotted pattern, which as quadrants would fill in solid).
BlockCell BlockCellAt(const Graphics& graphics, int row, int column);
// The same cell drawn the other way round: the parts swapped and the colours exchanged, for
// terminals that have bright colours only in front.
BlockCell Inverted(const BlockCell& cell);

// The first `rows` text rows of the pixels as a sixel image, each text cell `cell_width` x
// `cell_height` terminal pixels, in the PC's 16 colours.
std::string SixelImage(const Graphics& graphics, int rows, int cell_width, int cell_height);

}  // namespace qvt
