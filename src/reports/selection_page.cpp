// The selection parameters page: each criterion as it was stored, or a placeholder of
// underscores as wide as the printed value when the criterion was left empty.
#include <algorithm>
#include <cmath>

#include "lib/summaries/selection_filter.h"
#include "reports/report_pages.h"

namespace qvt {
namespace {

namespace sel = selection;

constexpr std::string_view kTitle =
    " ARVENISCO FORESTALE :                  P A R A M E T R I    D I    S E L E Z I O N E ";
// The bar stands in column 61, after 60 signs, and every left-hand range item is built to end
// there: 31 columns of label, 7 of value, 9 of "     max.", 7 of value and 6 blanks. A change to a
// label or a value width must keep that sum.
constexpr std::string_view kRangeRule =
    "============================================================|"
    "=======================================================================";
constexpr std::string_view kSpeciesRule =
    "===============================|========================================================|"
    "===========================================";

// How a range value is written: the stored text after a prefix, or its tenths with a decimal
// comma after a pad of at least `min_pad` blanks (three for a single-digit integral part, one
// fewer for each further digit).
struct RangeForm {
  // Only the plain form uses this. Tenths() leaves it empty, and the blanks of that form come from
  // `min_pad`.
  std::string_view prefix;
  int min_pad = 0;  // 0: plain text
  // Carries its own leading blanks, because nothing is put before it when it is printed. Each one
  // in the table below is 7 columns wide.
  std::string_view placeholder;
};

constexpr RangeForm Plain(std::string_view prefix, std::string_view placeholder) {
  return {prefix, 0, placeholder};
}
// `min_pad` must be above 0 here: RangeValue takes 0 as the sign of the plain form and would print
// the stored text without a comma.
constexpr RangeForm Tenths(int min_pad, std::string_view placeholder) {
  return {"", min_pad, placeholder};
}

struct RangeItem {
  std::string_view label;
  SelectionField lowest;
  SelectionField highest;
  RangeForm form;
};

// The empty label is what marks a missing right-hand item. The two fields only fill the structure,
// since SelectionPage tests the label before it reads anything else. The left-hand item gets no
// such test, so this can stand only on the right.
constexpr RangeItem kNoItem{"", sel::TRMI, sel::TRMI, {}};

struct RangeLine {
  RangeItem left;
  RangeItem right;
};

// The exposure item is written by its own rule (sign and degrees, both sides together).
constexpr RangeLine kRangeLines[] = {
    {{" Tipo di rilievo:          min.", sel::TRMI, sel::TRMA, Plain("      ", "      _")},
     {"      Altitudine prevalente:    min.", sel::ALMI, sel::ALMA, Plain("   ", "   ____")}},
    {{" Esposizione prevalente:   min.", sel::ESMI, sel::ESMA, {}},
     {"      Statura attuale:          min.", sel::SAMI, sel::SAMA, Plain("     ", "     __")}},
    {{" Statura potenziale:       min.", sel::SPMI, sel::SPMA, Tenths(2, "   __,_")},
     {"      Statura colturale:        min.", sel::SCMI, sel::SCMA, Plain("     ", "     __")}},
    {{" Provvig. unit. fustaia:   min.", sel::PUMI, sel::PUMA, Plain("    ", "    ___")},
     {"      Increm. perc. fustaia:    min.", sel::IPMI, sel::IPMA, Tenths(3, "    _,_")}},
    {{" Ripresa unit. fustaia:    min.", sel::RUMI, sel::RUMA, Tenths(1, "  ___,_")},
     {"      Increm. corr. / ha:       min.", sel::ICMI, sel::ICMA, Tenths(2, "   __,_")}},
    {{" Saggio utiliz. fustaia:   min.", sel::SUMI, sel::SUMA, Tenths(2, "   __,_")}, kNoItem},
};

// `value` counts tenths and is above 0 when RangeValue calls this. For 125, `whole` is 12,
// `tenths` is 125 - 120 = 5 and the pad is 2, which with the fixed blank gives "   12,5", 7
// columns like the placeholder.
std::string TenthsText(double value, int min_pad) {
  const auto whole = static_cast<long>(std::floor(value / 10));
  const long tenths = static_cast<long>(value) - 10 * whole;
  const int digits = static_cast<int>(std::to_string(whole).size());
  // 4 - digits gives 3, 2 and 1 blanks for one, two and three digits, so the comma stays in its
  // column. `min_pad` takes over when the number has more digits than its form foresees.
  const int pad = std::max(min_pad, 4 - digits);
  return std::string(static_cast<std::size_t>(pad), ' ') + " " + std::to_string(whole) + "," +
         std::to_string(tenths);
}

std::string RangeValue(const SelectionRecord& s, const SelectionField& field,
                       const RangeForm& form) {
  const double value = s.Number(field);
  // A stored 0 counts as not set, so it prints the underscores in both forms. This test has to
  // come before the choice of form.
  if (value <= 0) return std::string(form.placeholder);
  if (form.min_pad > 0) return TenthsText(value, form.min_pad);
  return std::string(form.prefix) + std::string(s.Text(field));
}

// Asks the filter's own table whether the criterion counts, so the page and the filter can't
// disagree. The table must hold an entry named "exposure", because the search result is used
// directly.
bool ExposureInUse(const SelectionRecord& s) {
  const auto& criteria = kSelectionCriteriaTable;
  return std::find_if(criteria.begin(), criteria.end(),
                      [](const SelectionCriterion& c) { return c.name == "exposure"; })
      ->in_use(s);
}

std::string ExposureValues(const SelectionRecord& s) {
  // Printed whenever the filter uses the exposure, a minimum of 0 degrees included.
  if (!ExposureInUse(s)) return "    ___     max.    ___";
  // The returned text already holds the "max." between the two sides, so RangeItemText adds only
  // the label to it. On each side the sign field comes before the degrees field.
  return "   " + std::string(s.Text(sel::ESMI)) + std::string(s.Text(sel::EGMI)) + "     max.   " +
         std::string(s.Text(sel::ESMA)) + std::string(s.Text(sel::EGMA));
}

std::string RangeItemText(const SelectionRecord& s, const RangeItem& item) {
  // The exposure is recognised by the name of its lowest field and must be caught before the
  // general way: its form is empty, so RangeValue would give it neither blanks nor underscores.
  if (item.lowest.name == sel::ESMI.name) return std::string(item.label) + ExposureValues(s);
  return std::string(item.label) + RangeValue(s, item.lowest, item.form) + "     max." +
         RangeValue(s, item.highest, item.form);
}

// A text criterion: its stored text after `prefix`, or the placeholder.
std::string TextValue(const SelectionRecord& s, const SelectionField& field,
                      std::string_view placeholder, std::string_view prefix = "") {
  // The prefix goes only before a stored text. A placeholder that needs blanks must bring them
  // itself, as the one for TIPF does.
  if (s.IsBlank(field)) return std::string(placeholder);
  return std::string(prefix) + std::string(s.Text(field));
}

// A class criterion that counts when it is not 0.
std::string ClassValue(const SelectionRecord& s, const SelectionField& field) {
  // Unlike RangeValue, this tests for "not 0", so a negative number would be printed too. The
  // number only decides; what is printed is the stored text.
  return s.Number(field) != 0 ? std::string(s.Text(field)) : "_";
}

std::string PercentValue(const SelectionRecord& s, const SelectionField& field) {
  // The text is made from the number, not copied from the field as in the other criteria. A limit
  // of 0 percent prints as not set.
  const double value = s.Number(field);
  return value > 0 ? "  " + StrText(value) : "  ___";
}

}  // namespace

PageLines SelectionPage(const ReportPrinter& printer, const SelectionRecord& s) {
  PageLines page = PageFrame(printer, kTitle, s);
  page.insert(page.end(), 3, "");
  page.push_back(printer.Bold(
      "                                  CARATTERISTICHE INDIVIDUABILI SECONDO INTERVALLI"));
  page.push_back("");
  page.emplace_back(kRangeRule);
  for (const RangeLine& line : kRangeLines) {
    // The left item always closes with the bar, even in the last row, where nothing follows it.
    std::string text = RangeItemText(s, line.left) + "      |";
    if (!line.right.label.empty()) text += RangeItemText(s, line.right);
    page.push_back(text);
  }
  page.emplace_back(kRangeRule);
  page.insert(page.end(), 2, "");

  page.push_back(
      printer.Bold("                                       COMPOSIZIONE ARBOREA DEL SOPRASSUOLO"));
  page.push_back("");
  page.emplace_back(kSpeciesRule);
  page.push_back(" Specie dominante:   " + TextValue(s, sel::SPDO, "___") + "       |" +
                 "       Perc. specie dom.:  min." + PercentValue(s, sel::PDMI) + "   max." +
                 PercentValue(s, sel::PDMA) + "        |" +
                 "       Specie consociate:   " + TextValue(s, sel::SPCO, "___", "   "));
  page.emplace_back(kSpeciesRule);
  page.insert(page.end(), 2, "");

  // The accented letter comes from the printer object, so it can't be written into the literals
  // below; the two labels that end in it are joined from pieces.
  const std::string a(printer.AGrave());
  page.push_back(printer.Bold(
      "                                  CARATTERISTICHE INDIVIDUABILI CON VALORE UNICO"));
  page.push_back("");
  page.emplace_back(kSpeciesRule);
  page.push_back(
      " Classe econ. part.:   " + TextValue(s, sel::CLAE, "_") + "       |" +
      "       Forma strutt. / Classe colt.:     " + TextValue(s, sel::FRST, "____________") +
      "   |" + "       Funzione:        " + TextValue(s, sel::FUNZ, "____________"));
  // INCL, TSUO and RINR go through ClassValue, so a stored 0 shows as an underscore. The
  // neighbouring criteria are tested for blank instead.
  page.push_back(" Tipo forestale:     " + TextValue(s, sel::TIPF, "  ___", "  ") + "     |" +
                 "       Inclinazione:                            " + ClassValue(s, sel::INCL) +
                 "       |" + "       Tipo di suolo:           " + ClassValue(s, sel::TSUO));
  page.push_back(" Rinnovazione reale:   " + ClassValue(s, sel::RINR) + "       |" +
                 "       Accidentalit" + a + ":                           " +
                 TextValue(s, sel::ACCI, "_") + "       |" +
                 "       Movim. franosi:          " + TextValue(s, sel::MOVF, "_"));
  page.push_back(" Valanghe:             " + TextValue(s, sel::VALA, "_") + "       |" +
                 "       Viabilit" + a + ":                               " +
                 TextValue(s, sel::VIAB, "_") + "       |" +
                 "       Pressione tur.:          " + TextValue(s, sel::PRTU, "_"));
  page.push_back(" Stato fitosan. fust.: " + TextValue(s, sel::SFFU, "_") + "       |" +
                 "       Stato fitosan. ceduo:                    " + TextValue(s, sel::SFCE, "_") +
                 "       |");
  page.emplace_back(kSpeciesRule);
  page.insert(page.end(), 2, "");

  page.push_back(
      printer.Bold("                                             GESTIONE PIANO DEI TAGLI"));
  page.push_back("");
  page.emplace_back(kRangeRule);
  // These two choices also steer later pages: a nonzero AUMA makes STRIEQV2 offer the year tables,
  // and "P" in EEPI lets HighForestPage print its tally.
  page.push_back(" Anno di utilizzazione:    min.   " + TextValue(s, sel::AUMI, "____") +
                 "     max.   " + TextValue(s, sel::AUMA, "____") + "      |" +
                 "      Calcolo del piedilista:    " + TextValue(s, sel::EEPI, "_"));
  page.emplace_back(kRangeRule);
  page.push_back("");
  page.push_back(PageEnd(printer));
  return page;
}

}  // namespace qvt
