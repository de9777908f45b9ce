// The recoding of the stand lines that the outside system returns for plots without survey:
// its free descriptions become the coppice and the unwooded forms that the masks know.
#pragma once

#include "lib/records/plot_record.h"

namespace qvt {

// For a plot whose survey method is 4: a coppice description makes it a coppice plot with its
// treatment; a reforestation becomes an estimate; meadows, pastures and unproductive land get
// their form and function. Later rules overwrite earlier ones.
void RecodeUnsurveyedStand(PlotRecord& plot);

}  // namespace qvt
