// The field rules of mask F6, the cutting plan: the years of the fellings, of the coppice cuts
// and of the improvement works, the amounts typed, and the computed stocks, rates and totals
// with the checks that the plan takes no more than the plot holds.
#include <array>

#include "entry/high_forest_entry.h"
#include "lib/stand/cutting_plan_totals.h"
#include "lib/stand/stand_facts.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = HighForestEntry;

constexpr std::string_view kCutMessage =
    "         Ripresa superiore alla Provvigione: correggere le riprese annue        ";
constexpr std::string_view kCoppiceSurfaceMessage =
    "   Superficie da utilizzare maggiore della Superficie boscata: correggere       ";
// "Σ" is byte E4 of code page 437.
constexpr std::string_view kCoppiceMassMessage =
    " \xE4 Masse Ritraibili Ceduo > Massa Stimata del Ceduo: correggere le riprese annue";

// A check of the plan that failed: the message, and the cursor back to the first amount.
void PlanMessage(Entry& e, std::string_view message, std::string_view code) {
  e.Message(message);
  e.machine.screen().SetColors(0, 7);
  e.machine.Beep();
  e.SendCursorTo(code, 1);
}

void Check(Entry& e, bool failed, std::string_view message, std::string_view code) {
  if (e.DisplayOnly()) return;
  if (failed) {
    PlanMessage(e, message, code);
  } else {
    e.NavigationLine();
  }
}

// A year of the plan: within twenty years of the survey and after the one before; 0 for none.
void PlanYear(Entry& e) {
  const Field here = e.ColumnField();
  e.StoreOrFetch();
  const int year = static_cast<int>(e.ValueNumber());
  e.Normalise();
  if (year > 0 && !PlanYearAccepted(e.record(), here.column, here.element, year)) {
    if (!e.DisplayOnly()) e.engine->Tone();
    e.engine->value_accepted = false;
  }
  if (!e.DisplayOnly() && (year < kEarliestPlanYear || !e.engine->value_accepted)) {
    e.value() = "    ";
  }
  e.Store();
}

// A computed field of the plan: the function of the stand arithmetic, then its value.
template <void (*kCompute)(PlotRecord&, int)>
void ComputedElement(Entry& e) {
  kCompute(e.record(), e.element_i);
  e.Fetch(e.ColumnField());
}

void FellingStockPerHa(Entry& e) {
  if (e.method < survey::kNone) FellingStockPerHectare(e.record(), e.element_i);
  e.Fetch(e.ColumnField());
}

void FellingCutPerHa(Entry& e) {
  if (e.method < survey::kNone) FellingCutPerHectare(e.record(), e.element_i);
  e.Fetch(e.ColumnField());
}

// An amount of an intervention: at least 1 when it has a year, else 0.
void Amount(Entry& e, Column years, std::string_view zeros) {
  const bool has_year = e.Number(years(e.element_i)) > 0;
  if (has_year) {
    e.field().SetRight(definition::kMinValue, "1");
    e.field().SetText(definition::kLookupMode, " O");
  } else {
    e.field().SetRight(definition::kMinValue, "0");
  }
  e.StoreOrFetch();
  if (!has_year) e.value() = std::string(zeros);
  e.engine->value_accepted = true;
  e.Normalise();
  if (e.DisplayOnly() && !e.engine->value_accepted) e.engine->data_incomplete = true;
  e.Store();
}

void FellingCut(Entry& e) { Amount(e, AUFU, "0000"); }
void CoppiceCutMass(Entry& e) { Amount(e, AUCE, "00000"); }

void CoppiceCutSurface(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (!e.DisplayOnly() && e.Number(AUCE(e.element_i)) == 0) e.value() = "0000";
  e.Store();
}

void WorkMass(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (e.Number(ANOM(e.element_i)) == 0) e.value() = "0000";
  e.Store();
}

void FellingTotal(Entry& e) {
  TotalFellingCut(e.record());
  e.Fetch(RTFU);
  Check(e, CutExceedsStock(e.record()), kCutMessage, "RAFU");
}

void CoppiceSurfaceTotal(Entry& e) {
  TotalCoppiceSurface(e.record());
  e.Fetch(TSCE);
  Check(e, CoppiceSurfaceExceedsWood(e.record()), kCoppiceSurfaceMessage, "SUCE");
}

void CoppiceMassTotal(Entry& e) {
  TotalCoppiceMass(e.record());
  e.Fetch(TMCE);
  Check(e, CoppiceMassExceedsEstimate(e.record()), kCoppiceMassMessage, "MUCE");
}

void WorksTotal(Entry& e) {
  TotalImprovementMass(e.record());
  e.Fetch(TMOM);
}

void YieldTotal(Entry& e) {
  PlotYield(e.record());
  e.Fetch(RITP);
  Check(e, YieldExceedsStock(e.record()), kCutMessage, "MAOM");
}

constexpr std::array kRules = {
    NamedRule{"AUFU", PlanYear},
    NamedRule{"PTAT", ComputedElement<FellingStock>},
    NamedRule{"PUAT", FellingStockPerHa},
    NamedRule{"RAFU", FellingCut},
    NamedRule{"RUFU", FellingCutPerHa},
    NamedRule{"SAUT", ComputedElement<FellingRate>},
    NamedRule{"RTFU", FellingTotal},
    NamedRule{"AUCE", PlanYear},
    NamedRule{"SUCE", CoppiceCutSurface},
    NamedRule{"MUCE", CoppiceCutMass},
    NamedRule{"TSCE", CoppiceSurfaceTotal},
    NamedRule{"TMCE", CoppiceMassTotal},
    NamedRule{"ANOM", PlanYear},
    NamedRule{"MAOM", WorkMass},
    NamedRule{"TMOM", WorksTotal},
    NamedRule{"RITP", YieldTotal},
};

}  // namespace

std::span<const NamedRule> MaskF6Rules() { return kRules; }

}  // namespace qvt
