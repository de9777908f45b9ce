#include "platform/terminal_keys.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr char kEscape = '\x1b';
constexpr int kCtrlUp = 141;  // scan codes a PC keyboard gives that keys.h has no name for
constexpr int kCtrlDown = 145;

// The "CSI n ~" keys of xterm, the Linux console and rxvt, by their number.
struct TildeKey {
  int number;
  int scan;
  int ctrl_scan;  // with Ctrl held; 0 when Ctrl changes nothing
};
constexpr TildeKey kTildeKeys[] = {
    {1, scan::kHome, scan::kCtrlHome},
    {2, scan::kInsert, 0},
    {3, scan::kDelete, 0},
    {4, scan::kEnd, scan::kCtrlEnd},
    {5, scan::kPageUp, scan::kCtrlPageUp},
    {6, scan::kPageDown, scan::kCtrlPageDown},
    {7, scan::kHome, scan::kCtrlHome},
    {8, scan::kEnd, scan::kCtrlEnd},
    {11, scan::kF1, 0},
    {12, scan::kF1 + 1, 0},
    {13, scan::kF1 + 2, 0},
    {14, scan::kF1 + 3, 0},
    {15, scan::kF1 + 4, 0},
    {17, scan::kF1 + 5, 0},
    {18, scan::kF1 + 6, 0},
    {19, scan::kF1 + 7, 0},
    {20, scan::kF1 + 8, 0},
    {21, scan::kF10, 0},
    {23, scan::kF11, 0},
    {24, scan::kF12, 0},
};

// Keys whose sequence ends in a letter ("CSI A", "SS3 A", "CSI 1;5 A").
struct LetterKey {
  char final;
  int scan;
  int ctrl_scan;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', scan::kUp, kCtrlUp},
    {'B', scan::kDown, kCtrlDown},
    {'C', scan::kRight, scan::kCtrlRight},
    {'D', scan::kLeft, scan::kCtrlLeft},
    {'H', scan::kHome, scan::kCtrlHome},
    {'F', scan::kEnd, scan::kCtrlEnd},
    {'P', scan::kF1, 0},
    {'Q', scan::kF1 + 1, 0},
    {'R', scan::kF1 + 2, 0},
    {'S', scan::kF1 + 3, 0},
    {'Z', scan::kShiftTab, 0},
    // rxvt sends Ctrl with the arrows as lower-case letters.
    {'a', kCtrlUp, kCtrlUp},
    {'b', kCtrlDown, kCtrlDown},
    {'c', scan::kCtrlRight, scan::kCtrlRight},
    {'d', scan::kCtrlLeft, scan::kCtrlLeft},
};

Key LetterKeyFor(char final, bool ctrl) {
  for (const auto& k : kLetterKeys) {
    if (k.final == final) return ExtendedKey(ctrl && k.ctrl_scan ? k.ctrl_scan : k.scan);
  }
  return {};
}

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    numbers.push_back(error == std::errc{} ? value : 0);
    const std::size_t used = static_cast<std::size_t>(end - text.data());
    const std::size_t semicolon = text.find(';', used);
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return numbers;
}

// xterm's modifier parameter is 1 + (Shift 1, Alt 2, Ctrl 4).
bool CtrlIn(const std::vector<int>& numbers) {
  return numbers.size() >= 2 && numbers[1] >= 1 && ((numbers[1] - 1) & 4) != 0;
}

// Length of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
std::size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
}

// A typed character in code page 437, or "" when code page 437 has no such character.
Key CharacterKey(char32_t code_point) {
  const std::uint8_t byte = UnicodeToCp437(code_point);
  if (byte == '?' && code_point != U'?') return {};
  return Key(1, static_cast<char>(byte));
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes) {
  pending_ += bytes;
  std::size_t used = 0;
  while (used < pending_.size()) {
    const std::size_t n = DecodeOne(std::string_view(pending_).substr(used), false);
    if (n == 0) break;
    used += n;
  }
  pending_.erase(0, used);
}

void TerminalKeyDecoder::Settle() {
  std::size_t used = 0;
  while (used < pending_.size()) used += DecodeOne(std::string_view(pending_).substr(used), true);
  pending_.clear();
}

std::size_t TerminalKeyDecoder::DecodeOne(std::string_view bytes, bool settle) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b == kEscape) return DecodeEscape(bytes, settle);
  if (b == '\r' || b == '\n') {
    Add("\r");
  } else if (b == 0x7F || b == 0x08) {
    Add(key::kBackspace);
  } else if (b == 0) {
    // Ctrl+Space: a PC keyboard gives nothing the programs use, and a lone zero byte would
    // look like the start of an extended key.
  } else if (b < 0x80) {
    Add(Key(1, static_cast<char>(b)));
  } else {
    const std::size_t length = Utf8Length(b);
    if (length > 1 && bytes.size() < length && !settle) return 0;
    bool valid = length > 1 && bytes.size() >= length;
    for (std::size_t i = 1; valid && i < length; ++i) {
      valid = (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
    }
    if (!valid) {
      Add(CharacterKey(b));  // a terminal that sends Latin-1
      return 1;
    }
    std::size_t i = 0;
    Add(CharacterKey(cp437_detail::DecodeUtf8(bytes.data(), length, i)));
    return length;
  }
  return 1;
}

std::size_t TerminalKeyDecoder::DecodeEscape(std::string_view bytes, bool settle) {
  if (bytes.size() == 1) {
    if (!settle) return 0;
    Add(key::kEsc);
    return 1;
  }
  const char second = bytes[1];
  if (second == '[') {
    // X10 mouse report: CSI M and three bytes.
    if (bytes.size() >= 3 && bytes[2] == 'M') {
      if (bytes.size() < 6) return settle ? bytes.size() : 0;
      MouseReport(static_cast<unsigned char>(bytes[3]) - 32,
                  static_cast<unsigned char>(bytes[4]) - 32,
                  static_cast<unsigned char>(bytes[5]) - 32, false);
      return 6;
    }
    // The Linux console's F1 to F5: CSI [ A .. E.
    if (bytes.size() >= 3 && bytes[2] == '[') {
      if (bytes.size() < 4) return settle ? bytes.size() : 0;
      const char letter = bytes[3];
      if (letter >= 'A' && letter <= 'E') Add(FunctionKey(letter - 'A' + 1));
      return 4;
    }
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c >= 0x40 && c <= 0x7E) {
        Csi(bytes.substr(2, i - 2), static_cast<char>(c));
        return i + 1;
      }
      if (c < 0x20 || c > 0x7E) {  // broken sequence: drop what came so far
        return i;
      }
      // rxvt ends its modified keys with '$' (Shift) and '^' (Ctrl), which are also
      // parameter-range bytes: they end the sequence after a number.
      if ((c == '$' || c == '^') && i > 2) {
        Csi(bytes.substr(2, i - 2), static_cast<char>(c));
        return i + 1;
      }
    }
    return settle ? bytes.size() : 0;
  }
  if (second == 'O') {
    if (bytes.size() < 3) {
      if (!settle) return 0;
      return 2;  // Alt+Shift+O
    }
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;  // modifier digits
    if (i == bytes.size()) return settle ? bytes.size() : 0;
    const char final = bytes[i];
    if (final == 'M') {
      Add(key::kEnter);  // the keypad's Enter
    } else {
      Add(LetterKeyFor(final, false));
    }
    return i + 1;
  }
  // Alt with a digit: F1 to F10, for terminals that keep the function keys for themselves.
  if (second >= '1' && second <= '9') {
    Add(FunctionKey(second - '0'));
    return 2;
  }
  if (second == '0') {
    Add(key::kF10);
    return 2;
  }
  const auto c = static_cast<unsigned char>(second);
  if (c == kEscape || c < 0x20 || c >= 0x7F) {
    // Esc typed before another key, not a sequence.
    Add(key::kEsc);
    return 1;
  }
  return 2;  // Alt with a letter or sign: no key the programs know
}

void TerminalKeyDecoder::Csi(std::string_view parameters, char final) {
  if (!parameters.empty() && parameters[0] == '<') {
    if (final != 'M' && final != 'm') return;
    const auto numbers = Numbers(parameters.substr(1));
    if (numbers.size() == 3) MouseReport(numbers[0], numbers[1], numbers[2], final == 'm');
    return;
  }
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) return;  // replies
  const auto numbers = Numbers(parameters);
  if (final == '~' || final == '^' || final == '$') {
    const bool ctrl = final == '^' || CtrlIn(numbers);
    for (const auto& k : kTildeKeys) {
      if (k.number == numbers[0]) Add(ExtendedKey(ctrl && k.ctrl_scan ? k.ctrl_scan : k.scan));
    }
    return;
  }
  if (final >= 'a' && final <= 'z') return;  // lower-case letters are not keys after CSI
  Add(LetterKeyFor(final, CtrlIn(numbers)));
}

void TerminalKeyDecoder::MouseReport(int code, int column, int row, bool release) {
  if (code & 64) return;  // the wheel
  mouse_.row = std::clamp(row, 1, 25);
  mouse_.column = std::clamp(column, 1, 80);
  if (code & 32) return;                    // motion with a button held: only the place changes
  constexpr int kButtonBits[] = {1, 4, 2};  // left, middle, right as the PC counts them
  const int button = code & 3;
  // X10 reports a release without saying which button.
  const int released = button == 3 ? mouse_.buttons : release ? kButtonBits[button] : 0;
  if (button != 3 && !release) {
    mouse_.buttons |= kButtonBits[button];
    unseen_presses_ |= kButtonBits[button];
    deferred_releases_ &= ~kButtonBits[button];
  }
  deferred_releases_ |= released & unseen_presses_;
  mouse_.buttons &= ~(released & ~unseen_presses_);
}

MouseState TerminalKeyDecoder::ReadMouse() {
  const MouseState state = mouse_;
  mouse_.buttons &= ~deferred_releases_;
  unseen_presses_ = 0;
  deferred_releases_ = 0;
  return state;
}

}  // namespace qvt
