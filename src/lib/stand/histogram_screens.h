// The two graphics pages of a tallied high-forest plot: page 1, the basal area per hectare by
// diameter class and species rank drawn in perspective; page 2, the cumulative trees per
// hectare by class, the ranks stacked, with the curve of the normal forest of the stand's
// stature. The tally sheet closes with them and the consultation shows them again; each passes
// what is its own (species colours, the place of the species line, the form of the year, the
// title of page 2). Keys and the order of the pages belong to the caller.
#pragma once

#include <array>
#include <string_view>

#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

struct HistogramStyle {
  // The colour of species rank 1..6 on the headings and the bars of a colour screen.
  std::array<int, kTallySpecies> species_colours;
  int cumulative_species_column;  // where page 2's species line starts, on row 2
  // The plot line's year: AN19 x 100 + ANNO as a number, or the two stored texts side by side.
  bool year_as_number;
};

inline constexpr HistogramStyle kTallyHistograms{{10, 5, 14, 3, 12, 15}, 29, false};
inline constexpr HistogramStyle kConsultationHistograms{{10, 5, 12, 3, 7, 15}, 24, true};

// The graphics mode of an adapter code: 9 (640 x 350, 16 colours) for VGA and EGA, 2
// (640 x 200, two colours) for CGA and Olivetti, 3 (720 x 348) for Hercules; 0 for none.
int HistogramMode(int adapter_code);

// Page 1, "ISTOGRAMMA DI DISTRIBUZIONE": sets the adapter's mode, clears the screen, draws the
// floor, the axes, the level lines of 2.5 and 5.0 m2 per ha, the texts and one bar for each
// rank and class with trees, rank 1 last and in front. World 0..1800 by 0..44: 5 units for
// each m2 per ha above the floor at 4. Two-colour screens show the ranks as patterned outlines.
void DrawBasalAreaPage(Machine& machine, const PlotRecord& plot, int adapter_code,
                       const HistogramStyle& style);

// What page 2 shows besides its grid and, unless the stand is exactly "COETANEA", the curve.
struct CumulativePage {
  std::string_view title;  // on row 1 from column 3
  bool species_line = true;
  bool bars = true;
};

// Page 2: the mode set again, world 0..1800 by 0..110 with y = 10 + trees per ha; a bar for
// each class reaches its total trees per ha of wooded surface, rank 1 at the bottom.
void DrawCumulativePage(Machine& machine, const PlotRecord& plot, int adapter_code,
                        const HistogramStyle& style, const CumulativePage& page);

// Page 2's titles.
inline constexpr std::string_view kCumulativeWithCurveTitle =
    "Q.V.T.         ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)  e curva BOSCO NORMALE";

}  // namespace qvt
