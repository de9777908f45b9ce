/*
 * Rounds by flooring first and then deciding from the remaining part whether to step up.
 */
#include "lib/numbers/rounding.h"

#include <cmath>
#include <limits>

namespace qvt {

std::int64_t Nearest(double x) {
  constexpr double kLimit = 9.2e18;  // just inside the 64-bit range
  if (std::isnan(x)) return 0;
  if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (x <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  const double floor = std::floor(x);
  const double part = x - floor;
  auto whole = static_cast<std::int64_t>(floor);
  // -2.5 floors to -3, which is odd with part 0.5, so it steps up to -2.
  if (part > 0.5 || (part == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace qvt
