/*
 * Computes the cutting-plan columns on whole stored digits, each function reading its inputs from
 * the record and writing its result back. The record is the only state they share, so order
 * matters: amounts without a year are zeroed first, then the fellings run upwards, because felling
 * k reads the stock and cut of felling k - 1. The yield comes last, as it adds two of the totals.
 * The checks read the stored totals, so they answer for the plan as last computed.
 */
#include "lib/stand/cutting_plan_totals.h"

#include <algorithm>
#include <cstdint>

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

namespace {

std::int64_t Sum(const PlotRecord& plot, Column column, int elements) {
  std::int64_t sum = 0;
  for (int k = 1; k <= elements; ++k) sum += StoredNumber(plot, column(k));
  return sum;
}

// A blank method reads as 0 and so counts as surveyed; methods 4 and 5 do not.
bool HasSurvey(const PlotRecord& plot) { return SurveyMethod(plot) < survey::kNone; }

// A value over the wooded surface SBOS (ha x 100), 0 without one.
std::int64_t PerWoodedHundredthHa(const PlotRecord& plot, double value) {
  const double wooded = double(StoredNumber(plot, SBOS));
  return wooded > 0 ? Nearest(value / wooded) : 0;
}

}  // namespace

std::optional<YearRange> PlanYearRange(const PlotRecord& plot, Column years, int k) {
  const int survey_year = SurveyYear(plot);
  if (k == 1) {
    if (survey_year <= 0) return std::nullopt;
    return YearRange{survey_year, survey_year + kPlanYears};
  }
  const int first = int(StoredNumber(plot, years(1)));
  const int previous = int(StoredNumber(plot, years(k - 1)));
  // Year 1 lies below kEarliestPlanYear, so PlanYearAccepted refuses every year but 0 here.
  if (previous == 0) return YearRange{1, 1};  // no later one after an empty one
  // With a survey in 1983, a first year of 1985 and a previous one of 1990, the range is 1991 to
  // 2003.
  return YearRange{previous + 1, std::min(first, survey_year) + kPlanYears};
}

bool PlanYearAccepted(const PlotRecord& plot, Column years, int k, int year) {
  if (year == 0) return true;
  const std::optional<YearRange> range = PlanYearRange(plot, years, k);
  return year >= kEarliestPlanYear && (!range || (year >= range->first && year <= range->last));
}

void DropAmountsWithoutYear(PlotRecord& plot) {
  const struct {
    Column years;
    Column amounts;
    int count;
  } kPlanAmounts[] = {{AUFU, RAFU, kFellings},
                      {AUCE, SUCE, kCoppiceCuts},
                      {AUCE, MUCE, kCoppiceCuts},
                      {ANOM, MAOM, kImprovementWorks}};
  for (const auto& part : kPlanAmounts) {
    for (int k = 1; k <= part.count; ++k) {
      if (StoredNumber(plot, part.years(k)) == 0) SetStoredNumber(plot, part.amounts(k), 0);
    }
  }
}

void FellingStock(PlotRecord& plot, int k) {
  // In tenths of m3 and with the increment in tenths of a percent, so that a half is exact.
  const double year = double(StoredNumber(plot, AUFU(k)));
  const double increment = double(StoredNumber(plot, INCR));
  double tenths = 0;
  if (year > 0 && k == 1) {
    const double volume = double(StoredNumber(plot, VATP));  // m3 x 100
    // Growth is simple, not compound: VATP 100000 (1000 m3), 5 years and INCR 20 (2.0%) give
    // (100000000 + 10000000) / 10000 = 11000 tenths, or 1100 m3.
    tenths = (volume * 1000 + (year - SurveyYear(plot)) * increment * volume) / 10000;
  } else if (year > 0) {
    const double years = year - double(StoredNumber(plot, AUFU(k - 1)));
    const double left =
        double(StoredNumber(plot, PTAT(k - 1)) - 10 * StoredNumber(plot, RAFU(k - 1)));
    // A stock of 11000 tenths less a cut of 300 m3 leaves 8000; after 10 years at 2.0% that is
    // (8000000 + 1600000) / 1000 = 9600 tenths.
    tenths = (left * 1000 + years * left * increment) / 1000;
  }
  // A cut larger than the stock before it leaves a negative remainder, which is stored as 0.
  SetStoredNumber(plot, PTAT(k), std::max<std::int64_t>(0, Nearest(tenths)));
}

void FellingStockPerHectare(PlotRecord& plot, int k) {
  if (!HasSurvey(plot)) return;
  // Tenths of m3 over hundredths of a hectare need the factor 100 to stay in tenths: 1234 over
  // SBOS 250 gives 493.6, stored as 494.
  SetStoredNumber(plot, PUAT(k),
                  PerWoodedHundredthHa(plot, double(StoredNumber(plot, PTAT(k))) * 100));
}

void FellingCutPerHectare(PlotRecord& plot, int k) {
  if (!HasSurvey(plot)) return;
  // RAFU is in whole m3, so its factor is ten times that of the stock.
  SetStoredNumber(plot, RUFU(k),
                  PerWoodedHundredthHa(plot, double(StoredNumber(plot, RAFU(k))) * 1000));
}

void FellingRate(PlotRecord& plot, int k) {
  const double stock = double(StoredNumber(plot, PTAT(k)));  // m3 x 10
  const bool felled = StoredNumber(plot, AUFU(k)) > 0 && stock > 0;
  // The result is in tenths of a percent: 300 m3 out of 11000 tenths gives 272.7, stored as 273.
  SetStoredNumber(plot, SAUT(k),
                  felled ? Nearest(double(StoredNumber(plot, RAFU(k))) * 10000 / stock) : 0);
}

void TotalFellingCut(PlotRecord& plot) { SetStoredNumber(plot, RTFU, Sum(plot, RAFU, kFellings)); }

void TotalCoppiceSurface(PlotRecord& plot) {
  SetStoredNumber(plot, TSCE, Sum(plot, SUCE, kCoppiceCuts));
}

void TotalCoppiceMass(PlotRecord& plot) {
  SetStoredNumber(plot, TMCE, Sum(plot, MUCE, kCoppiceCuts));
}

void TotalImprovementMass(PlotRecord& plot) {
  SetStoredNumber(plot, TMOM, Sum(plot, MAOM, kImprovementWorks));
}

void PlotYield(PlotRecord& plot) {
  SetStoredNumber(plot, RITP, StoredNumber(plot, RTFU) + StoredNumber(plot, TMOM));
}

bool CutExceedsStock(const PlotRecord& plot) {
  // VATP is in hundredths of m3 and RTFU in whole m3; a cut equal to the stock does not exceed it.
  return StoredNumber(plot, VATP) < StoredNumber(plot, RTFU) * 100;
}

bool CoppiceSurfaceExceedsWood(const PlotRecord& plot) {
  // SBOS in hundredths of ha, TSCE in tenths.
  return StoredNumber(plot, SBOS) < StoredNumber(plot, TSCE) * 10;
}

bool CoppiceMassExceedsEstimate(const PlotRecord& plot) {
  // More than 1.2 times the estimate, in whole numbers: 5 x TMCE > 6 x MSCE.
  return StoredNumber(plot, TMCE) * 5 > StoredNumber(plot, MSCE) * 6;
}

bool YieldExceedsStock(const PlotRecord& plot) {
  return StoredNumber(plot, VATP) < StoredNumber(plot, RITP) * 100;
}

void CuttingPlanTotals(PlotRecord& plot) {
  DropAmountsWithoutYear(plot);
  for (int k = 1; k <= kFellings; ++k) {
    FellingStock(plot, k);
    FellingStockPerHectare(plot, k);
    FellingCutPerHectare(plot, k);
    FellingRate(plot, k);
  }
  TotalFellingCut(plot);
  TotalCoppiceSurface(plot);
  TotalCoppiceMass(plot);
  TotalImprovementMass(plot);
  PlotYield(plot);
}

}  // namespace qvt
