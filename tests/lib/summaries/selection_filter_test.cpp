/*
 * Checks which plots a selection lets through, and which of its criteria count as set. A case is
 * written as a few pairs of field and text; two helpers lay them over a selection that asks for
 * nothing and a plot that fits it, so the outcome hangs on the fields the case names. One large
 * table takes ranges to their edges and covers criteria that depend on the survey type or on one
 * another. Two smaller tests cover the classes compared for equality and the numbers reported by
 * CriteriaInUse.
 */
#include "lib/summaries/selection_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/stand/stand_fixture.h"

namespace qvt {
namespace {

namespace sel = selection;
using namespace plot;
using testing::FieldText;
using testing::PlotWith;

using SelectionText = std::pair<SelectionField, std::string_view>;

// A selection as the mask stores it: scope "Reg.", every criterion blank, then the fields.
SelectionRecord SelectionWith(const std::vector<SelectionText>& fields) {
  SelectionRecord record;
  // A fresh record holds binary zeros, not blanks, so every field is written once before anything
  // else goes in.
  for (const SelectionField& field : sel::kFields) record.SetText(field, "");
  record.SetText(sel::ScopeType, "Reg.");
  // The case's own fields go last and so win over the defaults: a case with scope "Com." replaces
  // the "Reg." set above.
  for (const auto& [field, text] : fields) record.SetText(field, text);
  return record;
}

// A calliper-count plot unless the case says otherwise.
PlotRecord Plot(const std::vector<FieldText>& fields) {
  // RIL1 decides which figures of a plot are read. A case that needs another survey type names
  // RIL1 itself, and the loop below writes it over the "1".
  PlotRecord plot = PlotWith({{RIL1, "1"}});
  for (const auto& [field, text] : fields) plot.SetText(field, text);
  return plot;
}

// The selection texts are views, not copies, so a row may only hold texts that outlive the loop,
// as string literals do.
struct Case {
  const char* what;
  std::vector<SelectionText> selection;
  std::vector<FieldText> plot;
  bool selected;
};

// Quantities are digits with implied decimals. Unit cut: SBOS 01000 is 10.00 ha, so a cut of 201
// m3 gives 20.1 per ha, just above 20.0. Utilisation: VATP 00100000 is 1000.00 m3, so a cut of 49
// gives 4.9 per cent, just below 5.0. With no surface or no stock to divide by, the quotient
// counts as 0 and falls under the lower bound.
TEST(SelectionFilter, TakesEachCriterionToItsBounds) {
  const SelectionText kAltitude[] = {{sel::ALMI, "0800"}, {sel::ALMA, "1200"}};
  const std::vector<SelectionText> altitude(std::begin(kAltitude), std::end(kAltitude));
  // STAT 15 lies inside this range, yet a plot with RIL1 4 fails it. When the selection itself is
  // limited to survey type 5 the range is dropped, and even STAT 30 passes.
  const std::vector<SelectionText> stature = {{sel::SAMI, "10"}, {sel::SAMA, "20"}};
  // The bounds are whole m3 while MAUR carries two decimals: 20000 is 200.00 and passes, 20001 is
  // 200.01 and fails. The comparison must keep the hundredths; cutting 200.01 to 200 would let it
  // in.
  const std::vector<SelectionText> stock = {{sel::PUMI, "100"}, {sel::PUMA, "200"}};
  // 10.0 to 20.0 m3 per ha on a plot of 10 ha: a cut of 100 to 200 m3.
  const std::vector<SelectionText> unit_cut = {{sel::RUMI, "0100"}, {sel::RUMA, "0200"}};
  // 5.0 to 10.0 per cent of a stock of 1000 m3: a cut of 50 to 100 m3.
  const std::vector<SelectionText> rate = {{sel::SUMI, "050"}, {sel::SUMA, "100"}};
  // Sign and degrees turn into 180 plus the signed angle: -90 gives 90, +90 gives 270 and -95
  // gives 85, just below the range. Without a sign, 180 gives 0 as it would with a minus.
  const std::vector<SelectionText> south = {
      {sel::ESMI, "-"}, {sel::EGMI, "090"}, {sel::ESMA, "+"}, {sel::EGMA, "090"}};
  // Here the lower bound, 270, is greater than the upper, 90, so the upper is raised by a full
  // turn to 450. A plot at 0 has to be raised too, to 360, or it would miss the range; one at 135
  // lies outside either way.
  const std::vector<SelectionText> north = {
      {sel::ESMI, "+"}, {sel::EGMI, "090"}, {sel::ESMA, "-"}, {sel::EGMA, "090"}};
  // Which years are looked at depends on the plot: AUFU, AUCE and ANOM for the calliper plot, AUP,
  // AIC and AOPM when RIL1 is 5. One dated work inside the period is enough.
  const std::vector<SelectionText> period = {{sel::AUMI, "1995"}, {sel::AUMA, "2000"}};
  // SFCE is tested when the survey range is 5 to 5. The last row for it asks for SFCE 2 without
  // that range, and a plot with SFCE 3 is still selected.
  const std::vector<SelectionText> coppice_only = {
      {sel::TRMI, "5"}, {sel::TRMA, "5"}, {sel::SFCE, "2"}};

  // The scope decides how TIPA is compared. A province agrees in the leading digits (0100000 with
  // 0123456, not with 0223456), a hydrographic unit in the first two characters of SOTB, a basin
  // in all four. For municipalities TIPA is a row of seven-character slots, so 0123455 followed by
  // 0123456 matches on the second. Unused slots must be skipped, or a plot with a blank code would
  // match them.
  const Case cases[] = {
      {"no criterion", {}, {}, true},
      {"territory: province",
       {{sel::ScopeType, "Prov"}, {sel::TIPA, "0100000"}},
       {{UNAM, "0123456"}},
       true},
      {"territory: other province",
       {{sel::ScopeType, "Prov"}, {sel::TIPA, "0100000"}},
       {{UNAM, "0223456"}},
       false},
      {"territory: mountain community",
       {{sel::ScopeType, "C.M."}, {sel::TIPA, "0000056"}},
       {{UNAM, "0123456"}},
       true},
      {"territory: municipality in slot 2",
       {{sel::ScopeType, "Com."},
        {sel::TIPA,
         "0123455"
         "0123456"}},
       {{UNAM, "0123456"}},
       true},
      {"territory: hydrographic unit",
       {{sel::ScopeType, "U.I."}, {sel::TIPA, "01"}},
       {{SOTB, "0145"}},
       true},
      {"territory: basin", {{sel::ScopeType, "Bac."}, {sel::TIPA, "0145"}}, {{SOTB, "0145"}}, true},
      {"territory: other basin",
       {{sel::ScopeType, "Bac."}, {sel::TIPA, "0145"}},
       {{SOTB, "0146"}},
       false},
      {"territory: a free slot matches no blank basin",
       {{sel::ScopeType, "Bac."}, {sel::TIPA, "0145"}},
       {{SOTB, "    "}},
       false},
      {"territory: a free slot matches no blank municipality",
       {{sel::ScopeType, "Com."}, {sel::TIPA, "0123456"}},
       {{UNAM, "       "}},
       false},
      {"territory: code 0000000 tests nothing",
       {{sel::ScopeType, "Com."}, {sel::TIPA, "0000000"}},
       {{UNAM, "0999999"}},
       true},

      {"survey type: lowest", {{sel::TRMI, "2"}, {sel::TRMA, "3"}}, {{RIL1, "2"}}, true},
      {"survey type: highest", {{sel::TRMI, "2"}, {sel::TRMA, "3"}}, {{RIL1, "3"}}, true},
      {"survey type: below", {{sel::TRMI, "2"}, {sel::TRMA, "3"}}, {{RIL1, "1"}}, false},
      {"survey type: above", {{sel::TRMI, "2"}, {sel::TRMA, "3"}}, {{RIL1, "4"}}, false},

      {"altitude: lowest", altitude, {{ALTI, "0800"}}, true},
      {"altitude: highest", altitude, {{ALTI, "1200"}}, true},
      {"altitude: below", altitude, {{ALTI, "0799"}}, false},
      {"altitude: above", altitude, {{ALTI, "1201"}}, false},

      // -90 to +90 is 90 to 270 degrees of the angle scale.
      {"exposure: lowest", south, {{SESP, "-"}, {GESP, "090"}}, true},
      {"exposure: highest", south, {{SESP, "+"}, {GESP, "090"}}, true},
      {"exposure: just below", south, {{SESP, "-"}, {GESP, "095"}}, false},
      {"exposure: 180 without sign is 0", south, {{GESP, "180"}}, false},
      // The reverse runs 270 up through 360 to 450.
      {"exposure through north: 0 tested as 360", north, {{GESP, "180"}}, true},
      {"exposure through north: +180 is 360", north, {{SESP, "+"}, {GESP, "180"}}, true},
      {"exposure through north: -45 is 135", north, {{SESP, "-"}, {GESP, "045"}}, false},

      {"actual stature: lowest", stature, {{STAT, "10"}}, true},
      {"actual stature: highest", stature, {{STAT, "20"}}, true},
      {"actual stature: above", stature, {{STAT, "21"}}, false},
      {"actual stature: no survey fails", stature, {{RIL1, "4"}, {STAT, "15"}}, false},
      {"actual stature: coppice selection tests nothing",
       {{sel::TRMI, "5"}, {sel::TRMA, "5"}, {sel::SAMI, "10"}, {sel::SAMA, "20"}},
       {{RIL1, "5"}, {STAT, "30"}},
       true},
      {"potential stature: highest",
       {{sel::SPMI, "150"}, {sel::SPMA, "200"}},
       {{SPOT, "200"}},
       true},
      {"potential stature: below",
       {{sel::SPMI, "150"}, {sel::SPMA, "200"}},
       {{SPOT, "149"}},
       false},
      {"cultural stature: lowest", {{sel::SCMI, "12"}, {sel::SCMA, "18"}}, {{SCOL, "12"}}, true},
      {"cultural stature: above", {{sel::SCMI, "12"}, {sel::SCMA, "18"}}, {{SCOL, "19"}}, false},

      {"stock: lowest", stock, {{MAUR, "10000"}}, true},
      {"stock: highest is included", stock, {{MAUR, "20000"}}, true},
      {"stock: a hundredth below the highest", stock, {{MAUR, "19999"}}, true},
      {"stock: a hundredth above", stock, {{MAUR, "20001"}}, false},
      {"stock: a hundredth below the lowest", stock, {{MAUR, "09999"}}, false},
      {"stock: estimate passes", stock, {{RIL1, "3"}, {MAUR, "15000"}}, true},
      {"stock: coppice record fails", stock, {{RIL1, "5"}, {MAUR, "15000"}}, false},

      {"increment: highest", {{sel::IPMI, "10"}, {sel::IPMA, "20"}}, {{INCR, "20"}}, true},
      {"increment: below", {{sel::IPMI, "10"}, {sel::IPMA, "20"}}, {{INCR, "09"}}, false},

      {"unit cut: lowest", unit_cut, {{SBOS, "01000"}, {RTFU, "00100"}}, true},
      {"unit cut: highest", unit_cut, {{SBOS, "01000"}, {RTFU, "00200"}}, true},
      {"unit cut: above", unit_cut, {{SBOS, "01000"}, {RTFU, "00201"}}, false},
      {"unit cut: below", unit_cut, {{SBOS, "01000"}, {RTFU, "00099"}}, false},
      {"unit cut: no wooded surface is 0", unit_cut, {{RTFU, "00150"}}, false},

      {"current increment: lowest",
       {{sel::ICMI, "050"}, {sel::ICMA, "080"}},
       {{ICUR, "050"}},
       true},
      {"current increment: above",
       {{sel::ICMI, "050"}, {sel::ICMA, "080"}},
       {{ICUR, "081"}},
       false},

      {"utilisation: lowest", rate, {{VATP, "00100000"}, {RTFU, "00050"}}, true},
      {"utilisation: highest", rate, {{VATP, "00100000"}, {RTFU, "00100"}}, true},
      {"utilisation: above", rate, {{VATP, "00100000"}, {RTFU, "00101"}}, false},
      {"utilisation: below", rate, {{VATP, "00100000"}, {RTFU, "00049"}}, false},
      {"utilisation: no stock is 0", rate, {{RTFU, "00049"}}, false},

      {"dominant species", {{sel::SPDO, "ABA"}}, {{SPE(1), "ABA"}}, true},
      {"dominant species: second only", {{sel::SPDO, "ABA"}}, {{SPE(2), "ABA"}}, false},
      {"share: lowest",
       {{sel::SPDO, "ABA"}, {sel::PDMI, "050"}, {sel::PDMA, "080"}},
       {{SPE(1), "ABA"}, {PER(1), "050"}},
       true},
      {"share: highest",
       {{sel::SPDO, "ABA"}, {sel::PDMI, "050"}, {sel::PDMA, "080"}},
       {{SPE(1), "ABA"}, {PER(1), "080"}},
       true},
      {"share: below",
       {{sel::SPDO, "ABA"}, {sel::PDMI, "050"}, {sel::PDMA, "080"}},
       {{SPE(1), "ABA"}, {PER(1), "049"}},
       false},
      {"share without a dominant species tests nothing",
       {{sel::PDMI, "050"}, {sel::PDMA, "080"}},
       {{PER(1), "010"}},
       true},
      {"associated species: sixth", {{sel::SPCO, "FAS"}}, {{SPE(6), "FAS"}}, true},
      {"associated species: none", {{sel::SPCO, "FAS"}}, {{SPE(1), "FXS"}}, false},

      {"economic class", {{sel::CLAE, "A"}}, {{PAR1, "A"}}, true},
      {"economic class: other", {{sel::CLAE, "A"}}, {{PAR1, "B"}}, false},
      {"structure", {{sel::FRST, "COETANEA"}}, {{FRST, "COETANEA"}}, true},
      {"structure: other", {{sel::FRST, "COETANEA"}}, {{FRST, "IRREGOLARE"}}, false},
      {"function", {{sel::FUNZ, "PROTETTIVA"}}, {{FUNZ, "PROTETTIVA"}}, true},
      {"function: other", {{sel::FUNZ, "PROTETTIVA"}}, {{FUNZ, "PRODUTTIVA"}}, false},
      {"forest type", {{sel::TIPF, "T01"}}, {{TIF1, "T01"}, {TIF2, "T02"}}, true},
      {"forest type: second only", {{sel::TIPF, "T02"}}, {{TIF1, "T01"}, {TIF2, "T02"}}, false},

      {"regeneration", {{sel::RINR, "2"}}, {{RINR, "2"}}, true},
      {"regeneration: coppice record fails", {{sel::RINR, "2"}}, {{RIL1, "5"}, {RINR, "2"}}, false},
      {"road access reads VIA1", {{sel::VIAB, "3"}}, {{VIA1, "3"}, {VIA2, "1"}}, true},
      {"road access: other", {{sel::VIAB, "3"}}, {{VIA1, "1"}, {VIA2, "3"}}, false},
      {"health of the high forest", {{sel::SFFU, "2"}}, {{SFFU, "2"}}, true},
      {"health of the high forest: other", {{sel::SFFU, "2"}}, {{SFFU, "3"}}, false},
      {"health of the coppice", coppice_only, {{RIL1, "5"}, {SFCE, "2"}}, true},
      {"health of the coppice: other", coppice_only, {{RIL1, "5"}, {SFCE, "3"}}, false},
      {"health of the coppice needs a coppice selection", {{sel::SFCE, "2"}}, {{SFCE, "3"}}, true},

      {"period: first year of a felling", period, {{AUFU(3), "1995"}}, true},
      {"period: last year of a coppice cut", period, {{AUCE(2), "2000"}}, true},
      {"period: an improvement work after it", period, {{ANOM(1), "2001"}}, false},
      {"period: a work in it", period, {{ANOM(3), "1997"}}, true},
      {"period: coppice cut of a coppice plot", period, {{RIL1, "5"}, {AUP(4), "1998"}}, true},
      {"period: conversion cut", period, {{RIL1, "5"}, {AIC(2), "1996"}}, true},
      {"period: coppice improvement", period, {{RIL1, "5"}, {AOPM, "1999"}}, true},
      {"period: a coppice plot's fellings do not count",
       period,
       {{RIL1, "5"}, {AUFU(1), "1998"}},
       false},
      {"period from nothing: an empty year lies in no period",
       {{sel::AUMA, "2000"}},
       {{AUFU(1), "    "}, {AUCE(1), "0000"}},
       false},
      {"period from nothing: a year up to the last",
       {{sel::AUMA, "2000"}},
       {{ANOM(2), "1990"}},
       true},

      {"the tally choice tests nothing", {{sel::EEPI, "P"}}, {{RIL1, "4"}}, true},
  };
  for (const Case& c : cases) {
    // EXPECT, unlike ASSERT, lets the loop go on, so one run reports each failing row by its
    // label.
    EXPECT_EQ(PlotMeetsSelection(Plot(c.plot), SelectionWith(c.selection)), c.selected) << c.what;
  }
}

// A plot class of 2 against a wanted 3 has to fail, which shows that the wanted class is not taken
// as an upper limit.
TEST(SelectionFilter, OneDigitClassesMustBeEqual) {
  const struct {
    SelectionField field;
    Column column;
  } classes[] = {{sel::INCL, INCL}, {sel::TSUO, TSUO}, {sel::ACCI, ACCI},
                 {sel::MOVF, MOVF}, {sel::VALA, VALA}, {sel::PRTU, PRTU}};
  for (const auto& c : classes) {
    const SelectionRecord selection = SelectionWith({{c.field, "3"}});
    EXPECT_TRUE(PlotMeetsSelection(Plot({{c.column, "3"}}), selection)) << c.field.name;
    EXPECT_FALSE(PlotMeetsSelection(Plot({{c.column, "2"}}), selection)) << c.field.name;
  }
}

// The result is a list of criterion numbers, compared with its order. A criterion can be in use
// without rejecting anything: EEPI counts here, though the table above shows that it tests no
// plot.
TEST(SelectionFilter, CriteriaInUseFollowTheirFields) {
  // The scope "Reg." is filled in by the helper and still puts no criterion in use.
  EXPECT_TRUE(SelectionFilter(SelectionWith({})).CriteriaInUse().empty());
  // A record never written (binary zeros) puts nothing in use either.
  EXPECT_TRUE(SelectionFilter(SelectionRecord()).CriteriaInUse().empty());
  // Eight fields give five numbers. Scope and TIPA together make one criterion; ALMA, EGMA and
  // AUMA count although only the upper bound is given; EEPI makes the fifth. PDMA and SFCE stay
  // out because SPDO and the survey range they depend on are blank.
  const SelectionRecord selection = SelectionWith({{sel::ScopeType, "Com."},
                                                   {sel::TIPA, "0123456"},
                                                   {sel::ALMA, "1200"},
                                                   {sel::EGMA, "045"},
                                                   {sel::PDMA, "050"},
                                                   {sel::SFCE, "2"},
                                                   {sel::AUMA, "2000"},
                                                   {sel::EEPI, "P"}});
  // The share needs a dominant species and the coppice health a coppice selection.
  EXPECT_EQ(SelectionFilter(selection).CriteriaInUse(), (std::vector<int>{1, 3, 4, 30, 31}));
}

}  // namespace
}  // namespace qvt
