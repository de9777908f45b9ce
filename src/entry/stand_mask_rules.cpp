// The field rules of mask F2: statures, ages and regeneration, the structural types, the
// special information, the estimated stock and increment and the coppice beneath the high
// forest. Its last field ends the mask.
#include <array>

#include "entry/high_forest_entry.h"
#include "entry/plot_entry.h"
#include "lib/numbers/digit_text.h"
#include "lib/numbers/rounding.h"
#include "lib/qvtlib/forest_lookups.h"
#include "lib/stand/stand_facts.h"
#include "lib/stand/volume_rows.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = HighForestEntry;

constexpr std::string_view kTypeSurfacesMessage =
    "  Le superfici dei TIPI sono incongruenti con la SUPERF. BOSCATA:  correggere!  ";

bool NoSurvey(const Entry& e) { return e.method == survey::kNone; }
bool MovingBack(const Entry& e) { return IsUpOrLeft(e.engine->key); }
std::string ModelOf(const Entry& e) { return std::string(1, ModelLetter(e.record())); }
// Reads element 1 and narrows it to 16 bits, so it suits only columns whose values stay within
// 32767.
std::int16_t Whole(const Entry& e, Column column) {
  return static_cast<std::int16_t>(Nearest(e.Number(column(1))));
}

void ActualStature(Entry& e) {
  e.StoreOrFetch();
  if (NoSurvey(e)) {
    Min(e, "0");
    e.value() = "00";
  }
  e.Normalise();
  e.Store();
}

// The potential stature of the site, from its nine classes.
void PotentialStature(Entry& e) {
  e.StoreOrFetch();
  e.engine->code_found = 1;
  if (!NoSurvey(e)) {
    // Filled by position, so the nine columns must keep this order. PHHU and PASC, which mask F1
    // also treats as site classes, take no part.
    const SiteClasses classes{Whole(e, ASSO), Whole(e, INCL), Whole(e, ROMA),
                              Whole(e, TSUO), Whole(e, HUMU), Whole(e, PRSU),
                              Whole(e, EROS), Whole(e, UMID), Whole(e, PHOB)};
    // A sum the table does not hold gives 0, never the stature of the plot before.
    double stature = 0;
    ScoreClassLookup(ModelOf(e), classes, stature, e.site_scores);
    e.value() = DigitText(static_cast<float>(stature), e.field().Width(), 1);
  } else {
    e.value() = "000";
  }
  e.Store();
}

// The cultural stature, and with it the volume-table row of every species.
void CulturalStature(Entry& e) {
  e.StoreOrFetch();
  if (NoSurvey(e)) {
    Min(e, "0");
    e.value() = "00";
  }
  if (IsEvenAged(e.record())) Min(e, "0");
  e.Normalise();
  const double cultural = e.ValueNumber();
  const double actual = e.Number(STAT);
  // A stature from the actual one up to 2 above it is accepted: with 5 actual, 5 to 7 pass and 4
  // or 8 are refused. Even-aged stands and plots without a survey are exempt.
  const bool refused = e.method < survey::kNone && !IsEvenAged(e.record()) &&
                       (cultural - actual > 2 || cultural < actual);
  ZeroTo(e, "00");
  e.Store();
  e.engine->code_found = refused ? 0 : 1;
  // Comes after Store, because VolumeRowsOf works from the record and must find the new stature
  // there.
  if (!e.DisplayOnly()) MarkVolumeRows(e.record(), VolumeRowsOf(e.record()));
}

void MaximumDiameter(Entry& e) {
  if (e.ValueNumber() > 95) {
    e.engine->Tone();
    e.value() = "95";
  }
  e.StoreOrFetch();
  e.engine->code_found = 1;
  if (NoSurvey(e)) {
    e.value() = "00";
  } else {
    Strict(e);
    // Rounds to the nearest multiple of 5: 42 / 5 is 8.4 and gives 40, 43 / 5 is 8.6 and gives 45.
    // The cast to double keeps the division from dropping the fraction.
    e.value() = std::to_string(5 * Nearest(static_cast<double>(Nearest(e.Number(DMAT))) / 5));
  }
  ZeroTo(e, "00");
  e.Normalise();
  e.Store();
}

void ActualAge(Entry& e) {
  // Starts as refused, so acceptance has to come from the calls below.
  e.engine->value_accepted = false;
  e.StoreOrFetch();
  if (NoSurvey(e)) {
    Min(e, "0");
    e.value() = "000";
  } else {
    Min(e, "1");
  }
  e.Normalise();
  e.Store();
}

// The age of the cultural model, from the height tables.
void ModelAge(Entry& e) {
  e.StoreOrFetch();
  const bool even_aged = IsEvenAged(e.record());
  if (even_aged) Min(e, "1");
  // Comes after the even-aged line so that its 0 wins when both apply.
  if (NoSurvey(e)) Min(e, "0");  // no model without a survey
  e.Normalise();
  e.engine->code_found = 1;
  if (e.method < survey::kNone && !even_aged) {
    std::int16_t stature = Whole(e, SCOL);
    std::int16_t diameter = Whole(e, DMAT);
    // The lookup works on local copies, so the stature and diameter columns are not touched.
    // model_age starts from the stored age, which therefore stands if the lookup leaves it alone.
    std::int16_t model_age = Whole(e, ETMN);
    LookupNearestClass(ModelOf(e), stature, diameter, Whole(e, ETAR), model_age, e.block.heights);
    e.value() = std::to_string(model_age);
    e.Normalise();
  } else if (NoSurvey(e)) {
    e.value() = "000";
  }
  e.Store();
}

void Regeneration(Entry& e) {
  if (e.method < survey::kNone) Min(e, "1");
  e.Plain();
}

void RegenerationSpread(Entry& e) {
  e.StoreOrFetch();
  const bool second = e.field().Code() == "DIS2";
  if (second ? !NoSurvey(e) : e.method < survey::kNone) Min(e, "1");
  // Code 4 in RINR leaves no spread to enter: the minimum drops to 0 and the value is forced to
  // match.
  if (e.record().Text(RINR) == "4") {
    Min(e, "0");
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "0";
  }
  ZeroTo(e, "0");
  e.Normalise();
  e.Store();
  // Only a live forward move out of DIS2 may jump; a move up or left must still reach the field
  // before it.
  if (!second || e.DisplayOnly() || MovingBack(e)) return;
  // Past the structural series that do not apply to the plot.
  if (e.method > survey::kRelascope) {
    e.SendCursorTo("ACCI");
  } else if (IsEvenAged(e.record())) {
    e.SendCursorTo("NTc", 1);
  }
}

void TypeCount(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  ZeroTo(e, "00");
  e.Store();
}

void TypeSurface(Entry& e) {
  const bool uneven = e.field().Code() == "STd";
  const int i = e.element_i;
  e.StoreOrFetch();
  // A surface needs a count in the same element. With a count of 0 the surface is forced to 000,
  // with a tone if one was entered; otherwise it must be at least 1.
  if (e.Number(uneven ? NTD(i) : NTC(i)) != 0) {
    Min(e, "1");
    Strict(e);
  } else {
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "000";
  }
  e.Normalise();
  e.Store();
  const std::string_view structure = e.record().Text(FRST);
  // Element 7 ends the STd series. IRREGOLARE is not among the structures tested, because it keeps
  // the STc series as well.
  if (uneven && i == 7 && e.engine->value_accepted && !e.DisplayOnly() && !MovingBack(e) &&
      (structure.starts_with("DISE") || structure.starts_with("CONF"))) {
    e.SendCursorTo("ACCI");
  }
}

void Roughness(Entry& e) {
  e.Plain();
  if (e.DisplayOnly()) return;
  double types = 0;
  for (int k = 1; k <= 7; ++k) types += static_cast<float>(e.Number(STD(k)));
  for (int k = 1; k <= 6; ++k) types += static_cast<float>(e.Number(STC(k)));
  // SBOS is in hundredths of a hectare and the types are in tenths, hence the factor 10. With SBOS
  // at 1250, types adding up to 125 just pass, and 126 sends the cursor back to the series that
  // applies.
  if (e.Number(SBOS) < types * 10) {
    e.machine.Beep();
    e.Message(kTypeSurfacesMessage);
    if (IsEvenAged(e.record())) {
      e.SendCursorTo("STc", 1);
    } else {
      e.SendCursorTo("STd", 1);
    }
  } else {
    e.NavigationLine();
  }
}

void ForestHealth(Entry& e) {
  e.StoreOrFetch();
  if (NoSurvey(e)) {
    Min(e, "0");
    e.value() = "0";
  } else {
    Min(e, "1");
  }
  e.Normalise();
  e.Store();
}

void StockPerHectare(Entry& e) {
  e.StoreOrFetch();
  if (e.method != survey::kEstimate) Min(e, "0");
  e.Normalise();
  // Only an estimate keeps a typed stock per hectare; under the other methods it is replaced by
  // 000 before it is stored.
  if (e.method != survey::kEstimate) e.value() = "000";
  e.Store();
}

// The estimated stock: the stock per hectare over the wooded surface.
void EstimatedStock(Entry& e) {
  e.StoreOrFetch();
  // Dividing by 100 turns SBOS into hectares: 250 per hectare with SBOS at 1250 is 250 * 12.5 =
  // 3125. In display-only mode the figure already in the field stands.
  if (e.method > survey::kRelascope) {
    if (!e.DisplayOnly()) {
      // A stock too large for the column is stored as asterisks, never as its first digits.
      e.value() = DigitText(Nearest(e.Number(PROU) * e.Number(SBOS) / 100), e.field().Width());
      // Asterisks are not digits, so they skip Normalise and reach the record as they are.
      if (e.value().find('*') == std::string::npos) e.Normalise();
    }
  } else {
    e.value() = "00000";
  }
  e.Store();
}

// Typed above 0, or the stored value.
void StoreIfAboveZero(Entry& e) {
  if (e.ValueNumber() > 0) {
    e.Store();
  } else {
    e.Fetch(e.ColumnField());
  }
}

void Increment(Entry& e) {
  StoreIfAboveZero(e);
  if (NoSurvey(e)) {
    e.value() = "00";
  } else {
    Min(e, "1");
  }
  e.Normalise();
  e.Store();
}

void IncrementMethod(Entry& e) {
  StoreIfAboveZero(e);
  if (!NoSurvey(e)) Strict(e);
  e.Normalise();
  // Tested after Normalise, so that Accept or Refuse has the last word on the value.
  if (NoSurvey(e)) {
    e.value() = "0";
    Accept(e);
  } else if (e.ValueNumber() == 0) {
    if (!e.DisplayOnly()) e.engine->Tone();
    Refuse(e);
  }
  e.Store();
}

void CoppiceBeneath(Entry& e) {
  e.engine->value_accepted = true;
  e.StoreOrFetch();
  e.Normalise();
  // Only values from 2 up open the next three fields; at 1 the species is blanked and the mass and
  // health become zero. With a survey, 0 is refused.
  if (NoSurvey(e)) {
    e.value() = "0";
  } else if (e.ValueNumber() < 1) {
    if (!e.DisplayOnly()) e.engine->Tone(0.5);
    Refuse(e);
  }
  e.Store();
}

void CoppiceSpecies(Entry& e) {
  e.engine->value_accepted = true;
  e.StoreOrFetch();
  if (e.Number(CEDU) < 2) {
    Accept(e);
    if (!Trim(e.value()).empty() && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "   ";
  } else if (!e.Lookup()) {
    if (!e.Browsing() && !e.DisplayOnly()) e.machine.Beep();
    e.value() = "   ";
    e.engine->value_accepted = false;
  }
  e.Store();
}

void CoppiceMass(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (e.Number(CEDU) < 2) {
    Accept(e);
    e.value() = "00000";
  } else if (e.ValueNumber() < 1) {
    Refuse(e);
  }
  e.Store();
}

// The health of the coppice beneath, the last field of the mask: it leaves the mask.
void CoppiceHealth(Entry& e) {
  e.StoreOrFetch();
  const double coppice = e.Number(CEDU);
  // With CEDU at 1 the only health left is 0; above 1 it runs from 1 to 4.
  if (coppice == 1) {
    Min(e, "0");
    Max(e, "0");
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
  } else if (coppice > 1) {
    Min(e, "1");
    Max(e, "4");
    Strict(e);
  }
  e.Normalise();
  // A reference, so the assignments below change the key held by the engine itself.
  Key& key = e.engine->key;
  if (coppice == 1) {
    e.value() = "0";
    if (key.size() == 1) key = key::kEnter;
  }
  ZeroTo(e, "0");
  e.Store();
  e.engine->DisplayFieldValue();
  if (key.size() < 2) key = key::kEnter;
  // Under an estimate any key but Up and PageUp becomes PageDown, so plain Enter also leads on.
  if (!e.DisplayOnly() && e.method == survey::kEstimate && key != key::kUp && key != key::kPageUp) {
    key = key::kPageDown;  // an estimate goes through the tally sheet for its stand values
  }
  // The key must be settled before this call, which receives it. A refused value does not get this
  // far, so the page keys are not handled for it.
  if (e.engine->value_accepted && !e.DisplayOnly()) e.PageKeys(key);
  if (e.DisplayOnly() || !NoSurvey(e)) {
    e.Fetch(SFCE);
  } else {
    e.engine->value_accepted = false;
  }
}

// RegenerationSpread, TypeSurface and RoadLength each serve two codes and tell them apart by
// comparing the field code, so spelling and case, as in STd, must match those comparisons.
constexpr std::array kRules = {
    NamedRule{"STAT", ActualStature},
    NamedRule{"SPOT", PotentialStature},
    NamedRule{"SCOL", CulturalStature},
    NamedRule{"DMAT", MaximumDiameter},
    NamedRule{"ETAR", ActualAge},
    NamedRule{"ETMN", ModelAge},
    NamedRule{"RINR", Regeneration},
    NamedRule{"DIST", RegenerationSpread},
    NamedRule{"DIS2", RegenerationSpread},
    NamedRule{"NTd", TypeCount},
    NamedRule{"NTc", TypeCount},
    NamedRule{"STd", TypeSurface},
    NamedRule{"STc", TypeSurface},
    NamedRule{"ACCI", Roughness},
    NamedRule{"MOVF", Shared<PlainField>},
    NamedRule{"VALA", Shared<PlainField>},
    NamedRule{"PRTU", Shared<PlainField>},
    NamedRule{"INFR", Shared<PlainField>},
    NamedRule{"VIA1", Shared<RoadClass1>},
    NamedRule{"KIL1", Shared<RoadLength>},
    NamedRule{"VIA2", Shared<RoadClass2>},
    NamedRule{"KIL2", Shared<RoadLength>},
    NamedRule{"TIPO", Shared<InfrastructureKind>},
    NamedRule{"DATU", Shared<TourismDamage>},
    NamedRule{"SFFU", ForestHealth},
    NamedRule{"PROU", StockPerHectare},
    NamedRule{"PROF", EstimatedStock},
    NamedRule{"INCR", Increment},
    NamedRule{"METO", IncrementMethod},
    NamedRule{"CEDU", CoppiceBeneath},
    NamedRule{"SDCE", CoppiceSpecies},
    NamedRule{"MSCE", CoppiceMass},
    NamedRule{"SFCE", CoppiceHealth},
};

}  // namespace

std::span<const NamedRule> MaskF2Rules() { return kRules; }

}  // namespace qvt
