/*
 * Val copies the characters that form a number into a separate string and leaves the conversion to
 * strtod. StrText goes the other way: whole numbers within the precision are written directly, the
 * rest are rounded by snprintf in scientific form, and the digits and exponent taken from that
 * text are laid out again. NumberText only adds the closing blank.
 */
#include "lib/numbers/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvt {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += text[i];
  }
  // A lone sign, a lone point or a blank text ends here as 0.
  if (!digits) return 0;
  // An exponent counts only when digits follow its letter (and sign).
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    // strtod knows no D exponent, so either letter becomes e: "1D+3" reads as 1000, while "5E"
    // stays 5.
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

std::string StrText(double value, Precision precision) {
  const int keep = static_cast<int>(precision);
  std::string out = value < 0 ? "-" : " ";
  if (value == 0 || !std::isfinite(value)) return " 0";
  // A whole number that the precision holds is all its digits: no need of the general form.
  double limit = 1;
  for (int i = 0; i < keep; ++i) limit *= 10;
  if (std::fabs(value) < limit && std::trunc(value) == value) {
    return out + std::to_string(static_cast<long long>(std::fabs(value)));
  }
  // The significant digits at the precision, and the power of ten of the first of them.
  char buffer[64];
  // 0.25 in single precision gives "2.500000e-01", hence digits "25" after trimming and exponent
  // -1.
  std::snprintf(buffer, sizeof buffer, "%.*e", keep - 1, std::fabs(value));
  const std::string scientific = buffer;
  const std::size_t e_at = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e_at; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const auto count = static_cast<int>(digits.size());

  // count - exponent - 1 is the number of places after the point. 0.25 needs 2 and stays fixed;
  // 0.0012345678 in single precision needs 9, more than 7, and becomes " 1.234568E-03".
  const bool fixed = exponent < keep && (exponent >= 0 || count - exponent - 1 <= keep);
  if (!fixed) {
    out += digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "%c%c%02d", precision == Precision::kSingle ? 'E' : 'D',
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
  }
  if (exponent < 0)
    return out + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // Rounding can leave fewer digits than places before the point: 1999999.9 in single precision
  // keeps "2" and gets six zeros.
  if (count <= exponent + 1) {
    return out + digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  }
  const auto whole = static_cast<std::size_t>(exponent + 1);
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string NumberText(double value, Precision precision) {
  return StrText(value, precision) + " ";
}

}  // namespace qvt
