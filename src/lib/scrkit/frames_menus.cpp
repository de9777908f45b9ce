#include "lib/scrkit/frames_menus.h"

#include <algorithm>

#include "lib/scrkit/screen_areas.h"
#include "lib/scrkit/text_routines.h"

namespace qvt::scrkit {
namespace {

// Top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
constexpr const char* kFrameCharacters[kFrameStyles] = {
    "        ",
    "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9",
    "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC",
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0",
    "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1",
    "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2",
    "\xDB\xDF\xDB\xDB\xDB\xDB\xDC\xDB",
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB",
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void PaintItem(TextScreen& screen, const MenuRecord& menu, int item, int attr) {
  int row1 = menu.rows[item - 1], col1 = menu.cols[item - 1];
  int row2 = row1, col2 = col1 + std::max(menu.widths[item - 1], 1) - 1;
  PaintArea(screen, row1, col1, row2, col2, attr, attr);
}

// The item under a mouse click, or 0.
int ItemAt(const MenuRecord& menu, int row, int col) {
  for (int item = 1; item <= menu.count; ++item) {
    const int first = menu.cols[item - 1];
    if (menu.rows[item - 1] == row && col >= first && col < first + menu.widths[item - 1]) {
      return item;
    }
  }
  return 0;
}

}  // namespace

void DrawFrame(TextScreen& screen, int& row1, int& col1, int& row2, int& col2, int style,
               int shadow) {
  NormaliseCorners(row1, col1, row2, col2);
  row2 = std::min(row2, kRows);
  col2 = std::min(col2, kColumns);
  if (row2 - row1 < 2 || col2 - col1 < 2) return;
  if (style >= 1 && style <= kFrameStyles) {
    const std::string_view chars = kFrameCharacters[style - 1];
    const auto inner = static_cast<std::size_t>(col2 - col1 - 1);
    WriteVideoText(screen, row1, col1,
                   std::string(1, chars[0]) + std::string(inner, chars[1]) + chars[2]);
    for (int row = row1 + 1; row < row2; ++row) {
      WriteVideoText(screen, row, col1, chars.substr(3, 1));
      WriteVideoText(screen, row, col2, chars.substr(4, 1));
    }
    WriteVideoText(screen, row2, col1,
                   std::string(1, chars[5]) + std::string(inner, chars[6]) + chars[7]);
  }
  if (shadow > 0 && col2 < kColumns) {
    int r1 = row1 + 1, c1 = col2 + 1, r2 = row2 + 1, c2 = col2 + 1;
    PaintArea(screen, r1, c1, r2, c2, kShadowAttribute, kShadowAttribute);
    r1 = row2 + 1, c1 = col1 + 1, r2 = row2 + 1, c2 = col2 + 1;
    PaintArea(screen, r1, c1, r2, c2, kShadowAttribute, kShadowAttribute);
  }
}

std::string DrawMenu(TextScreen& screen, MenuRecord& menu) {
  const int count = std::clamp(menu.count, 0, kMenuItems);
  int items = 0;
  while (items < count && !Trimmed(menu.texts[items]).empty()) ++items;
  std::string saved;
  if (menu.kind == 0) {
    std::string bar;
    for (int i = 0; i < items; ++i) {
      const std::string text = Trimmed(menu.texts[i]);
      if (i > 0) {
        menu.rows[i] = menu.rows[0];
        menu.cols[i] = menu.cols[i - 1] + menu.widths[i - 1] + 1;
        bar += ' ';
      }
      menu.widths[i] = static_cast<int>(text.size());
      bar += text;
    }
    if (!bar.empty()) {
      int row1 = menu.rows[0], col1 = menu.cols[0];
      int row2 = row1, col2 = col1 + static_cast<int>(bar.size()) - 1;
      SaveArea(screen, row1, col1, row2, col2, saved);
      WriteVideoText(screen, menu.rows[0], menu.cols[0], bar);
      PaintArea(screen, row1, col1, row2, col2, menu.normal_attr, menu.normal_attr);
    }
  } else {
    // The box's top left is the first item's position as the caller set it; once drawn, the
    // items stand one row and one column inside it.
    const int top = menu.drawn == 1 ? menu.rows[0] - 1 : menu.rows[0];
    const int left = menu.drawn == 1 ? menu.cols[0] - 1 : menu.cols[0];
    int row1 = top, col1 = left, row2 = top + items + 2, col2 = left + kMenuItemWidth + 2;
    SaveArea(screen, row1, col1, row2, col2, saved);  // the box and its shadow
    row1 = top, col1 = left, row2 = top + items + 1, col2 = left + kMenuItemWidth + 1;
    PaintArea(screen, row1, col1, row2, col2, menu.normal_attr, menu.normal_attr);
    DrawFrame(screen, row1, col1, row2, col2, kSingleLineFrame, 1);
    for (int i = 0; i < items; ++i) {
      menu.rows[i] = top + i + 1;
      menu.cols[i] = left + 1;
      menu.widths[i] = kMenuItemWidth;
      std::string text = menu.texts[i].substr(0, kMenuItemWidth);
      text.resize(kMenuItemWidth, ' ');
      WriteVideoText(screen, menu.rows[i], menu.cols[i], text);
    }
  }
  menu.drawn = 1;
  return saved;
}

int SelectMenu(KeySource& source, MenuRecord& menu, int mode) {
  TextScreen& screen = source.machine.screen();
  const bool bar = menu.kind == 0;
  const std::string ext_keys =
      bar ? std::string{static_cast<char>(scan::kLeft), static_cast<char>(scan::kRight)}
          : std::string{static_cast<char>(scan::kUp), static_cast<char>(scan::kDown)};
  const int count = std::clamp(menu.count, 1, kMenuItems);
  int current = std::clamp(menu.current, 1, count);
  for (;;) {
    PaintItem(screen, menu, current, menu.highlight_attr);
    Key key = GetKey(source, "\r\x1b", ext_keys, mode);
    PaintItem(screen, menu, current, menu.normal_attr);
    if (IsMouseKey(key)) {
      const int row = std::stoi(key.substr(1, 3));
      const int col = std::stoi(key.substr(4, 3));
      if (key[0] == '1') {
        const int item = ItemAt(menu, row, col);
        if (item == 0) continue;
        current = item;
        key = key::kEnter;
      } else if (key[0] == '3') {
        key = key::kEsc;
      } else {
        continue;
      }
    }
    if (key == key::kEnter) {
      menu.current = current;
      return current;
    }
    if (key == key::kEsc || key.empty()) {  // empty: a played-back recording has run out
      menu.current = 0;
      return 0;
    }
    const int scan = ScanCode(key);
    if (scan == scan::kLeft || scan == scan::kUp) current = current == 1 ? count : current - 1;
    if (scan == scan::kRight || scan == scan::kDown) current = current == count ? 1 : current + 1;
  }
}

}  // namespace qvt::scrkit
