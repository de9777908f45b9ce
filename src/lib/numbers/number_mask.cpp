/*
 * Writes a number into the first digit field of a picture and copies the text on either side of
 * it, later "#" signs included. FindField measures the field, RoundedDigits turns the magnitude
 * into decimal text, and NumberMask then adds sign, commas and padding. The digits are rounded as
 * text before the sign is chosen, because the sign depends on what is left after rounding.
 */
#include "lib/numbers/number_mask.h"

#include <charconv>
#include <cmath>

namespace qvt {
namespace {

// Where the number field lies in a mask and what it asks for.
struct Field {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character
  int positions = 0;    // before the point, "#" and "," (and a leading "+")
  int decimals = 0;
  bool point = false;
  bool grouped = false;
  char leading_sign = 0;   // '+' or 0
  char trailing_sign = 0;  // '+', '-' or 0
};

// "#,###.##" gives five positions, grouped, with two decimals; on false the field keeps its
// defaults.
bool FindField(std::string_view mask, Field& field) {
  std::size_t i = 0;
  for (; i < mask.size(); ++i) {
    const char next = i + 1 < mask.size() ? mask[i + 1] : 0;
    if (mask[i] == '#' || (mask[i] == '.' && next == '#')) break;
    if (mask[i] == '+' &&
        (next == '#' || (next == '.' && i + 2 < mask.size() && mask[i + 2] == '#'))) {
      break;
    }
  }
  if (i == mask.size()) return false;
  field.begin = i;
  if (mask[i] == '+') {
    field.leading_sign = '+';
    ++field.positions;
    ++i;
  }
  // Integer positions; a comma counts only when a digit position follows it.
  while (i < mask.size() &&
         (mask[i] == '#' || (mask[i] == ',' && i + 1 < mask.size() && mask[i + 1] == '#'))) {
    if (mask[i] == ',') field.grouped = true;
    ++field.positions;
    ++i;
  }
  if (i < mask.size() && mask[i] == '.') {
    field.point = true;
    ++i;
    while (i < mask.size() && mask[i] == '#') {
      ++field.decimals;
      ++i;
    }
  }
  // After a leading plus, a sign that follows the digits is left outside the field and copied as
  // text.
  if (!field.leading_sign && i < mask.size() && (mask[i] == '+' || mask[i] == '-')) {
    field.trailing_sign = mask[i];
    ++i;
  }
  field.end = i;
  return true;
}

// |value| rounded to `decimals`, an exact half of the shortest decimal writing away from zero:
// the whole digits and the decimals as text.
void RoundedDigits(double magnitude, int decimals, std::string& whole, std::string& fraction) {
  char buffer[512];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
  // The shortest writing of 1.005 is "1.005", so with two decimals the digit 5 rounds it to 1.01,
  // although the binary value lies just below the half.
  std::string text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  whole = text.substr(0, point);
  std::string rest = point == std::string::npos ? "" : text.substr(point + 1);
  const bool round_up = rest.size() > static_cast<std::size_t>(decimals) &&
                        rest[static_cast<std::size_t>(decimals)] >= '5';
  rest.resize(static_cast<std::size_t>(decimals), '0');
  std::string digits = whole + rest;
  if (round_up) {
    int at = static_cast<int>(digits.size()) - 1;
    for (; at >= 0 && digits[static_cast<std::size_t>(at)] == '9'; --at) {
      digits[static_cast<std::size_t>(at)] = '0';
    }
    // Nines all the way carry into a new digit: 9.99 with one decimal goes from "99" to "00" to
    // "100", split below into 10 and 0.
    if (at < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(at)];
    }
  }
  whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  if (whole.empty()) whole = "0";
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string NumberMask(std::string_view mask, double value) {
  Field field;
  if (!FindField(mask, field)) return std::string(mask);
  std::string whole, fraction;
  RoundedDigits(std::fabs(value), field.decimals, whole, fraction);
  // -0.001 in "##.##" rounds to 0.00 and counts as not negative, so no minus stands before zeros.
  const bool negative =
      value < 0 && (whole != "0" || fraction.find_first_not_of('0') != std::string::npos);

  std::string sign_before;
  std::string sign_after;
  if (field.leading_sign) {
    sign_before = negative ? "-" : "+";
  } else if (field.trailing_sign == '+') {
    sign_after = negative ? "-" : "+";
  } else if (field.trailing_sign == '-') {
    sign_after = negative ? "-" : " ";
  } else if (negative) {
    sign_before = "-";
  }
  std::string integer = field.grouped ? GroupThousands(whole) : whole;
  std::string before = sign_before + integer;
  const auto room = static_cast<std::size_t>(field.positions);
  // 0.5 in ".##" has no position for the zero and becomes ".50"; -0.5 in "#.##" keeps only the
  // minus, "-.50".
  if (before.size() > room && whole == "0" && field.point) before = sign_before;
  std::string number;
  // Commas and sign use up positions too: -1234 in "#,###" needs six of five and comes out as
  // "%-1,234".
  if (before.size() > room) {
    number = "%" + before;
  } else {
    number = std::string(room - before.size(), ' ') + before;
  }
  if (field.point) number += "." + fraction;
  number += sign_after;
  return std::string(mask.substr(0, field.begin)) + number + std::string(mask.substr(field.end));
}

}  // namespace qvt
