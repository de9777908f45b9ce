#include "lib/stand/coppice_totals.h"

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"

namespace qvt {
namespace {

using namespace plot;

std::int64_t Digits(const PlotRecord& plot, Column column, int k = 1) {
  return StoredNumber(plot, column(k));
}

// Hundredths to whole units, halves to even.
std::int64_t Whole(std::int64_t hundredths) { return Nearest(double(hundredths) / 100); }

std::int64_t Sum(const PlotRecord& plot, Column column, int count) {
  std::int64_t sum = 0;
  for (int k = 1; k <= count; ++k) sum += Digits(plot, column, k);
  return sum;
}

// sum(X(k) x (SBP(k) + SPP(k))) / 10000 over the conversion cuts, rounded.
std::int64_t OverConvertedSurface(const PlotRecord& plot, Column per_hectare) {
  std::int64_t sum = 0;
  for (int k = 1; k <= coppice::kConversionCuts; ++k) {
    sum += Digits(plot, per_hectare, k) * (Digits(plot, SBP, k) + Digits(plot, SPP, k));
  }
  return Nearest(double(sum) / 10000);
}

}  // namespace

int CoppiceFormOf(const PlotRecord& plot) {
  switch (plot.Text(FRST).front()) {
    case 'A':
      return coppice::kRegular;
    case 'D':
      return coppice::kToConvert;
    case 'E':
      return coppice::kNaturalEvolution;
    case 'I':
      return coppice::kAgeing;
    default:
      return 0;
  }
}

int CutCount(const PlotRecord& plot) { return int(StoredNumber(plot, CIDP)); }

std::int64_t CoppiceMass(const PlotRecord& plot, int form) {
  if (form == coppice::kRegular) return Sum(plot, PTP, coppice::kRegularCuts);
  if (form == coppice::kToConvert) return OverConvertedSurface(plot, PTP);
  return -1;
}

std::int64_t ConversionConiferMass(const PlotRecord& plot) {
  return OverConvertedSurface(plot, COC);
}

std::int64_t RegularConiferCount(const PlotRecord& plot) {
  return Sum(plot, NCP, coppice::kRegularCuts);
}

std::int64_t ConversionCutLimit(const PlotRecord& plot, Column per_hectare, int k) {
  return (Whole(Digits(plot, SBP, k)) + Whole(Digits(plot, SPP, k))) *
         Whole(Digits(plot, per_hectare, k));
}

CoppicePlanTotals RegularPlanTotals(const PlotRecord& plot) {
  return {Sum(plot, SCP, coppice::kRegularCuts), Sum(plot, MRP, coppice::kRegularCuts),
          Sum(plot, MCP, coppice::kRegularCuts)};
}

CoppicePlanTotals ConversionPlanTotals(const PlotRecord& plot) {
  return {Sum(plot, SCC, coppice::kConversionCuts), Sum(plot, PUC, coppice::kConversionCuts),
          Sum(plot, MCC, coppice::kConversionCuts)};
}

}  // namespace qvt
