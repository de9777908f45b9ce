/*
 * Writes numbers as fixed-width text in two steps. FormatNumber splits its picture into width,
 * separator and decimals, then builds the integer and fraction digits apart, so that rounding can
 * carry from one to the other. FitNumber takes the finished text and trims or pads it to a cell,
 * without rounding again.
 */
#include "elab/format_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "platform/text.h"

namespace qvt {
namespace {

// A part of the number picture as a whole number: plain digits directly, anything else as read.
int PictureNumber(std::string_view text) {
  int value = 0;
  for (char c : text) {
    // Testing value before each further digit keeps it far from int overflow; a longer number, or
    // a part holding a sign or blank, goes through Val instead.
    if (c < '0' || c > '9' || value > 1000) return static_cast<int>(Nearest(Val(text)));
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Digits(std::int64_t whole) {
  return whole < 0 ? "-" + std::to_string(-whole) : std::to_string(whole);
}

}  // namespace

std::string FormatNumber(double value, std::string_view spec) {
  spec = Trim(spec);
  std::size_t separator_at = spec.find('.', 1);
  if (separator_at == std::string_view::npos) separator_at = spec.find(',', 1);
  std::string separator;
  int width = 0;
  int decimals = 0;
  if (separator_at == std::string_view::npos) {
    width = PictureNumber(spec);
  } else {
    separator = std::string(1, spec[separator_at]);
    width = PictureNumber(spec.substr(0, separator_at));
    decimals = PictureNumber(spec.substr(separator_at + 1));
  }

  std::string integer;
  std::string fraction;
  if (decimals > 0) {
    const double whole = std::trunc(value);
    if (whole == value) {
      integer = Digits(static_cast<std::int64_t>(whole));
      fraction.assign(decimals, '0');
    } else {
      double scale = 1;
      for (int i = 0; i < decimals; ++i) scale *= 10;
      const std::int64_t rounded = Nearest(std::fabs(value - whole) * scale);
      fraction = std::to_string(rounded);
      // One digit too many means the fraction rounded up to 1: 2.996 with two decimals gives 100,
      // so the result is 3 and "00".
      if (static_cast<int>(fraction.size()) > decimals) {
        integer = Digits(static_cast<std::int64_t>(whole) + (value < 0 ? -1 : 1));
        fraction.assign(decimals, '0');
      } else {
        // A whole part of 0 has lost the sign, so -0.5 needs its minus put back here.
        integer = (value < 0 && whole == 0 ? "-" : "") + Digits(static_cast<std::int64_t>(whole));
        fraction.insert(0, decimals - fraction.size(), '0');
      }
    }
  } else {
    integer = Digits(Nearest(value));
  }
  if (static_cast<int>(integer.size()) > width) {
    integer.insert(0, "!");
  } else {
    integer.insert(0, width - integer.size(), ' ');
  }
  return integer + separator + fraction;
}

std::string FitNumber(std::string_view formatted, int width) {
  std::string out(formatted);
  const std::size_t integer_end = out.find_first_of(",.");
  // "!12,5" in a cell of 3 becomes "!12"; "!100,0" keeps four characters, as its integer part ends
  // there.
  const std::size_t keep =
      std::max<std::size_t>(width, integer_end == std::string::npos ? out.size() : integer_end);
  if (out.size() > keep) out.resize(keep);
  out.resize(std::max<std::size_t>(out.size(), width), ' ');
  return out;
}

}  // namespace qvt
