#include "lib/scrkit/screen_areas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qvt::scrkit {
namespace {

constexpr int kVideoPage = 0;

// The cell of page 0 that a byte offset of video memory falls in.
Cell& VideoCell(TextScreen& screen, int offset) {
  const int cell = offset / 2;
  return screen.At(kVideoPage, cell / kColumns + 1, cell % kColumns + 1);
}

bool OnScreen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kColumns; }

// The part of an ordered rectangle that lies on the screen; false when none does.
bool ClipToScreen(int& row1, int& col1, int& row2, int& col2) {
  row1 = std::max(row1, 1);
  col1 = std::max(col1, 1);
  row2 = std::min(row2, kRows);
  col2 = std::min(col2, kColumns);
  return row1 <= row2 && col1 <= col2;
}

// Blanks a rectangle: blank characters in the attribute.
void Blank(TextScreen& screen, int row1, int col1, int row2, int col2, int attr) {
  FillAreaChars(screen, row1, col1, row2, col2, " ");
  PaintArea(screen, row1, col1, row2, col2, attr, attr);
}

// One axis of a scroll: the part of first..last that stays visible, where it goes, and the
// part that is uncovered (none when the shift is 0).
struct Span {
  int source_first, source_last, dest_first;
  int uncovered_first, uncovered_last;
};

Span Shifted(int first, int last, int shift) {
  if (shift > 0) return {first + shift, last, first, last - shift + 1, last};
  if (shift < 0) return {first, last + shift, first - shift, first, first - shift - 1};
  return {first, last, first, 0, -1};
}

}  // namespace

VideoMode ReadVideoMode(Machine& machine) {
  const AdapterModes modes = machine.console().Modes();
  // An adapter without the colour graphics modes 1 and 2 is a monochrome one.
  const bool monochrome = !modes.contains(1) && !modes.contains(2);
  VideoMode video;
  video.mode = monochrome ? kMonochromeMode : kColourTextMode;
  video.segment = monochrome ? kMonochromeSegment : kColourSegment;
  video.columns = kColumns;
  video.row_width = 2 * video.columns;
  return video;
}

void NormaliseCorners(int& row1, int& col1, int& row2, int& col2) {
  if (row2 < row1) std::swap(row1, row2);
  if (col2 < col1) std::swap(col1, col2);
}

void CopyRectFromVideo(TextScreen& screen, int row1, int col1, int row2, int col2,
                       std::string& buffer) {
  if (row2 < row1 || col2 < col1) return buffer.clear();
  buffer.resize(2 + 2 * static_cast<std::size_t>((row2 - row1 + 1) * (col2 - col1 + 1)));
  buffer[0] = static_cast<char>(col2 - col1);
  buffer[1] = static_cast<char>(row2 - row1);
  std::size_t at = 2;
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      const Cell cell =
          OnScreen(row, col) ? VideoCell(screen, ComputeCellOffset(row - 1, col - 1)) : Cell{};
      buffer[at++] = static_cast<char>(cell.ch);
      buffer[at++] = static_cast<char>(cell.attr);
    }
  }
}

void CopyRectToVideo(TextScreen& screen, int row, int col, const std::string& buffer) {
  if (buffer.size() < 2) return;
  const int width = static_cast<unsigned char>(buffer[0]) + 1;
  const int height = static_cast<unsigned char>(buffer[1]) + 1;
  std::size_t at = 2;
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c, at += 2) {
      if (at + 1 >= buffer.size()) return;  // a short buffer writes what it holds
      if (!OnScreen(r, c)) continue;
      Cell& cell = VideoCell(screen, ComputeCellOffset(r - 1, c - 1));
      cell.ch = static_cast<std::uint8_t>(buffer[at]);
      cell.attr = static_cast<std::uint8_t>(buffer[at + 1]);
    }
  }
}

void SetRectAttributes(TextScreen& screen, int row1, int col1, int row2, int col2, int attr) {
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      if (!OnScreen(row, col)) continue;
      VideoCell(screen, ComputeCellOffset(row - 1, col - 1)).attr = static_cast<std::uint8_t>(attr);
    }
  }
}

void ReadRectChars(TextScreen& screen, int row1, int col1, int row2, int col2,
                   std::string& buffer) {
  buffer.clear();
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      buffer += OnScreen(row, col)
                    ? static_cast<char>(VideoCell(screen, ComputeCellOffset(row - 1, col - 1)).ch)
                    : ' ';
    }
  }
}

std::string AreaBuffer(int& row1, int& col1, int& row2, int& col2) {
  NormaliseCorners(row1, col1, row2, col2);
  std::string buffer(2 + 2 * static_cast<std::size_t>((row2 - row1 + 1) * (col2 - col1 + 1)), '\0');
  buffer[0] = static_cast<char>(col2 - col1);
  buffer[1] = static_cast<char>(row2 - row1);
  return buffer;
}

void SaveArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, std::string& buffer) {
  NormaliseCorners(row1, col1, row2, col2);
  int r1 = row1, c1 = col1, r2 = row2, c2 = col2;
  if (!ClipToScreen(r1, c1, r2, c2)) {
    buffer.clear();
    return;
  }
  buffer = AreaBuffer(r1, c1, r2, c2);
  CopyRectFromVideo(screen, r1, c1, r2, c2, buffer);
}

void RestoreArea(TextScreen& screen, int& row, int& col, const std::string& buffer) {
  CopyRectToVideo(screen, row, col, buffer);
}

std::string AreaText(TextScreen& screen, int& row1, int& col1, int& row2, int& col2) {
  NormaliseCorners(row1, col1, row2, col2);
  int r1 = row1, c1 = col1, r2 = row2, c2 = col2;
  std::string text;
  if (ClipToScreen(r1, c1, r2, c2)) ReadRectChars(screen, r1, c1, r2, c2, text);
  return text;
}

void PaintArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int attr,
               int inner_attr) {
  NormaliseCorners(row1, col1, row2, col2);
  int r1 = row1, c1 = col1, r2 = row2, c2 = col2;
  if (!ClipToScreen(r1, c1, r2, c2)) return;
  SetRectAttributes(screen, r1, c1, r2, c2, attr);
  if (inner_attr != attr && row2 - row1 >= 2 && col2 - col1 >= 2) {
    r1 = row1 + 1, c1 = col1 + 1, r2 = row2 - 1, c2 = col2 - 1;
    if (ClipToScreen(r1, c1, r2, c2)) SetRectAttributes(screen, r1, c1, r2, c2, inner_attr);
  }
}

void FillAreaChars(TextScreen& screen, int& row1, int& col1, int& row2, int& col2,
                   std::string_view ch) {
  NormaliseCorners(row1, col1, row2, col2);
  int r1 = row1, c1 = col1, r2 = row2, c2 = col2;
  if (ch.empty() || !ClipToScreen(r1, c1, r2, c2)) return;
  for (int row = r1; row <= r2; ++row) {
    for (int col = c1; col <= c2; ++col) {
      VideoCell(screen, ComputeCellOffset(row - 1, col - 1)).ch = static_cast<std::uint8_t>(ch[0]);
    }
  }
}

void ScrollArea(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int rows, int cols,
                int attr) {
  NormaliseCorners(row1, col1, row2, col2);
  const int height = row2 - row1 + 1;
  const int width = col2 - col1 + 1;
  if (std::abs(rows) >= height || std::abs(cols) >= width || (rows == 0 && cols == 0)) {
    Blank(screen, row1, col1, row2, col2, attr);
    return;
  }
  const Span down = Shifted(row1, row2, rows);
  const Span across = Shifted(col1, col2, cols);
  int source_top = down.source_first, source_bottom = down.source_last;
  int source_left = across.source_first, source_right = across.source_last;
  std::string block;
  SaveArea(screen, source_top, source_left, source_bottom, source_right, block);
  if (rows != 0) Blank(screen, down.uncovered_first, col1, down.uncovered_last, col2, attr);
  if (cols != 0) Blank(screen, row1, across.uncovered_first, row2, across.uncovered_last, attr);
  // A block clipped at the top or left of the screen lands where its first visible cell was.
  int dest_top = down.dest_first + std::max(1, source_top) - source_top;
  int dest_left = across.dest_first + std::max(1, source_left) - source_left;
  RestoreArea(screen, dest_top, dest_left, block);
}

void WriteVideoText(TextScreen& screen, int row, int col, std::string_view text) {
  if (!OnScreen(row, col)) return;
  int offset = ComputeCellOffset(row - 1, col - 1);
  constexpr int kEnd = kRows * kColumns * 2;
  for (const char ch : text) {
    if (offset >= kEnd) return;
    VideoCell(screen, offset).ch = static_cast<std::uint8_t>(ch);
    offset += 2;
  }
}

}  // namespace qvt::scrkit
