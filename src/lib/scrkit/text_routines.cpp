#include "lib/scrkit/text_routines.h"

#include <cctype>

#include "lib/numbers/number_text.h"
#include "lib/scrkit/screen_areas.h"

namespace qvt::scrkit {

void SplitWords(std::string_view line, std::vector<std::string>& words) {
  enum class State { kBetween, kInWord, kQuoted };
  State state = State::kBetween;
  std::string word;
  int count = 0;
  const auto last_index = static_cast<int>(words.size()) - 1;
  const auto emit = [&] {
    ++count;
    if (count < last_index) words[count] = word;
    word.clear();
    state = State::kBetween;
  };
  for (const char ch : line) {
    switch (state) {
      case State::kBetween:
        if (ch == ',') {
          state = State::kInWord;
        } else if (ch == '"') {
          state = State::kQuoted;
        } else if (ch != ' ') {
          word += ch;
          state = State::kInWord;
        }
        break;
      case State::kInWord:
        if (ch == ' ') {
          if (!word.empty()) emit();
        } else if (ch == ',') {
          emit();
          state = State::kInWord;
        } else if (ch == '"') {
          if (!word.empty()) emit();
          state = State::kQuoted;
        } else {
          word += ch;
        }
        break;
      case State::kQuoted:
        if (ch == '"') {
          emit();
        } else {
          word += ch;
        }
        break;
    }
  }
  if (state != State::kBetween) emit();
  if (!words.empty()) words[0] = StrText(count);
}

std::string RepeatText(int count, std::string_view text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string CenterText(std::string_view text, int width) {
  const auto length = static_cast<int>(text.size());
  if (length >= width) return "";
  const int left = (width - length) / 2;
  std::string out(static_cast<std::size_t>(left), ' ');
  out += text;
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string ReplaceText(std::string_view find, std::string_view replacement,
                        std::string_view text) {
  if (find.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out += text.substr(from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out += text.substr(from);
  return out;
}

int ScreenInfo(Machine& machine, std::string_view key) {
  std::string upper(key);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper == "W") return kColumns;
  if (upper == "H") return kRows;
  if (upper == "M") return ReadVideoMode(machine).mode;
  if (upper == "CR") return machine.screen().PageCursorRow(0) - 1;
  if (upper == "CC") return machine.screen().PageCursorColumn(0) - 1;
  return 0;
}

}  // namespace qvt::scrkit
