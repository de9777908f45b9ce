// A line typed at the cursor, as the archive tools ask for a plan code or a plan name: the
// characters are shown as they are typed, Backspace takes back the last one, Enter ends.
#pragma once

#include <cstddef>
#include <string>

#include "platform/machine.h"

namespace qvt {

// Reads until Enter; keeps at most `longest` characters (a key beyond them beeps). Extended
// keys are ignored; trapped keys run their handlers as at any wait.
std::string ReadTypedLine(Machine& machine, std::size_t longest);

}  // namespace qvt
