// The field rules of masks C2 and C3: the cuts of a regular coppice (up to 4) and of a
// coppice to convert (up to 2), whose surfaces must add up to the plot's; the ageing data of
// a coppice left to itself; the special information; and the coppice and conifer masses.
#include <array>
#include <cmath>

#include "entry/coppice_entry.h"
#include "lib/numbers/digit_text.h"
#include "lib/numbers/rounding.h"
#include "lib/stand/coppice_totals.h"
#include "lib/stand/stand_facts.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = CoppiceEntry;

constexpr std::string_view kAnyKeyEnd = "    FINE MASCHERA:   un tasto qualsiasi per proseguire   ";
constexpr std::string_view kReturnEnd = "    FINE MASCHERA:   battere  RETURN  per proseguire   ";
// The parts of a cut may exceed its surface by half a hectare (hundredths of a hectare).
constexpr double kCutTolerance = 50;

// The columns of a cut, blanked when the cut count drops below it.
constexpr std::array kCutColumns = {STP, SIP, SBP, SPP, DPP, EPP, FPP, NMP, DMP, NCP, DCP, PTP};

int Cut(const Entry& e) { return e.element_i; }
bool BeyondCount(const Entry& e) { return Cut(e) > e.CutCount(); }
bool HasSurface(const Entry& e) { return e.Number(STP(Cut(e))) > 0; }
void Blanks(Entry& e) { e.value() = std::string(e.field().Width(), ' '); }

// Normalise, and blanks for a cut beyond the count.
void NormaliseCut(Entry& e) {
  if (BeyondCount(e)) {
    Min(e, "0");
    Blanks(e);
  } else {
    e.Normalise();
  }
}

void CutCountField(Entry& e) {
  const std::string old_count(e.record().Text(CIDP));
  e.Plain();
  const int count = e.CutCount();
  for (int k = count + 1; k <= coppice::kRegularCuts; ++k) {
    for (const Column c : kCutColumns) e.record().SetText(c(k), "");
  }
  e.cut_count_changed = old_count != e.record().Text(CIDP);
}

// A surface of a cut: one cut has the plot's own; the last of several must bring their sum to
// the plot's, or the cursor goes back to the first cut's surface, which is entered again.
void CutSurface(Entry& e, Column plot_total, bool below_total, std::string_view sum_field) {
  const int k = Cut(e);
  const int count = e.CutCount();
  const Field here = e.ColumnField();
  if (count == 1 && k == 1) {
    e.record().SetText(here, e.record().Text(plot_total));
    e.Fetch(here);
    Accept(e);
  } else {
    const double total = e.Number(plot_total);
    Max(e, std::to_string(static_cast<std::int64_t>(below_total ? total - 1 : total)));
    e.StoreOrFetch();
    NormaliseCut(e);
    if (k == count && !e.DisplayOnly()) {
      std::int64_t sum = 0;
      for (int j = 1; j <= k; ++j) sum += Nearest(e.Number(here.column(j)));
      if (sum != Nearest(total)) {
        e.engine->Tone();
        e.value().clear();
        e.engine->value_accepted = false;
        e.engine->current = e.engine->FieldOf(sum_field, 1);
        e.Message(kSurfacesMessage);
      } else {
        e.NavigationLine();
      }
    }
    e.Store();
  }
}

void CutTotalSurface(Entry& e) { CutSurface(e, STOT, true, "STP"); }
void CutUnproductive(Entry& e) { CutSurface(e, SIMP, false, "SIP"); }
void CutWooded(Entry& e) { CutSurface(e, SBOS, true, "SBP"); }

// The productive non-wooded surface closes the cut: its parts may not exceed its surface.
void CutNonWooded(Entry& e) {
  CutSurface(e, SPNB, false, "SBP");
  const int k = Cut(e);
  if (e.DisplayOnly() || !e.engine->value_accepted || BeyondCount(e)) return;
  const double parts = e.Number(SIP(k)) + e.Number(SBP(k)) + e.Number(SPP(k));
  if (parts > std::floor(e.Number(STP(k)) / 100) + kCutTolerance) {
    e.engine->Tone();
    e.Message(kSurfacesMessage);
    e.value().clear();
    e.engine->value_accepted = false;
    e.engine->current = e.engine->FieldOf("STP", k);
  } else {
    e.NavigationLine();
  }
}

// Density and age: required for a cut with a surface.
void CutTwoDigits(Entry& e) {
  if (HasSurface(e)) Min(e, "1");
  e.StoreOrFetch();
  NormaliseCut(e);
  if (!BeyondCount(e)) ZeroTo(e, "00");
  e.Store();
}

void CutGrowth(Entry& e) {
  if (HasSurface(e)) Min(e, "1");
  e.StoreOrFetch();
  NormaliseCut(e);
  e.Store();
}

// The conifer mass of a conversion cut, none or some.
void CutConiferMass(Entry& e) {
  e.StoreOrFetch();
  NormaliseCut(e);
  e.Store();
}

// Standards and conifers per hectare.
void CutCount3(Entry& e) {
  if (e.engine->mask == cc_mask::kConversionCuts && e.field().Code() == "NMP" && HasSurface(e)) {
    Min(e, "1");
  }
  e.StoreOrFetch();
  NormaliseCut(e);
  if (!BeyondCount(e)) ZeroTo(e, "000");
  e.Store();
}

// The conifers of a conversion cut follow its conifer mass.
void ConversionConifers(Entry& e) {
  const int k = Cut(e);
  if (e.Number(COC(k)) > 0) {
    Min(e, "1");
  } else {
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "000";
  }
  e.StoreOrFetch();
  NormaliseCut(e);
  e.Store();
}

// A mean diameter: none without trees, required with them.
void CutDiameter(Entry& e, Column trees) {
  const int k = Cut(e);
  if (HasSurface(e)) {
    if (e.Number(trees(k)) <= 0) {
      e.value() = "00";
    } else {
      Min(e, "1");
    }
  } else {
    e.value() = "00";
  }
  e.StoreOrFetch();
  if (!e.DisplayOnly()) NormaliseCut(e);
  if (!BeyondCount(e)) ZeroTo(e, "00");
  if (BeyondCount(e)) Blanks(e);
  e.Store();
}

void StandardsDiameter(Entry& e) {
  if (e.engine->mask == cc_mask::kConversionCuts && HasSurface(e)) Min(e, "1");
  CutDiameter(e, NMP);
}

// The conifers' diameter; on C3 the last conversion cut leads to the special information.
void ConifersDiameter(Entry& e) {
  CutDiameter(e, NCP);
  if (e.engine->mask != cc_mask::kConversionCuts || e.DisplayOnly()) return;
  if (e.engine->value_accepted && Cut(e) == e.CutCount()) e.SendCursorTo("ACCI");
}

// The total mass of a regular coppice's cut; the last cut ends the mask.
void RegularCutMass(Entry& e) {
  e.StoreOrFetch();
  if (HasSurface(e)) Min(e, "1");
  e.Normalise();
  if (!BeyondCount(e)) ZeroTo(e, "000000");
  e.Store();
  if (e.DisplayOnly() || !e.engine->value_accepted || Cut(e) != e.CutCount()) return;
  e.EndOfMask(kAnyKeyEnd, e.engine->current);
}

void ConversionCutMass(Entry& e) {
  if (HasSurface(e)) Min(e, "1");
  e.StoreOrFetch();
  NormaliseCut(e);
  e.Store();
}

// --- The ageing data of a coppice left to natural evolution or ageing ---

bool Ageing(const Entry& e) { return e.form >= coppice::kNaturalEvolution; }

void AgeingRequired(Entry& e) {
  if (!Ageing(e)) {
    Blanks(e);
    e.Store();
    return;
  }
  Min(e, "1");
  e.StoreOrFetch();
  ZeroTo(e, "00");
  e.Normalise();
  e.Store();
}

void AgeingTrees(Entry& e) {
  if (!Ageing(e)) {
    Blanks(e);
    e.Store();
    return;
  }
  e.StoreOrFetch();
  ZeroTo(e, "000");
  e.Normalise();
  e.Store();
}

void AgeingDiameter(Entry& e) {
  if (!Ageing(e)) {
    Blanks(e);
    e.Store();
    return;
  }
  e.StoreOrFetch();
  const Column trees = e.field().Code() == "DMCI" ? NMCI : NCCI;
  if (e.Number(trees(1)) != 0) {
    Min(e, "1");
  } else {
    e.value() = "00";
  }
  ZeroTo(e, "00");
  e.Normalise();
  e.Store();
}

// --- The masses ---

// A computed mass into its column; one too long for the column is stored as asterisks.
void ComputedMass(Entry& e, std::int64_t mass) {
  e.value() = DigitText(double(mass), e.field().Width());
  if (e.value().find('*') != std::string::npos) {
    e.Store();
    Accept(e);
    return;
  }
  e.Normalise();
  e.Store();
}

void CoppiceMassField(Entry& e) {
  e.StoreOrFetch();
  if (e.form < coppice::kNaturalEvolution) {
    ComputedMass(e, CoppiceMass(e.record(), e.form));
    Accept(e);
    return;
  }
  Min(e, "0");  // entered
  e.Normalise();
  e.Store();
}

void ConiferMassField(Entry& e) {
  e.StoreOrFetch();
  std::int64_t computed = 0;
  if (e.form == coppice::kRegular) {
    computed = RegularConiferCount(e.record());
    if (computed == 0) e.value() = "00000";
  } else if (e.form == coppice::kToConvert) {
    computed = ConversionConiferMass(e.record());
    e.value() = DigitText(double(computed), e.field().Width());
  } else if (e.Number(NCCI) == 0) {
    e.value() = "00000";
  } else {
    computed = 1;  // conifers counted: their mass is required
  }
  if (computed > 0) {
    Min(e, "1");
    Strict(e);
  }
  if (e.value().find('*') != std::string::npos) {
    e.Store();
    return;
  }
  e.Normalise();
  e.Store();
}

// The state of the conifers, none without a conifer mass; it ends the mask.
void ConiferHealth(Entry& e) {
  if (e.Number(PROF) == 0 && e.value() != "0") {
    if (!e.DisplayOnly() && !e.value().empty()) e.engine->Tone();
    e.value() = "0";
  }
  e.StoreOrFetch();
  if (e.Number(PROF) > 0) Min(e, "1");
  e.Normalise();
  e.Store();
  if (e.DisplayOnly() || !e.engine->value_accepted) return;
  e.EndOfMask(kReturnEnd, e.engine->current);
}

void FormHeading(Entry& e) { e.Fetch(FRST); }

constexpr std::array kRegularRules = {
    CoppiceRule{"FRST", FormHeading},      CoppiceRule{"CIDP", CutCountField},
    CoppiceRule{"STP", CutTotalSurface},   CoppiceRule{"SIP", CutUnproductive},
    CoppiceRule{"SBP", CutWooded},         CoppiceRule{"SPP", CutNonWooded},
    CoppiceRule{"DPP", CutTwoDigits},      CoppiceRule{"EPP", CutTwoDigits},
    CoppiceRule{"FPP", CutGrowth},         CoppiceRule{"NMP", CutCount3},
    CoppiceRule{"DMP", StandardsDiameter}, CoppiceRule{"NCP", CutCount3},
    CoppiceRule{"DCP", ConifersDiameter},  CoppiceRule{"PTP", RegularCutMass},
};

constexpr std::array kConversionRules = {
    CoppiceRule{"FRST", FormHeading},        CoppiceRule{"CIDP", CutCountField},
    CoppiceRule{"STP", CutTotalSurface},     CoppiceRule{"SIP", CutUnproductive},
    CoppiceRule{"SBP", CutWooded},           CoppiceRule{"SPP", CutNonWooded},
    CoppiceRule{"DPP", CutTwoDigits},        CoppiceRule{"EPP", CutTwoDigits},
    CoppiceRule{"FPP", CutGrowth},           CoppiceRule{"PTP", ConversionCutMass},
    CoppiceRule{"COC", CutConiferMass},      CoppiceRule{"NMP", CutCount3},
    CoppiceRule{"DMP", StandardsDiameter},   CoppiceRule{"NCP", ConversionConifers},
    CoppiceRule{"DCP", ConifersDiameter},    CoppiceRule{"DECI", AgeingRequired},
    CoppiceRule{"ETCI", AgeingRequired},     CoppiceRule{"NMCI", AgeingTrees},
    CoppiceRule{"DMCI", AgeingDiameter},     CoppiceRule{"NCCI", AgeingTrees},
    CoppiceRule{"DCCI", AgeingDiameter},     CoppiceRule{"ACCI", Shared<PlainField>},
    CoppiceRule{"MOVF", Shared<PlainField>}, CoppiceRule{"VALA", Shared<PlainField>},
    CoppiceRule{"VIA1", Shared<RoadClass1>}, CoppiceRule{"KIL1", Shared<RoadLength>},
    CoppiceRule{"VIA2", Shared<RoadClass2>}, CoppiceRule{"KIL2", Shared<RoadLength>},
    CoppiceRule{"INFR", Shared<PlainField>}, CoppiceRule{"TIPO", Shared<InfrastructureKind>},
    CoppiceRule{"PRTU", Shared<PlainField>}, CoppiceRule{"DATU", Shared<TourismDamage>},
    CoppiceRule{"MCEQ", CoppiceMassField},   CoppiceRule{"SFCE", Shared<PlainField>},
    CoppiceRule{"PROF", ConiferMassField},   CoppiceRule{"SFFU", ConiferHealth},
};

}  // namespace

std::span<const CoppiceRule> MaskC2Rules() { return kRegularRules; }
std::span<const CoppiceRule> MaskC3Rules() { return kConversionRules; }

}  // namespace qvt
