// The one rounding rule of the system: every real that becomes a whole number does so through
// Nearest, unless the forestry asks for the integer part.
#pragma once

#include <cstdint>

namespace qvt {

// The whole number nearest to x, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Does not depend on the processor's rounding mode. Values beyond the
// 64-bit range stop at its ends.
std::int64_t Nearest(double x);

}  // namespace qvt
