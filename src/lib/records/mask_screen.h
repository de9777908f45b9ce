// Mask files DATIQVT\MASC-*.MAS: the saved image of an 80 x 25 text screen, which the working
// programs load in one step and then fill with values. A 7-byte header (the byte FD hex, the
// video segment the image was taken from, offset 0 and length 4000, each 16-bit little-endian)
// is followed by 2000 cells of character and attribute, row by row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace qvt {

inline constexpr int kMaskHeaderLength = 7;
inline constexpr int kMaskImageLength = kRows * kColumns * 2;
inline constexpr std::uint8_t kMaskMark = 0xFD;
// The text video segment of a monochrome adapter (codes 0 and 3) and of every other one.
inline constexpr std::uint16_t kMonochromeSegment = 0xB000;
inline constexpr std::uint16_t kColourSegment = 0xB800;
std::uint16_t TextSegment(int adapter_code);

// The mask file of a page of the screen, as it is saved from `adapter_code`'s video memory.
std::string MaskScreenBytes(const Page& page, int adapter_code);

// Loads a mask file onto page 0, whatever the segment of its header: the image is meant for the
// text screen in use. A missing file, or one too short or without the mark, throws FileError.
void LoadMaskScreen(Machine& machine, std::string_view path);

}  // namespace qvt
