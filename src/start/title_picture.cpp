/*
 * Draws a saved image of video memory pixel by pixel. LoadTitlePicture picks the layout of the
 * current mode and checks the whole header against it before the first pixel, so a picture for the
 * other mode is refused and the caller can switch modes and try again.
 */
#include "start/title_picture.h"

#include <cstdint>
#include <string>

#include "platform/errors.h"

namespace qvt {
namespace {

constexpr std::uint8_t kSavedScreenMark = 0xFD;
constexpr int kHeaderLength = 7;

// How a mode lays its pixels out in video memory: one bit a pixel, the lines spread over
// interleaved banks.
struct VideoLayout {
  int mode;
  std::uint16_t segment;
  int banks;
  int bank_size;
  int bytes_per_line;
};

constexpr VideoLayout kLayouts[] = {
    {2, 0xB800, 2, 0x2000, 80},  // 640 x 200: even lines, then odd lines
    {3, 0xB000, 4, 0x2000, 90},  // 720 x 348: four banks of lines
};

}  // namespace

bool LoadTitlePicture(Machine& machine, std::string_view path) {
  std::string bytes;
  try {
    bytes = machine.disks().Read(path);
  } catch (const FileError&) {
    return false;
  }
  Graphics& graphics = machine.graphics();
  const VideoLayout* layout = nullptr;
  for (const auto& candidate : kLayouts) {
    if (candidate.mode == graphics.Mode().number) layout = &candidate;
  }
  if (layout == nullptr || bytes.size() < kHeaderLength ||
      static_cast<std::uint8_t>(bytes[0]) != kSavedScreenMark) {
    return false;
  }
  // Words are stored low byte first; the casts keep bytes from 0x80 up from being sign-extended.
  auto word = [&](int at) {
    return static_cast<int>(static_cast<std::uint8_t>(bytes[at]) |
                            (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
  };
  const int segment = word(1), offset = word(3), length = word(5);
  const int height = graphics.Mode().height;
  // The last bank counts only up to its last line: mode 3 needs 3 * 8192 + 87 * 90 = 32406 bytes.
  const int needed = layout->bank_size * (layout->banks - 1) +
                     ((height - 1) / layout->banks + 1) * layout->bytes_per_line;
  if (segment != layout->segment || offset != 0 || length < needed ||
      static_cast<int>(bytes.size()) < kHeaderLength + needed) {
    return false;
  }
  graphics.ResetWindow();
  for (int y = 0; y < height; ++y) {
    // In mode 3, y = 5 is the second line of bank 1, at 8192 + 90 = 8282.
    const int line =
        (y % layout->banks) * layout->bank_size + (y / layout->banks) * layout->bytes_per_line;
    for (int x = 0; x < graphics.Mode().width; ++x) {
      const auto byte = static_cast<std::uint8_t>(bytes[kHeaderLength + line + x / 8]);
      // The top bit is the leftmost pixel: x = 10 reads bit 5 of byte 1.
      graphics.Point(x, y, (byte >> (7 - x % 8)) & 1);
    }
  }
  return true;
}

}  // namespace qvt
