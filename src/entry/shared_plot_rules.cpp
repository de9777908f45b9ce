// The field rules that the high-forest and the coppice entry apply alike: the plot key, the
// location, the surfaces, the survey year, the function, the site and the species of the
// first mask, and the special information of the stand.
#include <algorithm>
#include <array>

#include "entry/plot_entry.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = PlotEntry;

constexpr std::string_view kAltitudesMessage =
    "  I dati delle altezze sono incongruenti:   verificare le quote e correggerle  ";
constexpr std::string_view kSharesMessage =
    "    I dati delle percentuali sono incongruenti:   verificarle e correggerle     ";
// Surfaces in hundredths of a hectare may differ from the total by half a hectare.
constexpr double kSurfaceTolerance = 50;

// Returns a copy that owns its text, so a rule can still test what was typed after it has
// overwritten value().
std::string Trimmed(const std::string& text) { return std::string(Trim(text)); }

// The shares are typed for an estimate and for a coppice, and must then total 100; a tally
// works them out.
bool TypedShares(const Entry& e) {
  return e.method == survey::kEstimate || e.method == survey::kCoppice;
}

// A value shorter than two characters keeps the stored one.
void KeyDigits(Entry& e) {
  if (e.value().size() < 2) {
    e.Fetch(e.ColumnField());
  } else {
    e.Store();
  }
  // Both flags are set whatever was typed, since a short value has just been replaced by the
  // stored one. The last Store follows Normalise so that the record gets the normalised form.
  e.engine->value_accepted = true;
  e.engine->code_found = 1;
  e.Normalise();
  e.Store();
}

}  // namespace

void PlainField(Entry& e) { e.Plain(); }

void PlanNumber(Entry& e) { KeyDigits(e); }

// The revision is looked up as part of the whole plan code. StoreOrFetch goes first so that
// PlanCode() already includes a revision just typed.
void PlanRevision(Entry& e) {
  e.StoreOrFetch();
  e.code_buffer.type = Letter(CodeType::kPlan);
  const std::string plan = e.record().PlanCode();
  e.value() = plan;
  if (e.Lookup()) {
    e.engine->value_accepted = true;
  } else {
    e.machine.Tone(kMissTone, 10);
    e.machine.screen().Put(kStatusRow, 60, "COD.PIANO INESIST", Attribute(31, 1));
    e.machine.screen().SetColors(15, 0);
    e.machine.Pause(1);
  }
  // value() still holds the plan code used as the lookup key; this brings the revision back into
  // the field.
  e.Fetch(REVP);
  e.configured_plan = plan;
}

void PlotNumber(Entry& e) { KeyDigits(e); }

void SubPlot(Entry& e) {
  std::string& v = e.value();
  // One character above the space is stored. A lone space or control character is neither stored
  // nor replaced, and any other length takes back the stored subplot.
  if (v.size() == 1 && static_cast<unsigned char>(v[0]) > 32) {
    e.Store();
  } else if (v.size() != 1) {
    e.Fetch(SUBP);
  }
  e.Normalise();
  if (v.empty() || v == " " || v[0] == '\0') e.engine->value_accepted = false;
  if (!e.DisplayOnly() && e.engine->value_accepted) {
    // The record must hold the new subplot before CheckPlotKey runs, since the subplot is part of
    // what was just entered for the key.
    e.record().SetText(SUBP, v);
    e.CheckPlotKey();
  }
  e.configured_plan = e.record().PlanCode();
  // A code_found of 2 refuses the subplot and leaves the remembered plot, key and method as they
  // were, so a refused key does not replace them.
  if (e.engine->code_found == 2) {
    e.engine->value_accepted = false;
  } else if (!e.DisplayOnly()) {
    e.remembered_plot = e.record().PlotNumber();
    e.last_plot_key = e.configured_plan + e.remembered_plot;
    e.last_check_method = SurveyMethod(e.record());
  }
}

void CodedPlain(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  e.Lookup();
  e.Store();
}

void MapSheet1(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  // An unknown sheet becomes 000 and is accepted: 123 without an entry sounds the tone first, a
  // typed 0 passes silently.
  if (!e.Lookup()) {
    if (e.ValueNumber() != 0) e.engine->Tone();
    e.value() = "000";
    e.engine->value_accepted = true;
    e.engine->code_found = 1;
  }
  e.Store();
}

void MapSheet2(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  e.Lookup();
  e.Store();
  if (e.Number(IGM2) == e.Number(IGM1)) e.engine->value_accepted = false;
}

void FreeText(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (Trim(e.value()).empty()) e.engine->value_accepted = false;
  e.Store();
}

void ReferencePlot(Entry& e) {
  const int i = e.element_i;
  // Keeps the list free of gaps: while element 2 is 0, element 3 is forced to 0000. The test on i
  // also keeps element 0 from being read.
  if (i >= 2 && e.Number(CFR(i - 1)) == 0) {
    if (e.ValueNumber() > 0) e.engine->Tone();
    e.value() = "0000";
  }
  e.StoreOrFetch();
  e.Normalise();
  if (e.ValueNumber() == 0) e.value() = "0000";
  e.Store();
}

void TotalSurface(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  e.Store();
  if (e.ValueNumber() == 0) e.value() = "000000";
}

void PartSurface(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (e.ValueNumber() == 0) e.value() = "00000";
  e.Store();
}

void NonWoodedSurface(Entry& e) {
  e.StoreOrFetch();
  const double parts =
      static_cast<double>(Nearest(e.Number(SIMP) + e.Number(SBOS) + e.Number(SPNB)));
  e.Normalise();
  // STOT counts in units a hundred times finer than the parts. A stored 123400 gives 1234, so
  // parts from 1184 to 1284 pass and 1285 sends the cursor to STOT. The value is stored either
  // way.
  const double total = e.Number(STOT) / 100;
  if (!e.DisplayOnly() &&
      (parts < total - kSurfaceTolerance || parts > total + kSurfaceTolerance)) {
    e.machine.Beep();
    e.Message(kSurfacesMessage);
    e.SendCursorTo("STOT");
  } else {
    e.NavigationLine();
  }
  if (e.ValueNumber() == 0) e.value() = "00000";
  e.Store();
}

void NonWoodedKind(Entry& e) {
  e.StoreOrFetch();
  static constexpr std::array<std::string_view, 6> kKinds = {"PA", "PB", "PC", "PD", "PE", "PF"};
  // With a surface in SPNB the kind must match one of the six codes exactly. Without one there is
  // nothing to name, and the value becomes 00.
  if (e.Number(SPNB) != 0) {
    const bool known = std::find(kKinds.begin(), kKinds.end(), e.value()) != kKinds.end();
    if (!known) e.engine->Tone(0.5);
    e.engine->value_accepted = known;
    e.engine->code_found = known ? 1 : 0;
  } else {
    e.engine->code_found = 1;
    e.value() = "00";
  }
  e.Store();
}

void SurveyYearField(Entry& e) {
  std::string& v = e.value();
  if (v.empty()) v = std::to_string(SurveyYear(e.record()));
  e.Normalise();
  // 1987 is split into 19 for AN19 and 87 for ANNO, which is why SetText is used and not Store. A
  // shorter value changes neither column.
  if (v.size() >= 4) {
    e.record().SetText(AN19, v.substr(0, 2));
    e.record().SetText(ANNO, v.substr(v.size() - 2));
  }
}

void Function(Entry& e) {
  struct Word {
    char letter;
    std::string_view word;
  };
  static constexpr std::array<Word, 7> kWords = {{{'P', "PRODUTTIVA"},
                                                  {'R', "PROTETTIVA"},
                                                  {'T', "TURISTICA"},
                                                  {'C', "RICREATIVA"},
                                                  {'A', "AMBIENTALE"},
                                                  {'U', "URBANISTICA"},
                                                  {'I', "INCOLTO"}}};
  e.StoreOrFetch();
  e.field().SetRight(definition::kAllowedChars, e.method == survey::kNone ? "TCAUI" : "PRTCAU");
  e.Normalise();
  const std::string trimmed = Trimmed(e.value());
  // A single letter is expanded, while a full word read back from the record stays as it is. A
  // letter outside the table changes nothing.
  if (trimmed.size() == 1) {
    for (const Word& w : kWords) {
      if (w.letter == trimmed[0]) {
        e.value() = std::string(w.word);
        e.engine->code_found = 1;
      }
    }
  }
  e.Store();
}

void VegetationBelt(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  const std::string trimmed = Trimmed(e.value());
  if (trimmed != "P") {
    const bool enough = trimmed.size() >= 2;
    e.engine->value_accepted = enough;
    e.engine->code_found = enough ? 1 : 0;
  }
  e.Store();
}

void ForestType1(Entry& e) {
  e.StoreOrFetch();
  if (e.method == survey::kNone) {
    e.field().SetText(definition::kLookupMode, " F");
    e.field().SetText(definition::kComputedFlag, " C");
    e.engine->value_accepted = true;
    e.value() = "   ";
    e.Store();
  }
  e.Lookup();
  e.Store();
}

void ForestType2(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  if (e.method == survey::kNone) {
    e.field().SetText(definition::kComputedFlag, " C");
    e.value() = "   ";
  }
  // Taken before the lookup, because a miss blanks the value. One or two characters without a
  // match are refused, while an empty field is accepted as blank.
  const std::string trimmed = Trimmed(e.value());
  if (!e.Lookup()) {
    e.value() = "   ";
    const bool partial = trimmed.size() == 1 || trimmed.size() == 2;
    e.engine->value_accepted = !partial;
    e.engine->code_found = partial ? 0 : 1;
  }
  e.Store();
}

void MaximumAltitude(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  const double lowest = e.Number(AMIN);
  const double prevailing = e.Number(ALTI);
  const double highest = e.ValueNumber();
  e.Store();
  if (e.DisplayOnly()) return;
  // Equal altitudes pass: with 400 as lowest and 650 as prevailing, a highest of 650 is accepted
  // and 600 sends the cursor to ALTI.
  if (lowest > prevailing || highest < prevailing || highest < lowest) {
    e.machine.Beep();
    e.Message(kAltitudesMessage);
    e.SendCursorTo("ALTI");
  } else {
    e.NavigationLine();
  }
}

void AspectSign(Entry& e) {
  e.StoreOrFetch();
  std::string& v = e.value();
  if (!v.empty() && static_cast<unsigned char>(v[0]) < 32) v = " ";
  e.Normalise();
  if (v == " ") e.engine->value_accepted = true;
  e.Store();
}

void AspectDegrees(Entry& e) {
  e.StoreOrFetch();
  e.Normalise();
  // Without a sign only 0 and 180 are kept: 90 sounds the tone and becomes 000, 180 stays.
  if (e.Blank(SESP)) {
    e.engine->value_accepted = true;
    e.engine->code_found = 1;
    const double degrees = e.ValueNumber();
    if (degrees != 0 && degrees != 180 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = degrees == 180 ? "180" : "000";
  }
  e.Store();
}

void SiteClass(Entry& e) {
  e.StoreOrFetch();
  if (e.method == survey::kNone) {
    e.field().SetRight(definition::kMinValue, "0");
    e.value() = "0";
  }
  e.Normalise();
  e.Store();
}

void Species(Entry& e) {
  const int i = e.element_i;
  std::string& v = e.value();
  // A typed blank goes into the record first, so that StoreOrFetch cannot bring back the species
  // that was there.
  if (v == "   ") e.Store();
  e.StoreOrFetch();
  if (e.method == survey::kNone) {
    e.field().SetText(definition::kComputedFlag, " C");
    e.field().SetText(definition::kLookupMode, " F");
    v = "   ";
    e.Store();
    return;
  }
  if (v.empty() || v[0] == '\0') v = "   ";
  e.engine->value_accepted = true;
  const bool blank = Trim(v).empty();
  const bool found = !blank && e.Lookup();
  // The first species must be found by the lookup. The later ones may stay blank, but from the
  // third on a code after a blank one is dropped, as it would leave a gap.
  if (i == 1) {
    e.engine->value_accepted = found;
  } else {
    if (i > 2 && !blank && e.Blank(SPE(i - 1))) {
      e.engine->Tone();
      v = "   ";
    } else if (!found) {
      if (!blank) e.engine->Tone();
      v = "   ";
    }
    // An unknown code is blanked and the cursor stays for another.
    if (!blank && !found) --e.engine->current;
    e.engine->value_accepted = true;
    e.engine->code_found = 1;
  }
  e.Store();
  if (v == "   ") {
    // No species: no share beside it either.
    const FieldDefinition& f = e.field();
    e.machine.screen().Put(f.Row(), f.Column() + 8, "   ", Attribute(0, 7));
  }
  if (IsTallied(e.record()) && e.engine->value_accepted && !e.DisplayOnly()) {
    ++e.engine->current;  // over the share, which the tally sheet works out
  }
}

void Share(Entry& e) {
  const int i = e.element_i;
  std::string& v = e.value();
  if (e.Blank(SPE(i))) {
    v = "   ";
    e.record().SetText(PER(i), "   ");
  }
  if (TypedShares(e)) {
    if (!e.Blank(SPE(i))) {
      e.field().SetText(definition::kLookupMode, " O");
    } else {
      v = "000";
      e.engine->value_accepted = true;
    }
    // Shares may not increase down the list: after a first share of 60, the second gets a maximum
    // of 60.
    if (i > 1 && e.Number(PER(i - 1)) < Val(e.field().MaxValue())) {
      e.field().SetRight(definition::kMaxValue, std::string(e.record().Text(PER(i - 1))));
    }
    // A typed 0 does not wipe out a stored share: with 40 in the record, 40 is fetched back.
    if (e.Number(PER(i)) == 0 || Val(v) != 0) {
      if (i > 1 && e.Blank(SPE(i))) {
        e.field().SetRight(definition::kMinValue, "0");
        e.field().SetText(definition::kLookupMode, " F");
      }
      e.StoreOrFetch();
    } else {
      e.Fetch(PER(i));
    }
  } else if (e.method == survey::kNone) {
    e.field().SetRight(definition::kMinValue, "0");
    v = "000";
    e.Store();
  } else {
    e.field().SetRight(definition::kMinValue, "0");
    e.field().SetText(definition::kComputedFlag, " C");
    e.field().SetText(definition::kLookupMode, " F");
    e.Fetch(PER(i));
  }
  e.Normalise();
  // A refused share is replaced in the field by the stored one, so the total below is taken over
  // values the record holds.
  if (e.engine->value_accepted) {
    e.Store();
  } else {
    e.Fetch(PER(i));
  }
  if (i != kTallySpecies || e.DisplayOnly()) return;
  double total = 0;
  for (int k = 1; k <= kTallySpecies; ++k) total += Nearest(e.Number(PER(k)));
  // Typed shares must total exactly 100: 60, 30 and 10 pass, while 60, 30 and 5 send the cursor
  // back to the first share. Under the other methods the total may reach 105 and has no lower
  // bound, so all zeros pass.
  const double limit = TypedShares(e) ? 100 : 105;
  if (total > limit || (TypedShares(e) && total < 100)) {
    e.machine.Beep();
    e.Message(kSharesMessage);
    e.SendCursorTo("PER", 1);
  } else {
    e.NavigationLine();
  }
}

void RoadClass1(Entry& e) {
  if (e.value().size() > 1) e.value().clear();
  e.Plain();
}

void RoadLength(Entry& e) {
  if (e.ValueNumber() > 0) {
    e.Store();
  } else {
    e.Fetch(e.ColumnField());
  }
  // One rule serves both roads, and the field code picks the class that governs. With class 0 or 1
  // a typed 120 sounds the tone and becomes 000; from class 2 up the length must be at least 1.
  const Column road_class = e.field().Code() == "KIL1" ? VIA1 : VIA2;
  if (e.Number(road_class(1)) <= 1) {
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
    Min(e, "0");
    e.value() = "000";
  } else {
    Strict(e);
    Min(e, "1");
  }
  e.Normalise();
  e.Store();
}

void RoadClass2(Entry& e) {
  if (e.value().size() > 1) e.value().clear();
  e.StoreOrFetch();
  // A first road of class 1 forces the second to 1 as well. That value passes the test below,
  // which refuses 0 and anything above 4.
  if (e.Number(VIA1) == 1) {
    if (e.ValueNumber() != 1 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "1";
  }
  e.Normalise();
  if (e.ValueNumber() == 0 || e.ValueNumber() > 4) {
    if (!e.DisplayOnly()) e.engine->Tone();
    e.engine->value_accepted = false;
  }
  e.Store();
}

void InfrastructureKind(Entry& e) {
  e.StoreOrFetch();
  // With INFR at 1 the kind is forced to 0, so the limits of 1 to 6 are set in the other case
  // alone; a minimum of 1 would lie above that 0.
  if (e.Number(INFR) != 1) {
    Min(e, "1");
    Max(e, "6");
  } else {
    if (e.ValueNumber() > 0 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "0";
  }
  e.Normalise();
  e.Store();
}

void TourismDamage(Entry& e) {
  e.StoreOrFetch();
  // PRTU at 1 leaves 1 as the one possible answer; the tone sounds when something else was
  // entered.
  if (e.Number(PRTU) == 1) {
    if (e.ValueNumber() != 1 && !e.DisplayOnly()) e.engine->Tone();
    e.value() = "1";
  }
  e.Normalise();
  e.Store();
}

}  // namespace qvt
