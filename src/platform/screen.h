// The PC's text screen: four pages of 80 x 25 character and attribute bytes (code page 437),
// each with its cursor, the current colours, the print zone that scrolls, and the active page
// (where output goes) and visible page (what the user sees). Everything a program writes
// lands here; a console only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qvt {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kPages = 4;
// The columns of one print zone, where a comma in a print list moves on to.
constexpr int kPrintZoneWidth = 14;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, kRows * kColumns>;

// A text attribute: foreground 0..15 (16..31 blinks) on background 0..7.
constexpr std::uint8_t Attribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                   ((foreground & 0x10) ? 0x80 : 0));
}

struct CursorShape {
  bool visible = true;
  int start_line = 6;  // scan lines of the block, as the PC counts them
  int stop_line = 7;
};

class TextScreen {
 public:
  TextScreen();

  // Video memory: the cell at row 1..25, column 1..80 of a page. Out-of-range positions are
  // clipped to the screen.
  Cell& At(int page, int row, int column);
  const Cell& At(int page, int row, int column) const;
  const Page& PageCells(int page) const { return pages_[Clamp(page)]; }
  // Writes characters at a position of the active page in the given attribute, without moving
  // the cursor; stops at the end of the screen.
  void Put(int row, int column, std::string_view text, std::uint8_t attr);
  // The characters of a row of a page, 80 of them.
  std::string RowText(int page, int row) const;

  // Output through the cursor of the active page, as a print statement does.
  void Locate(int row, int column);
  int CursorRow() const { return cursors_[active_].row; }
  int CursorColumn() const { return cursors_[active_].column; }
  void SetColors(int foreground, int background);
  void SetBorder(int colour) { border_ = colour; }
  int Border() const { return border_; }
  std::uint8_t CurrentAttribute() const { return Attribute(foreground_, background_); }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  // Prints the text at the cursor in the current colours and moves on; wraps at column 80 and
  // scrolls the print zone when it passes its last row.
  void Print(std::string_view text);
  void NewLine();
  // Moves to the next print zone, or to the next line past the last one.
  void NextZone();
  // Moves to column n of the current line (next line when already past it).
  void Tab(int column);
  // Clears the print zone of the active page in the current colours; cursor to its first row.
  void Clear();
  // Clears the whole active page whatever the print zone.
  void ClearPage();
  void SetPrintZone(int top_row, int bottom_row);
  void ResetPrintZone();
  // Moves the rows of the print zone up by one, blanking its last row.
  void ScrollZone();

  int ActivePage() const { return active_; }
  int VisiblePage() const { return visible_; }
  void SetActivePage(int page) { active_ = Clamp(page); }
  void SetVisiblePage(int page) { visible_ = Clamp(page); }
  void CopyPage(int from, int to);

  const CursorShape& Cursor() const { return cursor_shape_; }
  void SetCursor(bool visible) { cursor_shape_.visible = visible; }
  void SetCursorLines(int start_line, int stop_line);
  // Cursor of a page (row and column, 1-based).
  int PageCursorRow(int page) const { return cursors_[Clamp(page)].row; }
  int PageCursorColumn(int page) const { return cursors_[Clamp(page)].column; }

  // A line tool that runs without a terminal sends what it prints here too, as UTF-8 text:
  // each line when it ends (`line_end` true), and the start of a line ahead of it when the tool
  // asks for typed input (`line_end` false, see SendTeletypePrompt).
  using TeletypeSink = std::function<void(std::string_view text, bool line_end)>;
  void SetTeletype(TeletypeSink sink) { teletype_ = std::move(sink); }
  // Sends the unfinished line now, so that a question stands before its answer is typed; the
  // rest of the line follows when it ends.
  void SendTeletypePrompt();

  // Counts every change, so that a console knows when to draw.
  std::uint64_t Generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  struct PageCursor {
    int row = 1;
    int column = 1;
  };
  static int Clamp(int page) { return page < 0 ? 0 : page >= kPages ? kPages - 1 : page; }
  void PutChar(char ch);

  std::array<Page, kPages> pages_;
  std::array<PageCursor, kPages> cursors_;
  int active_ = 0;
  int visible_ = 0;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  int zone_top_ = 1;
  int zone_bottom_ = kRows;
  CursorShape cursor_shape_;
  TeletypeSink teletype_;
  std::string teletype_line_;
  std::uint64_t generation_ = 0;
};

// A text at its place on the screen, in its colours: screens are tables of these.
struct ScreenText {
  int row;
  int column;
  std::uint8_t attr;
  std::string_view text;
};

// Writes each text at its place on the active page, without moving the cursor.
void PutTexts(TextScreen& screen, std::span<const ScreenText> texts);

}  // namespace qvt
