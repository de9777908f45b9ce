// The programs of the archive upkeep: the archive menu and the tools it starts, each of which
// starts the archive menu again when it ends.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// MENUFQVT: the twelve upkeep options (the exchange programs, the revision extraction, repair,
// check and compaction of the databases, the code table rebuild, the masks and the plan list);
// Esc starts the main menu.
Next RunArchiveMenu(Machine& machine, std::string_view tail);

// CAMBIQVT: copies the plots of a chosen plan into a plan file under a new revision character,
// for a revision of the plan; the plot database is left unchanged.
Next RunRevisionExtraction(Machine& machine, std::string_view tail);

// AGLISQVT: the list of plans, where plans are deleted or inserted; on a confirmed save the code
// list, the code table, the code-list manual source and the compiled manual follow it.
Next RunPlanListEditor(Machine& machine, std::string_view tail);

// CONDBQVT: walks the plot database and lets the user mend each plot whose plan is unknown or
// whose record is incomplete.
Next RunPlotDatabaseCheck(Machine& machine, std::string_view tail);

}  // namespace qvt
