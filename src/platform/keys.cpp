/*
 * Translates between readable key names and the key texts that a keyboard read gives, searching
 * one table in both directions. A key without a table entry still gets a name, made from its scan
 * code, its mouse text or the character itself.
 */
#include "platform/keys.h"

#include "platform/text.h"

#include <array>
#include <cctype>
#include <utility>

namespace qvt {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

const std::array<NamedKey, 32>& NamedKeys() {
  // Built on the first call, by copying the key constants, and shared by both lookups afterwards.
  static const std::array<NamedKey, 32> kNames = {{
      {"Enter", key::kEnter},
      {"Esc", key::kEsc},
      {"Backspace", key::kBackspace},
      {"Tab", key::kTab},
      {"CtrlB", key::kCtrlB},
      {"Up", key::kUp},
      {"Down", key::kDown},
      {"Left", key::kLeft},
      {"Right", key::kRight},
      {"Home", key::kHome},
      {"End", key::kEnd},
      {"PgUp", key::kPageUp},
      {"PgDn", key::kPageDown},
      {"Ins", key::kInsert},
      {"Del", key::kDelete},
      {"F1", FunctionKey(1)},
      {"F2", FunctionKey(2)},
      {"F3", FunctionKey(3)},
      {"F4", FunctionKey(4)},
      {"F5", FunctionKey(5)},
      {"F6", FunctionKey(6)},
      {"F7", FunctionKey(7)},
      {"F8", FunctionKey(8)},
      {"F9", FunctionKey(9)},
      {"F10", FunctionKey(10)},
      {"F11", FunctionKey(11)},
      {"F12", FunctionKey(12)},
      {"ShiftTab", ExtendedKey(scan::kShiftTab)},
      {"CtrlEnd", ExtendedKey(scan::kCtrlEnd)},
      {"CtrlHome", ExtendedKey(scan::kCtrlHome)},
      {"CtrlPgUp", ExtendedKey(scan::kCtrlPageUp)},
      {"CtrlPgDn", ExtendedKey(scan::kCtrlPageDown)},
  }};
  return kNames;
}

}  // namespace

Key KeyNamed(std::string_view name) {
  for (const auto& named : NamedKeys()) {
    if (SameNoCase(named.name, name)) return named.key;
  }
  // The same value as "no key", so a caller can test for an unknown name with empty().
  return "";
}

std::string KeyName(std::string_view key) {
  for (const auto& named : NamedKeys()) {
    if (named.key == key) return std::string(named.name);
  }
  // Covers extended keys without a table entry: Ctrl+Left gives "scan 115". Falling through would
  // return the raw text with its zero byte.
  if (IsExtended(key)) return "scan " + std::to_string(ScanCode(key));
  if (IsMouseKey(key)) return "mouse " + std::string(key);
  return std::string(key);
}

}  // namespace qvt
