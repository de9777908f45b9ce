// The field rules of the tally masks, one table for both: F3, where the counts are typed, and F4,
// the cubed tally, which is only shown. The heading of both repeats the plot and its species.
#include <array>
#include <cmath>

#include "entry/tally_sheet.h"
#include "lib/numbers/number_text.h"
#include "lib/stand/stand_facts.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

int Subscript(const FieldDefinition& field) { return std::max(1, field.FirstSubscript()); }

void FetchColumn(TallySheet& s, Field column) { s.value() = std::string(s.record().Text(column)); }

void PlanNumber(TallySheet& s) {
  FetchColumn(s, PIAS);
  s.engine->value_accepted = true;
  s.engine->code_found = 1;
}
void Revision(TallySheet& s) { FetchColumn(s, REVP); }
void PlotLetter(TallySheet& s) { FetchColumn(s, PAR1); }
void PlotNumber(TallySheet& s) { FetchColumn(s, PAR2); }
void SubPlot(TallySheet& s) { FetchColumn(s, SUBP); }
void SurveyYearOf(TallySheet& s) { s.value() = std::to_string(SurveyYear(s.record())); }

void SpeciesCode(TallySheet& s) {
  const Field species = SPE(Subscript(s.field()));
  s.value() = IsBlankText(s.record().Text(species)) ? "___" : std::string(s.record().Text(species));
}

// A count: a rank without a species holds no trees; a typed count is checked against the
// field's range and stored (blank when refused, so the cursor stays on it).
void Count(TallySheet& s) {
  const FieldDefinition& f = s.field();
  const Field cell = NA(Subscript(f), std::max(1, f.SecondSubscript()));
  if (IsBlankText(s.record().Text(SPE(Subscript(f))))) {
    if (Val(s.value()) > 0) s.machine.Beep();
    s.value() = "0000";
    s.record().SetText(cell, s.value());
  } else if (s.engine->display_only) {
    if (Val(s.record().Text(cell)) > 0) {
      FetchColumn(s, cell);
    } else {
      s.value() = "0000";
      s.record().SetText(cell, s.value());
    }
  } else if (!s.value().empty()) {
    s.engine->NormaliseFieldValue();
    s.record().SetText(cell, s.value());
  } else {
    FetchColumn(s, cell);
  }
}

void SpeciesTrees(TallySheet& s) { FetchColumn(s, NATS(Subscript(s.field()))); }
void ClassTrees(TallySheet& s) { FetchColumn(s, NACD(Subscript(s.field()))); }
void PlotTrees(TallySheet& s) { FetchColumn(s, NATP); }

// On mask F4 the cells are known by their place: the rank, then the class.
void CubedCount(TallySheet& s) {
  const int offset = s.engine->current - s.engine->First() - 12;
  FetchColumn(s, NA(offset / kDiameterClasses + 1, offset % kDiameterClasses + 1));
}

// A volume in m3 with its two decimals; a zero shows as underscores, one for the comma too.
void ShowVolume(TallySheet& s, Field column) {
  const FieldDefinition& f = s.field();
  const std::string digits(s.record().Text(column));
  const int decimals = f.Decimals();
  std::string shown;
  if (Val(digits) == 0) {
    shown.assign(digits.size() + 1, '_');
  } else {
    shown =
        digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals);
  }
  s.machine.screen().Put(f.Row(), f.Column(), shown, Attribute(0, 7));
  s.machine.screen().SetColors(15, 0);
  s.value().clear();
  s.engine->display_done = true;
}
// Mask F3 takes the counts, mask F4 only shows them.
void CountOrCubedCount(TallySheet& s) {
  if (s.engine->mask == kCubedTallyMask) {
    CubedCount(s);
  } else {
    Count(s);
  }
}

void SpeciesVolume(TallySheet& s) { ShowVolume(s, VATS(Subscript(s.field()))); }
void ClassVolume(TallySheet& s) { ShowVolume(s, VACD(Subscript(s.field()))); }
void PlotVolume(TallySheet& s) { ShowVolume(s, VATP); }

constexpr std::array kRules = {
    TallyRule{"PIAS", PlanNumber},   TallyRule{"REVP", Revision},
    TallyRule{"PAR1", PlotLetter},   TallyRule{"PAR2", PlotNumber},
    TallyRule{"SUBP", SubPlot},      TallyRule{"ANNO", SurveyYearOf},
    TallyRule{"SPE", SpeciesCode},   TallyRule{"NA", CountOrCubedCount},
    TallyRule{"NATS", SpeciesTrees}, TallyRule{"NACD", ClassTrees},
    TallyRule{"NATP", PlotTrees},    TallyRule{"VATS", SpeciesVolume},
    TallyRule{"VACD", ClassVolume},  TallyRule{"VATP", PlotVolume},
};

}  // namespace

std::span<const TallyRule> TallyMaskRules() { return kRules; }

}  // namespace qvt
