// The volume-table row of each species rank: which row of the volume tables fits the stand,
// chosen by its structure, its statures and the model letter of its own vegetation belt.
#pragma once

#include <array>
#include <cstdint>

#include "lib/records/plot_record.h"

namespace qvt {

// The row 1..15 of the volume tables for each of the six ranks (all six the same). The model
// letter comes from the plot's CING, so a row is always chosen.
using StandVolumeRows = std::array<std::int16_t, kTallySpecies>;
StandVolumeRows VolumeRowsOf(const PlotRecord& plot);

// Writes the letter of its row ("A" for row 1 ... "O" for row 15) before the volume-table
// digit of every rank that has a species code: TAC(i) becomes that letter and its own last
// character. A row outside 1..15 gives a blank in place of the letter.
void MarkVolumeRows(PlotRecord& plot, const StandVolumeRows& rows);

}  // namespace qvt
