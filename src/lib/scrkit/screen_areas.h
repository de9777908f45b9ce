// Rectangles of the text screen: save, restore, scroll, colour and fill them, and read their
// characters, straight in video memory (page 0) and without moving the cursor. Rows and columns
// count from 1. Every routine that takes a rectangle puts its corners in order first, in the
// caller's own variables (first row not below the last, first column not right of the last);
// the parts of a rectangle that lie off the screen are left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/screen.h"

namespace qvt::scrkit {

// --- Video memory ---

constexpr std::uint16_t kMonochromeSegment = 0xB000;
constexpr std::uint16_t kColourSegment = 0xB800;
constexpr int kMonochromeMode = 7;
constexpr int kColourTextMode = 3;

// The text mode as the adapter reports it: mode 7 on a monochrome adapter, 3 on a colour one;
// the video segment follows the mode, and a screen row takes two bytes a column.
struct VideoMode {
  int mode = kColourTextMode;
  int columns = kColumns;
  std::uint16_t segment = kColourSegment;
  int row_width = 2 * kColumns;
};
VideoMode ReadVideoMode(Machine& machine);

// Byte offset of the cell at 0-based row and column: the character, then its attribute.
constexpr int ComputeCellOffset(int row, int column, int row_width = 2 * kColumns) {
  return row * row_width + column * 2;
}

// --- Area buffers ---
// An area buffer holds a saved rectangle: byte 0 its width less one, byte 1 its height less
// one, then the cells row by row from the top, each the character and then the attribute. Its
// first two bytes are enough to put it back anywhere.

// A buffer for the rectangle, its cells all zero.
std::string AreaBuffer(int& row1, int& col1, int& row2, int& col2);
// The rectangle's cells in a new area buffer.
void SaveArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, std::string& buffer);
// Writes a saved area back with its top-left cell at (row, col), at the size it carries.
void RestoreArea(TextScreen& screen, int& row, int& col, const std::string& buffer);

// --- Characters and attributes ---

// The rectangle's characters, width x height of them, row after row, without separators.
std::string AreaText(TextScreen& screen, int& row1, int& col1, int& row2, int& col2);
// Every attribute of the rectangle becomes `attr`; when `inner_attr` differs and the rectangle
// is at least 3 x 3, the cells inside its one-cell border get `inner_attr`. Characters stay.
void PaintArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int attr,
               int inner_attr);
// Every character of the rectangle becomes the first character of `ch` (none when it is empty);
// attributes stay.
void FillAreaChars(TextScreen& screen, int& row1, int& col1, int& row2, int& col2,
                   std::string_view ch);
// Moves the content up by `rows` (down when negative) and left by `cols` (right when negative)
// and blanks, in `attr`, what is uncovered. A zero shift, or one as large as the rectangle,
// blanks it whole.
void ScrollArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int rows, int cols,
                int attr);
// Writes the characters into consecutive cells from (row, col), keeping the attributes, going on
// at column 1 of the next row past the end of a row; stops at the end of the screen.
void WriteVideoText(TextScreen& screen, int row, int col, std::string_view text);

// --- Low-level cell copies (1-based corners, already in order; no normalising) ---

void CopyRectFromVideo(TextScreen& screen, int row1, int col1, int row2, int col2,
                       std::string& buffer);
void CopyRectToVideo(TextScreen& screen, int row, int col, const std::string& buffer);
void SetRectAttributes(TextScreen& screen, int row1, int col1, int row2, int col2, int attr);
void ReadRectChars(TextScreen& screen, int row1, int col1, int row2, int col2, std::string& buffer);

// Puts the corners in order, in place.
void NormaliseCorners(int& row1, int& col1, int& row2, int& col2);

}  // namespace qvt::scrkit
