// The console of the tests and of the build: a script of keys typed as a person would, a
// virtual clock, a chosen adapter, and a record of tones and shells. A key is handed over only
// when the program waits for one, so that discarding pending keys does not eat the script;
// type-ahead (keys already in the buffer) is asked for explicitly. A program that waits when
// the script has run out fails with the screen printed.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace qvt {

class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& screen)
      : std::runtime_error("the program waits for a key, but the script has run out:\n" + screen) {}
};

struct ToneRecord {
  int hertz;
  double ticks;
  bool operator==(const ToneRecord&) const = default;
};

// Every row of a page of the screen as UTF-8, each line ending in "\n": what a test or the
// build prints of a screen.
std::string PageText(const TextScreen& screen, int page);

class ScriptedConsole : public Console {
 public:
  // Adapter code as the probe would find it (637 VGA, ... 1 monochrome).
  explicit ScriptedConsole(int adapter_code = 637);

  // Keys for the program's next waits: plain characters, and names in braces ("{Enter}",
  // "{F10}", "{Up}"; "{{" is a brace). Accented letters may be typed as UTF-8.
  void Type(std::string_view script);
  void TypeKey(const Key& key);
  // Keys already in the keyboard buffer: also seen by polls and traps.
  void TypeAhead(std::string_view script);
  std::size_t KeysLeft() const { return keys_.size(); }

  void SetMouse(MouseState mouse) { mouse_ = mouse; }
  void SetAdapter(int adapter_code);
  // What happens when the program opens the shell: the callback may write on the screen.
  void OnShell(std::function<void()> shell) { on_shell_ = std::move(shell); }

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  int Shells() const { return shells_; }
  // The visible page at the last Show, as UTF-8 rows.
  std::string ScreenText() const;

  void Show(const Display& display) override;
  Key ReadKey(double timeout_seconds) override;
  Key PeekKey() override;
  bool WaitForKey(double timeout_seconds) override;
  void Tone(int hertz, double ticks) override { tones_.push_back({hertz, ticks}); }
  double Clock() override { return clock_; }
  AdapterModes Modes() const override { return modes_; }
  MouseState Mouse() override { return mouse_; }
  void SetMouseVisible(bool) override {}
  bool RunShell(const std::string& directory, std::string_view banner) override;

 private:
  struct Scripted {
    Key key;
    bool ahead;
  };
  void Advance(double seconds);
  void Parse(std::string_view script, bool ahead);

  std::deque<Scripted> keys_;
  AdapterModes modes_;
  MouseState mouse_;
  std::vector<ToneRecord> tones_;
  std::function<void()> on_shell_;
  int shells_ = 0;
  double clock_ = 10 * 3600.0;
  const TextScreen* screen_ = nullptr;
};

}  // namespace qvt
