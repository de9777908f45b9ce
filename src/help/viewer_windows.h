// What the manual viewer draws: the frame with its two title boxes, the text window, the row of
// ten mouse buttons, and a manual line with its links coloured. The viewer later recognises a
// link by its colour on the screen, so a line is always shown through ShowRecord.
#pragma once

#include <string>

#include "help/manual_files.h"
#include "platform/keys.h"
#include "platform/machine.h"

namespace qvt::help {

// The places of the viewer's screen, from its size: the text window is rows 4 to H - 4 and
// columns 2 to W - 1 (18 rows of 78 columns on an 80 x 25 screen); the buttons are the last
// three rows.
struct ViewerGeometry {
  int rows = kRows;
  int columns = kColumns;
  int top() const { return 4; }
  int bottom() const { return rows - 4; }
  int left() const { return 2; }
  int right() const { return columns - 1; }
  int height() const { return bottom() - top() + 1; }
};

struct ViewerColours {
  int frame = 7;
  int window = 15;
  int link = 112;
};

// Clears the screen and draws the frame, the title boxes with the date, and the buttons.
void DrawViewerScreen(Machine& machine, const ViewerGeometry& geometry,
                      const ViewerColours& colours, const std::string& date);

// Writes the record's text on a window row, keeping the colours there, then colours its links
// from the first pair up to one that does not lie within the window.
void ShowRecord(Machine& machine, const ViewerGeometry& geometry, int row,
                const ManualRecord& record, int link_colour);

// The key that a left click below the text window stands for: the button under the column
// (PgUp, PgDn, Up, Down, Right, Left, Enter, Backspace, Home, Esc).
Key ButtonKey(int column);

// Today as "dd mmm yyyy", the month in Italian ("29 dic 2026").
std::string ItalianDate();

}  // namespace qvt::help
