// The computed figures of a coppice plot: its form, the coppice and conifer masses that the
// cuts give, the most that a conversion cut may take, and the plan totals of the cuts. All are
// plain functions of the record's stored digits, formed in 64-bit integers so that no product
// of a mass and a surface can overflow; a caller stores a figure with DigitText, which writes
// asterisks for one too long for its column.
#pragma once

#include <cstdint>

#include "lib/records/plot_record.h"

namespace qvt {

// The four forms of a coppice (FRST), 0 while none is known.
namespace coppice {
inline constexpr int kRegular = 1;           // "A REGIME": cut in turn, up to 4 cuts
inline constexpr int kToConvert = 2;         // "DA CONVERTIRE" to high forest, up to 2 cuts
inline constexpr int kNaturalEvolution = 3;  // left to itself
inline constexpr int kAgeing = 4;            // left to age before conversion
inline constexpr int kRegularCuts = 4;
inline constexpr int kConversionCuts = 2;
}  // namespace coppice

// The form from the first letter of the stored FRST: "A" 1, "D" 2, "E" 3, "I" 4, else 0.
int CoppiceFormOf(const PlotRecord& plot);
// The number of cuts, CIDP (0 when blank).
int CutCount(const PlotRecord& plot);

// The coppice mass MCEQ in quintals. A regular coppice: the sum of the cuts' total masses
// PTP(1..4). A coppice to convert: the cuts' masses per hectare (PTP, in hundredths) over their
// wooded and productive non-wooded surfaces (SBP + SPP, in hundredths of a hectare), that is
// sum(PTP(k) x (SBP(k) + SPP(k))) / 10000, rounded. Other forms: -1 (the mass is entered).
std::int64_t CoppiceMass(const PlotRecord& plot, int form);
// The conifer mass PROF of a coppice to convert: as CoppiceMass with the cuts' conifer masses
// COC (hundredths of a cubic metre per hectare) in place of PTP.
std::int64_t ConversionConiferMass(const PlotRecord& plot);
// The conifers counted in the cuts of a regular coppice: the sum of NCP(1..4).
std::int64_t RegularConiferCount(const PlotRecord& plot);

// The most that conversion cut k may take in all: (SBP(k)/100 + SPP(k)/100) hectares times
// `per_hectare`(k)/100 (PTP for the mass, COC for the conifers), each factor rounded to a
// whole number first.
std::int64_t ConversionCutLimit(const PlotRecord& plot, Column per_hectare, int k);

// The totals of the planned cuts: surface STCO (hundredths of a hectare), mass RTPA
// (quintals) and conifer mass RCOT (cubic metres). A regular coppice sums SCP, MRP and MCP of
// its 4 cuts; a coppice to convert SCC, PUC and MCC of its 2. Blank columns count 0.
struct CoppicePlanTotals {
  std::int64_t surface;
  std::int64_t mass;
  std::int64_t conifers;
  bool operator==(const CoppicePlanTotals&) const = default;
};
CoppicePlanTotals RegularPlanTotals(const PlotRecord& plot);
CoppicePlanTotals ConversionPlanTotals(const PlotRecord& plot);

}  // namespace qvt
