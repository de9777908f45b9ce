// Turns the bytes a terminal sends into the keys a PC keyboard would give: escape sequences of
// the common terminals (xterm and its kin, the Linux console, rxvt, tmux) become extended keys,
// Alt+1 to Alt+0 stand for F1 to F10, UTF-8 letters become their code page 437 byte, and mouse
// reports update the mouse state instead of giving a key.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"

namespace qvt {

class TerminalKeyDecoder {
 public:
  // Adds bytes read from the terminal and decodes what is complete.
  void Feed(std::string_view bytes);
  // True when the bytes end in the start of a sequence that may still go on (a lone Esc, say);
  // the caller waits a moment for the rest and then calls Settle.
  bool Incomplete() const { return !pending_.empty(); }
  // Decodes what is pending as it stands: a lone Esc is the Esc key.
  void Settle();

  std::deque<Key>& keys() { return keys_; }
  // The mouse as a program polls it. A button pressed and released again before this was
  // asked (a quick click whose two reports came in one read) still shows as held once, so
  // that no click is lost between two polls.
  MouseState ReadMouse();

 private:
  // Decodes one key or sequence at the start of `bytes`; returns the bytes used, 0 when the
  // sequence is not complete yet.
  std::size_t DecodeOne(std::string_view bytes, bool settle);
  std::size_t DecodeEscape(std::string_view bytes, bool settle);
  void Csi(std::string_view parameters, char final);
  void MouseReport(int code, int column, int row, bool release);
  void Add(Key key) {
    if (!key.empty()) keys_.push_back(std::move(key));
  }

  std::string pending_;
  std::deque<Key> keys_;
  MouseState mouse_{.present = true};
  int unseen_presses_ = 0;     // buttons pressed since the last ReadMouse
  int deferred_releases_ = 0;  // and released again before it
};

}  // namespace qvt
