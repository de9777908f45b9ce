// The fixed parts of the thirteen masks: frames, titles, rules and texts that MASCHQVT draws
// before (and a few after) the fields of the field table. Each mask is a row of a table; the
// drawing walks it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qvt {

enum class Titles { kNone, kA, kB };

// A text at a place in one attribute. A rule is 78 line characters from column 2 with up to
// three texts written over it.
struct FixedText {
  int row;
  int column;
  std::uint8_t attr;
  std::string_view text;
};
struct Overlay {
  int column = 0;  // 0: none
  std::string_view text;
};
struct RuleLine {
  int row;
  std::uint8_t attr;
  Overlay first{}, second{}, third{};
};
struct Frame {
  int style;  // 1 single line, 2 double line
  int top;    // every frame runs over columns 1 to 80 down to row 24
};

struct MaskLayout {
  std::string_view file;     // "DATIQVT\\MASC-F1.MAS"
  std::string_view mask_id;  // " F1"; empty for the start screen, which has no fields
  std::span<const Frame> frames;
  Titles titles;
  bool key_line;      // the key line on row 25
  bool spaced_label;  // " maschera  C4 " rather than " maschera F1 "
  std::span<const RuleLine> rules = {};
  std::span<const FixedText> before = {};  // drawn before the fields
  std::span<const FixedText> after = {};   // drawn after the fields and the mask label
};

// The masks in the order they are drawn: F1..F6, C1..C5, the start screen, SR.
std::span<const MaskLayout> MaskLayouts();

// The rule character and the columns a rule spans.
inline constexpr int kRuleColumn = 2;
inline constexpr int kRuleLength = 78;

}  // namespace qvt
