// The two histogram pages of a high-forest plot, drawn on the graphics screen: the basal area
// per hectare by diameter class and species rank in perspective, and the cumulative trees per
// hectare by class with the curve of the normal forest of the stand's stature (or the curve
// alone). The tally sheet shows them at its end; the consultation shows the same pages.
// Keys and the order of the pages belong to the caller.
#pragma once

#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// The graphics mode an adapter code draws the pages in: 9 (640 x 350, 16 colours) for VGA and
// EGA, 2 (640 x 200, two colours) for CGA and Olivetti, 3 (720 x 348) for Hercules; 0 for the
// adapters without graphics (monochrome text, MCGA).
int HistogramModeOf(int adapter_code);
// Whether the adapter shows two colours only: its bars are patterned outlines.
bool IsTwoColourAdapter(int adapter_code);

// The colour of species rank 1..6, on the headings and the bars of colour screens.
int SpeciesColour(int rank);

// Page 1, "ISTOGRAMMA DI DISTRIBUZIONE": sets the adapter's mode, clears the screen and draws
// the floor, the axes, the level lines of 2.5 and 5.0 m2 per ha, the texts and one bar for
// each rank and class with trees (rank 1 last, in front). World coordinates 0..1800 by 0..44,
// 5 units for each m2 per ha above the floor at 4. False when the adapter has no graphics.
bool DrawBasalAreaPage(Machine& machine, const PlotRecord& plot, int adapter_code);

// Page 2: the cumulative histogram of the trees per ha of wooded surface, the ranks stacked
// with rank 1 at the bottom, and the normal-forest curve (not for a "COETANEA" stand); with
// `curve_only` the curve of the normal forest alone, without bars or species line. World
// coordinates 0..1800 by 0..110, y = 10 + trees per ha. False when the adapter has no graphics.
bool DrawCumulativePage(Machine& machine, const PlotRecord& plot, int adapter_code,
                        bool curve_only);

// Back to the 80-column text screen, cleared.
void LeaveHistograms(Machine& machine);

}  // namespace qvt
