/*
 * Moves a cursor through a list longer than its window and redraws the window after each key. The
 * position arithmetic stands in free functions without screen access; ListWindow holds the
 * position and joins them to the keys and the drawing. Every move must keep line = current - top +
 * 1, since the drawing relies on it.
 */
#include "lib/lists/list_window.h"

#include "lib/numbers/rounding.h"

#include <algorithm>
#include <cmath>

namespace qvt {
namespace {

constexpr int kScrollColumn = 3;
constexpr std::uint8_t kScrollMark = 177;
constexpr std::uint8_t kArrowUp = 24;
constexpr std::uint8_t kArrowDown = 25;
constexpr int kEdgeToneHertz = 900;

}  // namespace

ListPosition OpeningPosition(const ListWindowStyle& style, int count, int initial) {
  const int half = (style.lines + 1) / 2;
  int top = 1;
  if (initial > half && initial <= count - half) {
    top = initial - half;
  } else if (initial > count - half && initial > half) {
    // The max keeps a list shorter than the window at top 1.
    top = std::max(1, count - style.lines + 1);
  }
  return {initial, top, initial - top + 1};
}

bool MoveInList(const ListWindowStyle& style, int count, const Key& key, ListPosition& p) {
  const int lines = style.lines;
  const int last_page_top = std::max(1, count - lines + 1);
  if (key == key::kDown) {
    if (p.current >= count) return false;
    ++p.current;
    if (p.line < lines) {
      ++p.line;
    } else {
      ++p.top;
    }
  } else if (key == key::kUp) {
    if (p.current <= 1) return false;
    --p.current;
    if (p.line > 1) {
      --p.line;
    } else {
      --p.top;
    }
  } else if (key == key::kPageDown) {
    if (p.current >= count) return false;
    if (p.current <= count - lines) {
      p.top += style.page_down_step;
      p.current += style.page_down_step;
      if (p.top > count - lines + 1) {
        p.top = count - lines + 1;
        p.line = p.current - p.top + 1;
      }
    } else {
      p.top = last_page_top;
      p.current = count;
      p.line = std::min(lines, count);
    }
  } else if (key == key::kPageUp) {
    if (p.current <= 1) return false;
    if (p.top > lines) {
      p.top -= style.page_up_step;
      p.current -= style.page_up_step;
    } else if (p.current > lines) {
      // Less than a full page lies above, so the window goes to the top and the cursor keeps its
      // line: top 15, row 24 becomes row 10.
      p.top = 1;
      p.current = p.line;
    } else {
      p = ListPosition{};
    }
  } else if (key == key::kEnd) {
    if (p.current >= count) return false;
    p.top = last_page_top;
    p.current = count;
    p.line = count - p.top + 1;
  } else if (key == key::kHome) {
    if (p.current <= 1) return false;
    p = ListPosition{};
  }
  return true;
}

int ScrollMarkLine(const ListWindowStyle& style, int count, int current) {
  // A single row would divide by zero below.
  if (count <= 1) return 1;
  return static_cast<int>(
      Nearest(static_cast<double>(current - 1) / (count - 1) * (style.lines - 1) + 1));
}

void SoundSignal(Machine& machine, Signal signal) {
  if (signal == Signal::kTone) {
    machine.Tone(kEdgeToneHertz, 1);
  } else {
    machine.Beep();
  }
}

ListWindow::ListWindow(Machine& machine, const ListWindowStyle& style, int count,
                       ListPosition position)
    : machine_(machine), style_(style), count_(count), position_(position) {}

// Needs at least one row, because the current row is drawn even when the loop draws none.
void ListWindow::Draw(const DrawRow& draw_row) {
  TextScreen& screen = machine_.screen();
  const int last = std::min(count_, position_.top + style_.lines - 1);
  for (int row = position_.top; row <= last; ++row) {
    draw_row(row, style_.first_row + row - position_.top, false);
  }
  for (int line = 0; line < style_.lines; ++line) {
    screen.Put(style_.first_row + line, kScrollColumn, " ", Attribute(0, 7));
  }
  screen.Put(style_.first_row - 1 + ScrollMarkLine(style_, count_, position_.current),
             kScrollColumn, std::string(1, static_cast<char>(kScrollMark)), Attribute(0, 7));
  const int cursor_row = style_.first_row + position_.line - 1;
  // Tested before the first row, so a list of one row gets the up arrow. The arrow comes after the
  // scroll mark and replaces it where they meet.
  if (position_.current == count_) {
    screen.Put(cursor_row, kScrollColumn, std::string(1, static_cast<char>(kArrowUp)),
               Attribute(14, 2));
  } else if (position_.current == 1 && count_ > 1) {
    screen.Put(cursor_row, kScrollColumn, std::string(1, static_cast<char>(kArrowDown)),
               Attribute(14, 2));
  }
  // Drawn last, over its plain form from the loop above.
  draw_row(position_.current, cursor_row, true);
}

Key ListWindow::Run(const DrawRow& draw_row) {
  for (;;) {
    Draw(draw_row);
    machine_.DiscardKeys(style_.keys_discarded);
    const Key key = machine_.WaitKey();
    if (key == key::kEnter || key == key::kEsc) return key;
    if (!MoveInList(style_, count_, key, position_)) SoundSignal(machine_, style_.at_edge);
  }
}

}  // namespace qvt
