// What the two tally histograms draw, as numbers: the basal area per hectare of each rank and
// diameter class, the trees per hectare of each class stacked by rank, and the curve of the
// normal forest of the stand's stature. Scales, colours and pages belong to the screens.
#pragma once

#include <array>

#include "lib/records/plot_record.h"

namespace qvt {

// Basal area in m2 per ha of wooded surface: [rank 1..6 - 1][class 1..16 - 1]. All 0 for a plot
// without wooded surface, which has no bars.
using BasalAreaBars = std::array<std::array<double, kDiameterClasses>, kTallySpecies>;
BasalAreaBars BasalAreaPerHectare(const PlotRecord& plot);

// The cumulative histogram: for each class, the top in trees per ha of the part of each rank,
// [class - 1][rank - 1]. Rank 1 stands at the bottom; the top of rank i is the class total NACD
// less the trees of the ranks above i, so rank 6 reaches the class total. A part whose top is
// not above 0 is not drawn. All 0 without wooded surface.
using CumulativeBars = std::array<std::array<double, kTallySpecies>, kDiameterClasses>;
CumulativeBars CumulativeTreesPerHectare(const PlotRecord& plot);

// The normal forest: trees per ha for each diameter from 20 cm to the model's maximum diameter
// DMAN (95 cm when DMAN is 0 or larger than the curve reaches), for the stature SCOL, or
// STAT + 2 when SCOL is 0. Fixed at 33 trees per ha at 35 cm, each cm less holding k times the
// trees of the next, k = (4.3 / stature^(1/3))^0.2.
struct NormalForestCurve {
  static constexpr int kFirstDiameter = 20;
  static constexpr int kLastDiameter = 95;
  int last_diameter = kLastDiameter;  // the curve is drawn from 20 cm up to here
  std::array<double, kLastDiameter - kFirstDiameter + 1> trees{};
  double TreesAt(int diameter) const { return trees.at(diameter - kFirstDiameter); }
};
NormalForestCurve NormalForestOf(const PlotRecord& plot);

// The curve is drawn over every stand but one whose structure is exactly "COETANEA".
bool HasNormalForestCurve(const PlotRecord& plot);

}  // namespace qvt
