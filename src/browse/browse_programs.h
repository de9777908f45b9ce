// The programs of the consultation and deletion of plot records.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// CANCPQVT: the user picks a plan and a plot, sees it on its first mask and deletes it after
// confirming; the row stays in the list, marked, until the program ends.
Next RunPlotDeletion(Machine& machine, std::string_view tail);

// CONSPQVT: the user picks a plan and a plot and pages through its masks and histograms; no
// record is changed.
Next RunPlotConsultation(Machine& machine, std::string_view tail);

}  // namespace qvt
