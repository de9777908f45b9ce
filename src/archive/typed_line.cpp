/*
 * Builds the line one key at a time, keeping the string and the screen in step, until Enter
 * returns it, possibly empty.
 */
#include "archive/typed_line.h"

namespace qvt {

std::string ReadTypedLine(Machine& machine, std::size_t longest) {
  TextScreen& screen = machine.screen();
  std::string line;
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEnter) return line;
    if (key == key::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      screen.Locate(screen.CursorRow(), screen.CursorColumn() - 1);
      screen.Put(screen.CursorRow(), screen.CursorColumn(), " ", screen.CurrentAttribute());
      continue;
    }
    // The unsigned cast lets accented bytes above 127 through where char is signed.
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) < ' ') continue;
    if (line.size() >= longest) {
      machine.Beep();
      continue;
    }
    line += key;
    screen.Print(key);
  }
}

}  // namespace qvt
