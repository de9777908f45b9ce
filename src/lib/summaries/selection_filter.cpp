#include "lib/summaries/selection_filter.h"

#include <algorithm>

#include "lib/numbers/number_text.h"

namespace qvt {
namespace {

namespace sel = selection;
using namespace plot;

bool InRange(std::string_view lowest, std::string_view value, std::string_view highest) {
  return lowest <= value && value <= highest;
}

bool Above0(const SelectionRecord& s, const SelectionField& f) { return s.Number(f) > 0; }
bool Set(const SelectionRecord& s, const SelectionField& f) { return !s.IsBlank(f); }
// The stand criteria mean nothing for a coppice-only selection.
bool StandSelection(const SelectionRecord& s) { return s.Number(sel::TRMI) < 5; }
// A plot with a stand survey: calliper count, relascope or estimate (a blank counts as 0).
bool Surveyed(const PlotRecord& p) { return Val(p.Text(RIL1)) < 4; }
double Digits(const PlotRecord& p, Field f) { return Val(p.Text(f)); }

bool Blank(std::string_view text) {
  return text.empty() || text.front() == '\0' ||
         text.find_first_not_of(' ') == std::string_view::npos;
}

// The key that a territory code of the scope is compared with; empty for no territorial test.
std::string TerritoryKey(std::string_view scope, const PlotRecord& p) {
  const std::string_view unam = p.Text(UNAM);
  const std::string_view sotb = p.Text(SOTB);
  if (scope == "Prov") return std::string(unam.substr(0, 2)) + "00000";
  if (scope == "C.M.") return "00000" + std::string(unam.substr(5, 2));
  if (scope == "Com.") return std::string(unam);
  if (scope == "U.I.") return std::string(sotb.substr(0, 2)) + "     ";
  if (scope == "Bac.") return std::string(sotb) + "   ";
  return "";
}

// "Reg." and "P.A." scopes have no territorial test (the plans are chosen by the reading).
bool TerritoryInUse(const SelectionRecord& s) {
  return !TerritoryKey(s.Text(sel::ScopeType), PlotRecord()).empty() && s.ScopeCode(1) != "0000000";
}

bool TerritoryPasses(const PlotRecord& p, const CriterionContext& c) {
  const std::string key = TerritoryKey(c.selection.Text(sel::ScopeType), p);
  for (int slot = 1; slot <= kScopeSlots; ++slot) {
    const std::string_view code = c.selection.ScopeCode(slot);
    // A free slot stands for no territory, so it matches no plot (not even a blank one).
    if (!Blank(code) && code == key) return true;
  }
  return false;
}

// A range of equal-width texts, both ends included; `surveyed` asks for a stand survey too.
template <const SelectionField& kLow, const SelectionField& kHigh, const Column& kColumn,
          bool kSurveyed>
bool TextRange(const PlotRecord& p, const CriterionContext& c) {
  if (kSurveyed && !Surveyed(p)) return false;
  return InRange(c.selection.Text(kLow), p.Text(kColumn), c.selection.Text(kHigh));
}

template <const SelectionField& kHigh>
bool RangeInUse(const SelectionRecord& s) {
  return Above0(s, kHigh);
}
template <const SelectionField& kHigh>
bool StandRangeInUse(const SelectionRecord& s) {
  return Above0(s, kHigh) && StandSelection(s);
}
template <const SelectionField& kField>
bool TextInUse(const SelectionRecord& s) {
  return Set(s, kField);
}

// One-character classes: "0" is stored as a blank, so a digit above 0 puts them in use.
template <const SelectionField& kField, const Column& kColumn>
bool ClassEqual(const PlotRecord& p, const CriterionContext& c) {
  return p.Text(kColumn) == c.selection.Text(kField);
}

bool ExposureInUse(const SelectionRecord& s) {
  return Above0(s, sel::EGMI) || Above0(s, sel::EGMA);
}
bool ExposurePasses(const PlotRecord& p, const CriterionContext& c) {
  const int angle = ExposureAngle(p.Text(SESP), Val(p.Text(GESP)));
  const auto in = [&](int a) { return c.exposure.lowest <= a && a <= c.exposure.highest; };
  return in(angle) || in(angle + 360);
}

// Stock per hectare: MAUR holds hundredths of m3 and the bounds whole m3, so they are compared
// as numbers; both ends are included, as in every other range.
bool StockPasses(const PlotRecord& p, const CriterionContext& c) {
  if (!Surveyed(p)) return false;
  const double stock = p.Value(MAUR);
  return c.selection.Number(sel::PUMI) <= stock && stock <= c.selection.Number(sel::PUMA);
}

// The unit cut, m3 per ha x10, from the cut RTFU (m3) and the wooded surface (ha x100).
bool UnitCutPasses(const PlotRecord& p, const CriterionContext& c) {
  if (!Surveyed(p)) return false;
  const double wooded = Digits(p, SBOS(1));
  const double cut = wooded == 0 ? 0 : Digits(p, RTFU(1)) / wooded * 1000;
  return c.selection.Number(sel::RUMI) <= cut && cut <= c.selection.Number(sel::RUMA);
}

// The utilisation rate, per cent x10, of the cut RTFU (m3) on the stock VATP (m3 x100).
bool UtilisationPasses(const PlotRecord& p, const CriterionContext& c) {
  if (!Surveyed(p)) return false;
  const double stock = Digits(p, VATP(1));
  const double rate = stock == 0 ? 0 : Digits(p, RTFU(1)) / stock * 100000;
  return c.selection.Number(sel::SUMI) <= rate && rate <= c.selection.Number(sel::SUMA);
}

bool DominantPasses(const PlotRecord& p, const CriterionContext& c) {
  return p.Text(SPE(1)) == c.selection.Text(sel::SPDO);
}
bool ShareInUse(const SelectionRecord& s) { return Above0(s, sel::PDMA) && Set(s, sel::SPDO); }
bool SharePasses(const PlotRecord& p, const CriterionContext& c) {
  return InRange(c.selection.Text(sel::PDMI), p.Text(PER(1)), c.selection.Text(sel::PDMA));
}
bool AssociatedPasses(const PlotRecord& p, const CriterionContext& c) {
  for (int i = 1; i <= 6; ++i) {
    if (p.Text(SPE(i)) == c.selection.Text(sel::SPCO)) return true;
  }
  return false;
}
bool StructurePasses(const PlotRecord& p, const CriterionContext& c) {
  return p.Text(FRST).substr(0, 12) == c.selection.Text(sel::FRST);
}
bool RegenerationInUse(const SelectionRecord& s) {
  return Above0(s, sel::RINR) && StandSelection(s);
}
bool RegenerationPasses(const PlotRecord& p, const CriterionContext& c) {
  return Surveyed(p) && p.Text(RINR) == c.selection.Text(sel::RINR);
}
bool CoppiceHealthInUse(const SelectionRecord& s) {
  return Above0(s, sel::SFCE) && s.Number(sel::TRMI) == 5;
}

// The period: a planned year of the plot lies in it. High forest and unsurveyed plots plan
// fellings, coppice cuts and improvement works; coppice plots their cuts, conversion cuts and
// improvement work. An empty year (blanks or zeros) lies in no period.
bool PeriodPasses(const PlotRecord& p, const CriterionContext& c) {
  const std::string_view first = c.selection.Text(sel::AUMI);
  const std::string_view last = c.selection.Text(sel::AUMA);
  const auto any_in = [&](Column years) {
    for (int k = 1; k <= years.info().elements; ++k) {
      const std::string_view year = p.Text(years(k));
      if (Val(year) > 0 && InRange(first, year, last)) return true;
    }
    return false;
  };
  if (Val(p.Text(RIL1)) < 5) return any_in(AUFU) || any_in(AUCE) || any_in(ANOM);
  return any_in(AUP) || any_in(AIC) || any_in(AOPM);
}

bool NoTest(const PlotRecord&, const CriterionContext&) { return true; }

}  // namespace

int ExposureAngle(std::string_view sign, double degrees) {
  int angle = 0;
  if (degrees == 0) angle = 180;
  if (degrees == 180) angle = 0;
  if (sign == "+") angle = 180 + static_cast<int>(degrees);
  if (sign == "-") angle = 180 - static_cast<int>(degrees);
  return angle;
}

ExposureRange SelectionExposure(const SelectionRecord& s) {
  const auto angle = [&](const SelectionField& sign, const SelectionField& degrees) {
    const double d = s.Number(degrees);
    return ExposureAngle(d == 0 || d == 180 ? " " : s.Text(sign), d);
  };
  ExposureRange range{angle(sel::ESMI, sel::EGMI), angle(sel::ESMA, sel::EGMA)};
  if (range.lowest > range.highest) range.highest += 360;
  return range;
}

const std::array<SelectionCriterion, kSelectionCriteria> kSelectionCriteriaTable = {{
    {1, "territory", TerritoryInUse, TerritoryPasses},
    {2, "survey type", RangeInUse<sel::TRMA>, TextRange<sel::TRMI, sel::TRMA, RIL1, false>},
    {3, "altitude", RangeInUse<sel::ALMA>, TextRange<sel::ALMI, sel::ALMA, ALTI, false>},
    {4, "exposure", ExposureInUse, ExposurePasses},
    {5, "actual stature", StandRangeInUse<sel::SAMA>, TextRange<sel::SAMI, sel::SAMA, STAT, true>},
    {6, "potential stature", StandRangeInUse<sel::SPMA>,
     TextRange<sel::SPMI, sel::SPMA, SPOT, true>},
    {7, "cultural stature", StandRangeInUse<sel::SCMA>,
     TextRange<sel::SCMI, sel::SCMA, SCOL, true>},
    {8, "stock per ha", StandRangeInUse<sel::PUMA>, StockPasses},
    {9, "percentage increment", StandRangeInUse<sel::IPMA>,
     TextRange<sel::IPMI, sel::IPMA, INCR, true>},
    {10, "unit cut", StandRangeInUse<sel::RUMA>, UnitCutPasses},
    {11, "current increment per ha", StandRangeInUse<sel::ICMA>,
     TextRange<sel::ICMI, sel::ICMA, ICUR, true>},
    {12, "utilisation rate", StandRangeInUse<sel::SUMA>, UtilisationPasses},
    {13, "dominant species", TextInUse<sel::SPDO>, DominantPasses},
    {14, "share of the dominant species", ShareInUse, SharePasses},
    {15, "associated species", TextInUse<sel::SPCO>, AssociatedPasses},
    {16, "economic class", TextInUse<sel::CLAE>, ClassEqual<sel::CLAE, PAR1>},
    {17, "structure", TextInUse<sel::FRST>, StructurePasses},
    {18, "function", TextInUse<sel::FUNZ>, ClassEqual<sel::FUNZ, FUNZ>},
    {19, "forest type", TextInUse<sel::TIPF>, ClassEqual<sel::TIPF, TIF1>},
    {20, "slope", RangeInUse<sel::INCL>, ClassEqual<sel::INCL, INCL>},
    {21, "soil type", RangeInUse<sel::TSUO>, ClassEqual<sel::TSUO, TSUO>},
    {22, "regeneration", RegenerationInUse, RegenerationPasses},
    {23, "roughness", RangeInUse<sel::ACCI>, ClassEqual<sel::ACCI, ACCI>},
    {24, "landslides", RangeInUse<sel::MOVF>, ClassEqual<sel::MOVF, MOVF>},
    {25, "avalanches", RangeInUse<sel::VALA>, ClassEqual<sel::VALA, VALA>},
    {26, "road access", RangeInUse<sel::VIAB>, ClassEqual<sel::VIAB, VIA1>},
    {27, "tourist pressure", RangeInUse<sel::PRTU>, ClassEqual<sel::PRTU, PRTU>},
    {28, "health of the high forest", StandRangeInUse<sel::SFFU>, ClassEqual<sel::SFFU, SFFU>},
    {29, "health of the coppice", CoppiceHealthInUse, ClassEqual<sel::SFCE, SFCE>},
    {30, "period", RangeInUse<sel::AUMA>, PeriodPasses},
    {31, "tally choice", TextInUse<sel::EEPI>, NoTest},
}};

SelectionFilter::SelectionFilter(const SelectionRecord& selection)
    : selection_(selection), context_{selection_, SelectionExposure(selection_)} {
  for (const SelectionCriterion& criterion : kSelectionCriteriaTable) {
    if (criterion.in_use(selection_)) in_use_.push_back(&criterion);
  }
}

bool SelectionFilter::Passes(const PlotRecord& plot) const {
  return std::all_of(in_use_.begin(), in_use_.end(),
                     [&](const SelectionCriterion* c) { return c->passes(plot, context_); });
}

std::vector<int> SelectionFilter::CriteriaInUse() const {
  std::vector<int> numbers;
  for (const SelectionCriterion* c : in_use_) numbers.push_back(c->number);
  return numbers;
}

bool PlotMeetsSelection(const PlotRecord& plot, const SelectionRecord& selection) {
  return SelectionFilter(selection).Passes(plot);
}

}  // namespace qvt
