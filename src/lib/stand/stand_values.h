// The stand values of a high-forest plot: the real stand per hectare from its tally and
// volumes (or from the estimated stock), and the cultural model that fits its stature.
#pragma once

#include "lib/records/plot_record.h"
#include "lib/records/reference_tables.h"

namespace qvt {

// The real stand: NAUR trees per ha, DMAT raised to the largest tallied diameter, DMER mean
// diameter, ABUR basal area per ha, MAUR stock per ha, ICUR and ICTR current increment per ha
// and of the plot. For an estimate the stock comes from PROF (which becomes VATP) and PROU.
// Per-hectare values of a plot without wooded surface are 0. A value too long for its column
// is stored as asterisks.
void RealStandValues(PlotRecord& plot);

// The model stand: STAN the stature of the model (SCOL, else STAT; 0 for an even-aged stand),
// and from the cultural model of the plot's model letter and that stature (10 to 42; a stature
// outside is taken as the nearer end) NAUN, DMAN, DMEN, ABUN, MAUN and the stock of the plot
// PRTN. An even-aged stand has no model: these are all zeros.
void ModelStandValues(PlotRecord& plot, const ModelTables& models);

// Both, the real stand first; runs again whenever the tally or its volumes change.
void StandValues(PlotRecord& plot, const ModelTables& models);

}  // namespace qvt
