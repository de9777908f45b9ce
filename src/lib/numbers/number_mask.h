// A number written through a picture, as the PC's formatted print does: "###", "##.#",
// "#,###.##", " ###" and the like.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

// Writes `value` through the picture `mask`. The number field of the mask is a run of "#"
// digit positions, with "," before the point grouping the thousands by commas (each comma
// counts as a position), a "." followed by the decimals, an optional "+" before it (the sign
// always shown) and an optional "+" or "-" after it (the sign written after the digits). The
// value is rounded to the decimals shown, an exact half away from zero, and right-aligned in
// the field; a minus sign takes a position before the digits, and a zero before the point is
// dropped when there is no room for it. A value wider than the field is written whole, with
// "%" in front. Every other character of the mask (blanks, a comma after the field, text
// around it) is copied as it stands. A mask without "#" is returned unchanged.
std::string NumberMask(std::string_view mask, double value);

}  // namespace qvt
