/*
 * Holds the text pages in memory and carries out print statements on the active one. Print sends
 * characters through PutChar, which wraps long lines, and NewLine, which scrolls the print zone at
 * its last row; Put and At write cells directly and leave the cursor alone. Print zone and colours
 * are shared by all pages, while each page has its own cursor. Changes to cells raise the
 * generation counter.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qvt {

TextScreen::TextScreen() = default;

Cell& TextScreen::At(int page, int row, int column) {
  // Counted on access, since the caller may write through the reference; even a mere read through
  // this overload counts as a change.
  ++generation_;
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return pages_[Clamp(page)][(row - 1) * kColumns + (column - 1)];
}

const Cell& TextScreen::At(int page, int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return pages_[Clamp(page)][(row - 1) * kColumns + (column - 1)];
}

void TextScreen::Put(int row, int column, std::string_view text, std::uint8_t attr) {
  if (row < 1 || row > kRows) return;
  // Positions run on through the page, so text past column 80 continues in the next row. "AB" at
  // row 25, column 80 writes only the A.
  int offset = (row - 1) * kColumns + std::max(column, 1) - 1;
  for (char ch : text) {
    if (offset >= kRows * kColumns) break;
    pages_[active_][offset++] = Cell{static_cast<std::uint8_t>(ch), attr};
  }
  ++generation_;
}

std::string TextScreen::RowText(int page, int row) const {
  std::string text;
  for (int c = 1; c <= kColumns; ++c) text += static_cast<char>(At(page, row, c).ch);
  return text;
}

void TextScreen::Locate(int row, int column) {
  cursors_[active_].row = std::clamp(row, 1, kRows);
  cursors_[active_].column = std::clamp(column, 1, kColumns);
  ++generation_;
}

void TextScreen::SetColors(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void TextScreen::PutChar(char ch) {
  PageCursor& cursor = cursors_[active_];
  // The wrap waits for the next character, so filling column 80 of the last row does not scroll by
  // itself.
  if (cursor.column > kColumns) NewLine();
  pages_[active_][(cursor.row - 1) * kColumns + cursor.column - 1] =
      Cell{static_cast<std::uint8_t>(ch), CurrentAttribute()};
  ++cursor.column;  // may stand past column 80 until the next character wraps
}

void TextScreen::Print(std::string_view text) {
  for (char ch : text) {
    if (ch == '\n') {
      NewLine();
      continue;
    }
    PutChar(ch);
  }
  if (teletype_) teletype_line_ += text;
  ++generation_;
}

void TextScreen::NewLine() {
  PageCursor& cursor = cursors_[active_];
  cursor.column = 1;
  // A cursor above the zone just moves down. One at or below its last row scrolls the zone and
  // returns to that row: with zone 5 to 20, row 25 leads to row 20.
  if (cursor.row >= zone_bottom_ && cursor.row >= zone_top_) {
    ScrollZone();
    cursor.row = zone_bottom_;
  } else {
    ++cursor.row;
  }
  if (teletype_) {
    teletype_(ToUtf8(teletype_line_), true);
    teletype_line_.clear();
  }
  ++generation_;
}

void TextScreen::SendTeletypePrompt() {
  if (!teletype_ || teletype_line_.empty()) return;
  teletype_(ToUtf8(teletype_line_), false);
  // Cleared once sent, so the line's end later delivers only what came after the prompt.
  teletype_line_.clear();
}

void TextScreen::NextZone() {
  PageCursor& cursor = cursors_[active_];
  // Zones start at columns 1, 15, 29, 43 and 57: column 20 moves to 29. From 57 on, the next start
  // would be 71, too close to the edge for a full zone, so a new line begins.
  const int next = ((cursor.column - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1;
  if (next > kColumns - kPrintZoneWidth + 1) {
    NewLine();
    return;
  }
  Print(std::string(next - cursor.column, ' '));
}

void TextScreen::Tab(int column) {
  column = std::clamp(column, 1, kColumns);
  // After a full row the cursor stands at column 81, which is past every clamped target and so
  // starts a new line.
  if (CursorColumn() > column) NewLine();
  Print(std::string(column - CursorColumn(), ' '));
}

void TextScreen::Clear() {
  const std::uint8_t attr = CurrentAttribute();
  for (int r = zone_top_; r <= zone_bottom_; ++r) {
    for (int c = 1; c <= kColumns; ++c)
      pages_[active_][(r - 1) * kColumns + c - 1] = Cell{' ', attr};
  }
  cursors_[active_] = PageCursor{zone_top_, 1};
  ++generation_;
}

void TextScreen::ClearPage() {
  pages_[active_].fill(Cell{' ', CurrentAttribute()});
  // The cursor goes to the top of the print zone, which need not be row 1.
  cursors_[active_] = PageCursor{zone_top_, 1};
  ++generation_;
}

void TextScreen::SetPrintZone(int top_row, int bottom_row) {
  // The rows may come in either order, and clamping leaves a zone of at least one row, as
  // ScrollZone needs.
  zone_top_ = std::clamp(std::min(top_row, bottom_row), 1, kRows);
  zone_bottom_ = std::clamp(std::max(top_row, bottom_row), 1, kRows);
  cursors_[active_] = PageCursor{zone_top_, 1};
}

void TextScreen::ResetPrintZone() {
  zone_top_ = 1;
  zone_bottom_ = kRows;
}

void TextScreen::ScrollZone() {
  Page& page = pages_[active_];
  for (int r = zone_top_; r < zone_bottom_; ++r) {
    // With r counted from 1, r * kColumns is where row r + 1 starts. Going from top to bottom,
    // each row is copied before it is overwritten.
    std::copy_n(page.begin() + r * kColumns, kColumns, page.begin() + (r - 1) * kColumns);
  }
  std::fill_n(page.begin() + (zone_bottom_ - 1) * kColumns, kColumns,
              Cell{' ', CurrentAttribute()});
  ++generation_;
}

void TextScreen::CopyPage(int from, int to) {
  pages_[Clamp(to)] = pages_[Clamp(from)];
  cursors_[Clamp(to)] = cursors_[Clamp(from)];
  ++generation_;
}

void TextScreen::SetCursorLines(int start_line, int stop_line) {
  // Setting the lines also makes a hidden cursor visible.
  cursor_shape_ = CursorShape{true, start_line, stop_line};
  ++generation_;
}

void PutTexts(TextScreen& screen, std::span<const ScreenText> texts) {
  for (const ScreenText& text : texts) screen.Put(text.row, text.column, text.text, text.attr);
}

}  // namespace qvt
