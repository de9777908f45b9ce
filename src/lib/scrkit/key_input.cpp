#include "lib/scrkit/key_input.h"

#include <cstdio>

#include "lib/scrkit/screen_areas.h"
#include "lib/scrkit/text_routines.h"

namespace qvt::scrkit {
namespace {

constexpr double kPlaybackSeconds = 0.8;
constexpr double kMousePollSeconds = 0.05;
constexpr std::string_view kRecordEnd = "\"\r\n";

bool IsDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A text that a key read can give: one character, an extended key or a mouse click.
bool IsKeyShape(std::string_view key) {
  return key.size() == 1 || IsExtended(key) || (IsMouseKey(key) && IsDigits(key));
}

void DumpScreen(KeySource& source) {
  if (source.recording == nullptr) return;
  const int rows = ScreenInfo(source.machine, "H");
  int last_col = ScreenInfo(source.machine, "W");
  for (int row = 1; row <= rows; ++row) {
    int r1 = row, c1 = 1, r2 = row, c2 = last_col;
    source.recording->WriteLine(AreaText(source.machine.screen(), r1, c1, r2, c2));
  }
}

}  // namespace

void KeyRecording::Record(const Key& key) { disks_.Append(path_, "\"" + key + "\"\r\n"); }

void KeyRecording::WriteLine(std::string_view line) {
  disks_.Append(path_, std::string(line) + "\r\n");
}

Key KeyRecording::Next() {
  if (!disks_.Exists(path_)) return "";
  const std::string bytes = disks_.Read(path_);
  while (read_at_ < bytes.size()) {
    // A key record is a quote, the key (at least one character) and a quote before CR LF; the
    // end is searched from the key's second character, so that a quote key reads back whole.
    if (bytes[read_at_] == '"' && read_at_ + 2 < bytes.size()) {
      const std::size_t end = bytes.find(kRecordEnd, read_at_ + 2);
      if (end != std::string::npos) {
        const std::string key = bytes.substr(read_at_ + 1, end - read_at_ - 1);
        if (IsKeyShape(key)) {
          read_at_ = end + kRecordEnd.size();
          return key;
        }
      }
    }
    const std::size_t line_end = bytes.find("\r\n", read_at_);
    read_at_ = line_end == std::string::npos ? bytes.size() : line_end + 2;
  }
  return "";
}

std::string MouseKeyText(int buttons, int row, int col) {
  char text[16];
  std::snprintf(text, sizeof text, "%01d%03d%03d", buttons % 10, row % 1000, col % 1000);
  return text;
}

Key GetKey(KeySource& source, std::string_view keys, std::string_view ext_keys, int mode) {
  Machine& machine = source.machine;
  const bool mouse = (mode & key_mode::kMouse) != 0 && source.mouse.Present();
  const bool keyboard =
      (mode & key_mode::kKeyboard) != 0 || ((mode & key_mode::kMouse) != 0 && !mouse);
  Key key;
  if (mouse) source.mouse.Show(0, 0);
  if (keyboard || mouse) {
    for (;;) {
      // With the mouse the keyboard is only looked at between polls; without it the wait blocks.
      Key typed = keyboard ? (mouse ? machine.Inkey() : machine.WaitKey()) : Key();
      if (mouse) {
        int row = 0, col = 0, buttons = 0;
        source.mouse.Poll(row, col, buttons);
        if (buttons != 0) {
          key = MouseKeyText(buttons, row, col);
          break;
        }
      }
      if (IsExtended(typed)) {
        if (ext_keys.empty() || ext_keys.find(typed[1]) != std::string_view::npos) {
          key = typed;
          break;
        }
      } else if (typed == key::kCtrlB) {
        DumpScreen(source);
      } else if (typed.size() == 1) {
        if (keys.empty() || keys.find(typed[0]) != std::string_view::npos) {
          key = typed;
          break;
        }
      } else if (typed.empty() && mouse) {
        machine.Refresh();
        machine.console().WaitForKey(kMousePollSeconds);
      }
    }
    if ((mode & key_mode::kRecord) != 0 && source.recording != nullptr) {
      source.recording->Record(key);
    }
  } else {
    if (source.recording != nullptr) key = source.recording->Next();
    machine.Pause(kPlaybackSeconds);
  }
  source.mouse.Hide();
  return key;
}

}  // namespace qvt::scrkit
