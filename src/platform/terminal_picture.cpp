#include "platform/terminal_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qvt {
namespace {

constexpr std::array<Rgb, 16> kPcColours = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The four colours of the 320 x 200 mode (its usual palette: cyan, magenta, white) and of the
// 640 x 350 four-colour mode (off, normal, blinking, bright).
constexpr std::array<int, 4> kCgaPalette = {0, 11, 13, 15};
constexpr std::array<int, 4> kMonochromePalette = {0, 7, 7, 15};

int NearestPcColour(Rgb rgb) {
  int best = 0;
  long best_distance = -1;
  for (int c = 0; c < 16; ++c) {
    const long dr = rgb.red - kPcColours[c].red, dg = rgb.green - kPcColours[c].green,
               db = rgb.blue - kPcColours[c].blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = c;
      best_distance = distance;
    }
  }
  return best;
}

// The 256-colour mode's default palette past the first 16: 16 greys, then 24 hues (from blue
// through red, yellow and green) at three saturations and three intensities.
Rgb Palette256(int pixel) {
  if (pixel < 32) {
    const int level = (pixel - 16) * 17;
    return {level, level, level};
  }
  const int index = std::min(pixel, 247) - 32;
  constexpr double kValues[] = {1.0, 0.44, 0.25};
  constexpr double kSaturations[] = {1.0, 0.55, 0.28};
  const double value = kValues[index / 72];
  const double saturation = kSaturations[(index % 72) / 24];
  const double hue = std::fmod(240.0 + (index % 24) * 15.0, 360.0) / 60.0;
  const double x = 1 - std::fabs(std::fmod(hue, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  auto channel = [&](double c) {
    return static_cast<int>(std::lround(255 * value * (1 - saturation * (1 - c))));
  };
  return {channel(r), channel(g), channel(b)};
}

// Quadrant blocks by the parts they fill: 1 upper left, 2 upper right, 4 lower left, 8 lower
// right.
constexpr std::array<char32_t, 16> kQuadrants = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};

// Shades for dotted patterns: a quarter, half and three quarters of the cell lit.
constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';
constexpr char32_t kDarkShade = U'\u2593';
// Lone pixels lighting more than one in eight of the cell make a medium shade, fewer a light one.
constexpr int kDenseDots = 8;

}  // namespace

int PcColourOfPixel(const ScreenMode& mode, int pixel) {
  switch (mode.colours) {
    case 2:
      return pixel == 0 ? 0 : 15;
    case 4:
      return (mode.number == 1 ? kCgaPalette : kMonochromePalette)[pixel & 3];
    case 16:
      return pixel & 15;
    default:
      return pixel < 16 ? pixel : NearestPcColour(Palette256(pixel));
  }
}

int GraphicsRows(const ScreenMode& mode) {
  if (mode.char_height <= 0) return 0;
  return (mode.height + mode.char_height - 1) / mode.char_height;
}

BlockCell BlockCellAt(const Graphics& graphics, int row, int column) {
  const ScreenMode& mode = graphics.Mode();
  const int cell_width = std::max(mode.width / 80, 1);
  const int x0 = (column - 1) * cell_width;
  const int y0 = (row - 1) * mode.char_height;
  // Pixel counts of each colour, in the whole cell and in each quarter.
  std::array<std::array<int, 16>, 4> quarter{};
  std::array<int, 16> whole{};
  for (int y = y0; y < y0 + mode.char_height && y < mode.height; ++y) {
    for (int x = x0; x < x0 + cell_width; ++x) {
      const int colour = PcColourOfPixel(mode, graphics.PixelAt(x, y));
      const int part =
          (x - x0 < (cell_width + 1) / 2 ? 0 : 1) + (y - y0 < (mode.char_height + 1) / 2 ? 0 : 2);
      ++quarter[part][colour];
      ++whole[colour];
    }
  }
  BlockCell cell;
  cell.background = static_cast<int>(std::max_element(whole.begin(), whole.end()) - whole.begin());
  // A quarter with any pixel of another colour is inked, so that a line one pixel thin still
  // shows; the ink is the colour that most of the inked pixels have.
  std::array<int, 16> ink{};
  int mask = 0;
  int inked = 0;
  for (int part = 0; part < 4; ++part) {
    for (int c = 0; c < 16; ++c) {
      if (c != cell.background && quarter[part][c] > 0) {
        mask |= 1 << part;
        ink[c] += quarter[part][c];
        inked += quarter[part][c];
      }
    }
  }
  if (mask == 0) {
    cell.foreground = cell.background;
    return cell;
  }
  cell.foreground = static_cast<int>(std::max_element(ink.begin(), ink.end()) - ink.begin());
  // Lone inked pixels, none touching another of its colour (also across the cell's edge),
  // are dotted patterns rather than lines, even where two of them cross: lit as quarters
  // they would fill in as a solid area, so the cell shows a shade of their density instead.
  // One pixel joined to another of its colour keeps the quarters.
  auto colour_at = [&](int x, int y) { return PcColourOfPixel(mode, graphics.PixelAt(x, y)); };
  auto joined = [&](int x, int y, int colour) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < mode.width && ny < mode.height &&
            colour_at(nx, ny) == colour) {
          return true;
        }
      }
    }
    return false;
  };
  bool dotted = true;
  for (int y = y0; y < y0 + mode.char_height && y < mode.height && dotted; ++y) {
    for (int x = x0; x < x0 + cell_width && dotted; ++x) {
      const int colour = colour_at(x, y);
      dotted = colour == cell.background || !joined(x, y, colour);
    }
  }
  if (dotted) {
    const int pixels = cell_width * std::min(mode.char_height, mode.height - y0);
    cell.glyph = inked * kDenseDots > pixels ? kMediumShade : kLightShade;
    return cell;
  }
  cell.glyph = kQuadrants[mask];
  return cell;
}

BlockCell Inverted(const BlockCell& cell) {
  // A quarter of the cell in front becomes three quarters behind.
  if (cell.glyph == kLightShade) return {kDarkShade, cell.background, cell.foreground};
  if (cell.glyph == kMediumShade) return {kMediumShade, cell.background, cell.foreground};
  const auto at = std::find(kQuadrants.begin(), kQuadrants.end(), cell.glyph);
  if (at == kQuadrants.end()) return cell;
  return {kQuadrants[15 - (at - kQuadrants.begin())], cell.background, cell.foreground};
}

namespace {

using PixelSpan = std::pair<int, int>;  // the first source pixel and the one past the last

// The source pixels that image pixel `at` shows, when `image` pixels show `source` ones.
PixelSpan SpanOf(int at, int image, int source) {
  const int first = at * source / image;
  return {first, std::max(first + 1, (at + 1) * source / image)};
}

// The colour an image pixel shows for the span of source pixels. Where the image is smaller
// than the mode, a span holds several, and the one whose colour is rarest around the span wins,
// so that a line one pixel thin is never dropped, even where it crosses a filled bar.
int ShownColour(const Graphics& graphics, PixelSpan xs, PixelSpan ys) {
  const ScreenMode& mode = graphics.Mode();
  const auto colour_at = [&](int x, int y) {
    return PcColourOfPixel(mode, graphics.PixelAt(x, y));
  };
  const int first = colour_at(xs.first, ys.first);
  bool alike = true;
  for (int y = ys.first; y < ys.second && alike; ++y) {
    for (int x = xs.first; x < xs.second && alike; ++x) alike = colour_at(x, y) == first;
  }
  if (alike) return first;
  std::array<int, 16> around{};
  for (int y = ys.first - 1; y <= ys.second; ++y) {
    for (int x = xs.first - 1; x <= xs.second; ++x) ++around[colour_at(x, y)];
  }
  int best = first;
  for (int y = ys.first; y < ys.second; ++y) {
    for (int x = xs.first; x < xs.second; ++x) {
      const int c = colour_at(x, y);
      if (around[c] < around[best]) best = c;
    }
  }
  return best;
}

// The sixels of colour `c` over a band of six rows of `colours` (-1 for none), ending with the
// return to the band's start; runs of the same sixel character are written once with a count.
void AppendColourOfBand(std::string& out, const std::vector<int>& colours, int width, int c) {
  out += "#" + std::to_string(c);
  char run_char = 0;
  int run = 0;
  auto flush = [&] {
    if (run == 0) return;
    if (run > 3) {
      out += "!" + std::to_string(run) + run_char;
    } else {
      out.append(static_cast<std::size_t>(run), run_char);
    }
  };
  for (int x = 0; x < width; ++x) {
    int bits = 0;
    for (int dy = 0; dy < 6; ++dy) {
      if (colours[static_cast<std::size_t>(dy) * width + x] == c) bits |= 1 << dy;
    }
    const char sixel = static_cast<char>(63 + bits);
    if (sixel == run_char) {
      ++run;
    } else {
      flush();
      run_char = sixel;
      run = 1;
    }
  }
  flush();
  out += "$";
}

}  // namespace

std::string SixelImage(const Graphics& graphics, int rows, int cell_width, int cell_height) {
  const ScreenMode& mode = graphics.Mode();
  const int width = 80 * cell_width;
  const int height = rows * cell_height;
  const int source_height = rows * mode.char_height;
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = kPcColours[c];
    out += "#" + std::to_string(c) + ";2;" + std::to_string(rgb.red * 100 / 255) + ";" +
           std::to_string(rgb.green * 100 / 255) + ";" + std::to_string(rgb.blue * 100 / 255);
  }
  std::vector<PixelSpan> columns(width);
  for (int x = 0; x < width; ++x) columns[x] = SpanOf(x, width, mode.width);
  std::vector<int> colours(static_cast<std::size_t>(width) * 6);
  for (int band = 0; band * 6 < height; ++band) {
    std::array<bool, 16> used{};
    for (int dy = 0; dy < 6; ++dy) {
      const int y = band * 6 + dy;
      const auto [sy0, sy1] = SpanOf(y, height, source_height);
      for (int x = 0; x < width; ++x) {
        int colour = -1;
        if (y < height) {
          colour = sy0 < mode.height
                       ? ShownColour(graphics, columns[x], {sy0, std::min(sy1, mode.height)})
                       : 0;
          used[colour] = true;
        }
        colours[static_cast<std::size_t>(dy) * width + x] = colour;
      }
    }
    for (int c = 0; c < 16; ++c) {
      if (used[c]) AppendColourOfBand(out, colours, width, c);
    }
    out += "-";
  }
  out += "\x1b\\";
  return out;
}

}  // namespace qvt
