// The console of a real terminal: code page 437 shown as Unicode whatever the locale, the PC's
// 16 colours and blink, the extended keys and the mouse, graphics as sixel pixels where the
// terminal has them and as block characters elsewhere.
#pragma once

#include <memory>

#include "platform/console.h"

namespace qvt {

// Takes over the terminal of standard input and output; nullptr when that is no terminal.
// The terminal is restored when the console is destroyed, on signals and on suspend.
std::unique_ptr<Console> MakeTerminalConsole();

}  // namespace qvt
