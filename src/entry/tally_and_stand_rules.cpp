// The field rules of masks F3 to F5, which this program only shows: the tally and the cubed
// tally (entered in the tally sheet) and the stand values worked out from them. Mask F5 ends
// with a pause before the cutting plan.
#include <array>

#include "entry/high_forest_entry.h"
#include "lib/stand/stand_facts.h"

namespace qvt {
namespace {

using namespace plot;
using Entry = HighForestEntry;

void FetchColumn(Entry& e) { e.Fetch(e.ColumnField()); }

void SpeciesOrUnderscores(Entry& e) {
  FetchColumn(e);
  if (e.Blank(SPE(e.element_i))) e.value() = "___";
}

// The model stature: the cultural one, else the actual one.
void ModelStature(Entry& e) {
  e.value() = std::string(e.record().Text(e.Number(SCOL) != 0 ? SCOL : STAT));
  e.record().SetText(STAN, e.value());
}

// The increment method stands in words beside its digit.
void IncrementMethodWord(Entry& e) {
  static constexpr std::array<std::string_view, 5> kWords = {"  Stimato", "  Schneider",
                                                             "  Controllo", "  Susmel", "  Altro"};
  FetchColumn(e);
  const int method = static_cast<int>(e.Number(METO));
  const std::string_view word = method >= 1 && method <= 5 ? kWords[method - 1] : "";
  e.machine.screen().Put(e.field().Row(), e.field().Column() + e.field().Width(),
                         std::string(word) + std::string(11 - word.size(), ' '), Attribute(15, 0));
}

// The last field of the mask: a pause, then on to the cutting plan (PgDn), back (PgUp) or to
// the first mask (Home).
void ModelStock(Entry& e) {
  if (e.Number(PRTN) == 0) e.record().SetText(PRTN, "0000000");
  FetchColumn(e);
  if (e.DisplayOnly()) return;
  e.engine->DisplayFieldValue();
  TextScreen& screen = e.machine.screen();
  screen.SetCursor(false);
  if (!e.Browsing()) e.machine.Beep();
  screen.Locate(e.field().Row(), e.field().Column() + e.field().Width() + 1);
  Key key;
  if (!e.Browsing()) {
    e.machine.DiscardKeys(100);
    key = e.machine.WaitKey();
  }
  screen.SetCursor(true);
  if (key != key::kPageUp && key != key::kHome) key = key::kPageDown;
  e.PageKeys(key);
}

constexpr std::array kTallyRules = {
    NamedRule{"SPE", FetchColumn},  NamedRule{"NA", FetchColumn},   NamedRule{"NACD", FetchColumn},
    NamedRule{"NATS", FetchColumn}, NamedRule{"NATP", FetchColumn},
};

constexpr std::array kCubedTallyRules = {
    NamedRule{"SPE", FetchColumn},  NamedRule{"NA", FetchColumn},   NamedRule{"VACD", FetchColumn},
    NamedRule{"VATS", FetchColumn}, NamedRule{"VATP", FetchColumn},
};

constexpr std::array kStandValueRules = {
    NamedRule{"SPE", SpeciesOrUnderscores}, NamedRule{"PER", FetchColumn},
    NamedRule{"STAT", FetchColumn},         NamedRule{"ETAR", FetchColumn},
    NamedRule{"NAUR", FetchColumn},         NamedRule{"DMAT", FetchColumn},
    NamedRule{"DMER", FetchColumn},         NamedRule{"ABUR", FetchColumn},
    NamedRule{"MAUR", FetchColumn},         NamedRule{"VATP", FetchColumn},
    NamedRule{"INCR", FetchColumn},         NamedRule{"ICUR", FetchColumn},
    NamedRule{"ICTR", FetchColumn},         NamedRule{"METO", IncrementMethodWord},
    NamedRule{"SPOT", FetchColumn},         NamedRule{"STAN", ModelStature},
    NamedRule{"ETMN", FetchColumn},         NamedRule{"NAUN", FetchColumn},
    NamedRule{"DMAN", FetchColumn},         NamedRule{"DMEN", FetchColumn},
    NamedRule{"ABUN", FetchColumn},         NamedRule{"MAUN", FetchColumn},
    NamedRule{"PRTN", ModelStock},
};

}  // namespace

std::span<const NamedRule> MaskF3Rules() { return kTallyRules; }
std::span<const NamedRule> MaskF4Rules() { return kCubedTallyRules; }
std::span<const NamedRule> MaskF5Rules() { return kStandValueRules; }

}  // namespace qvt
