/*
 * Draws the two histogram pages in world coordinates, so the same figures serve screens of
 * different resolution. Each page function builds a short-lived HistogramPage, opens it, and only
 * then draws grid, texts and bars, because opening sets the mode and the coordinate window. The
 * adapter code decides between colours and a single ink, while the style supplies what differs
 * between the calling programs. Later drawing covers earlier drawing, so the order of the loops is
 * part of the picture. LeaveHistograms brings the text screen back.
 */
#include "lib/histograms/histogram_pages.h"

#include <array>
#include <string>

#include "lib/lists/plot_list.h"
#include "lib/numbers/rounding.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/stand/histogram_data.h"
#include "platform/text.h"

namespace qvt {

using namespace plot;

namespace {

constexpr int kColourMode = 9;
constexpr int kTwoColourMode = 2;
constexpr int kHerculesMode = 3;

// The outlines that tell the ranks apart on a two-colour screen: rank 1 is filled, rank 2
// outlined solid, ranks 3 to 6 dashed ever more thinly.
constexpr std::array<std::uint16_t, kTallySpecies> kRankOutlines = {kSolidLine, kSolidLine, 0xEEEE,
                                                                    0xCCCC,     0xAAAA,     0x8888};
constexpr std::uint16_t kOneInFour = 0x8888;
constexpr std::uint16_t kEveryOther = 0xAAAA;
// Two bits of the sixteen are set, so one dot in eight is drawn.
constexpr std::uint16_t kSparse = 0x0101;
constexpr std::uint16_t kDotted = 0x5555;
constexpr std::uint16_t kDashed = 0xEEEE;

constexpr int kGrey = 7;
constexpr int kWhite = 15;

constexpr std::string_view kWithCurveTitle =
    "Q.V.T.         ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)  e curva BOSCO NORMALE";

// What one page draws with: on two-colour screens every colour but black is the one ink.
class HistogramPage {
 public:
  HistogramPage(Machine& machine, int adapter_code, const HistogramStyle& style)
      : machine_(machine),
        adapter_(adapter_code),
        two_colour_(IsTwoColourAdapter(adapter_code)),
        style_(style) {}

  // Mode 0 is the text screen that LeaveHistograms asks for, so an adapter without graphics is
  // turned away before any mode is set. On false nothing has been cleared or drawn.
  bool Open(double top) {
    const int mode = HistogramModeOf(adapter_);
    if (mode == 0 || !machine_.SetScreenMode(mode)) return false;
    machine_.graphics().Clear();
    machine_.graphics().SetWindow(0, 0, 1800, top);
    machine_.screen().SetColors(kWhite, 0);
    machine_.screen().ClearPage();
    return true;
  }
  // Black stays 0, so it can still erase on a two-colour screen.
  int Ink(int colour) const { return two_colour_ && colour != 0 ? 1 : colour; }
  void Line(double x1, double y1, double x2, double y2, int colour,
            std::uint16_t style = kSolidLine) {
    machine_.graphics().Line(x1, y1, x2, y2, Ink(colour), style);
  }
  void Text(int row, int column, std::string_view text, int colour = kWhite) {
    // CGA text stays in one colour, as its bars do.
    machine_.screen().Put(row, column, text,
                          Attribute(adapter_ == kCgaAdapter ? kWhite : colour, 0));
  }
  // Ranks count from 1; at() throws for a rank outside the style's array.
  int SpeciesColour(int rank) const { return style_.species_colours.at(rank - 1); }
  // "Specie: " and the six species codes, each followed by a blank.
  void SpeciesLine(const PlotRecord& plot, int column) {
    const std::string_view label = "Specie: ";
    Text(2, column, label);
    column += static_cast<int>(label.size());
    for (int i = 1; i <= kTallySpecies; ++i) {
      Text(2, column, ShownText(plot.Text(SPE(i))) + " ", SpeciesColour(i));
      // Moves by the declared width of the field and one blank, whatever the length of the text
      // shown.
      column += SPE(i).Width() + 1;
    }
  }
  void PlotLine(const PlotRecord& plot) {
    // As a number, AN19 = 19 and ANNO = 87 give 1987.
    const std::string year =
        style_.year_as_number ? std::to_string(Nearest(plot.Value(AN19) * 100 + plot.Value(ANNO)))
                              : ShownText(plot.Text(AN19)) + ShownText(plot.Text(ANNO));
    Text(25, 47,
         "Piano " + ShownText(plot.Text(PIAS)) + "_" + ShownText(plot.Text(REVP)) + " Part. " +
             ShownText(plot.PlotNumber()) + " anno: " + year);
  }

  Machine& machine_;
  int adapter_;
  bool two_colour_;
  // Held by reference, so the style must outlive the page.
  const HistogramStyle& style_;
};

}  // namespace

int HistogramModeOf(int adapter_code) {
  switch (adapter_code) {
    case kVgaAdapter:
    case kEgaAdapter:
      return kColourMode;
    case kCgaAdapter:
    case kOlivettiAdapter:
      return kTwoColourMode;
    case kHerculesAdapter:
      return kHerculesMode;
    default:
      return 0;
  }
}

bool IsTwoColourAdapter(int adapter_code) {
  const int mode = HistogramModeOf(adapter_code);
  return mode == kTwoColourMode || mode == kHerculesMode;
}

bool DrawBasalAreaPage(Machine& machine, const PlotRecord& plot, int adapter_code,
                       const HistogramStyle& style) {
  HistogramPage page(machine, adapter_code, style);
  if (!page.Open(44)) return false;
  const bool cga = adapter_code == kCgaAdapter;
  // The floor of the perspective and the depth lines of its class columns.
  if (!cga) {
    for (int x = 9; x <= 1800; x += 22) page.Line(x, 4, x + 600, 14, kGrey, kOneInFour);
  }
  page.Line(0, 4, 1800, 4, kWhite);
  page.Line(8, 0, 8, 44, kWhite);
  if (!cga) {
    // The levels stand at 4 + 2.5 x 5 = 16.5 and 4 + 5 x 5 = 29. Their depth lines run 600 across
    // and 10 up, parallel to those of the floor.
    page.Line(10, 16.5, 610, 26.5, kGrey, kSparse);
    page.Line(10, 29, 610, 39, kGrey, kSparse);
    page.Line(10, 4, 610, 14, kWhite, kDotted);
    for (int x = 100; x <= 1800; x += 112) page.Line(x, 4, x + 600, 14, kWhite, kDotted);
  }
  // 2.5 and 5.0 m2 per ha.
  page.Line(0, 16.5, 1800, 16.5, kGrey, kEveryOther);
  page.Line(0, 29, 1800, 29, kGrey, kEveryOther);

  page.Text(1, 5, "Q.V.T.               ISTOGRAMMA DI DISTRIBUZIONE  ( Area basimetrica / ha)");
  page.SpeciesLine(plot, 27);
  page.Text(24, 2, "20   25   30   35   40   45   50   55   60   65   70   75   80   85   90  95");
  page.Text(25, 3, "Classi diametriche (cm.)");
  page.PlotLine(plot);
  page.Text(16, 72, "2.5 / ha");
  page.Text(9, 72, "5.0 / ha");

  const BasalAreaBars bars = BasalAreaPerHectare(plot);
  Graphics& graphics = machine.graphics();
  // Here the rank is the first index and the class the second; the bars of page 2 are indexed the
  // other way round.
  for (int i = kTallySpecies; i >= 1; --i) {
    for (int j = 1; j <= kDiameterClasses; ++j) {
      const double height = bars[i - 1][j - 1] * 10 / 2;  // 5 units for each m2 per ha
      // Without this an empty class would still leave a flat box on the floor.
      if (height <= 0) continue;
      if (!page.two_colour_) {
        const double base = 4 + (i - 1) / 3.0;  // the later ranks stand further back
        // Bars are 30 wide and step 15 for each rank, so neighbours overlap by half. In class 1,
        // rank 1 covers x 47 to 77 and rank 6 covers 122 to 152; class 2 starts at 159, so classes
        // do not touch.
        graphics.FilledBox(112 * j + 15 * i - 80, base, 112 * j + 15 * i - 50, base + height,
                           page.SpeciesColour(i));
      } else if (i == 1) {
        // Without colours the bars are 40 wide, step 13 and share the base 4. Class 1 runs from 35
        // for rank 1 to 140 for rank 6, and class 2 starts at 147.
        graphics.FilledBox(112 * j + 13 * i - 90, 4, 112 * j + 13 * i - 50, height + 4, 1);
      } else {
        graphics.Box(112 * j + 13 * i - 90, 4, 112 * j + 13 * i - 50, height + 4, 1,
                     kRankOutlines[i - 1]);
      }
    }
  }
  return true;
}

bool DrawCumulativePage(Machine& machine, const PlotRecord& plot, int adapter_code, bool curve_page,
                        const HistogramStyle& style) {
  HistogramPage page(machine, adapter_code, style);
  if (!page.Open(110)) return false;
  // Decides both the title and whether the curve is computed, so the heading of the histogram page
  // agrees with what is drawn.
  const bool with_curve = HasNormalForestCurve(plot);
  const CumulativePage shown =
      curve_page ? style.curve_page
                 : CumulativePage{.title = with_curve ? kWithCurveTitle : style.even_aged_title};
  page.Text(1, 3, shown.title);
  if (shown.species_line) page.SpeciesLine(plot, style.cumulative_species_column);
  page.Text(24, 3, "20   25   30   35   40   45   50   55   60   65   70   75   80   85   90   95");
  page.Text(25, 3, "Classi diametriche (cm.)");
  page.PlotLine(plot);
  page.Text(12, 73, "50 / ha");
  page.Text(19, 73, "20 / ha", kGrey);
  page.Text(5, 73, "80 / ha", kGrey);

  // The y axis reads 10 + trees per ha.
  page.Line(0, 10, 1800, 10, kWhite);
  page.Line(8, 0, 8, 110, kWhite);
  for (int y = 20; y <= 110; y += 10) page.Line(0, y, 1800, y, kGrey, kEveryOther);
  // The level of 50 trees per ha, 10 + 50, gets a denser line over the one the loop drew there.
  page.Line(0, 60, 1800, 60, kGrey, kDashed);
  for (int x = 70; x <= 1800; x += 112) page.Line(x, 10, x, 110, kGrey, kDotted);

  if (shown.bars) {
    const CumulativeBars bars = CumulativeTreesPerHectare(plot);
    for (int j = 1; j <= kDiameterClasses; ++j) {
      // Every box starts at the floor, so each value must already include the lower ranks. Going
      // from rank 6 down lets the shorter boxes cover the foot of the taller ones: with 20 for
      // rank 1 and 30 for rank 2, rank 2 shows only from y 30 to 40. With one ink the stack
      // becomes a single solid bar.
      for (int i = kTallySpecies; i >= 1; --i) {
        const double top = bars[j - 1][i - 1];
        if (top > 0) {
          machine.graphics().FilledBox(112 * j - 70, 10, 112 * j - 22, top + 10,
                                       page.Ink(page.SpeciesColour(i)));
        }
      }
    }
  }
  if (with_curve) {
    const NormalForestCurve curve = NormalForestOf(plot);
    // x = 22.4 d - 380 puts each diameter under its class bar.
    for (int d = NormalForestCurve::kFirstDiameter; d < curve.last_diameter; ++d) {
      // Diameter 20 falls at x = 448 - 380 = 68, inside the first bar (42 to 90), and 25 at 180,
      // inside the second (154 to 202). The loop stops one short of last_diameter because each
      // segment also asks for d + 1.
      page.Line(22.4 * d - 380, curve.TreesAt(d) + 10, 22.4 * (d + 1) - 380,
                curve.TreesAt(d + 1) + 10, kWhite);
    }
  }
  return true;
}

void LeaveHistograms(Machine& machine) {
  machine.SetScreenMode(0);
  // Undoes the world coordinates that Open set for the page.
  machine.graphics().ResetWindow();
  machine.screen().SetColors(kWhite, 0);
  machine.screen().ClearPage();
}

}  // namespace qvt
