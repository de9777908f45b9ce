// Small text routines of the screen library: splitting a command line into words, repeating,
// centring and replacing text, and what the BIOS knows of the text screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qvt::scrkit {

// Splits a command line into words. Blanks separate words and a run of them is one separator;
// a comma ends a word too, and the blanks beside it belong to the separator, so two commas give
// an empty word between them and a comma at the end an empty last word; double quotes group
// blanks and commas into one word and are dropped. The words go to words[1], words[2], ... but
// only while their number is below the last index (words.size() - 1), so the last element never
// receives one; words[0] receives the number found, as number text with a leading blank (" 3").
// Elements beyond the words found keep what they held. `words` must have at least one element.
void SplitWords(std::string_view line, std::vector<std::string>& words);

// `text` repeated `count` times; empty when count <= 0.
std::string RepeatText(int count, std::string_view text);

// `text` centred in `width`: (width - length) / 2 blanks (rounded down), the text, and blanks up
// to width. Empty when the text is not shorter than width.
std::string CenterText(std::string_view text, int width);

// `text` with every occurrence of `find`, left to right, replaced; the search goes on after each
// replacement, so a replacement holding `find` is not replaced again. An empty `find` changes
// nothing.
std::string ReplaceText(std::string_view find, std::string_view replacement, std::string_view text);

// What the BIOS data area says of the text screen, by key (any letter case): "W" columns (80),
// "H" rows (25), "M" the video mode (7 on a monochrome adapter, else 3), "CR" and "CC" the cursor
// row and column of page 0 counted from 0; any other key gives 0.
int ScreenInfo(Machine& machine, std::string_view key);

}  // namespace qvt::scrkit
