// The field rules of mask F1: the plot key, location, surfaces, survey, structure, site and the
// species with their shares and volume tables.
#include <array>

#include "entry/high_forest_entry.h"
#include "entry/plot_entry.h"
#include "lib/numbers/rounding.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = HighForestEntry;

// A method from kCalliperCount to kEstimate needs a wooded surface, so with SBOS at 0 the cursor
// is sent there. kNone works the other way round and takes the surface away.
void SurveyMethodField(Entry& e) {
  e.Plain();
  const int typed = static_cast<int>(e.ValueNumber());
  if (e.DisplayOnly()) return;
  if (typed >= survey::kCalliperCount && typed <= survey::kEstimate && e.Number(SBOS) == 0) {
    e.machine.Beep();
    e.SendCursorTo("SBOS");
  } else if (typed == survey::kNone) {
    e.record().SetText(SBOS, "00000");
    // The record holds five plain digits and no comma, so the field on the screen is repainted by
    // hand to match it.
    e.machine.screen().Put(10, 73, "000,00", Attribute(0, 7));
  }
}

void SurveyMethodText(Entry& e) {
  static constexpr std::array<std::string_view, 4> kTexts = {
      "CAVALLETTAMENTO TOTALE   ", "RILIEVO RELASCOPICO      ", "STIMA                    ",
      "NESSUN RILIEVO           "};
  e.StoreOrFetch();
  // Methods count from 1 and the array from 0, so method 3 takes kTexts[2], STIMA. Outside 1 to 4
  // the value stays as StoreOrFetch left it. The Store is needed because StoreOrFetch ran before
  // the text was set.
  if (e.method >= 1 && e.method <= 4) {
    e.value() = std::string(kTexts[e.method - 1]);
    e.Store();
  }
}

// The structure of the stand, from its first letter (and the fourth, for C...). The words
// fill the field, so that a stored plot shows no underscores after its word.
void Structure(Entry& e) {
  e.StoreOrFetch();
  std::string& v = e.value();
  // Copied before v is rewritten; an empty value counts as a space and matches no branch.
  const char first = v.empty() ? ' ' : v[0];
  if (e.method < survey::kNone) {
    e.field().SetRight(definition::kAllowedChars, "CIDF");
    if (first == 'I') {
      v = "IRREGOLARE        ";
    } else if (first == 'D') {
      v = "DISETANEA         ";
    } else if (v == "C") {
      v = "COETANEA          ";
    } else if (v == "F") {
      v = "CONFUSA           ";
    } else if (first == 'C' && v.size() >= 4 && v[3] == 'T') {
      // The fourth letter separates COETANEA from CONFUSA, and the size test keeps v[3] in range.
      // A text such as CO matches nothing and stays as typed.
      v = "COETANEA          ";
    } else if (first == 'C' && v.size() >= 4 && v[3] == 'F') {
      v = "CONFUSA           ";
    }
  } else {
    e.field().SetRight(definition::kAllowedChars, "IP");
    if (first == 'P') {
      v = "PRATERIA          ";
    } else if (first == 'I') {
      v = "INCOLTO           ";
    }
  }
  e.Normalise();
  e.Store();
}

// The columns that a survey method or a structure leaves without meaning.
struct Cleared {
  Column column;
  std::string_view text;
};
// Applied to element 1 of each column. The texts are zeros except for SDCE, a code that is blanked
// with spaces.
constexpr std::array kClearedWithoutSurvey = {
    Cleared{SCOL, "00"},    Cleared{DMAT, "00"},    Cleared{ETMN, "000"},   Cleared{RINR, "0"},
    Cleared{DIST, "0"},     Cleared{DIS2, "0"},     Cleared{SFFU, "0"},     Cleared{PROF, "00000"},
    Cleared{PROU, "000"},   Cleared{INCR, "00"},    Cleared{METO, "0"},     Cleared{CEDU, "0"},
    Cleared{SDCE, "   "},   Cleared{MSCE, "00000"}, Cleared{SFCE, "0"},     Cleared{ETAR, "000"},
    Cleared{NAUR, "000"},   Cleared{DMER, "000"},   Cleared{ABUR, "000"},   Cleared{MAUR, "00000"},
    Cleared{ICUR, "000"},   Cleared{ICTR, "00000"}, Cleared{STAN, "00"},    Cleared{NAUN, "000"},
    Cleared{DMAN, "00"},    Cleared{DMEN, "00"},    Cleared{ABUN, "000"},   Cleared{MAUN, "00000"},
    Cleared{PRTN, "00000"}, Cleared{RTFU, "00000"}, Cleared{RTFD, "00000"}, Cleared{TSCE, "0000"},
    Cleared{TMCE, "00000"}, Cleared{TMOM, "0000"},  Cleared{RITP, "00000"},
};

// Elements are numbered from 1, and their count comes from the column itself, so the same call
// suits arrays of different lengths.
void ClearArray(PlotRecord& plot, Column column, std::string_view text) {
  for (int k = 1; k <= column.info().elements; ++k) plot.SetText(column(k), text);
}

// Each group of columns has its own condition. With a tally, COETANEA loses NTD and STD, DISETANEA
// and CONFUSA lose NTC and STC, and IRREGOLARE keeps both pairs; an estimate or no survey loses
// both. FRST is not cleared here, so the structure read at the start holds throughout.
void ClearWhatDoesNotApply(Entry& e) {
  PlotRecord& plot = e.record();
  const std::string_view structure = plot.Text(FRST);
  const bool estimated_or_none = e.method > survey::kRelascope;
  if (estimated_or_none || structure.starts_with("CONF") || structure.starts_with("DISE")) {
    ClearArray(plot, NTC, "00");
    ClearArray(plot, STC, "000");
  }
  if (estimated_or_none || structure.starts_with("COET")) {
    ClearArray(plot, NTD, "00");
    ClearArray(plot, STD, "000");
  }
  if (estimated_or_none) {
    ClearArray(plot, NACD, "00000");
    ClearArray(plot, VACD, "0000000");
    ClearArray(plot, NATS, "000000");
    ClearArray(plot, VATS, "0000000");
    ClearArray(plot, NA, "0000");
    plot.SetText(NATP, "00000");
    plot.SetText(VATP, "00000000");
  }
  // An estimate does not take this step, so it keeps columns such as PROU, PROF and INCR.
  if (e.method == survey::kNone) {
    for (const Cleared& cleared : kClearedWithoutSurvey)
      plot.SetText(cleared.column(1), cleared.text);
  }
}

void VolumeTableCode(Entry& e) {
  const int i = e.element_i;
  PlotRecord& plot = e.record();
  if (!e.Blank(SPE(i)) && e.method != survey::kNone) {
    e.Fetch(TAC(i));
  } else {
    e.value() = "  ";
    plot.SetText(TAC(i), "  ");
  }
  if (!e.DisplayOnly() && !e.Blank(SPE(i)) && e.method != survey::kNone) {
    // The species code stands in value() just for the lookup; the Fetch below puts the volume
    // table code back.
    e.value() = std::string(Trim(plot.Text(SPE(i))));
    if (e.Lookup()) {
      const std::string name = e.code_buffer.TrimmedName();
      const char digit = name.empty() ? ' ' : name.back();
      const std::string_view stored = plot.Text(TAC(i));
      // Only the second character is compared. With a name ending in 3, a stored 13 stays as it
      // is, while 12 becomes a space and 3.
      if (stored.size() < 2 || stored[1] != digit) {
        plot.SetText(TAC(i), std::string(" ") + digit);
      }
    }
    e.Fetch(TAC(i));
  }
  // From here on the steps run in display-only mode too, each time an element of this field is
  // visited.
  if (IsEvenAged(plot)) {
    plot.SetText(SCOL, "00");
    if (e.Number(ETMN) == 0) plot.SetText(ETMN, "000");
  }
  if (IsTallied(plot)) plot.SetText(PROU, "000");
  ClearWhatDoesNotApply(e);
}

// The Shared wrapper lets a rule written for PlotEntry stand beside those that take a
// HighForestEntry. Several codes may use one rule, as the SiteClass group does.
constexpr std::array kRules = {
    NamedRule{"PIAS", Shared<PlanNumber>},
    NamedRule{"REVP", Shared<PlanRevision>},
    NamedRule{"PAR1", Shared<PlainField>},
    NamedRule{"PAR2", Shared<PlotNumber>},
    NamedRule{"SUBP", Shared<SubPlot>},
    NamedRule{"SOTB", Shared<CodedPlain>},
    NamedRule{"UNAM", Shared<CodedPlain>},
    NamedRule{"IGM1", Shared<MapSheet1>},
    NamedRule{"IGM2", Shared<MapSheet2>},
    NamedRule{"LOCA", Shared<FreeText>},
    NamedRule{"RCAT", Shared<FreeText>},
    NamedRule{"CFR", Shared<ReferencePlot>},
    NamedRule{"STOT", Shared<TotalSurface>},
    NamedRule{"SIMP", Shared<PartSurface>},
    NamedRule{"SBOS", Shared<PartSurface>},
    NamedRule{"SPNB", Shared<NonWoodedSurface>},
    NamedRule{"SPEC", Shared<NonWoodedKind>},
    NamedRule{"ANNO", Shared<SurveyYearField>},
    NamedRule{"RIL1", SurveyMethodField},
    NamedRule{"RIL2", SurveyMethodText},
    NamedRule{"FRST", Structure},
    NamedRule{"FUNZ", Shared<Function>},
    NamedRule{"CING", Shared<VegetationBelt>},
    NamedRule{"TIF1", Shared<ForestType1>},
    NamedRule{"TIF2", Shared<ForestType2>},
    NamedRule{"ALTI", Shared<PlainField>},
    NamedRule{"AMIN", Shared<PlainField>},
    NamedRule{"AMAX", Shared<MaximumAltitude>},
    NamedRule{"SESP", Shared<AspectSign>},
    NamedRule{"GESP", Shared<AspectDegrees>},
    NamedRule{"ASSO", Shared<PlainField>},
    NamedRule{"INCL", Shared<PlainField>},
    NamedRule{"ROMA", Shared<PlainField>},
    NamedRule{"TSUO", Shared<SiteClass>},
    NamedRule{"HUMU", Shared<SiteClass>},
    NamedRule{"PRSU", Shared<SiteClass>},
    NamedRule{"EROS", Shared<SiteClass>},
    NamedRule{"UMID", Shared<SiteClass>},
    NamedRule{"PHOB", Shared<SiteClass>},
    NamedRule{"PHHU", Shared<SiteClass>},
    NamedRule{"PASC", Shared<SiteClass>},
    NamedRule{"SPE", Shared<Species>},
    NamedRule{"PER", Shared<Share>},
    NamedRule{"TAC", VolumeTableCode},
};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const NamedRule> MaskF1Rules() { return kRules; }

}  // namespace qvt
