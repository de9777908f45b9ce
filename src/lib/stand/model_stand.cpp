/*
 * Fills the model-stand columns from the table row picked by model and stature, then scales the
 * model stock per hectare to the wooded surface. An even-aged stand gets 0 in all of them.
 */
#include <algorithm>
#include <cstdint>

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"
#include "lib/stand/stand_values.h"

namespace qvt {

using namespace plot;

namespace {

// Columns of the cultural-model tables.
enum ModelColumn {
  kTreesPerHa = 2,
  kMaxDiameter = 3,
  kMeanDiameter = 4,
  kBasalArea = 5,
  kStock = 6
};

constexpr int kLowestStature = ModelTables::kSecondBase;
constexpr int kHighestStature = ModelTables::kSecondBase + ModelTables::kSecond - 1;

}  // namespace

void ModelStandValues(PlotRecord& plot, const ModelTables& models) {
  const bool even_aged = IsEvenAged(plot);
  std::int64_t stature = StoredNumber(plot, SCOL);
  if (stature == 0) stature = StoredNumber(plot, STAT);
  if (even_aged) stature = 0;
  SetStoredNumber(plot, STAN, stature);

  const int model = ModelNumber(plot);
  // Statures outside the table use its nearest row, while STAN keeps the unclamped figure.
  const int row = int(std::clamp<std::int64_t>(stature, kLowestStature, kHighestStature));
  auto value = [&](ModelColumn column) {
    // The clamp has already turned an even-aged stand's stature 0 into the lowest row, so without
    // this test it would get that row's values.
    return even_aged ? 0.0 : double(models(model, row, column));
  };

  SetStoredNumber(plot, NAUN, Nearest(value(kTreesPerHa)));
  SetStoredNumber(plot, DMAN, Nearest(value(kMaxDiameter)));
  SetStoredNumber(plot, DMEN, Nearest(value(kMeanDiameter)));
  SetStoredNumber(plot, ABUN, Nearest(value(kBasalArea) * 10));
  const std::int64_t stock_per_ha = Nearest(value(kStock) * 100);
  SetStoredNumber(plot, MAUN, stock_per_ha);
  // Both factors are in hundredths, so one 100 is divided out: 25000 x 150 / 100 = 37500.
  SetStoredNumber(plot, PRTN,
                  Nearest(double(stock_per_ha) * double(StoredNumber(plot, SBOS)) / 100));
}

}  // namespace qvt
