// The title picture: a saved image of a graphics screen (the 7-byte header of a saved screen,
// naming the video memory address and the length, then the bytes of video memory).
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

inline constexpr std::string_view kTitlePictureFile = "DATIQVT\\qvt2000.bsv";

// Loads the picture into the current graphics mode (640 x 200 two-colour or 720 x 348
// Hercules). False, leaving the pixels as they were, when the file is missing or its header,
// address or length does not fit the mode.
bool LoadTitlePicture(Machine& machine, std::string_view path);

}  // namespace qvt
