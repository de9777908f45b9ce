// The field rules of masks C4 and C5, the plan of a coppice: the cuts of a regular coppice
// (up to 4) or the conversion cuts (up to 2), each in a year from the survey to twenty years
// on, the plan totals, which may not take more conifers than the plot holds, and the
// improvement works; the last field asks whether the plot is to be saved.
#include <array>
#include <cmath>

#include "entry/coppice_entry.h"
#include "lib/numbers/digit_text.h"
#include "lib/numbers/rounding.h"
#include "lib/stand/coppice_totals.h"
#include "lib/stand/cutting_plan_totals.h"
#include "lib/stand/stand_facts.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = CoppiceEntry;

constexpr std::string_view kMassesMessage =
    "    I dati delle masse sono incongruenti:   verificare le somme e correggere    ";
constexpr std::string_view kReturnEnd = "    FINE MASCHERA:   battere  RETURN  per proseguire   ";

constexpr std::array kRegularPlanColumns = {AUP, SCP, SEP, MRP, RMP, MCP};
constexpr std::array kConversionPlanColumns = {AIC, SCC, MRC, MUC, PUC, ACC, MCC};

int Cut(const Entry& e) { return e.element_i; }
bool WithinCount(const Entry& e) { return Cut(e) <= e.CutCount(); }
void Blanks(Entry& e) { e.value() = std::string(e.field().Width(), ' '); }
std::string Digits(double n) { return std::to_string(static_cast<std::int64_t>(n)); }

// Masks 4 and 5 show the survey year; the cuts beyond the count are blanked.
template <std::size_t N>
void SurveyYearHeading(Entry& e, const std::array<Column, N>& cut_columns, int cuts) {
  e.value() = std::to_string(e.SurveyYearNow());
  for (int k = std::max(e.CutCount(), 0) + 1; k <= cuts; ++k) {
    for (const Column c : cut_columns) e.record().SetText(c(k), "");
  }
}
void RegularHeading(Entry& e) { SurveyYearHeading(e, kRegularPlanColumns, coppice::kRegularCuts); }
void ConversionHeading(Entry& e) {
  SurveyYearHeading(e, kConversionPlanColumns, coppice::kConversionCuts);
}

// A planned year: from the survey year to twenty years on. A year outside, or before 1980,
// means no cut: "0000".
void PlanYear(Entry& e) {
  const int survey_year = e.SurveyYearNow();
  e.StoreOrFetch();
  Min(e, std::to_string(survey_year));
  Max(e, std::to_string(survey_year + kPlanYears));
  if (e.ValueNumber() > 0) Strict(e);
  e.Normalise();
  if ((e.ValueNumber() < kEarliestPlanYear || !e.engine->value_accepted) && e.ValueNumber() > 0) {
    e.value() = "    ";
  }
  if (e.ValueNumber() == 0) {
    e.value() = "0000";
    Accept(e);
  }
  e.Store();
}

void RegularYear(Entry& e) {
  if (!WithinCount(e)) return;
  PlanYear(e);
}

bool Planned(Entry& e) { return e.Number(AUP(Cut(e))) > 0; }

// A figure of a planned cut, from 1 to `high`; zeros for a cut without a year.
void RegularFigure(Entry& e, std::string_view zeros, double high) {
  if (!WithinCount(e)) return;
  e.StoreOrFetch();
  if (!Planned(e)) {
    e.value() = std::string(zeros);
  } else {
    Min(e, "1");
    Max(e, Digits(high));
  }
  e.Normalise();
  e.Store();
}

void BalancedSurface(Entry& e) {
  RegularFigure(e, "00000", std::floor(e.Number(STP(Cut(e))) / 100));
}
void EffectiveSurface(Entry& e) { RegularFigure(e, "00000", e.Number(SCP(Cut(e)))); }
void MassToCut(Entry& e) { RegularFigure(e, "00000", e.Number(PTP(Cut(e)))); }

void StandardsToRelease(Entry& e) {
  if (!WithinCount(e)) return;
  e.StoreOrFetch();
  Min(e, "0");
  if (!Planned(e)) {
    e.value() = "000";
  } else {
    Max(e, "999");
  }
  e.Normalise();
  e.Store();
}

// The conifer mass to cut: none from a cut without conifers; the last cut leads to the totals.
void ConifersToCut(Entry& e) {
  if (!WithinCount(e)) return;
  const int k = Cut(e);
  e.StoreOrFetch();
  if (!Planned(e)) {
    e.value() = "000";
  } else {
    Max(e, Digits(e.Number(PROF)));
    if (e.Number(NCP(k)) == 0 && e.value() != "000") {
      if (!e.DisplayOnly()) e.machine.Tone(kMissTone, 2);
      e.value() = "000";
    }
  }
  e.Normalise();
  e.Store();
  if (k == e.CutCount() && e.engine->value_accepted && !e.DisplayOnly()) e.SendCursorTo("STCO");
}

// A total into its column, shown with the field's decimals.
void Total(Entry& e, std::int64_t sum) {
  e.value() = DigitText(double(sum), e.field().Width());
  if (e.value().find('*') == std::string::npos) e.Normalise();
  e.Store();
  Accept(e);
}

void RegularSurfaceTotal(Entry& e) { Total(e, RegularPlanTotals(e.record()).surface); }
void RegularMassTotal(Entry& e) { Total(e, RegularPlanTotals(e.record()).mass); }

// The conifers of the plan may not exceed the plot's conifer mass: the cursor goes back into
// the first cut, on the standards just before its conifers.
void RegularConiferTotal(Entry& e) {
  const std::int64_t sum = RegularPlanTotals(e.record()).conifers;
  Total(e, sum);
  if (e.DisplayOnly()) return;
  if (e.Number(PROF) < double(sum)) {
    e.engine->Tone();
    e.engine->DisplayFieldValue();
    e.engine->value_accepted = false;
    e.engine->current = e.engine->FieldOf("RMP", 1);
    e.Message(kMassesMessage);
    e.value().clear();
    return;
  }
  e.NavigationLine();
  e.EndOfMask(kReturnEnd, e.engine->FieldOf("MCP", std::max(1, e.CutCount())));
}

// --- Mask C5 ---

bool Converting(const Entry& e) { return e.form == coppice::kToConvert; }
bool ConversionPlanned(Entry& e) { return WithinCount(e) && e.Number(AIC(Cut(e))) > 0; }
double Whole(double hundredths) { return double(Nearest(hundredths / 100)); }

void ConversionYear(Entry& e) {
  if (!Converting(e) || !WithinCount(e)) {
    e.StoreOrFetch();
    if (!Converting(e)) e.value() = "    ";
    e.Store();
    return;
  }
  PlanYear(e);
}

// A figure of a planned conversion cut, from `low` to `high` (no upper bound when negative).
void ConversionFigure(Entry& e, std::string_view low, double high) {
  if (!ConversionPlanned(e)) {
    Blanks(e);
    e.Store();
    return;
  }
  e.StoreOrFetch();
  Min(e, low);
  if (high >= 0) Max(e, Digits(high));
  e.Normalise();
  e.Store();
}

void ConvertedSurface(Entry& e) {
  const int k = Cut(e);
  ConversionFigure(e, "1", e.Number(SBP(k)) + e.Number(SPP(k)));
}
// The masses per hectare of a conversion cut, against the cut's own (stored in hundredths).
void MassToRelease(Entry& e) { ConversionFigure(e, "1", Whole(e.Number(PTP(Cut(e))))); }
void MassToUse(Entry& e) {
  const int k = Cut(e);
  ConversionFigure(e, "1", Whole(e.Number(PTP(k))) - e.Number(MRC(k)));
}
void WeightedCut(Entry& e) {
  const double limit = double(ConversionCutLimit(e.record(), PTP, Cut(e)));
  ConversionFigure(e, limit == 0 ? "0" : "1", limit);
}
void SampleAreas(Entry& e) { ConversionFigure(e, "1", -1); }

void ConversionConifers(Entry& e) {
  const int k = Cut(e);
  if (!ConversionPlanned(e)) {
    Blanks(e);
    e.Store();
    return;
  }
  e.StoreOrFetch();
  const std::int64_t limit = ConversionCutLimit(e.record(), COC, k);
  if (limit == 0) {
    if (!e.DisplayOnly() && e.ValueNumber() != 0) e.engine->Tone();
    e.value() = "000";
  } else {
    Max(e, std::to_string(limit));
    e.Normalise();
  }
  e.Store();
  if (!e.DisplayOnly() && e.engine->value_accepted && k == e.CutCount()) e.SendCursorTo("STCO");
}

// The totals of a conversion; other forms keep those of mask C4.
void ConversionTotal(Entry& e, std::int64_t CoppicePlanTotals::*part) {
  if (!Converting(e)) {
    e.Fetch(e.ColumnField());
    return;
  }
  Total(e, ConversionPlanTotals(e.record()).*part);
}
void ConversionSurfaceTotal(Entry& e) { ConversionTotal(e, &CoppicePlanTotals::surface); }
void ConversionMassTotal(Entry& e) { ConversionTotal(e, &CoppicePlanTotals::mass); }
void ConversionConiferTotal(Entry& e) { ConversionTotal(e, &CoppicePlanTotals::conifers); }

// The improvement works: a year of the plan, or 0 for none.
void WorksYear(Entry& e) {
  const int survey_year = e.SurveyYearNow();
  e.StoreOrFetch();
  if (e.ValueNumber() == 0) {
    e.value() = "0000";
    e.Store();
    Accept(e);
    return;
  }
  Min(e, std::to_string(survey_year));
  Max(e, std::to_string(survey_year + kPlanYears));
  e.Normalise();
  e.Store();
}

void WorksSurface(Entry& e) {
  e.StoreOrFetch();
  if (e.Number(AOPM) == 0) e.value() = "00000";
  Max(e, Digits(std::floor(e.Number(STOT) / 100)));
  e.Normalise();
  e.Store();
}

// The mass of the works, up to the coppice mass; it is the last field of the plot.
void WorksMass(Entry& e) {
  e.StoreOrFetch();
  if (e.Number(AOPM) == 0) e.value() = "00000";
  Max(e, Digits(e.Number(MCEQ)));
  e.Normalise();
  if (e.DisplayOnly()) {
    e.Store();
    return;
  }
  if (!e.engine->value_accepted) {
    e.value().clear();
    return;
  }
  e.Store();
  const Key key = e.engine->key;
  if (key == key::kPageUp || key == key::kHome || key == key::kEsc) return;
  e.engine->DisplayFieldValue();
  e.AskToSave();
}

void FormHeading(Entry& e) { e.Fetch(FRST); }

constexpr std::array kRegularPlanRules = {
    CoppiceRule{"ANNO", RegularHeading},      CoppiceRule{"FRST", FormHeading},
    CoppiceRule{"AUP", RegularYear},          CoppiceRule{"SCP", BalancedSurface},
    CoppiceRule{"SEP", EffectiveSurface},     CoppiceRule{"MRP", MassToCut},
    CoppiceRule{"RMP", StandardsToRelease},   CoppiceRule{"MCP", ConifersToCut},
    CoppiceRule{"STCO", RegularSurfaceTotal}, CoppiceRule{"RTPA", RegularMassTotal},
    CoppiceRule{"RCOT", RegularConiferTotal},
};

constexpr std::array kConversionPlanRules = {
    CoppiceRule{"ANNO", ConversionHeading},   CoppiceRule{"FRST", FormHeading},
    CoppiceRule{"AIC", ConversionYear},       CoppiceRule{"SCC", ConvertedSurface},
    CoppiceRule{"MRC", MassToRelease},        CoppiceRule{"MUC", MassToUse},
    CoppiceRule{"PUC", WeightedCut},          CoppiceRule{"ACC", SampleAreas},
    CoppiceRule{"MCC", ConversionConifers},   CoppiceRule{"STCO", ConversionSurfaceTotal},
    CoppiceRule{"RTPA", ConversionMassTotal}, CoppiceRule{"RCOT", ConversionConiferTotal},
    CoppiceRule{"AOPM", WorksYear},           CoppiceRule{"SOPM", WorksSurface},
    CoppiceRule{"ROPM", WorksMass},
};

}  // namespace

std::span<const CoppiceRule> MaskC4Rules() { return kRegularPlanRules; }
std::span<const CoppiceRule> MaskC5Rules() { return kConversionPlanRules; }

}  // namespace qvt
