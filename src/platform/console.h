// What stands between the machine and a person: something that shows the screen, hands over
// keys and mouse clicks, keeps time and sounds tones. The terminal is one console, the scripted
// console of the tests and the build another.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace qvt {

// What a console shows: the visible text page and, in a graphics mode, the pixels under it.
struct Display {
  const TextScreen& text;
  const Graphics& graphics;
};

struct MouseState {
  bool present = false;
  int row = 1;  // text cell under the pointer
  int column = 1;
  int buttons = 0;  // 1 left, 2 right, 4 middle, added together
};

class Console {
 public:
  virtual ~Console() = default;

  // Brings what the user sees up to date. Called before every wait; cheap when nothing changed.
  virtual void Show(const Display& display) = 0;

  // The next key, waiting for it; "" only when `timeout_seconds` (>= 0) passed first.
  // Waiting uses no processor time.
  virtual Key ReadKey(double timeout_seconds) = 0;
  // A key the user has already typed, left in place; "" when there is none.
  virtual Key PeekKey() = 0;
  // Waits until a key has been typed (left in place) or the time has passed.
  virtual bool WaitForKey(double timeout_seconds) = 0;

  // A tone of `hertz` lasting `ticks` clock ticks (18.2 a second); frequency 0 is the beep.
  virtual void Tone(int hertz, double ticks) = 0;
  // Seconds since midnight, as the PC's clock keeps them.
  virtual double Clock() = 0;

  // The graphics modes this console can show, as an adapter would offer them.
  virtual AdapterModes Modes() const = 0;

  // The mouse as a poll finds it now; a click that began and ended since the last poll shows
  // as held for this one, so that no click is lost.
  virtual MouseState Mouse() = 0;
  virtual void SetMouseVisible(bool visible) = 0;

  // Runs the user's command shell in `directory`, with the screen given over to it, until the
  // user types EXIT; the display is restored afterwards. Returns false when no shell can run.
  virtual bool RunShell(const std::string& directory, std::string_view banner) = 0;

  // False for a console of plain lines, where nobody reads a message off the screen.
  virtual bool Interactive() const { return true; }
};

}  // namespace qvt
