/*
 * Converts a text page into the bytes of a mask file and loads such a file back; saving records
 * the adapter's segment in the header, while loading skips it and writes the cells straight to
 * page 0.
 */
#include "lib/records/mask_screen.h"

#include "platform/errors.h"

namespace qvt {
namespace {

// Low byte first: the image length 4000, 0FA0 hex, is stored as A0 0F.
void PutWord(std::string& bytes, std::uint16_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
}

}  // namespace

std::uint16_t TextSegment(int adapter_code) {
  return adapter_code == 0 || adapter_code == 3 ? kMonochromeSegment : kColourSegment;
}

std::string MaskScreenBytes(const Page& page, int adapter_code) {
  std::string bytes;
  bytes.reserve(kMaskHeaderLength + kMaskImageLength);
  bytes += static_cast<char>(kMaskMark);
  PutWord(bytes, TextSegment(adapter_code));
  PutWord(bytes, 0);
  PutWord(bytes, kMaskImageLength);
  for (const Cell& cell : page) {
    bytes += static_cast<char>(cell.ch);
    bytes += static_cast<char>(cell.attr);
  }
  return bytes;
}

void LoadMaskScreen(Machine& machine, std::string_view path) {
  const std::string bytes = machine.disks().Read(path);
  // Checked before a cell is changed, so a refused file leaves the screen as it was. Bytes beyond
  // the image are ignored.
  if (bytes.size() < kMaskHeaderLength + kMaskImageLength ||
      static_cast<std::uint8_t>(bytes[0]) != kMaskMark) {
    throw FileError(std::string(path), "maschera video danneggiata");
  }
  TextScreen& screen = machine.screen();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // Row 2, column 1 lies at 7 + 2 * 80 = 167.
      const std::size_t at = kMaskHeaderLength + 2 * ((row - 1) * kColumns + (column - 1));
      Cell& cell = screen.At(0, row, column);
      cell.ch = static_cast<std::uint8_t>(bytes[at]);
      cell.attr = static_cast<std::uint8_t>(bytes[at + 1]);
    }
  }
  screen.Touch();
}

}  // namespace qvt
