/*
 * Gathers one field's text from the keyboard into a blank-filled buffer, cell by cell, and hands
 * it back as a string. EditMaskField runs the key loop and changes screen and buffer together,
 * Accepts filters characters by the field's input kind, and ScaleTypedDecimal turns a typed
 * decimal into stored digits once the loop has ended. A number's range is not checked here.
 */
#include "lib/masks/mask_field_editor.h"

#include <cctype>

#include "platform/screen.h"

#include "lib/numbers/number_text.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr std::uint8_t kInputColours = Attribute(0, 7);

bool EndsInput(const Key& key) {
  return key == key::kEnter || key == key::kRight || key == key::kDown;
}
bool StepsBack(const Key& key) {
  return key == key::kBackspace || key == key::kLeft || key == key::kUp;
}

// Whether the character may stand in the field, by its input kind.
bool Accepts(const FieldDefinition& field, char ch) {
  const bool decimal = field.Decimals() > 0;
  switch (field.InputKind()) {
    case 'N':
      return std::isdigit(static_cast<unsigned char>(ch)) || (decimal && (ch == '.' || ch == ','));
    case 'X':
      return field.AllowedChars().find(ch) != std::string::npos;
    case 'A': {
      // The first non-blank characters of the minimum and maximum bound the accepted codes: with A
      // and F, C passes and H is refused. If either is blank, nothing is accepted.
      const std::string_view low = Trim(field.MinValue());
      const std::string_view high = Trim(field.MaxValue());
      if (low.empty() || high.empty()) return false;
      const auto code = static_cast<unsigned char>(ch);
      return code >= static_cast<unsigned char>(low.front()) &&
             code <= static_cast<unsigned char>(high.front());
    }
    default:
      return false;
  }
}

}  // namespace

std::string ScaleTypedDecimal(std::string_view typed, int decimals) {
  std::size_t at = 0;
  while (at < typed.size() && typed[at] == ' ') ++at;
  std::string whole, fraction;
  while (at < typed.size() && std::isdigit(static_cast<unsigned char>(typed[at]))) {
    whole += typed[at++];
  }
  // Only a point starts the decimals; a comma ends the scan, so EditMaskField swaps it beforehand.
  // A second point ends the number: 1.2.5 is read as 1.2.
  if (at < typed.size() && typed[at] == '.') {
    ++at;
    while (at < typed.size() && std::isdigit(static_cast<unsigned char>(typed[at]))) {
      fraction += typed[at++];
    }
  }
  if (whole.empty() && fraction.empty()) return "0";
  // Exact: the digits are moved, not multiplied as a real.
  std::string digits = whole + fraction.substr(0, std::min<std::size_t>(fraction.size(), decimals));
  digits.append(decimals - std::min<std::size_t>(fraction.size(), decimals), '0');
  const std::string rest = fraction.size() > std::size_t(decimals) ? fraction.substr(decimals) : "";
  bool up = false;
  // An exact half goes up only after an odd digit. With two decimals, 0.125 keeps 012 and gives
  // 12, while 0.375 goes from 037 to 038 and gives 38.
  if (!rest.empty() && rest[0] >= '5') {
    const bool exact_half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    const int last = digits.empty() ? 0 : digits.back() - '0';
    up = !exact_half || last % 2 == 1;
  }
  // The carry runs left over nines: 9.996 with two decimals has the digits 999, which turn to 000
  // and get a 1 in front, giving 1000.
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string EditMaskField(Machine& machine, const FieldDefinition& field, const Key& first_key) {
  TextScreen& screen = machine.screen();
  const int row = field.Row();
  const int column = field.Column();
  const int decimals = field.Decimals();
  const int positions = field.InputCells();
  std::string buffer(positions + 1, ' ');
  screen.SetCursor(true);
  screen.Put(row, column, std::string(positions, '_'), kInputColours);
  Key key = first_key;
  int p = 1;
  while (p <= positions) {
    screen.Put(row, column + p - 1, "_", kInputColours);
    screen.Locate(row, column + p - 1);
    // The first pass uses first_key; later passes find the key cleared and wait. Without the
    // clearing, one key would fill every cell.
    if (key.empty()) key = machine.WaitKey();
    if (key.size() == 1) key = Upper(key);
    if (EndsInput(key)) break;
    if (StepsBack(key)) {
      screen.Put(row, column + p - 1, "_", kInputColours);
      if (p > 1) {
        --p;
        buffer[p - 1] = ' ';
        buffer[p] = ' ';
      } else {
        buffer[0] = ' ';
      }
      key.clear();
      continue;
    }
    const bool printable = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
    if (printable && Accepts(field, key[0])) {
      const char ch = (field.InputKind() == 'N' && key[0] == ',') ? '.' : key[0];
      buffer[p - 1] = ch;
      screen.Put(row, column + p - 1, std::string(1, ch), kInputColours);
      // Keys that are not characters and do not end or step back land here too, so they beep like
      // a refused character. Fields of other kinds ignore them silently.
      ++p;
    } else if (field.InputKind() == 'N' || field.InputKind() == 'X' || field.InputKind() == 'A') {
      machine.Beep();
    }
    key.clear();
  }
  buffer.resize(positions);
  if (field.InputKind() == 'N' && decimals > 0) return ScaleTypedDecimal(buffer, decimals);
  // Comes before the trimming below, so that an allowed blank is returned as a blank and not as
  // the empty string, which the engine takes as nothing typed.
  if (field.Width() == 1 && field.AllowedChars().find(buffer[0]) != std::string::npos) {
    return buffer.substr(0, 1);
  }
  const std::size_t end = buffer.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : buffer.substr(0, end + 1);
}

}  // namespace qvt
