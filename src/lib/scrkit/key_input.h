// The one input routine of the screen library: GetKey reads the keyboard, the mouse or both,
// keeps only the keys the caller accepts, reports a mouse click as a 7-character text, and can
// record the keys it returns on a key-record file and play such a file back.
#pragma once

#include <string>
#include <string_view>

#include "lib/scrkit/mouse.h"
#include "platform/disks.h"
#include "platform/machine.h"

namespace qvt::scrkit {

// A key-record file, opened by the caller: each key on a line of its own between double quotes
// (the key, then CR LF), and the screen dumps of Ctrl+B as plain lines. Playback reads the
// quoted lines in order and passes over the dumped ones.
class KeyRecording {
 public:
  KeyRecording(const Disks& disks, std::string path) : disks_(disks), path_(std::move(path)) {}

  // Appends the key as a quoted line; every failed write throws FileError.
  void Record(const Key& key);
  // Appends a plain line.
  void WriteLine(std::string_view line);
  // The next recorded key, or "" when the file holds no more (or does not exist).
  Key Next();

 private:
  const Disks& disks_;
  std::string path_;
  std::size_t read_at_ = 0;
};

// What GetKey reads from.
struct KeySource {
  Machine& machine;
  Mouse& mouse;
  KeyRecording* recording = nullptr;  // the key-record file, when the caller opened one
};

// Bits of the GetKey mode.
namespace key_mode {
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;  // the pointer is shown while GetKey waits
constexpr int kRecord = 8;
// Neither keyboard nor mouse: play the keys back from the key-record file.
constexpr int kPlayback = 0;
}  // namespace key_mode

// Waits for a key and returns it:
// - a one-character key when `keys` is empty or holds it (letter case counts);
// - an extended key (zero byte, scan code) when `ext_keys` is empty or holds its scan-code
//   character;
// - while a mouse button is down (mouse bit), the button state as one digit and the pointer's
//   row and column as three digits each ("1012040"), at every call while it stays down; it
//   takes the place of a key read in the same pass.
// Ctrl+B is never returned: it writes the screen's rows to the key-record file and the wait
// goes on. With the record bit the returned key is also written to that file. Without the
// keyboard and mouse bits the next key of the file is returned after 0.8 seconds ("" past its
// last key). Without a mouse driver the mouse bit reads the keyboard, so that the wait can end.
// Waits block; with the mouse they poll it a few times a second. The pointer is hidden on
// return.
Key GetKey(KeySource& source, std::string_view keys, std::string_view ext_keys, int mode);

// The 7-character text of a mouse click.
std::string MouseKeyText(int buttons, int row, int col);

}  // namespace qvt::scrkit
