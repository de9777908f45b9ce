// The two histogram pages of a tallied high-forest plot, drawn on the graphics screen: page 1,
// the basal area per hectare by diameter class and species rank in perspective; page 2, the
// cumulative trees per hectare by class, the ranks stacked, with the curve of the normal forest
// of the stand's stature. The tally sheet closes with them and the consultation shows them
// again; each passes its style: species colours, the place of page 2's species line, the form
// of the year and what page 2 shows. Keys and the order of the pages belong to the caller.
#pragma once

#include <array>
#include <string_view>

#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// What page 2 shows besides its grid and, unless the stand is exactly "COETANEA", the curve.
struct CumulativePage {
  std::string_view title;  // on row 1 from column 3
  bool species_line = true;
  bool bars = true;
};

// What is a program's own on the pages.
struct HistogramStyle {
  // The colour of species rank 1..6 on the headings and the bars of a colour screen.
  std::array<int, kTallySpecies> species_colours;
  int cumulative_species_column;  // where page 2's species line starts, on row 2
  // The plot line's year: AN19 x 100 + ANNO as a number, or the two stored texts side by side.
  bool year_as_number;
  // Page 2's title over an even-aged stand, which has no normal-forest curve.
  std::string_view even_aged_title;
  // Page 2 when the caller asks for the page of the curve: the tally sheet left from the tally
  // itself, or an estimate plot in the consultation.
  CumulativePage curve_page;
};

inline constexpr HistogramStyle kTallyHistograms{
    .species_colours = {10, 5, 14, 3, 12, 15},
    .cumulative_species_column = 29,
    .year_as_number = false,
    .even_aged_title =
        "Q.V.T.                    ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)            ",
    .curve_page = {.title = "Q.V.T.             Curva del BOSCO NORMALE  (n.a. / ha. sup.bosc.)",
                   .species_line = false,
                   .bars = false},
};

inline constexpr HistogramStyle kConsultationHistograms{
    .species_colours = {10, 5, 12, 3, 7, 15},
    .cumulative_species_column = 24,
    .year_as_number = true,
    .even_aged_title = "Q.V.T.         ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)",
    // An estimate plot's tally is normally empty, but what it holds is drawn.
    .curve_page = {.title =
                       "Q.V.T.         Particella stimata: BOSCO NORMALE  (n.a. / ha. sup.bosc.)"},
};

// The graphics mode an adapter code draws the pages in: 9 (640 x 350, 16 colours) for VGA and
// EGA, 2 (640 x 200, two colours) for CGA and Olivetti, 3 (720 x 348) for Hercules; 0 for the
// adapters without graphics (monochrome text, MCGA).
int HistogramModeOf(int adapter_code);
// Whether the adapter shows two colours only: its bars are patterned outlines.
bool IsTwoColourAdapter(int adapter_code);

// Page 1, "ISTOGRAMMA DI DISTRIBUZIONE": sets the adapter's mode, clears the screen and draws
// the floor, the axes, the level lines of 2.5 and 5.0 m2 per ha, the texts and one bar for
// each rank and class with trees (rank 1 last, in front). World coordinates 0..1800 by 0..44,
// 5 units for each m2 per ha above the floor at 4. False when the adapter has no graphics.
// On CGA the texts of both pages are white. The style is the tally sheet's unless another is
// passed.
bool DrawBasalAreaPage(Machine& machine, const PlotRecord& plot, int adapter_code,
                       const HistogramStyle& style = kTallyHistograms);

// Page 2: the mode set again, world coordinates 0..1800 by 0..110 with y = 10 + trees per ha;
// a bar for each class reaches its total trees per ha of wooded surface, the ranks stacked with
// rank 1 at the bottom, and the normal-forest curve (not for a "COETANEA" stand). With
// `curve_page` it shows the style's page of the curve instead of the histogram's title, species
// line and bars. False when the adapter has no graphics.
bool DrawCumulativePage(Machine& machine, const PlotRecord& plot, int adapter_code, bool curve_page,
                        const HistogramStyle& style = kTallyHistograms);

// Back to the 80-column text screen, cleared.
void LeaveHistograms(Machine& machine);

}  // namespace qvt
