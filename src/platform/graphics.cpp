/*
 * Keeps one byte per pixel in a buffer sized by the current mode and draws into it. A mode must be
 * both in the adapter's set and in the mode table before the buffer is rebuilt. Drawing calls
 * first turn their coordinates into device pixels, then write through one clipping routine, so
 * shapes may run off the screen. Mode changes, clears and drawing raise the generation counter,
 * which tells a reader that the pixels may have changed.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qvt {
namespace {

constexpr std::array<ScreenMode, 11> kModes = {{
    {1, 320, 200, 4, 8},
    {2, 640, 200, 2, 8},
    {3, 720, 348, 2, 14},  // Hercules, with its resident graphics driver
    {4, 640, 400, 2, 16},  // Olivetti
    {7, 320, 200, 16, 8},
    {8, 640, 200, 16, 8},
    {9, 640, 350, 16, 14},
    {10, 640, 350, 4, 14},
    {11, 640, 480, 2, 16},
    {12, 640, 480, 16, 16},
    {13, 320, 200, 256, 8},
}};

}  // namespace

std::optional<ScreenMode> FindScreenMode(int number) {
  // Text mode has no row in the table; the default ScreenMode it gets is 0 x 0 pixels.
  if (number == 0) return ScreenMode{};
  for (const auto& mode : kModes) {
    if (mode.number == number) return mode;
  }
  return std::nullopt;
}

AdapterModes VgaModes() { return {1, 2, 7, 8, 9, 10, 11, 12, 13}; }

AdapterModes ModesOfAdapter(int adapter_code) {
  switch (adapter_code) {
    case 637:
      return VgaModes();
    case 701:
      return {1, 2, 11, 13};  // MCGA
    case 634:
      return {1, 2, 7, 8, 9, 10};  // EGA
    case 3:
      return {3};  // Hercules
    case 4:
      return {1, 2, 4};  // Olivetti
    case 2:
      return {1, 2};  // CGA
    default:
      return {};  // monochrome text adapter
  }
}

bool Graphics::SetMode(int number, const AdapterModes& available) {
  if (number != 0 && !available.contains(number)) return false;
  auto mode = FindScreenMode(number);
  // Nothing has been changed up to here, so a refusal leaves mode, pixels and window as they were.
  if (!mode) return false;
  mode_ = *mode;
  // Mode 0 gives an empty buffer, and the bounds checks in SetPixel and PixelAt then turn away
  // every position.
  pixels_.assign(static_cast<std::size_t>(mode_.width) * mode_.height, 0);
  has_window_ = false;
  ++generation_;
  return true;
}

void Graphics::SetWindow(double x1, double y1, double x2, double y2) {
  has_window_ = true;
  // The corners may come in any order; sorting them keeps the divisors in DevicePoint from being
  // negative.
  wx1_ = std::min(x1, x2);
  wx2_ = std::max(x1, x2);
  wy1_ = std::min(y1, y2);
  wy2_ = std::max(y1, y2);
}

void Graphics::ResetWindow() { has_window_ = false; }

void Graphics::Clear(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(colour));
  ++generation_;
}

void Graphics::DevicePoint(double x, double y, int& px, int& py) const {
  // A window without width or height would divide by zero, so its coordinates are taken as pixels.
  if (!has_window_ || wx2_ == wx1_ || wy2_ == wy1_) {
    px = static_cast<int>(std::lround(x));
    py = static_cast<int>(std::lround(y));
    return;
  }
  // The edges land on the first and last pixel: in a window 0 to 100 on 640 x 350, x = 100 gives
  // column 639, y = 100 gives row 0 and y = 0 gives row 349.
  px = static_cast<int>(std::lround((x - wx1_) / (wx2_ - wx1_) * (mode_.width - 1)));
  py = static_cast<int>(std::lround((wy2_ - y) / (wy2_ - wy1_) * (mode_.height - 1)));
}

void Graphics::SetPixel(int px, int py, int colour) {
  if (px < 0 || py < 0 || px >= mode_.width || py >= mode_.height) return;
  // Colours past the mode's range wrap: 17 in a 16-colour mode is stored as 1.
  pixels_[static_cast<std::size_t>(py) * mode_.width + px] =
      static_cast<std::uint8_t>(colour % std::max(mode_.colours, 1));
}

int Graphics::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= mode_.width || y >= mode_.height) return 0;
  return pixels_[static_cast<std::size_t>(y) * mode_.width + x];
}

void Graphics::Point(double x, double y, int colour) {
  int px, py;
  DevicePoint(x, y, px, py);
  SetPixel(px, py, colour);
  ++generation_;
}

void Graphics::Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  int ax, ay, bx, by;
  DevicePoint(x1, y1, ax, ay);
  DevicePoint(x2, y2, bx, by);
  // Bresenham, with the dash style's bits taken in turn from the highest.
  const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int error = dx + dy;
  int bit = 15;
  for (;;) {
    if (style & (1u << bit)) SetPixel(ax, ay, colour);
    // The pattern repeats after 16 steps, and skipped pixels use up a bit too: 0xF0F0 draws four,
    // then leaves four.
    bit = bit == 0 ? 15 : bit - 1;
    // Tested after plotting, so the end point is drawn and a line of no length still gives one
    // pixel.
    if (ax == bx && ay == by) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      error += dx;
      ay += sy;
    }
  }
  ++generation_;
}

void Graphics::Box(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  // Each side is a separate Line, so the dash pattern starts afresh at every corner.
  Line(x1, y1, x2, y1, colour, style);
  Line(x2, y1, x2, y2, colour, style);
  Line(x2, y2, x1, y2, colour, style);
  Line(x1, y2, x1, y1, colour, style);
}

void Graphics::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  int ax, ay, bx, by;
  DevicePoint(x1, y1, ax, ay);
  DevicePoint(x2, y2, bx, by);
  // Sorted after the conversion, because a window turns y upside down and the corners may come in
  // any order.
  for (int y = std::min(ay, by); y <= std::max(ay, by); ++y) {
    for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x) SetPixel(x, y, colour);
  }
  ++generation_;
}

}  // namespace qvt
