// Small text helpers for names that compare without regard to letter case (file names, program
// names, column names, key names). Only ASCII letters change case.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

std::string Upper(std::string_view text);
bool SameNoCase(std::string_view a, std::string_view b);
// Without blanks and tabs at either end.
std::string_view Trim(std::string_view text);
// `text` blank-padded or cut to exactly `width` characters, as fixed fields hold it.
std::string Fit(std::string_view text, int width);
// `text` blank-padded to at least `width` characters; a longer text stays whole.
std::string Padded(std::string_view text, int width);

}  // namespace qvt
