// Placeholder until the terminal console lands.
#include "platform/terminal_console.h"

namespace qvt {

std::unique_ptr<Console> MakeTerminalConsole() { return nullptr; }

}  // namespace qvt
