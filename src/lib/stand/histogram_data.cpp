/*
 * Turns the stored tally into plain numbers for the histogram pages, without drawing or changing
 * the record. Both bar functions work per wooded hectare and return zero-filled arrays when there
 * is none.
 */
#include "lib/stand/histogram_data.h"

#include <cmath>
#include <numbers>

#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

namespace {

// The wooded surface in ha.
double WoodedHa(const PlotRecord& plot) { return double(StoredNumber(plot, SBOS)) / 100; }

constexpr int kCurveAnchorDiameter = 35;
constexpr double kCurveAnchorTrees = 33;

}  // namespace

BasalAreaBars BasalAreaPerHectare(const PlotRecord& plot) {
  BasalAreaBars bars{};
  const double wooded = WoodedHa(plot);
  if (wooded <= 0) return bars;
  for (int i = 1; i <= kTallySpecies; ++i) {
    for (int j = 1; j <= kDiameterClasses; ++j) {
      // Halves the diameter and turns cm into m: class 4 is 35 cm, so 0.175 m and 0.0962 m2 a
      // tree.
      const double radius_m = ClassDiameter(j) / 200.0;
      const double tree_area = std::numbers::pi * radius_m * radius_m;
      bars[i - 1][j - 1] = double(StoredNumber(plot, NA(i, j))) * tree_area / wooded;
    }
  }
  return bars;
}

CumulativeBars CumulativeTreesPerHectare(const PlotRecord& plot) {
  CumulativeBars bars{};
  const double wooded = WoodedHa(plot);
  if (wooded <= 0) return bars;
  for (int j = 1; j <= kDiameterClasses; ++j) {
    // Trees counted in NACD but under no rank end up in the part of rank 1, since just ranks 6 to
    // 2 are taken off before its top is stored.
    double top = double(StoredNumber(plot, NACD(j))) / wooded;
    for (int i = kTallySpecies; i >= 1; --i) {
      bars[j - 1][i - 1] = top;
      top -= double(StoredNumber(plot, NA(i, j))) / wooded;
    }
  }
  return bars;
}

NormalForestCurve NormalForestOf(const PlotRecord& plot) {
  NormalForestCurve curve;
  const auto model_diameter = int(StoredNumber(plot, DMAN));
  if (model_diameter > 0 && model_diameter < NormalForestCurve::kLastDiameter) {
    curve.last_diameter = model_diameter;
  }
  double stature = double(StoredNumber(plot, SCOL));
  if (stature == 0) stature = double(StoredNumber(plot, STAT)) + 2;
  // A stature of 27 gives (4.3 / 3)^0.2 = 1.0747, so 35.5 trees at 34 cm and 30.7 at 36 cm.
  const double ratio = std::pow(4.3 / std::cbrt(stature), 0.2);

  auto at = [&curve](int diameter) -> double& {
    return curve.trees[diameter - NormalForestCurve::kFirstDiameter];
  };
  at(kCurveAnchorDiameter) = kCurveAnchorTrees;
  for (int d = kCurveAnchorDiameter - 1; d >= NormalForestCurve::kFirstDiameter; --d) {
    at(d) = at(d + 1) * ratio;
  }
  // A last diameter below 35 skips this loop; diameters past the last one that is filled stay 0.
  for (int d = kCurveAnchorDiameter + 1; d <= curve.last_diameter; ++d) at(d) = at(d - 1) / ratio;
  return curve;
}

bool HasNormalForestCurve(const PlotRecord& plot) {
  // The whole padded text must match, unlike IsEvenAged, which looks at the first four letters.
  return plot.Text(FRST) != "COETANEA          ";
}

}  // namespace qvt
