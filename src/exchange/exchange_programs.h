// The programs of the data exchange: plan files between installations, and the files for and
// from the outside minicomputer system. The archive menu starts each; each starts it again.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// EXPORQVT: the plots of a plan into its plan file, kept in the database or removed from it
// once the file is whole on disk; then the offer of a floppy copy.
Next RunPlanExport(Machine& machine, std::string_view tail);

// IMPORQVT: the plots of a plan file into the plot table, all of them or none.
Next RunPlanImport(Machine& machine, std::string_view tail);

// EXSPLQVT: the stand and tally files of a plan for the outside system.
Next RunOutsideExport(Machine& machine, std::string_view tail);

// IMSPLQVT: the stand, tally and results files of the outside system into the plot table.
Next RunOutsideImport(Machine& machine, std::string_view tail);

}  // namespace qvt
