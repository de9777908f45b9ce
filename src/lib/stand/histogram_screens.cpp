/*
 * Draws the two histogram pages as text and graphics calls on the machine. Each page begins with
 * StartPage, which sets the mode, clears the screen and fixes the world window, so the drawing
 * that follows is in world units, with y growing upwards. Grid and headings come before the bars,
 * and on page 2 the curve comes last, because later shapes are meant to lie over earlier ones. The
 * figures come from the histogram data functions; this code adds just scale, place and colour.
 */
#include "lib/stand/histogram_screens.h"

#include <cstdint>
#include <string>

#include "lib/lists/plot_list.h"
#include "lib/numbers/rounding.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/stand/histogram_data.h"

namespace qvt {
namespace {

using namespace plot;

// Line styles: 16-bit dot masks, the first pixel in the highest bit.
constexpr std::uint16_t kOneInFour = 0x8888;
constexpr std::uint16_t kEveryOther = 0xAAAA;
constexpr std::uint16_t kOddDots = 0x5555;
constexpr std::uint16_t kLongDash = 0xEEEE;
constexpr std::uint16_t kDash = 0xCCCC;
constexpr std::uint16_t kSparse = 0x0101;
// The outlines of ranks 3 to 6 on a two-colour screen (rank 1 filled, rank 2 solid).
constexpr std::uint16_t kRankOutlines[] = {kLongDash, kDash, kEveryOther, kOneInFour};

constexpr int kGrey = 7;
constexpr int kWhite = 15;
constexpr double kWidth = 1800;
constexpr double kBasalAreaTop = 44;
constexpr double kCumulativeTop = 110;
constexpr double kFloor = 4;        // page 1: the bars stand on it
constexpr double kTreesBase = 10;   // page 2: y = 10 + trees per ha
constexpr double kClassStep = 112;  // x units from one diameter class to the next
constexpr double kUnitsPerM2 = 5;   // page 1 height of 1 m2 per ha

constexpr std::string_view kClassScale1 =
    "20   25   30   35   40   45   50   55   60   65   70   75   80   85   90  95";
constexpr std::string_view kClassScale2 =
    "20   25   30   35   40   45   50   55   60   65   70   75   80   85   90   95";

// An adapter not listed here is treated as a colour screen, even one for which HistogramMode gives
// 0.
bool TwoColours(int adapter_code) {
  return adapter_code == kCgaAdapter || adapter_code == kHerculesAdapter ||
         adapter_code == kOlivettiAdapter;
}

void StartPage(Machine& machine, int adapter_code, double top) {
  machine.SetScreenMode(HistogramMode(adapter_code));
  machine.graphics().Clear();
  machine.screen().SetColors(kWhite, 0);
  machine.screen().ClearPage();
  machine.graphics().SetWindow(0, 0, kWidth, top);
}

void Text(Machine& machine, int row, int column, std::string_view text, int colour) {
  machine.screen().Put(row, column, text, Attribute(colour, 0));
}

// "Specie: " and the six species codes, each followed by a blank, in its colour on a colour
// screen.
void SpeciesLine(Machine& machine, const PlotRecord& plot, int adapter_code,
                 const HistogramStyle& style, int column) {
  const std::string label = "Specie: ";
  Text(machine, 2, column, label, kWhite);
  column += static_cast<int>(label.size());
  for (int rank = 1; rank <= kTallySpecies; ++rank) {
    const int colour = TwoColours(adapter_code) ? kWhite : style.species_colours[rank - 1];
    Text(machine, 2, column, ShownText(plot.Text(SPE(rank))) + " ", colour);
    // Steps by the width of the field and not by the length of the shown text, so each code keeps
    // its place whatever the ranks before it hold.
    column += SPE(rank).Width() + 1;
  }
}

void PlotLine(Machine& machine, const PlotRecord& plot, const HistogramStyle& style) {
  const std::string year =
      style.year_as_number
          ? std::to_string(Nearest(plot.Value(AN19(1)) * 100 + plot.Value(ANNO(1))))
          : ShownText(plot.Text(AN19(1))) + ShownText(plot.Text(ANNO(1)));
  Text(machine, 25, 47,
       "Piano " + ShownText(plot.Text(PIAS(1))) + "_" + ShownText(plot.Text(REVP(1))) + " Part. " +
           ShownText(plot.PlotNumber()) + " anno: " + year,
       kWhite);
}

}  // namespace

int HistogramMode(int adapter_code) {
  switch (adapter_code) {
    case kVgaAdapter:
    case kEgaAdapter:
      return 9;
    case kCgaAdapter:
    case kOlivettiAdapter:
      return 2;
    case kHerculesAdapter:
      return 3;
    default:
      return 0;
  }
}

void DrawBasalAreaPage(Machine& machine, const PlotRecord& plot, int adapter_code,
                       const HistogramStyle& style) {
  StartPage(machine, adapter_code, kBasalAreaTop);
  Graphics& g = machine.graphics();
  // CGA alone leaves out the slanted lines; Olivetti shares its graphics mode but keeps them.
  const bool cga = adapter_code == kCgaAdapter;
  if (!cga) {
    // Each line climbs 10 units over 600, the slant of all the depth lines on this page, so
    // together they shade a floor that recedes to the right.
    for (double x = 9; x <= kWidth; x += 22) g.Line(x, kFloor, x + 600, 14, kGrey, kOneInFour);
  }
  g.Line(0, kFloor, kWidth, kFloor, kWhite);
  g.Line(8, 0, 8, kBasalAreaTop, kWhite);
  if (!cga) {
    // The two level lines start on the axis at the heights of 2.5 and 5.0 m2 and run back with the
    // slant of the floor.
    g.Line(10, 16.5, 610, 26.5, kGrey, kSparse);
    g.Line(10, 29, 610, 39, kGrey, kSparse);
    g.Line(10, kFloor, 610, 14, kWhite, kOddDots);
    // These lines part the classes at each depth. On the floor edge, x 100 lies between rank 1 of
    // class 1 (47 to 77) and of class 2 (159 to 189); at the base of rank 6 the line has reached x
    // 200, between 152 and 234.
    for (double x = 100; x <= kWidth; x += kClassStep) {
      g.Line(x, kFloor, x + 600, 14, kWhite, kOddDots);
    }
  }
  // 2.5 and 5.0 m2 per ha.
  g.Line(0, 16.5, kWidth, 16.5, kGrey, kEveryOther);
  // Level heights are the floor plus 5 units per m2: 4 + 2.5 x 5 = 16.5 and 4 + 5 x 5 = 29. A
  // change of kFloor or kUnitsPerM2 must be carried into these literals.
  g.Line(0, 29, kWidth, 29, kGrey, kEveryOther);

  Text(machine, 1, 5, "Q.V.T.               ISTOGRAMMA DI DISTRIBUZIONE  ( Area basimetrica / ha)",
       kWhite);
  SpeciesLine(machine, plot, adapter_code, style, 27);
  Text(machine, 24, 2, kClassScale1, kWhite);
  Text(machine, 25, 3, "Classi diametriche (cm.)", kWhite);
  PlotLine(machine, plot, style);
  // The label rows follow from the heights: 16.5 of 44 lies 15.6 rows down a page of 25, so row
  // 16, and 29 lies 8.5 rows down, so row 9.
  Text(machine, 16, 72, "2.5 / ha", kWhite);
  Text(machine, 9, 72, "5.0 / ha", kWhite);

  const BasalAreaBars bars = BasalAreaPerHectare(plot);
  for (int i = kTallySpecies; i >= 1; --i) {
    for (int j = 1; j <= kDiameterClasses; ++j) {
      const double height = bars[i - 1][j - 1] * kUnitsPerM2;
      // Without this, an empty class would still leave a flat box on the floor.
      if (height <= 0) continue;
      if (!TwoColours(adapter_code)) {
        // Each rank stands a little further back and higher, for the perspective.
        const double base = kFloor + (i - 1) / 3.0;
        // Class 4, rank 2 with 3 m2 per ha spans x 398 to 428 and rises from 4.33 to 19.33.
        g.FilledBox(kClassStep * j + 15 * i - 80, base, kClassStep * j + 15 * i - 50, base + height,
                    style.species_colours[i - 1]);
        continue;
      }
      // Boxes are 40 units wide but step by 13, so the ranks of a class overlap. Rank 6 ends at
      // 112j + 28 and rank 1 of the next class starts at 112j + 35, so classes stay apart.
      const double x1 = kClassStep * j + 13 * i - 90;
      const double x2 = kClassStep * j + 13 * i - 50;
      if (i == 1) {
        g.FilledBox(x1, kFloor, x2, height + kFloor, 1);
      } else {
        // Rank 2 is settled before the array is read, so the index runs from 0 to 3 for ranks 3 to
        // 6.
        g.Box(x1, kFloor, x2, height + kFloor, 1, i == 2 ? kSolidLine : kRankOutlines[i - 3]);
      }
    }
  }
}

void DrawCumulativePage(Machine& machine, const PlotRecord& plot, int adapter_code,
                        const HistogramStyle& style, const CumulativePage& page) {
  StartPage(machine, adapter_code, kCumulativeTop);
  Graphics& g = machine.graphics();
  const bool cga = adapter_code == kCgaAdapter;
  Text(machine, 1, 3, page.title, kWhite);
  if (page.species_line) {
    SpeciesLine(machine, plot, adapter_code, style, style.cumulative_species_column);
  }
  Text(machine, 24, 3, kClassScale2, kWhite);
  Text(machine, 25, 3, "Classi diametriche (cm.)", kWhite);
  PlotLine(machine, plot, style);
  Text(machine, 12, 73, "50 / ha", kWhite);
  const int scale_colour = cga ? kWhite : kGrey;
  Text(machine, 19, 73, "20 / ha", scale_colour);
  Text(machine, 5, 73, "80 / ha", scale_colour);

  g.Line(0, kTreesBase, kWidth, kTreesBase, kWhite);
  g.Line(8, 0, 8, kCumulativeTop, kWhite);
  for (double y = 20; y <= kCumulativeTop; y += 10) g.Line(0, y, kWidth, y, kGrey, kEveryOther);
  // Height 60 is 50 trees per ha above the base of 10, the level labelled on row 12.
  g.Line(0, 60, kWidth, 60, kGrey, kLongDash);
  // The verticals run near the middle of each class bar (class 1 spans 42 to 90), and the bars
  // drawn later cover them up to their tops.
  for (double x = 70; x <= kWidth; x += kClassStep) {
    g.Line(x, kTreesBase, x, kCumulativeTop, kGrey, kOddDots);
  }

  if (page.bars) {
    const CumulativeBars bars = CumulativeTreesPerHectare(plot);
    for (int j = 1; j <= kDiameterClasses; ++j) {
      // Each box starts at the base, so the tallest must be drawn first. With tops of 10 for rank
      // 6 and 8 for rank 5, rank 6 stays visible from 8 to 10; in the opposite order it would
      // cover all the others.
      for (int i = kTallySpecies; i >= 1; --i) {
        const double top = bars[j - 1][i - 1];
        if (top <= 0) continue;
        // A two-colour screen has one ink for every rank.
        const int colour = TwoColours(adapter_code) ? 1 : style.species_colours[i - 1];
        g.FilledBox(kClassStep * j - 70, kTreesBase, kClassStep * j - 22, top + kTreesBase, colour);
      }
    }
  }

  if (!HasNormalForestCurve(plot)) return;
  const NormalForestCurve curve = NormalForestOf(plot);
  // x = 22.4 d - 380 puts each diameter under its class bar.
  for (int d = NormalForestCurve::kFirstDiameter; d < curve.last_diameter; ++d) {
    // The factor 22.4 is kClassStep / 5, as classes lie 5 cm apart: 35 cm falls at x 404, inside
    // the bar of class 4 (378 to 426).
    g.Line(22.4 * d - 380, curve.TreesAt(d) + kTreesBase, 22.4 * (d + 1) - 380,
           curve.TreesAt(d + 1) + kTreesBase, kWhite);
  }
}

}  // namespace qvt
