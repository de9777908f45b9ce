// The scrolled list window of the plan and plot choices: a cursor over N rows of which a few
// lines show at a time, moved by the arrows, PgUp, PgDn, Home and End, with a signal at the
// ends. Each program passes what is its own: the number of lines, the page steps, the signal,
// how a row is drawn and what Enter does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"

namespace qvt {

// What sounds when a move would leave the list.
enum class Signal { kTone, kBeep };

struct ListWindowStyle {
  int first_row = 3;        // screen row of the window's first line
  int lines = 21;           // lines shown at a time
  int page_down_step = 20;  // rows that PgDn moves
  int page_up_step = 20;    // rows that PgUp moves
  Signal at_edge = Signal::kTone;
  int keys_discarded = 10;  // pending keys dropped before each wait
};

// The cursor of the window: the current row c (1..N), the first row shown t and the cursor line
// l = c - t + 1 (1..lines). With no rows, all three are 1.
struct ListPosition {
  int current = 1;
  int top = 1;
  int line = 1;
  bool operator==(const ListPosition&) const = default;
};

// The position in which a window opens on `initial`: the first page when the row is among
// the first half-page, the page that ends the list when it is among the last, else with the row
// just below the middle.
ListPosition OpeningPosition(const ListWindowStyle& style, int count, int initial);

// Applies a movement key to the position; false (and no change) when the key would leave the
// list, so that the caller sounds its signal. Keys that are no movement return true unchanged.
bool MoveInList(const ListWindowStyle& style, int count, const Key& key, ListPosition& position);

// The row of the scroll column's mark for the current row, counted from the window's first
// line: nearest((c - 1) / (N - 1) * (lines - 1) + 1), 1 with a single row.
int ScrollMarkLine(const ListWindowStyle& style, int count, int current);

class ListWindow {
 public:
  ListWindow(Machine& machine, const ListWindowStyle& style, int count, ListPosition position);

  // Draws the rows shown (row number, screen row, whether it is the current row) and the scroll
  // column; waits for keys until Enter or Esc. Returns the key that ended it.
  using DrawRow = std::function<void(int row, int screen_row, bool current)>;
  Key Run(const DrawRow& draw_row);

  const ListPosition& Position() const { return position_; }
  int Count() const { return count_; }
  // Draws every line of the window; the caller's frame stays as it is.
  void Draw(const DrawRow& draw_row);

 private:
  Machine& machine_;
  ListWindowStyle style_;
  int count_;
  ListPosition position_;
};

// The signal at the end of a list: a 900 Hz tone of one clock tick, or the plain beep.
void SoundSignal(Machine& machine, Signal signal);

}  // namespace qvt
