// The title program and the main menu: how the system starts and where the user chooses.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// LOGOQVT: probes the adapter, records it, shows the title and starts the menu.
Next RunTitle(Machine& machine, std::string_view tail);
// MENU0QVT: the hub menu.
Next RunMainMenu(Machine& machine, std::string_view tail);
// CONFAQVT: the environment editor, which writes the environment file.
Next RunEnvironmentEditor(Machine& machine, std::string_view tail);

}  // namespace qvt
