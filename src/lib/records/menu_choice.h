// The menu choice: the first word of the shared block, the number of the main-menu entry
// chosen (1 to 10). The menu sets it as soon as Enter selects an entry; the elaboration chain
// reads it (6 summaries, 8 tables).
#pragma once

#include "platform/machine.h"

namespace qvt {

inline int MenuChoice(const Machine& machine) { return machine.SharedWord(0); }
inline void SetMenuChoice(Machine& machine, int entry) {
  machine.SetSharedWord(0, static_cast<std::int16_t>(entry));
}

}  // namespace qvt
