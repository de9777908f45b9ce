// Keys as the programs see them: the text that a PC keyboard read gives. An ordinary key is one
// character (code page 437); an extended key is a zero byte followed by its scan code; a mouse
// click is a 7-character text (button digit, row, column). "" means no key.
#pragma once

#include <string>
#include <string_view>

namespace qvt {

using Key = std::string;

namespace scan {
constexpr int kShiftTab = 15;
constexpr int kF1 = 59;  // F1..F10 are 59..68
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kCtrlLeft = 115;
constexpr int kCtrlRight = 116;
constexpr int kCtrlEnd = 117;
constexpr int kCtrlPageDown = 118;
constexpr int kCtrlHome = 119;
constexpr int kCtrlPageUp = 132;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
}  // namespace scan

// The extended key with this scan code.
inline Key ExtendedKey(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }
inline Key FunctionKey(int n) {
  return ExtendedKey(n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11);
}
inline bool IsExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
inline int ScanCode(std::string_view key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1;
}
inline bool IsMouseKey(std::string_view key) { return key.size() == 7; }

namespace key {
inline const Key kEnter = "\r";
inline const Key kEsc = "\x1b";
inline const Key kBackspace = "\b";
inline const Key kTab = "\t";
inline const Key kCtrlB = "\x02";
inline const Key kUp = ExtendedKey(scan::kUp);
inline const Key kDown = ExtendedKey(scan::kDown);
inline const Key kLeft = ExtendedKey(scan::kLeft);
inline const Key kRight = ExtendedKey(scan::kRight);
inline const Key kHome = ExtendedKey(scan::kHome);
inline const Key kEnd = ExtendedKey(scan::kEnd);
inline const Key kPageUp = ExtendedKey(scan::kPageUp);
inline const Key kPageDown = ExtendedKey(scan::kPageDown);
inline const Key kInsert = ExtendedKey(scan::kInsert);
inline const Key kDelete = ExtendedKey(scan::kDelete);
inline const Key kF1 = FunctionKey(1);
inline const Key kF2 = FunctionKey(2);
inline const Key kF3 = FunctionKey(3);
inline const Key kF10 = FunctionKey(10);
inline const Key kF12 = FunctionKey(12);
}  // namespace key

// "{Enter}", "{F10}", "{Up}" and the like, for scripts and test output; "" for no such name.
Key KeyNamed(std::string_view name);
// A readable name for a key ("Enter", "F10", "x").
std::string KeyName(std::string_view key);

}  // namespace qvt
