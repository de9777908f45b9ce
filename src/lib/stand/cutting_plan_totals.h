// The computed fields of the cutting plan: the stock before each felling of the high forest,
// projected from the survey with the plot's increment, the per-hectare values and utilisation
// rates, the totals of the fellings, of the coppice beneath and of the improvement works, and
// the checks that the plan does not take more than the plot holds. Each function computes one
// field, so that the plan mask can run it when the cursor reaches the field; CuttingPlanTotals
// computes them all in the mask's order.
#pragma once

#include <optional>

#include "lib/records/plot_record.h"

namespace qvt {

inline constexpr int kFellings = 5;          // AUFU, PTAT, PUAT, RAFU, RUFU, SAUT
inline constexpr int kCoppiceCuts = 4;       // AUCE, SUCE, MUCE
inline constexpr int kImprovementWorks = 3;  // ANOM, MAOM
inline constexpr int kEarliestPlanYear = 1980;
inline constexpr int kPlanYears = 20;  // the plan reaches 20 years past the survey

// The years that felling, coppice cut or improvement work k may take (`years` is AUFU, AUCE or
// ANOM): the first from the survey year to 20 years on; each later one after the one before,
// up to 20 years past the first or past the survey, whichever is earlier; none after an empty
// one (0). Nothing for the first when the survey year is not known: the field's own range
// stands then.
struct YearRange {
  int first;
  int last;
  bool operator==(const YearRange&) const = default;
};
std::optional<YearRange> PlanYearRange(const PlotRecord& plot, Column years, int k);
// Whether `year` may stand as element k: 0 (no intervention) always; else a year from 1980
// on, within PlanYearRange.
bool PlanYearAccepted(const PlotRecord& plot, Column years, int k, int year);

// An intervention without a year has nothing to cut: RAFU(k) when AUFU(k) is 0, SUCE(k) and
// MUCE(k) when AUCE(k) is 0, MAOM(k) when ANOM(k) is 0 become 0.
void DropAmountsWithoutYear(PlotRecord& plot);

// PTAT(k), m3: felling 1 finds the surveyed volume VATP grown by INCR percent a year until its
// year; a later one what the felling before left, grown the same way. 0 when the felling has
// no year; never negative.
void FellingStock(PlotRecord& plot, int k);
// PUAT(k) and RUFU(k): the stock and the cut per hectare of wooded surface; 0 without wooded
// surface; nothing is computed for a plot without survey.
void FellingStockPerHectare(PlotRecord& plot, int k);
void FellingCutPerHectare(PlotRecord& plot, int k);
// SAUT(k): the cut as a percentage of the stock; 0 when the felling has no year or no stock.
void FellingRate(PlotRecord& plot, int k);

// RTFU, TSCE, TMCE, TMOM: the totals of the cuts RAFU, the coppice surfaces SUCE and masses
// MUCE, and the improvement masses MAOM. RITP: the yield of the plot, RTFU + TMOM.
void TotalFellingCut(PlotRecord& plot);
void TotalCoppiceSurface(PlotRecord& plot);
void TotalCoppiceMass(PlotRecord& plot);
void TotalImprovementMass(PlotRecord& plot);
void PlotYield(PlotRecord& plot);

// The checks of the plan, on the stored totals: the fellings take more than the surveyed
// volume VATP; the coppice cuts cover more than the wooded surface; the coppice masses exceed
// the estimated coppice mass MSCE by more than a fifth; the whole yield takes more than VATP.
bool CutExceedsStock(const PlotRecord& plot);
bool CoppiceSurfaceExceedsWood(const PlotRecord& plot);
bool CoppiceMassExceedsEstimate(const PlotRecord& plot);
bool YieldExceedsStock(const PlotRecord& plot);

// DropAmountsWithoutYear, then every computed field of the plan in the mask's order.
void CuttingPlanTotals(PlotRecord& plot);

}  // namespace qvt
