/*
 * Rewrites the survey, form and function columns of a plot whose RIL1 is 4, by means of two rule
 * tables. The coppice table serves when RIL2 contains CEDUO, the unwooded one otherwise. Rules run
 * in table order and none ends the pass, so each tests the plot as the earlier ones left it, and
 * moving a rule can change the result.
 */
#include "exchange/stand_recoding.h"

#include <string_view>

namespace qvt {
namespace {

using namespace plot;

// What a rule tests: a column holds a text (case-sensitive), or is blank.
struct Test {
  Column column;
  std::string_view holds;  // empty: the column is blank
};

struct Setting {
  Column column;
  std::string_view text;
};

struct RecodingRule {
  Test test;
  // Unused places have an empty text, which Apply skips, so a rule cannot empty a column.
  Setting settings[4];
};

bool Passes(const PlotRecord& plot, const Test& test) {
  const std::string_view text = plot.Text(test.column);
  // Bytes of value 0, as a column never written holds them, are blank too.
  if (test.holds.empty()) {
    return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
  }
  return text.find(test.holds) != std::string_view::npos;
}

void Apply(PlotRecord& plot, const RecodingRule& rule) {
  if (!Passes(plot, rule.test)) return;
  for (const Setting& setting : rule.settings) {
    if (!setting.text.empty()) plot.SetText(setting.column, setting.text);
  }
}

constexpr RecodingRule kCoppiceRules[] = {
    {{RIL2, "INVE"}, {{FRST, "IN INVECCHIAMENTO "}}},
    {{RIL2, "REGI"}, {{FRST, "A REGIME          "}}},
    {{RIL2, "CONV"}, {{FRST, "DA CONVERTIRE     "}}},
    {{RIL2, "CONI"}, {{FRST, "A REGIME          "}}},
    {{RIL2, "EVOL"}, {{FRST, "EVOLUZIONE NAT.   "}}},
    {{FUNZ, "PAES"}, {{FUNZ, "AMBIENTALE"}}},
};

// The two RIL1 rules stay last because they overwrite the RIL2 that earlier rules test. A FUNZ of
// PRATO sets RIL2 to PRATO, which then sets FRST to PRATERIA; with RIL1 still 4, RIL2 ends as
// NESSUN RILIEVO.
constexpr RecodingRule kUnwoodedRules[] = {
    {{RIL2, "RIMBO"},
     {{RIL2, "STIMA"}, {FRST, "COETANEA          "}, {FUNZ, "PRODUTTIVA"}, {RIL1, "3"}}},
    {{FUNZ, "PRAT"}, {{RIL2, "PRATO"}, {FUNZ, "AMBIENTALE"}}},
    {{FUNZ, "PASC"}, {{RIL2, "PRATO"}, {FUNZ, "AMBIENTALE"}}},
    {{RIL2, "PRAT"}, {{FRST, "PRATERIA          "}, {FUNZ, "AMBIENTALE"}}},
    {{RIL2, "PASC"}, {{FRST, "PRATERIA          "}, {FUNZ, "AMBIENTALE"}}},
    {{RIL2, "IMPRO"}, {{FRST, "INCOLTO           "}, {FUNZ, "INCOLTO"}}},
    {{RIL2, "INCOL"}, {{FRST, "INCOLTO           "}, {FUNZ, "INCOLTO"}}},
    {{RIL2, ""}, {{FRST, "INCOLTO           "}, {FUNZ, "INCOLTO"}}},
    {{FUNZ, "INCOL"}, {{FRST, "INCOLTO           "}, {FUNZ, "INCOLTO"}}},
    {{RIL1, "4"}, {{RIL2, "NESSUN RILIEVO           "}}},
    {{RIL1, "3"}, {{RIL2, "STIMA                    "}}},
};

}  // namespace

void RecodeUnsurveyedStand(PlotRecord& plot) {
  if (plot.Value(RIL1) != 4) return;
  if (plot.Text(RIL2).find("CEDUO") != std::string_view::npos) {
    for (const RecodingRule& rule : kCoppiceRules) Apply(plot, rule);
    // Set after the loop, since the rules look for words such as CONV in the old RIL2.
    plot.SetText(RIL2, "CEDUO");
    plot.SetText(RIL1, "5");
    return;
  }
  for (const RecodingRule& rule : kUnwoodedRules) Apply(plot, rule);
}

}  // namespace qvt
