#include "lib/scrkit/mouse.h"

#include <algorithm>

#include "lib/numbers/rounding.h"

namespace qvt::scrkit {
namespace {

constexpr int kCellPixels = 8;
constexpr int kDriverAnswer = -1;  // FFFF hex: a driver is installed
constexpr int kButtonCount = 2;

}  // namespace

bool Mouse::Present() {
  if (!tested_) {
    tested_ = true;
    present_ = machine_.Mouse().present;
  }
  return present_;
}

void Mouse::ReadPointer(int& x, int& y, int& buttons) {
  const MouseState state = machine_.Mouse();
  buttons = state.buttons;
  if (moved_ && state.row == moved_from_row_ && state.column == moved_from_col_) {
    x = moved_x_;
    y = moved_y_;
  } else {
    moved_ = false;
    x = (state.column - 1) * kCellPixels;
    y = (state.row - 1) * kCellPixels;
  }
  x = std::clamp(x, horizontal_.low, std::max(horizontal_.low, horizontal_.high));
  y = std::clamp(y, vertical_.low, std::max(vertical_.low, vertical_.high));
}

void Mouse::Driver(int& ax, int& bx, int& cx, int& dx) {
  if (!Present()) return;
  switch (ax) {
    case mouse_function::kReset:
      horizontal_ = {};
      vertical_ = {};
      moved_ = false;
      machine_.console().SetMouseVisible(false);
      ax = kDriverAnswer;
      bx = kButtonCount;
      break;
    case mouse_function::kShow:
      machine_.console().SetMouseVisible(true);
      break;
    case mouse_function::kHide:
      machine_.console().SetMouseVisible(false);
      break;
    case mouse_function::kPoll:
      ReadPointer(cx, dx, bx);
      break;
    case mouse_function::kMove: {
      const MouseState state = machine_.Mouse();
      moved_ = true;
      moved_x_ = cx;
      moved_y_ = dx;
      moved_from_row_ = state.row;
      moved_from_col_ = state.column;
      break;
    }
    case mouse_function::kHorizontalLimits:
      horizontal_ = {std::min(cx, dx), std::max(cx, dx)};
      break;
    case mouse_function::kVerticalLimits:
      vertical_ = {std::min(cx, dx), std::max(cx, dx)};
      break;
    default:
      break;
  }
}

void Mouse::Reset() {
  int ax = mouse_function::kReset, bx = 0, cx = 0, dx = 0;
  Driver(ax, bx, cx, dx);
}

void Mouse::Show(int row, int col) {
  if (row > 0 && col > 0) {
    int ax = mouse_function::kMove, bx = 0;
    int cx = (col - 1) * kCellPixels, dx = (row - 1) * kCellPixels;
    Driver(ax, bx, cx, dx);
  }
  int ax = mouse_function::kShow, bx = 0, cx = 0, dx = 0;
  Driver(ax, bx, cx, dx);
}

void Mouse::Hide() {
  int ax = mouse_function::kHide, bx = 0, cx = 0, dx = 0;
  Driver(ax, bx, cx, dx);
}

void Mouse::PollPixels(int& y, int& x, int& buttons) {
  int ax = mouse_function::kPoll, bx = buttons, cx = x, dx = y;
  Driver(ax, bx, cx, dx);
  buttons = bx;
  x = cx;
  y = dx;
}

void Mouse::Poll(int& row, int& col, int& buttons) {
  int y = 0, x = 0;
  int ax = mouse_function::kPoll, bx = buttons, cx = 0, dx = 0;
  Driver(ax, bx, cx, dx);
  if (!Present()) return;
  x = cx;
  y = dx;
  buttons = bx;
  col = static_cast<int>(Nearest(x / static_cast<double>(kCellPixels) + 1));
  row = static_cast<int>(Nearest(y / static_cast<double>(kCellPixels) + 1));
}

void Mouse::Border(int row1, int col1, int row2, int col2) {
  int ax = mouse_function::kHorizontalLimits, bx = 0;
  int cx = (col1 - 1) * kCellPixels, dx = (col2 - 1) * kCellPixels;
  Driver(ax, bx, cx, dx);
  ax = mouse_function::kVerticalLimits;
  cx = (row1 - 1) * kCellPixels;
  dx = (row2 - 1) * kCellPixels;
  Driver(ax, bx, cx, dx);
}

}  // namespace qvt::scrkit
