// The mouse driver as the screen library sees it: reset, show, hide, move, read and limit the
// pointer, in text cells (8 pixels a cell) or in the driver's pixels. Whether a driver is there
// is found out at the first call and holds for the rest of the run; without one every call does
// nothing.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace qvt::scrkit {

// Driver functions, as the mouse service numbers them.
namespace mouse_function {
constexpr int kReset = 0;
constexpr int kShow = 1;
constexpr int kHide = 2;
constexpr int kPoll = 3;
constexpr int kMove = 4;
constexpr int kHorizontalLimits = 7;
constexpr int kVerticalLimits = 8;
}  // namespace mouse_function

class Mouse {
 public:
  explicit Mouse(Machine& machine) : machine_(machine) {}

  // The driver's service with its four registers, which come back in the arguments: reset
  // (ax -1 and bx the buttons when a driver answers), show, hide, poll (bx buttons, cx x,
  // dx y), move (to cx, dx), horizontal and vertical limits (cx to dx). Without a driver the
  // arguments are left as they were.
  void Driver(int& ax, int& bx, int& cx, int& dx);
  bool Present();

  void Reset();
  // Moves the pointer to the cell first when row and col are both above 0, then shows it.
  void Show(int row, int col);
  void Hide();
  // The pointer's cell and the buttons (1 left, 2 right, 4 middle, added together).
  void Poll(int& row, int& col, int& buttons);
  void PollPixels(int& y, int& x, int& buttons);
  // Keeps the pointer within the rectangle of cells: (col - 1) x 8 and (row - 1) x 8 pixels.
  void Border(int row1, int col1, int row2, int col2);

 private:
  struct Range {
    int low = 0;
    int high = 0x7FFF;
  };
  void ReadPointer(int& x, int& y, int& buttons);

  Machine& machine_;
  bool tested_ = false;
  bool present_ = false;
  Range horizontal_;
  Range vertical_;
  // A position the program moved the pointer to, kept until the user moves it.
  bool moved_ = false;
  int moved_x_ = 0;
  int moved_y_ = 0;
  int moved_from_row_ = 0;
  int moved_from_col_ = 0;
};

}  // namespace qvt::scrkit
