/*
 * Keeps one queue of scripted keys and a virtual clock that moves only when the program reads or
 * waits. Parse fills the queue, marking each key as type-ahead or not, and ReadKey, PeekKey and
 * WaitForKey consult that mark at the front alone. Show remembers the screen that ScreenText later
 * prints, also when the script runs out.
 */
#include "platform/scripted_console.h"

#include "platform/cp437.h"

namespace qvt {

ScriptedConsole::ScriptedConsole(int adapter_code) { SetAdapter(adapter_code); }

void ScriptedConsole::SetAdapter(int adapter_code) { modes_ = ModesOfAdapter(adapter_code); }

void ScriptedConsole::Parse(std::string_view script, bool ahead) {
  // Converted first, so that an accented letter is one byte and becomes one key.
  const std::string pc = FromUtf8(script);
  for (std::size_t i = 0; i < pc.size(); ++i) {
    if (pc[i] == '{' && i + 1 < pc.size() && pc[i + 1] == '{') {
      keys_.push_back({"{", ahead});
      ++i;
      continue;
    }
    if (pc[i] == '{') {
      const std::size_t end = pc.find('}', i);
      if (end == std::string::npos) throw std::invalid_argument("unclosed key name in script");
      const Key key = KeyNamed(pc.substr(i + 1, end - i - 1));
      if (key.empty()) throw std::invalid_argument("unknown key name " + pc.substr(i, end - i + 1));
      keys_.push_back({key, ahead});
      // Resumes after the closing brace: in "a{Up}b" the name starts at 1, end is 4, and the next
      // key is read at 5.
      i = end;
      continue;
    }
    keys_.push_back({Key(1, pc[i]), ahead});
  }
}

void ScriptedConsole::Type(std::string_view script) { Parse(script, false); }
void ScriptedConsole::TypeKey(const Key& key) { keys_.push_back({key, false}); }
void ScriptedConsole::TypeAhead(std::string_view script) { Parse(script, true); }

std::string PageText(const TextScreen& screen, int page) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += ToUtf8(screen.RowText(page, row)) + "\n";
  return text;
}

std::string ScriptedConsole::ScreenText() const {
  if (screen_ == nullptr) return "(nothing shown yet)\n";
  return PageText(*screen_, screen_->VisiblePage());
}

// Keeps a pointer, not a copy: the display must outlive later ScreenText calls.
void ScriptedConsole::Show(const Display& display) { screen_ = &display.text; }

void ScriptedConsole::Advance(double seconds) {
  clock_ += seconds;
  // Wraps at midnight, 86390 plus 20 giving 10; one subtraction suffices for steps up to a day.
  if (clock_ >= 86400) clock_ -= 86400;
}

Key ScriptedConsole::ReadKey(double timeout_seconds) {
  // A negative timeout takes any key; a timed read leaves an ordinary key queued, along with any
  // type-ahead behind it.
  if (!keys_.empty() && (timeout_seconds < 0 || keys_.front().ahead)) {
    Key key = keys_.front().key;
    keys_.pop_front();
    Advance(0.05);
    return key;
  }
  if (timeout_seconds < 0) throw ScriptExhausted(ScreenText());
  Advance(timeout_seconds);
  return "";
}

Key ScriptedConsole::PeekKey() {
  return !keys_.empty() && keys_.front().ahead ? keys_.front().key : Key();
}

bool ScriptedConsole::WaitForKey(double timeout_seconds) {
  if (!PeekKey().empty()) return true;
  // A negative timeout adds no time and, unlike in ReadKey, does not throw.
  Advance(timeout_seconds < 0 ? 0 : timeout_seconds);
  return false;
}

bool ScriptedConsole::RunShell(const std::string&, std::string_view) {
  ++shells_;
  if (on_shell_) on_shell_();
  return true;
}

}  // namespace qvt
