// The field rules of mask C1: the plot key, location, surfaces and site as on the high-forest
// form, the record kind, the coppice form, and the species with the row letter of their volume
// table.
#include <array>

#include "entry/coppice_entry.h"
#include "lib/records/plot_table.h"
#include "lib/stand/coppice_totals.h"
#include "lib/stand/stand_facts.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = CoppiceEntry;

constexpr std::string_view kCoppiceText = "CEDUO                    ";

// The record kind: 5, a coppice; a coppice has a wooded surface.
void RecordKind(Entry& e) {
  if (e.Browsing()) {
    e.Fetch(RIL1);
  } else {
    e.record().SetText(RIL1, "5");
    e.value() = "5";
  }
  if (!e.DisplayOnly() && e.Number(SBOS) == 0) {
    e.machine.Beep();
    e.engine->value_accepted = false;
    e.engine->current = e.engine->FieldOf("SBOS");
  }
}

void RecordKindText(Entry& e) {
  if (e.Browsing()) {
    e.Fetch(RIL2);
  } else {
    e.record().SetText(RIL2, kCoppiceText);
    e.value() = std::string(kCoppiceText);
  }
}

// The coppice form from its first letter; a new form asks for the number of cuts again.
void Form(Entry& e) {
  struct FormWord {
    std::string_view letters;
    std::string_view word;
    int form;
  };
  static constexpr std::array<FormWord, 4> kForms = {{
      {"AR", "A REGIME          ", coppice::kRegular},
      {"CD", "DA CONVERTIRE     ", coppice::kToConvert},
      {"E", "EVOLUZIONE NAT.   ", coppice::kNaturalEvolution},
      {"I", "IN INVECCHIAMENTO ", coppice::kAgeing},
  }};
  const int old_form = CoppiceFormOf(e.record());
  if (e.value().empty()) e.Fetch(FRST);
  const char first = e.value().empty() ? ' ' : e.value()[0];
  bool known = false;
  for (const FormWord& f : kForms) {
    if (f.letters.find(first) != std::string_view::npos) {
      e.value() = std::string(f.word);
      e.form = f.form;
      known = true;
      if (f.form >= coppice::kNaturalEvolution) e.record().SetText(CIDP, " ");
    }
  }
  if (!known && !e.DisplayOnly()) {
    // No form of coppice begins so: it is asked again.
    e.Fetch(FRST);
    Refuse(e);
    return;
  }
  e.Store(FRST);
  e.Normalise();
  if (e.form != old_form && !e.DisplayOnly()) e.record().SetText(CIDP, " ");
}

// The volume-table row of a species: a letter typed by the user, and the digit of the
// species' volume table, which the code list gives. Species that share a table share a row.
void VolumeTableRow(Entry& e) {
  const int i = e.element_i;
  PlotRecord& plot = e.record();
  if (e.Blank(SPE(i))) {
    e.value() = "  ";
    plot.SetText(TAC(i), "  ");
    Accept(e);
    return;
  }
  e.StoreOrFetch(TAC(i));
  if (e.DisplayOnly()) return;
  // The digit of the species under the species list; none when it is not there, whatever
  // was looked up before it.
  e.code_buffer = CodeRecord{};
  e.code_buffer.code = CodeKey(Trim(plot.Text(SPE(i))));
  bool found = true;
  LookupCode(e.machine, Letter(CodeType::kSpecies), " F", "", true, e.code_buffer, found);
  const std::string name = found ? e.code_buffer.TrimmedName() : "";
  const char digit = !name.empty() && name.back() >= '1' && name.back() <= '4' ? name.back() : ' ';
  char letter = e.value().empty() ? ' ' : e.value()[0];
  if (digit != ' ') {
    char& row = e.table_letters[digit - '0'];
    bool first_with_digit = true;
    for (int j = 1; j < i; ++j) {
      if (plot.Text(TAC(j)).size() == 2 && plot.Text(TAC(j))[1] == digit) first_with_digit = false;
    }
    if (first_with_digit || row < 'A') {
      row = letter;
    } else if (letter != row) {
      e.engine->Tone();
      letter = row;
    }
  }
  e.value() = std::string(1, letter) + digit;
  plot.SetText(TAC(i), e.value());
  const bool is_letter = letter >= 'A' && letter <= 'O';
  e.engine->value_accepted = is_letter;
  e.engine->code_found = is_letter ? 1 : 0;
}

constexpr std::array kRules = {
    CoppiceRule{"PIAS", Shared<PlanNumber>},
    CoppiceRule{"REVP", Shared<PlanRevision>},
    CoppiceRule{"PAR1", Shared<PlainField>},
    CoppiceRule{"PAR2", Shared<PlotNumber>},
    CoppiceRule{"SUBP", Shared<SubPlot>},
    CoppiceRule{"SOTB", Shared<CodedPlain>},
    CoppiceRule{"UNAM", Shared<CodedPlain>},
    CoppiceRule{"IGM1", Shared<MapSheet1>},
    CoppiceRule{"IGM2", Shared<MapSheet2>},
    CoppiceRule{"LOCA", Shared<FreeText>},
    CoppiceRule{"RCAT", Shared<FreeText>},
    CoppiceRule{"CFR", Shared<ReferencePlot>},
    CoppiceRule{"STOT", Shared<TotalSurface>},
    CoppiceRule{"SIMP", Shared<PartSurface>},
    CoppiceRule{"SBOS", Shared<PartSurface>},
    CoppiceRule{"SPNB", Shared<NonWoodedSurface>},
    CoppiceRule{"SPEC", Shared<NonWoodedKind>},
    CoppiceRule{"ANNO", Shared<SurveyYearField>},
    CoppiceRule{"RIL1", RecordKind},
    CoppiceRule{"RIL2", RecordKindText},
    CoppiceRule{"FRST", Form},
    CoppiceRule{"FUNZ", Shared<Function>},
    CoppiceRule{"CING", Shared<VegetationBelt>},
    CoppiceRule{"TIF1", Shared<ForestType1>},
    CoppiceRule{"TIF2", Shared<ForestType2>},
    CoppiceRule{"ALTI", Shared<PlainField>},
    CoppiceRule{"AMIN", Shared<PlainField>},
    CoppiceRule{"AMAX", Shared<MaximumAltitude>},
    CoppiceRule{"SESP", Shared<AspectSign>},
    CoppiceRule{"GESP", Shared<AspectDegrees>},
    CoppiceRule{"ASSO", Shared<PlainField>},
    CoppiceRule{"INCL", Shared<PlainField>},
    CoppiceRule{"ROMA", Shared<PlainField>},
    CoppiceRule{"TSUO", Shared<SiteClass>},
    CoppiceRule{"HUMU", Shared<SiteClass>},
    CoppiceRule{"PRSU", Shared<SiteClass>},
    CoppiceRule{"EROS", Shared<SiteClass>},
    CoppiceRule{"UMID", Shared<SiteClass>},
    CoppiceRule{"PHOB", Shared<SiteClass>},
    CoppiceRule{"PHHU", Shared<SiteClass>},
    CoppiceRule{"PASC", Shared<SiteClass>},
    CoppiceRule{"SPE", Shared<Species>},
    CoppiceRule{"PER", Shared<Share>},
    CoppiceRule{"TAC", VolumeTableRow},
};

}  // namespace

std::span<const CoppiceRule> MaskC1Rules() { return kRules; }

}  // namespace qvt
