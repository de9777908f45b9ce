// Window frames with a shadow, and bar or pull-down menus with their selection loop, for
// programs that build their screens from the screen library.
#pragma once

#include <array>
#include <string>

#include "lib/scrkit/key_input.h"
#include "platform/screen.h"

namespace qvt::scrkit {

// Frame styles: 1 blanks, 2 single line, 3 double line, 4 to 6 light, medium and dark shade,
// 7 full block with half blocks on top and bottom, 8 full block.
constexpr int kFrameStyles = 8;
constexpr int kSingleLineFrame = 2;
constexpr int kShadowAttribute = 0x07;

// Draws a frame on the rectangle: its corners are put in order and the last row and column
// limited to the screen, in the caller's variables. A rectangle of fewer than 3 rows or columns
// draws nothing; another style than 1 to 8 draws no border. The frame's characters keep the
// attributes of their cells. With `shadow` above 0, and the frame ending left of the last
// column, the column right of it and the row below it, one cell down and across, turn to
// attribute 7.
void DrawFrame(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int style,
               int shadow);

constexpr int kMenuItems = 20;
constexpr int kMenuItemWidth = 20;

// A menu as DrawMenu draws it and SelectMenu runs it. Item i (1..count) is at index i - 1.
struct MenuRecord {
  int kind = 0;     // 0 a bar menu (items side by side), else a pull-down menu (in a box)
  int current = 1;  // the item chosen, from 1; 0 after Esc
  int count = 0;    // at most 20
  std::array<int, kMenuItems> rows{};
  std::array<int, kMenuItems> cols{};
  std::array<int, kMenuItems> widths{};
  std::array<std::string, kMenuItems> texts;  // up to 20 characters each
  int normal_attr = 0x07;
  int highlight_attr = 0x70;
  int drawn = 0;  // 1 once DrawMenu has drawn it
};

// Draws the menu from the position of its first item, up to its first empty item, and returns
// an area buffer of what it covers. A bar menu puts the trimmed items on the first item's row,
// one blank apart, each as wide as its text. A pull-down menu is a box with a single-line frame
// and a shadow, its top left at the first item's position, holding the items on the rows below,
// 20 characters wide from one column inside the frame; the items' positions become theirs.
// Sets `drawn` to 1.
std::string DrawMenu(TextScreen& screen, MenuRecord& menu);

// Lets the user choose: the current item is highlighted, Left and Right (bar) or Up and Down
// (pull-down) move to the previous or next item, wrapping round, Enter chooses, Esc gives 0; a
// left click on an item chooses it, a click of both buttons (or a played-back recording that
// runs out) counts as Esc. The choice is
// written into `current` and returned. `mode` is passed to GetKey.
int SelectMenu(KeySource& source, MenuRecord& menu, int mode);

}  // namespace qvt::scrkit
