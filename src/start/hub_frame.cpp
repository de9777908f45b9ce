/*
 * Draws the shared backdrop in a fixed order: the page is cleared first, then the box, then three
 * headings inside its border.
 */
#include "start/hub_frame.h"

#include "lib/qvtlib/boxes.h"

namespace qvt {

void DrawHubFrame(Machine& machine) {
  TextScreen& screen = machine.screen();
  constexpr std::uint8_t kHeading = Attribute(15, 0);
  screen.SetColors(7, 0);
  screen.ClearPage();
  DrawBox(machine, 15, 0, 0, kSingleLineBox, 1, 1, 80, 24);
  screen.Put(3, 30, " REGIONE DEL KORBAL ", kHeading);
  screen.Put(5, 26, "SELVORIA", kHeading);
  screen.Put(7, 20, "DORMELLO", kHeading);
}

}  // namespace qvt
