// The graphics screen: a pixel buffer for the current screen mode, with world coordinates,
// points, styled lines and boxes. Text written while a graphics mode is set still goes to the
// cells of the text screen, which a console draws over the pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace qvt {

// A screen mode as a program sets it: 0 is text, the others graphics.
struct ScreenMode {
  int number = 0;
  int width = 0;  // pixels
  int height = 0;
  int colours = 0;
  int char_height = 8;  // pixel rows of one text row
};

// The modes a PC adapter can have; nullopt for a number that names none.
std::optional<ScreenMode> FindScreenMode(int number);

// Which modes an adapter offers: the probe tries each in turn.
using AdapterModes = std::set<int>;
AdapterModes VgaModes();                        // what the terminal offers
AdapterModes ModesOfAdapter(int adapter_code);  // a set that makes the probe return that code

// 16-bit dash style of a line: bit 15 is the first pixel drawn.
constexpr std::uint16_t kSolidLine = 0xFFFF;

class Graphics {
 public:
  // Sets the mode and clears the pixels; mode 0 goes back to text. False when the adapter
  // lacks the mode (the mode is then unchanged).
  bool SetMode(int number, const AdapterModes& available);
  const ScreenMode& Mode() const { return mode_; }
  bool InGraphics() const { return mode_.number != 0; }

  // World coordinates: the window maps (x1, y1)-(x2, y2) onto the whole screen, with y growing
  // upwards as on paper. Without a window, coordinates are pixels.
  void SetWindow(double x1, double y1, double x2, double y2);
  void ResetWindow();

  void Clear(int colour = 0);
  void Point(double x, double y, int colour);
  void Line(double x1, double y1, double x2, double y2, int colour,
            std::uint16_t style = kSolidLine);
  void Box(double x1, double y1, double x2, double y2, int colour,
           std::uint16_t style = kSolidLine);
  void FilledBox(double x1, double y1, double x2, double y2, int colour);
  int PixelAt(int x, int y) const;  // colour of a device pixel, 0 outside

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint64_t Generation() const { return generation_; }

 private:
  void DevicePoint(double x, double y, int& px, int& py) const;
  void SetPixel(int px, int py, int colour);

  ScreenMode mode_;
  std::vector<std::uint8_t> pixels_;
  bool has_window_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 0, wy2_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace qvt
