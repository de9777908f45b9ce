// The entry programs of the plot records.
#pragma once

#include <string_view>

#include "entry/plot_entry_block.h"
#include "platform/machine.h"

namespace qvt {

// GESCFQVT: high-forest and unwooded plots on masks F1 to F6; shares PlotEntryBlock with the
// tally sheet.
Next RunHighForestEntry(Machine& machine, std::string_view tail);

// PIELIQVT: the tally sheet of a high-forest plot, started only by GESCFQVT with the block.
Next RunTallySheet(Machine& machine, std::string_view tail);
// GESCCQVT: coppice plots on masks C1 to C5; shares no block.
Next RunCoppiceEntry(Machine& machine, std::string_view tail);

}  // namespace qvt
