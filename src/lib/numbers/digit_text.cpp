/*
 * Numbers go from stored digits to a value through Val and a division, and back through a power of
 * ten and Nearest, so both directions agree on what the last digits mean.
 */
#include "lib/numbers/digit_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"

namespace qvt {

int DecimalsOfFactor(double factor) {
  return factor > 1 ? static_cast<int>(Nearest(std::log10(factor))) : 0;
}

double DigitValue(std::string_view digits, double factor) {
  const double value = Val(digits);
  return factor > 1 ? value / factor : value;
}

std::string DigitText(double value, int width, int decimals) {
  const std::string overflow(static_cast<std::size_t>(std::max(width, 0)), '*');
  const double scaled = value * std::pow(10.0, decimals);
  // Beyond this bound the 64-bit integer could overflow or its sign change fail, so the value
  // becomes asterisks before Nearest sees it.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e18) return overflow;
  const std::int64_t whole = Nearest(scaled);
  const std::string digits = std::to_string(whole < 0 ? -whole : whole);
  const std::string sign = whole < 0 ? "-" : "";
  // The sign counts towards the width: -100 in width 3 gives "***". This test also keeps the
  // subtraction below from wrapping round.
  if (sign.size() + digits.size() > static_cast<std::size_t>(std::max(width, 0))) return overflow;
  return sign + std::string(static_cast<std::size_t>(width) - sign.size() - digits.size(), '0') +
         digits;
}

std::string DecimalCommaText(std::string_view digits, int decimals) {
  if (decimals <= 0) return std::string(digits);
  const std::size_t d = static_cast<std::size_t>(decimals);
  if (digits.size() <= d) return "," + std::string(digits);
  return std::string(digits.substr(0, digits.size() - d)) + "," +
         std::string(digits.substr(digits.size() - d));
}

}  // namespace qvt
