// The cubed tally: the volume of the trees of each species rank, of each diameter class and of
// the plot, from the tally and the volume tables.
#pragma once

#include "lib/records/plot_record.h"
#include "lib/records/reference_tables.h"
#include "lib/stand/volume_rows.h"

namespace qvt {

// The volume table of rank i: the last character of TAC(i) read as a digit, 1..4; not a digit,
// or 0, gives table 1, and a digit above 4 the nearest table, 4.
int VolumeTableOf(const PlotRecord& plot, int species);

// Which volume columns did not hold their value; each such column was stored as zeros.
struct VolumeOverflow {
  bool species = false;  // a VATS above 99999,99 m3
  bool classes = false;  // a VACD above 99999,99 m3
  bool plot = false;     // VATP above 999999,99 m3
  bool Any() const { return species || classes || plot; }
};

// Sets VATS(1..6), VACD(1..16) and VATP, in hundredths of m3: each tree of rank i in class j
// counts with the volume of its table and its row (`rows`, as VolumeRowsOf gives them; a row
// outside 1..15 throws std::out_of_range), ranks without a species code count nothing, and
// VATP is the sum of the stored VACD. Volumes too large for their columns are stored as zeros
// and reported, for the tally to be mended.
VolumeOverflow TallyVolumes(PlotRecord& plot, const VolumeTables& tables,
                            const StandVolumeRows& rows);

}  // namespace qvt
