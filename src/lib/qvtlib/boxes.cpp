/*
 * Sets the colours, then writes a frame cell by cell into the active page, taking the characters
 * from a table indexed by style. The cells are written directly with the attribute read after the
 * colours were set, so that order must stay.
 */
#include "lib/qvtlib/boxes.h"

#include "lib/numbers/rounding.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qvt {
namespace {

struct BoxCharacters {
  std::uint8_t top_left, bottom_left, top_right, bottom_right, top, bottom, left, right;
};

constexpr std::array<BoxCharacters, 4> kBoxCharacters = {{
    {218, 192, 191, 217, 196, 196, 179, 179},  // single line
    {201, 200, 187, 188, 205, 205, 186, 186},  // double line
    {219, 219, 219, 219, 223, 220, 221, 222},  // half blocks: the edges look continuous
    {219, 219, 219, 219, 219, 219, 219, 219},  // full block
}};

int Whole(double value) { return static_cast<int>(Nearest(value)); }

}  // namespace

void DrawBox(Machine& machine, double foreground, double background, double border, double style,
             double left, double top, double right, double bottom) {
  TextScreen& screen = machine.screen();
  screen.SetColors(Whole(foreground), Whole(background));
  screen.SetBorder(Whole(border));
  // The style is compared unrounded, so 1.5 draws nothing, although the colours and the border
  // have changed by then. The test also keeps the table index below within 0 to 3.
  if (style != 1 && style != 2 && style != 3 && style != 4) return;
  const BoxCharacters& box = kBoxCharacters[static_cast<int>(style) - 1];
  const std::uint8_t attr = screen.CurrentAttribute();
  const int l = Whole(left), t = Whole(top), r = Whole(right), b = Whole(bottom);
  auto put = [&](int row, int column, std::uint8_t ch) {
    if (row >= 1 && row <= kRows && column >= 1 && column <= kColumns) {
      screen.At(screen.ActivePage(), row, column) = Cell{ch, attr};
    }
  };
  put(t, l, box.top_left);
  put(b, l, box.bottom_left);
  put(t, r, box.top_right);
  put(b, r, box.bottom_right);
  // The edges run strictly between the corners: left 10 and right 14 fill columns 11, 12 and 13.
  for (int c = l + 1; c < r; ++c) put(t, c, box.top);
  for (int c = l + 1; c < r; ++c) put(b, c, box.bottom);
  for (int row = t + 1; row < b; ++row) {
    put(row, l, box.left);
    put(row, r, box.right);
  }
}

}  // namespace qvt
