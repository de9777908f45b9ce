#include "start/start_programs.h"

namespace qvt {

Next RunMainMenu(Machine& machine, std::string_view) {
  machine.screen().Print("MENU");
  machine.WaitKey();
  return Next::End();
}

}  // namespace qvt
