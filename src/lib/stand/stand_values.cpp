#include "lib/stand/stand_values.h"

#include <cmath>

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

namespace {

constexpr double kPi = 3.1416;  // the rounded value that basal areas and mean diameters use

// Basal area of the tallied trees, m2.
double BasalArea(const PlotRecord& plot) {
  double area = 0;
  for (int j = 1; j <= kDiameterClasses; ++j) {
    const double d = ClassDiameter(j);
    area += d * d * kPi / 40000 * double(StoredNumber(plot, NACD(j)));
  }
  return area;
}

// The diameter of the largest tallied class, 0 without trees.
int LargestDiameter(const PlotRecord& plot) {
  for (int j = kDiameterClasses; j >= 1; --j) {
    if (StoredNumber(plot, NACD(j)) > 0) return ClassDiameter(j);
  }
  return 0;
}

}  // namespace

void RealStandValues(PlotRecord& plot) {
  const bool estimate = SurveyMethod(plot) == survey::kEstimate;
  const double trees = double(StoredNumber(plot, NATP));
  const bool measured = IsTallied(plot) && trees > 0;
  const double wooded = double(StoredNumber(plot, SBOS));  // ha x 100
  // Per hectare of a plot without wooded surface is 0, not a division by zero.
  auto per_hectare = [wooded](double value, double scale = 1) {
    return wooded > 0 ? Nearest(value / (wooded * scale)) : 0;
  };

  SetStoredNumber(plot, NAUR, per_hectare(trees * 100));

  if (!estimate) {
    const int largest = LargestDiameter(plot);
    if (largest > StoredNumber(plot, DMAT)) SetStoredNumber(plot, DMAT, largest);
  }

  const double basal_area = measured ? BasalArea(plot) : 0;  // m2
  const double mean_tree_area = measured ? basal_area / trees : 0;
  SetStoredNumber(plot, DMER, Nearest(std::sqrt(mean_tree_area / kPi) * 2000));
  SetStoredNumber(plot, ABUR, estimate ? 0 : per_hectare(basal_area * 1000));

  if (estimate) {
    SetStoredNumber(plot, VATP, StoredNumber(plot, PROF) * 100);
    SetStoredNumber(plot, MAUR, wooded > 0 ? StoredNumber(plot, PROU) * 100 : 0);
  } else {
    SetStoredNumber(plot, MAUR, per_hectare(double(StoredNumber(plot, VATP)) * 100));
  }
  if (StoredNumber(plot, VATP) == 0) SetStoredNumber(plot, VATP, 0);

  const double volume = double(StoredNumber(plot, VATP));     // m3 x 100
  const double increment = double(StoredNumber(plot, INCR));  // % x 10
  SetStoredNumber(plot, ICUR, per_hectare(volume * increment, 100));
  SetStoredNumber(plot, ICTR, Nearest(volume * increment / 1000));
}

void StandValues(PlotRecord& plot, const ModelTables& models) {
  RealStandValues(plot);
  ModelStandValues(plot, models);
}

}  // namespace qvt
