// The number writer of the tables program: a value right-aligned in a fixed number of integer
// positions, with a chosen decimal separator and a fixed number of decimals, so that the
// columns of the printed tables line up. The printed cells fit what it writes to their width.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

// `spec` is "w" (a whole number in w positions), "w,d" or "w.d" (w integer positions, the
// separator, d decimals); blanks around it do not count, and a part that is no number is 0.
// Whole values get d zeros; otherwise the fraction is rounded to d decimals (halves to even),
// carrying into the integer part when it reaches 1. An integer part longer than w is written
// whole with "!" in front; a shorter one is padded with blanks on the left.
std::string FormatNumber(double value, std::string_view spec);

// A formatted number fitted to a printed cell: padded with blanks on the right, or cut on the
// right, but never into the integer digits: a number too wide for its cell widens it.
std::string FitNumber(std::string_view formatted, int width);

}  // namespace qvt
