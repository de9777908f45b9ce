#include "platform/terminal_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qvt {
namespace {

Graphics ModeNine() {  // 640 x 350 in 16 colours: a text cell is 8 x 14 pixels
  Graphics graphics;
  graphics.SetMode(9, VgaModes());
  return graphics;
}

TEST(TerminalPicture, BlockCellsKeepThinLinesAndFilledAreas) {
  // Boxes of pixels drawn in the cell at row 2, column 3 (x 16 to 23, y 14 to 27): yellow, then
  // black over it. The cell's halves are x 16-19 and 20-23, y 14-20 and 21-27.
  struct Box {
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  };
  struct Case {
    const char* what;
    Box yellow, black;
    BlockCell cell;
  };
  const Case kCases[] = {
      {"nothing", {}, {}, {U' ', 0, 0}},
      {"a line one pixel thin across the upper half", {16, 15, 23, 15}, {}, {U'\u2580', 14, 0}},
      {"a line down the right half", {21, 14, 21, 27}, {}, {U'\u2590', 14, 0}},
      {"a short dash in the lower left", {17, 25, 18, 25}, {}, {U'\u2596', 14, 0}},
      // One lone pixel is a dotted pattern of its own (below).
      {"a dot in the lower left", {17, 25, 17, 25}, {}, {U'\u2591', 14, 0}},
      {"the whole cell", {16, 14, 23, 27}, {}, {U' ', 14, 14}},
      // Yellow is the cell's own colour then: the black corner is what stands out.
      {"all but the upper right", {16, 14, 23, 27}, {20, 14, 23, 20}, {U'\u259D', 0, 14}},
  };
  for (const auto& c : kCases) {
    Graphics graphics = ModeNine();
    if (c.yellow.x1 >= 0)
      graphics.FilledBox(c.yellow.x1, c.yellow.y1, c.yellow.x2, c.yellow.y2, 14);
    if (c.black.x1 >= 0) graphics.FilledBox(c.black.x1, c.black.y1, c.black.x2, c.black.y2, 0);
    EXPECT_EQ(BlockCellAt(graphics, 2, 3), c.cell) << c.what;
  }
  // Drawn the other way round, the yellow parts are in front.
  EXPECT_EQ(Inverted(BlockCell{U'\u259D', 0, 14}), (BlockCell{U'\u2599', 14, 0}));
  // A light shade lights a quarter of the cell, a dark one three quarters.
  EXPECT_EQ(Inverted(BlockCell{U'\u2591', 7, 8}), (BlockCell{U'\u2593', 8, 7}));
  EXPECT_EQ(Inverted(BlockCell{U'\u2592', 7, 8}), (BlockCell{U'\u2592', 8, 7}));
}

TEST(TerminalPicture, DottedPatternsShowAsShadesAndLinesThroughThemAsQuarters) {
  // The same cell (x 16 to 23, y 14 to 27, 112 pixels). Lone dots, none touching another,
  // shade the cell: lightly up to one pixel in eight (14), a medium shade above.
  struct Dot {
    int x, y, colour;
  };
  std::vector<Dot> lone = {{16, 14, 7}, {20, 17, 7}, {18, 24, 7}};  // three quarters
  std::vector<Dot> dense;  // every other pixel of every other row: 4 x 7 = 28
  for (int y = 14; y <= 26; y += 2) {
    for (int x = 16; x <= 22; x += 2) dense.push_back({x, y, 7});
  }
  std::vector<Dot> crossed = lone;  // a yellow line along y 15 touches the first dot
  for (int x = 16; x <= 23; ++x) crossed.push_back({x, 15, 14});
  // Grey and white dots side by side are two dotted patterns that cross, not a line: 8 in all.
  std::vector<Dot> two_patterns;
  for (int x = 16; x <= 22; x += 2) {
    two_patterns.push_back({x, 18, 7});
    two_patterns.push_back({x + 1, 19, 15});
  }
  // A dot whose neighbour lies in the next cell (x 24) is the end of a line.
  const std::vector<Dot> line_end = {{23, 20, 14}, {24, 21, 14}};
  struct Case {
    const char* what;
    std::vector<Dot> dots;
    BlockCell cell;
  };
  const Case kCases[] = {
      {"three lone dots", lone, {U'\u2591', 7, 0}},
      {"28 lone dots", dense, {U'\u2592', 7, 0}},
      {"grey and white dots crossing", two_patterns, {U'\u2591', 7, 0}},
      // Upper left (line and dot), upper right (line and dot), lower left (dot): 1 + 2 + 4;
      // 8 yellow pixels against 3 grey.
      {"a line through the dots", crossed, {U'\u259B', 14, 0}},
      {"a line ending in the cell", line_end, {U'\u259D', 14, 0}},
  };
  for (const auto& c : kCases) {
    Graphics graphics = ModeNine();
    for (const Dot& d : c.dots) graphics.FilledBox(d.x, d.y, d.x, d.y, d.colour);
    EXPECT_EQ(BlockCellAt(graphics, 2, 3), c.cell) << c.what;
  }
}

// Reads a sixel image back into colour registers, one per pixel (-1 where none was set), with
// the colours that its palette defines.
struct SixelPicture {
  std::vector<std::vector<int>> pixels;
  std::map<int, std::string> palette;  // register: "r;g;b" in percent
};

SixelPicture ReadSixel(const std::string& image) {
  SixelPicture picture;
  std::size_t i = image.find('q') + 1;
  int x = 0, band = 0, colour = 0;
  auto number = [&] {
    int n = 0;
    while (i < image.size() && image[i] >= '0' && image[i] <= '9') n = n * 10 + (image[i++] - '0');
    return n;
  };
  auto put = [&](char sixel, int count) {
    for (int k = 0; k < count; ++k, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        if (((sixel - 63) & (1 << bit)) == 0) continue;
        const std::size_t y = static_cast<std::size_t>(band * 6 + bit);
        if (picture.pixels.size() <= y) picture.pixels.resize(y + 1);
        auto& row = picture.pixels[y];
        if (row.size() <= static_cast<std::size_t>(x)) row.resize(x + 1, -1);
        row[x] = colour;
      }
    }
  };
  while (i < image.size() && image[i] != '\x1b') {
    const char c = image[i];
    if (c == '"') {  // raster attributes
      ++i;
      while (i < image.size() && (image[i] == ';' || (image[i] >= '0' && image[i] <= '9'))) ++i;
    } else if (c == '#') {
      ++i;
      colour = number();
      if (i < image.size() && image[i] == ';') {
        const std::size_t end = image.find_first_not_of("0123456789;", i);
        picture.palette[colour] = image.substr(i + 3, end - i - 3);  // after ";2;"
        i = end;
      }
    } else if (c == '!') {
      ++i;
      const int count = number();
      put(image[i++], count);
    } else if (c == '$') {
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, ++band, ++i;
    } else {
      put(c, 1), ++i;
    }
  }
  return picture;
}

TEST(TerminalPicture, SixelShowsEveryPixelInTheRightColour) {
  Graphics graphics = ModeNine();
  graphics.Box(0, 0, 639, 349, 15);
  graphics.Line(0, 0, 639, 349, 12);
  graphics.FilledBox(100, 200, 150, 300, 1);
  const std::string image = SixelImage(graphics, 25, 8, 14);  // one terminal pixel per pixel
  ASSERT_TRUE(image.starts_with("\x1bP")) << image.substr(0, 20);
  ASSERT_TRUE(image.ends_with("\x1b\\"));
  EXPECT_NE(image.find("\"1;1;640;350"), std::string::npos);
  const SixelPicture picture = ReadSixel(image);
  ASSERT_GE(picture.pixels.size(), 350u);
  int wrong = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto& row = picture.pixels[y];
      const int shown = x < static_cast<int>(row.size()) ? row[x] : -1;
      if (shown != graphics.PixelAt(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The PC's blue is 0, 0, 170 of 255; its yellow 255, 255, 85.
  EXPECT_EQ(picture.palette.at(1), "0;0;66");
  EXPECT_EQ(picture.palette.at(14), "100;100;33");
}

TEST(TerminalPicture, ASmallerSixelPictureKeepsLinesOnePixelThin) {
  // xterm's usual cell is 6 x 13: the picture is 480 x 325 for 640 x 350 pixels, and a
  // quarter of the columns have to go.
  Graphics graphics = ModeNine();
  graphics.FilledBox(300, 100, 420, 300, 1);
  for (int x : {381, 382, 383, 384}) {  // one of these columns would be dropped
    Graphics lined = graphics;
    lined.Line(x, 0, x, 349, 11);
    const SixelPicture picture = ReadSixel(SixelImage(lined, 25, 6, 13));
    for (int y : {50, 200}) {  // over the black and across the blue bar
      const auto& row = picture.pixels.at(y * 325 / 350);
      int cyan = 0;
      for (int value : row) cyan += value == 11;
      EXPECT_EQ(cyan, 1) << "line at x " << x << ", y " << y;
    }
  }
}

}  // namespace
}  // namespace qvt
