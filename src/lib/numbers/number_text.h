// Numbers as text the way the PC's language reads and prints them: the value of a text, and the
// free number form of a print statement.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

// How many significant digits a printed number keeps: 7 for a single real, 16 for a double.
enum class Precision { kSingle = 7, kDouble = 16 };

// The number at the start of a text: leading blanks are skipped, then an optional sign, digits
// with at most one decimal point and an optional exponent (E or D); reading stops at the first
// character that cannot continue the number. A text without digits gives 0.
double Val(std::string_view text);

// The number-to-text form: a blank (a minus sign for a negative number), then the digits in the
// shortest writing at the given precision: no leading zero before the point (.5), no trailing
// zeros, no point for a whole number (" 3", "-2.5", " .25"). Exponent form ("1E+07", "1D+16")
// only when the number needs more digits than the precision keeps.
std::string StrText(double value, Precision precision = Precision::kDouble);

// A number printed inside a screen or printed line: StrText and one blank after it (" 3 ").
std::string NumberText(double value, Precision precision = Precision::kDouble);

}  // namespace qvt
