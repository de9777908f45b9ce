// Parts 1 to 3 of the summary report: the general overview, the high forest with its tally
// table, and the coppice. Every figure comes from the summary file; the pages only choose its
// form (field widths, rounding, shares).
#include <algorithm>
#include <array>
#include <optional>

#include "lib/numbers/rounding.h"
#include "reports/report_pages.h"

namespace qvt {
namespace {

constexpr Precision kSingle = Precision::kSingle;

// Formats every figure of these pages. Double precision is the default, and a call passes kSingle
// where the figure is to be written as single precision.
std::string F(double value, int width, Precision precision = Precision::kDouble) {
  return NumberField(value, width, precision);
}
// Nearest gives an integer; it is turned back into a double so that the result can go straight
// into F.
double Whole(double value) { return static_cast<double>(Nearest(value)); }
// A whole percentage of a count, in three characters.
std::string PlotShare(double count, double base) { return F(Whole(Share(count, base)), 3); }
// The plan code and the plot number of a ten-character key, as read. The key of an extreme
// that no plot set is ten bytes of value 0 in the summary file; paper gets blanks instead.
std::string PlotKey(const std::string& key) {
  // The first five characters are the plan and the next five the plot, so "AB12 00034" is shown as
  // "AB12 /00034". The key needs at least five characters, since substr throws when its start lies
  // beyond the end.
  std::string shown = key.substr(0, 5) + "/" + key.substr(5, 5);
  // Done on the joined text, so the slash stays: a key of ten zero bytes prints as five blanks,
  // "/" and five blanks.
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  return shown;
}

using HealthLabels = std::array<std::string_view, kHealthClasses>;

// The order is that of the health classes: label 0 belongs to class 1 and label 3 to class 4.
// Labels 0 and 2 open a printed line, while 1 and 3 continue it, which is why their leading blanks
// differ.
constexpr HealthLabels kHighForestHealth = {
    " Stato fitosanitario fustaia: OTTIMO n. ", "          BUONO n. ",
    "                            MEDIOCRE n. ", "       SCADENTE n. "};
constexpr HealthLabels kUnderCoppiceHealth = {
    " Stato fitosanitario ceduo  : OTTIMO n. ", "          BUONO n. ",
    "                            MEDIOCRE n. ", "       SCADENTE n. "};
constexpr HealthLabels kCoppiceHealth = {
    " Stato fitosanitario ceduo:   OTTIMO n. ", "          BUONO n. ",
    "                            MEDIOCRE n. ", "       SCADENTE n. "};
constexpr HealthLabels kConiferHealth = {
    " Stato fitosanit. conifere:   OTTIMO n. ", "          BUONO n. ",
    "                            MEDIOCRE n. ", "       SCADENTE n. "};

// How the health classes of a kind are printed: the width of the counts, whose plots the
// shares are of (none: the shares the summary holds), and whether the first class lacks its
// "%".
struct HealthForm {
  // A reference, so the labels must outlive the form. The callers pass the constant arrays above,
  // which last as long as the program.
  const HealthLabels& labels;
  int count_width;
  std::optional<double> share_base = std::nullopt;
  bool first_without_percent = false;
};

// Writes four classes on two lines, classes 1 and 2 and then 3 and 4. The class arrays are read
// from index 1, the labels from index 0, hence `k - 1`.
void AddHealthLines(PageLines& page, const HealthClasses& classes, const HealthForm& form) {
  for (int line = 0; line < 2; ++line) {
    std::string text;
    for (int k = 2 * line + 1; k <= 2 * line + 2; ++k) {
      // With a base, the share is worked out here from the count; without one, the percentage kept
      // in the summary is rounded to a whole number.
      const std::string share = form.share_base ? PlotShare(classes.count[k], *form.share_base)
                                                : F(Whole(classes.pct[k]), 3);
      // The missing sign is replaced by a blank, so both endings are equally long and the surfaces
      // stay in their column.
      const bool bare = form.first_without_percent && k == 1;
      text += std::string(form.labels[k - 1]) + F(classes.count[k], form.count_width) + " " +
              share + (bare ? "    Superf.: ha " : "%   Superf.: ha ") +
              F(RoundedTo(classes.surface[k], 2), 10);
    }
    page.push_back(text);
  }
}

// A group's share of the composition: two decimals in four characters, a zero before the
// point of a share below 1.
std::string GroupShare(double mass, double total) {
  // Rounded before the comparison with 1, so that 0.996 becomes 1 and gets no added zero, while
  // 0.994 becomes 0.99 and does.
  const double share = RoundedTo(Share(mass, total), 2);
  std::string text = F(share, 4, kSingle);
  // The added zero lengthens the text by one character, so Fit brings it back to the four the
  // composition line allows.
  if (share < 1) text = Fit("0" + text, 4);
  return text;
}

}  // namespace

PageLines GeneralSummaryPage(const ReportPrinter& printer, const SelectionRecord& selection,
                             const Summary& s) {
  PageLines page = PageFrame(
      printer,
      " ARVENISCO FORESTALE :                                     R I E P I L O G O     1^ parte",
      selection);
  page.insert(page.end(), 3, "");
  page.push_back(
      printer.Bold("                                                  PROSPETTO GENERALE"));
  page.insert(page.end(), 2, "");
  // Has the same split as the rules, 58 columns, a bar and then the right-hand table. The bold
  // headings and the rows below must put their bar in the same column.
  const std::string blank58 = std::string(58, ' ') + "|";
  page.push_back(Rule('=', 58) + "|" + Rule('=', 73));
  page.push_back(blank58);
  page.push_back(printer.Bold("                QUADRO DEL PARTICELLARE                   ") + "|" +
                 printer.Bold("                          QUADRO DELLE SUPERFICI"));
  page.push_back(blank58);
  // Shares of the total surface: the number text cut to five characters, not rounded.
  const auto surface = [&](double ha) {
    return F(RoundedTo(ha, 2), 14) + F(Share(ha, s.total_surface), 5) + "%";
  };
  const std::string gap = "                       |        ";
  // The total surface is the base of the shares in the next rows, so it is printed without one,
  // and with four decimals where the others have two.
  page.push_back(" Numero  totale  particelle : " + F(s.plot_count, 5) + gap +
                 "Superficie    totale         : ha " + F(RoundedTo(s.total_surface, 4), 14));
  page.push_back(" Numero particelle boscate  : " + F(s.wooded_plot_count, 5) + gap +
                 "Superficie   boscata         : ha " + surface(s.wooded_surface));
  page.push_back(" Numero partic. a prateria  : " + F(s.grassland_plot_count, 5) + gap +
                 "Superficie improduttiva      : ha " + surface(s.unproductive_surface));
  page.push_back(" Numero partic. improduttive: " + F(s.uncultivated_plot_count, 5) + gap +
                 "Superficie prod. non boscata : ha " + surface(s.non_wooded_productive_surface));
  page.push_back(blank58);
  page.push_back(Rule('-', 58) + "|" + Rule('-', 73));
  page.push_back("");

  page.push_back(printer.Bold(" COMPOSIZIONE:") +
                 " incidenza delle masse (delle specie presenti  -  per tutti i tipi di rilievo)");
  page.push_back("");
  std::string composition;
  for (int i = 0; i < kCompositionShown; ++i) {
    // Groups without mass are left out, which leaves no gap because nothing is appended for them.
    if (s.group_mass[i] <= 0) continue;
    // Looks only at the next group, so the separator relies on the groups with mass standing
    // together at the front. With masses 50, 30 and 0 the first ends in "%  - ", the second in "%"
    // and the third is skipped. The index is tested first, which keeps the read within the groups
    // shown.
    const bool more = i + 1 < kCompositionShown && s.group_mass[i + 1] > 0;
    // The base is the summary's total_group_mass, not the sum of the groups printed on this line.
    composition += printer.Bold(" " + s.group_code[i] + " ") +
                   GroupShare(s.group_mass[i], s.total_group_mass) + (more ? "%  - " : "%");
  }
  page.push_back(composition);
  page.push_back("");
  page.push_back(Rule());
  page.push_back("");

  page.push_back(printer.Bold(" PARTICELLE INTERESSATE DA:"));
  page.push_back("");
  const std::string a(printer.AGrave());
  // All the plot shares in this section are of the total number of plots, not of the wooded ones.
  // With 200 plots, 30 landslides give 15%.
  const auto pct = [&](int count) { return PlotShare(count, s.plot_count); };
  page.push_back(" Movimenti franosi: n. " + F(s.landslide_count, 7) + " " +
                 pct(s.landslide_count) + "% " + "                    Valanghe: n." +
                 F(s.avalanche_count, 8) + F(Whole(Share(s.avalanche_count, s.plot_count)), 4) +
                 "% " + "                    Accidentalit" + a + ": n. " + F(s.roughness_count, 6) +
                 " " + pct(s.roughness_count) + "% ");
  page.push_back(" Viabilit" + a + ":         n. " + F(s.road_count, 7) + " " + pct(s.road_count) +
                 "%" + "                     Num. Kilom.:  " + F(RoundedTo(s.road_km, 2), 8) +
                 "                        Ind. Viab.: Km./ha      " +
                 F(s.road_km_per_ha, 4, kSingle));
  page.push_back(" Infrastrutt.:      n." + F(s.infrastructure_count, 8) + " " +
                 pct(s.infrastructure_count) + "%");
  // Only elements 2 to 4 are printed, as Scarsa, Media and Forte; the tourism damage below is read
  // with the same indexes.
  const auto& tp = s.tourism_pressure_count;
  page.push_back(" Pressione turistica:            Scarsa " + F(tp[2], 8) + " " + pct(tp[2]) + "%" +
                 "                    Media " + F(tp[3], 8) + " " + pct(tp[3]) + "%" +
                 "                     Forte " + F(tp[4], 8) + " " + pct(tp[4]) + "%");
  const auto& td = s.tourism_damage_count;
  page.push_back(" Danni da turismo.:              Scarsi " + F(td[2], 8) + " " + pct(td[2]) + "%" +
                 "                    Medi   " + F(td[3], 8) + pct(td[3]) + "%" +
                 "                     Forti " + F(td[4], 8) + " " + pct(td[4]) + "%");
  page.push_back("");
  page.push_back(Rule('='));
  page.push_back(PageEnd(printer));
  return page;
}

PageLines HighForestPage(const ReportPrinter& printer, const SelectionRecord& selection,
                         const Summary& s) {
  PageLines page = PartHeader(printer,
                              " ARVENISCO FORESTALE :                                 RIEPILOGO "
                              "dati FUSTAIA - 2^ parte ",
                              selection);
  page.push_back(
      printer.Bold("                                                       F U S T A I A"));
  page.push_back(Rule('='));
  page.push_back(" Numero Particelle totali: " + F(s.high_forest_plot_count, 4) +
                 "             Superficie boscata totale: ha " + F(s.high_forest_surface, 10) +
                 "             Provvigione totale: mc " + F(s.high_forest_volume, 11));
  page.push_back(Rule());
  // The shares of the surveyed and estimated surfaces are all of the high forest surface, to one
  // decimal.
  const auto share = [&](double ha) {
    return F(RoundedTo(Share(ha, s.high_forest_surface), 1), 5, kSingle);
  };
  // Adds its line and the rule under it straight to `page`, so the order of the calls is the order
  // on paper.
  const auto survey = [&](std::string_view label, double ha, double volume, double trees) {
    // Trees per hectare are worked out here, and the test on `ha` avoids a division by zero when
    // no surface was surveyed this way: 300 trees on 0.8 ha print 375, no surface prints 0.
    page.push_back(std::string(label) + F(RoundedTo(ha, 2), 10) + " " + share(ha) + "%" +
                   "     Massa: mc " + F(RoundedTo(volume, 2), 13) + "    N. alberi censiti: " +
                   F(trees, 10) + "    N. alberi/ha: " + F(ha > 0 ? Whole(trees / ha) : 0, 3));
    page.push_back(Rule());
  };
  survey(" Superf. bosc. cavallettata: ha ", s.callipered_surface, s.callipered_volume,
         s.callipered_trees);
  survey(" Sup. bosc. rilevata stat.:  ha ", s.relascope_surface, s.relascope_volume,
         s.relascope_trees);
  // Written apart from `survey` because an estimated surface is printed without a count of trees.
  page.push_back(" Superficie boscata stimata: ha " + F(RoundedTo(s.estimated_surface, 2), 10) +
                 " " + share(s.estimated_surface) + "%" + "     Massa: mc " +
                 F(RoundedTo(s.estimated_volume, 2), 13));
  page.push_back(Rule());
  // The same test as the screen's: too few plots, or x values all alike.
  if (s.regression_definable) {
    // The bracket opens before the slope, so a negative slope still reads properly after the plus
    // sign. Intercept and slope are printed as the summary holds them, without rounding here.
    page.push_back(" Stima Provvigione unitaria : " + F(s.regression_intercept, 9) + " + (" +
                   F(s.regression_slope, 8) + " *  Area basim. * radice quadrata di Statura )");
  } else {
    page.push_back(" Stima Provvigione unitaria :           NON DEFINIBILE");
  }
  page.push_back(Rule());

  // The three leading blanks belong to a value field of three characters. Where the field has
  // five, the text is written out with one blank, and where it has two, with four: 3 + 3, 5 + 1
  // and 2 + 4 all make 6, so the plot keys stay in line.
  const std::string at = "   nella Particella : ";
  page.push_back(" Provvigione unitaria media: mc " + F(Whole(s.mean_stock_per_ha), 3) +
                 "    Massima: " + F(Whole(s.max_stock_per_ha.value), 3) + at +
                 PlotKey(s.max_stock_per_ha.plot) + "    Minima: " +
                 F(Whole(s.min_stock_per_ha.value), 3) + at + PlotKey(s.min_stock_per_ha.plot));
  page.push_back(
      " Area basimetrica media:     mq " + F(Whole(s.mean_basal_area), 3) +
      "    Massima: " + F(Whole(s.max_basal_area.value), 3) + at + PlotKey(s.max_basal_area.plot) +
      "    Minima: " + F(Whole(s.min_basal_area.value), 3) + at + PlotKey(s.min_basal_area.plot));
  // Only the mean is rounded here; the two extremes go to the field as they are.
  page.push_back(" Statura attuale media:      mt " + F(Whole(s.mean_stature), 3) +
                 "    Massima: " + F(s.max_stature.value, 3) + at + PlotKey(s.max_stature.plot) +
                 "    Minima: " + F(s.min_stature.value, 3) + at + PlotKey(s.min_stature.plot));
  const auto tenth = [](double v) { return F(RoundedTo(v, 1), 5, kSingle); };
  // The mean takes five characters instead of three, so "Massima" is preceded by two blanks
  // instead of four and stays under the one above.
  page.push_back(" Statura potenziale media:   mt " + tenth(s.mean_potential_stature) +
                 "  Massima: " + tenth(s.max_potential_stature.value) +
                 " nella Particella : " + PlotKey(s.max_potential_stature.plot) +
                 "    Minima: " + tenth(s.min_potential_stature.value) +
                 " nella Particella : " + PlotKey(s.min_potential_stature.plot));
  page.push_back(" Statura colturale media:    mt " + F(s.mean_cultural_stature, 3) +
                 "    Massima: " + F(s.max_cultural_stature.value, 3) + at +
                 PlotKey(s.max_cultural_stature.plot) +
                 "    Minima: " + F(s.min_cultural_stature.value, 2) +
                 "    nella Particella : " + PlotKey(s.min_cultural_stature.plot));
  page.push_back(Rule());
  page.push_back(
      " Incremento corrente totale:  " + F(s.current_increment, 7) +
      "               Incremento corrente unitario: " + tenth(s.current_increment_per_ha) +
      "               Incremento percentuale: " + F(RoundedTo(s.increment_pct, 1), 4, kSingle) +
      "%");
  page.push_back(
      " Ripresa totale:           mc " + F(s.total_cut, 7) +
      "                           Ripresa unitaria: " + tenth(s.cut_per_ha) +
      "              Saggio di utilizzazione: " + F(RoundedTo(s.cut_rate, 1), 4, kSingle) + "%");
  page.push_back(Rule());
  // No base is given, so AddHealthLines prints the percentages kept in the summary.
  AddHealthLines(page, s.health, {kHighForestHealth, 6});
  page.push_back(Rule());
  const int hf = s.high_forest_plot_count;
  // The bases change within this line: the first share is of the high forest plots, the other two
  // are of the plots with coppice below. With 40 high forest plots, 10 of them with coppice and 4
  // of those localised, it prints 25% and 40%.
  page.push_back(" Ceduo sottoposto: PRESENTE n." + F(s.under_coppice_count, 6) + " " +
                 PlotShare(s.under_coppice_count, hf) + "%" + "     LOCALIZZATO n." +
                 F(s.under_coppice_local_count, 6) + " " +
                 PlotShare(s.under_coppice_local_count, s.under_coppice_count) + "%" +
                 "     DIFFUSO n." + F(s.under_coppice_spread_count, 6) + " " +
                 PlotShare(s.under_coppice_spread_count, s.under_coppice_count) + "%" +
                 "             MASSA q.li " + F(s.under_coppice_mass, 10));
  page.push_back(Rule());
  // The members are set by position, so the empty base has to be written out to reach the last
  // one.
  AddHealthLines(page, s.under_coppice_health,
                 {kUnderCoppiceHealth, 6, std::nullopt, /*first_without_percent=*/true});
  page.push_back(Rule());
  page.push_back(" Prescrizioni per ceduo sottoposto in particelle n. " +
                 F(s.under_coppice_plan_count, 6) + " " +
                 PlotShare(s.under_coppice_plan_count, hf) + "%" +
                 "    Superf. di intervento: ha " + F(s.under_coppice_plan_surface, 7) +
                 "   Massa ritraib.: q.li " + F(s.under_coppice_plan_mass, 7));
  page.push_back(" Opere di miglioria in particelle n.                " +
                 F(s.improvement_plot_count, 6) + " " + PlotShare(s.improvement_plot_count, hf) +
                 "%" + "                                        Massa ritraib.:  mc. " +
                 F(s.improvement_mass, 7));
  page.push_back(Rule('='));
  page.push_back("");

  // The tally needs both the "P" in the selection and at least one plot counted in
  // regression_plot_count. Otherwise the page ends here, with everything above already in place.
  if (selection.Text(selection::EEPI) != "P" || s.regression_plot_count == 0) {
    // No tally: PCL ejects the page, the others fill it to its length.
    if (printer.type == printer::kPcl) {
      page.push_back(PageEnd(printer));
    } else if (page.size() < kPageLength) {
      // Filling up to the page length makes the next page start at the top of a sheet without an
      // eject. The size is tested first because resize would cut off the end of a longer page.
      page.resize(kPageLength);
    }
    return page;
  }
  page.push_back(
      printer.Bold("                                FUSTAIA: PIEDILISTA  (solo dei "
                   "rilievi tipo 1 e 2 - con piedilista)      "));
  page.push_back("");
  // The heading, the rows and the totals all run through this one list, so they show the same
  // groups in the same order. Its numbers start at 1: they index the tally directly, but the codes
  // with `g - 1`.
  const std::vector<int> columns = TallyColumns(s, 11);
  std::string heading = " Classi diam.        ";
  for (int g : columns) heading += s.group_tally_code[g - 1] + "      ";
  page.push_back(printer.Bold(heading + "     Totali"));
  const auto& tally = s.group_tally;
  // Row `d` is the diameter class 5 * d + 15, from 20 cm for 1 to 95 cm for 16. A further row
  // would be 100, too long for the field of two.
  for (int d = 1; d <= 16; ++d) {
    std::string line = "   cm.  " + F(5 * d + 15, 2) + "      ";
    for (int g : columns) line += " " + Padded(RightAligned(tally[d][g]), 8);
    // Column kTallyColumns holds the total of the row. It is read from the summary, not added up
    // from the columns printed here.
    page.push_back(line + "         " + Padded(RightAligned(tally[d][kTallyColumns]), 8));
  }
  page.push_back(Rule());
  std::string totals = "    Totali       ";
  // Nine characters equal the blank and the eight characters of a cell in the rows above. Row
  // kTallyRows holds the totals by group, and its last column the grand total.
  for (int g : columns) totals += Padded(RightAligned(tally[kTallyRows][g]), 9);
  page.push_back(totals +
                 printer.Bold(std::string(10, ' ') + F(tally[kTallyRows][kTallyColumns], 8)));
  page.push_back(Rule('='));
  page.push_back(PageEnd(printer));
  return page;
}

// Built like the high forest page, with the same header and health lines, but it has no tally, so
// it always runs to the closing PageEnd. Masses are in quintals, apart from the conifers' stock in
// cubic metres.
PageLines CoppicePage(const ReportPrinter& printer, const SelectionRecord& selection,
                      const Summary& s) {
  PageLines page = PartHeader(printer,
                              " ARVENISCO FORESTALE :                                 RIEPILOGO "
                              "dati  CEDUO -  3^ parte ",
                              selection);
  page.push_back(
      printer.Bold("                                                         C E D U O"));
  page.push_back(Rule('='));
  page.push_back(" Numero Particelle totali: " + F(s.coppice_plot_count, 5) +
                 "             Superficie boscata totale: ha " +
                 F(RoundedTo(s.coppice_surface, 2), 10) + "           Provvigione totale: q.li " +
                 F(s.coppice_stock, 10));
  page.push_back(Rule());
  page.push_back(" Provvigione unit. media:  q.li " + F(s.coppice_mean_stock_per_ha, 4) +
                 "   Massima: " + F(s.coppice_max_stock_per_ha.value, 4) +
                 " nella Particella : " + PlotKey(s.coppice_max_stock_per_ha.plot) +
                 "     Minima: " + F(s.coppice_min_stock_per_ha.value, 4) +
                 " nella Particella : " + PlotKey(s.coppice_min_stock_per_ha.plot));
  page.push_back(Rule());
  page.push_back(" Ripresa totale:      q.li " + F(s.coppice_total_cut, 8) +
                 "     Ripresa unitaria: " + F(s.coppice_cut_per_ha, 5, kSingle) +
                 "     Saggio di utilizzaz.: " + F(RoundedTo(s.coppice_cut_rate, 1), 4) +
                 "     Ripresa planim. tot.: " + F(RoundedTo(s.coppice_plan_surface, 2), 10) + "%");
  page.push_back(Rule());
  // The base of every plot share on this page, the two blocks of health classes included.
  const int plots = s.coppice_plot_count;
  // Passing a base makes AddHealthLines work out the shares from the counts and ignore the
  // percentages in the summary: 15 plots of 60 print 25.
  AddHealthLines(page, s.coppice_health, {kCoppiceHealth, 5, static_cast<double>(plots)});
  page.push_back(Rule());
  page.push_back(" Conifere presenti in particelle n.     " + F(s.conifer_plot_count, 5) + " " +
                 PlotShare(s.conifer_plot_count, plots) + "%" + std::string(50, ' ') +
                 "Provvigione totale: mc. " + F(s.conifer_stock, 6, kSingle));
  page.push_back(Rule());
  // The shares of the conifers' health are of all the coppice plots.
  AddHealthLines(page, s.conifer_health, {kConiferHealth, 6, static_cast<double>(plots)});
  page.push_back(Rule());
  // This surface is rounded to whole hectares, unlike the total wooded surface at the top of the
  // page, which keeps two decimals.
  page.push_back(
      " Opere di miglioria in particelle n.    " + F(s.coppice_improvement_plot_count, 6) + " " +
      PlotShare(s.coppice_improvement_plot_count, plots) + "%" +
      "          Superf. di intervento: ha " + F(Whole(s.coppice_improvement_surface), 7) +
      "         Massa ritraib.: q.li " + F(s.coppice_improvement_mass, 7));
  page.push_back(Rule('='));
  page.push_back(PageEnd(printer));
  return page;
}

}  // namespace qvt
