// Digit text: how numbers are stored in the records. A column holds right-justified,
// zero-padded digits without a decimal point; the field's decimal factor (1, 10, 100, ...)
// says how many of the last digits are decimals. Screens and prints show a decimal comma.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

// The decimals that a decimal factor stands for: the nearest whole decimal logarithm of a
// factor above 1 (100 -> 2), else 0.
int DecimalsOfFactor(double factor);

// The value of stored digits: the number the text begins with (as Val reads it; blank or
// invalid text gives 0) divided by the decimal factor when that is above 1 ("0029" with
// factor 100 -> 0.29).
double DigitValue(std::string_view digits, double factor = 1);

// The stored form of a value in a column `width` wide with `decimals` decimals: the value
// times 10^decimals, rounded to the nearest whole number (halves to even), right-justified
// and zero-padded to the width, a minus sign first for a negative value. A value too long for
// its column is stored as `width` asterisks, never as some of its digits.
std::string DigitText(double value, int width, int decimals = 0);

// Stored digits as a screen shows them: with `decimals` above 0 the digits but the last
// `decimals`, a comma, and the last `decimals` ("0012345", 4 -> "001,2345"); leading zeros
// and blanks stay as they are stored. A text shorter than `decimals` is all decimals
// ("5", 2 -> ",5"). With no decimals the text is returned unchanged.
std::string DecimalCommaText(std::string_view digits, int decimals);

}  // namespace qvt
