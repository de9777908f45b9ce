// The totals of the tally sheet: trees by species, by diameter class and for the plot, the
// species' shares, and the order of the species by their number of trees. They work on the
// tally matrix NA of the plot record and touch nothing else than the columns named.
#pragma once

#include "lib/records/plot_record.h"

namespace qvt {

// Sets NATS (trees of each species rank), NACD (trees of each diameter class), NATP (trees of
// the plot) and PER (each rank's share of the trees, a whole percentage, halves to even). A
// rank that has a species code never shows a share of 0: it gets 1. With no trees at all
// every share is 0 (1 for the ranks with a code).
void TallyTotals(PlotRecord& plot);

// Runs TallyTotals, then orders the six ranks by their number of trees, most first; among
// equal numbers the higher species code comes first, among equal codes the later rank. A rank
// moves whole: SPE, PER, TAC, its sixteen NA cells and NATS. NACD and NATP stay; the volumes
// VATS are not moved, as they are computed again from the new order.
void SortSpecies(PlotRecord& plot);

// Clears the ranks whose share PER is 0 (ranks without a species code): their SPE, TAC and
// NATS become blank.
void ClearRanksWithoutShare(PlotRecord& plot);

}  // namespace qvt
