/*
 * Lays out the numbered summary screens in text mode, each at fixed rows and columns of the page.
 * A screen starts with the shared frame, which clears the page, then adds its coloured band, rules
 * and key prompt; except for the tally and the plot list, a row builder then turns the ready-made
 * totals of a Summary into labelled rows for PutRows. Nothing is computed here beyond rounding and
 * formatting, so a wrong figure comes from the summary and a misplaced one from here. The drawing
 * functions return without waiting for a key, apart from the plot list, which pauses between its
 * own pages; the caller then reads the paging key through ScreenKey.
 */
#include "elab/summary_screens.h"

#include <algorithm>
#include <array>
#include <string>

#include "elab/scope_names.h"
#include "elab/screen_rows.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

// The attribute of ordinary text; kTitle swaps its two colours for the title bars and the plan
// headings of the list.
constexpr std::uint8_t kPlain = Attribute(7, 0);
constexpr std::uint8_t kTitle = Attribute(0, 7);

std::string_view ScopeNameOf(const SelectionRecord& selection) {
  return ScopeTitle(selection.Text(selection::ScopeType));
}

// Brings a text to exactly one screen row, so that the bar's colour runs to the right edge. A text
// longer than the row is cut, not wrapped. Lengths are in bytes, which match columns only for code
// page 437 text, not for UTF-8.
std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(kColumns, ' ');
  return row;
}

// Shared by screens 2 to 5. The general screen has its own prompt without PgUp, as no screen comes
// before it, and the plot list has one that also names ESC.
constexpr std::string_view kKeyPrompt =
    "         Battere un tasto qualsiasi per continuare - PgUp per videata precedente";

// The labels of health classes 2 to 4; class 1 names the stand.
constexpr std::array<std::string_view, 3> kLowerHealthLabels = {
    "                               BUONO n. ",
    "                            MEDIOCRE n. ",
    "                            SCADENTE n. ",
};
// These three and the labels of the lower classes are all 40 characters long, so the counts of the
// four classes stand under each other. That is why "ceduo" has two blanks before its colon and
// "conifere:" has none after it; a changed wording must keep the length.
constexpr std::string_view kHighForestHealth = " Stato fitosanitario fustaia: OTTIMO n. ";
constexpr std::string_view kCoppiceHealth = " Stato fitosanitario ceduo  : OTTIMO n. ";
constexpr std::string_view kConiferHealth = " Stato fitosanitario conifere:OTTIMO n. ";

// Counts and their shares of the plots of their kind, as every count row shows them.
void AddCount(std::vector<Piece>& pieces, double count, double pct) {
  // The blanks inside the masks are part of the layout: one after the count and one before the
  // share keep the two figures apart without a label between them.
  pieces.push_back(Value("#,### ", count));
  pieces.push_back(Percent(" ###", pct));
}

// A row of a count with its share, then a label and a figure.
DataRow CountRow(int row, std::string_view label, double count, double pct, std::string_view then,
                 std::string_view mask, double value) {
  DataRow counted{row, {Label(label)}};
  AddCount(counted.pieces, count, pct);
  counted.pieces.push_back(Label(then));
  counted.pieces.push_back(Value(mask, value));
  return counted;
}

// Adds one row per health class, on consecutive screen rows from first_row: 11 gives rows 11 to 14
// for four classes. The caller must leave those rows free of its other data.
void AddHealthRows(std::vector<DataRow>& rows, int first_row, std::string_view first_label,
                   const HealthClasses& health) {
  // Classes count from 1 in the health arrays, while the label table starts at class 2, hence k -
  // 2: class 4 takes entry 2. More than four classes would read past that table.
  for (int k = 1; k <= kHealthClasses; ++k) {
    DataRow row{first_row + k - 1, {Label(k == 1 ? first_label : kLowerHealthLabels[k - 2])}};
    AddCount(row.pieces, health.count[k], health.pct[k]);
    row.pieces.push_back(Label("       Superf.: ha "));
    row.pieces.push_back(Value("###,###.##", health.surface[k]));
    rows.push_back(std::move(row));
  }
}

// Screen 1.

void DrawGeneralRows(TextScreen& screen, const Summary& s) {
  // Rows may be listed in any order, since each carries its own screen row. In rows 10 to 13 the
  // left label has 24 characters and the count mask 5, so after three blanks the vertical bar
  // falls in column 33, where DrawGeneralScreen puts its tees. The _pc literals are needed
  // wherever a label holds a character outside ASCII, so that it takes one byte and one column.
  std::vector<DataRow> rows = {
      {9,
       {Label(
           " QUADRO DEL PARTICELLARE        ║             QUADRO DELLE SUPERFICI            "_pc)}},
      {10,
       {Label(" N. totale  particelle: "), Value("#,###", s.plot_count),
        Label("   ║  Superficie    totale: ha "_pc), Value("#,###,###.####", s.total_surface)}},
      {11,
       {Label(" N. particelle boscate: "), Value("#,###", s.wooded_plot_count),
        Label("   ║  Superficie   boscata: ha "_pc), Value("#,###,###.##  ", s.wooded_surface),
        Percent("###.#", s.wooded_surface_pct)}},
      {12,
       {Label(" N. partic. a prateria: "), Value("#,###", s.grassland_plot_count),
        Label("   ║  Superficie improdut.: ha "_pc),
        Value("#,###,###.##  ", s.unproductive_surface),
        Percent("###.#", s.unproductive_surface_pct)}},
      {13,
       {Label(" N. partic. improdutt.: "), Value("#,###", s.uncultivated_plot_count),
        Label("   ║  Sup. prod. non bosc.: ha "_pc),
        Value("#,###,###.##  ", s.non_wooded_productive_surface),
        Percent("###.#", s.non_wooded_productive_pct)}},
      {15,
       {Label(" COMPOSIZIONE: incidenza delle masse (delle specie presenti  -  tutti i tipi di")}},
      {18, {Label(" PARTICELLE INTERESSATE DA:")}},
  };

  // Completes the sentence begun on row 15, then lists the species groups in their stored order,
  // not by size. Groups without mass are passed over and do not use up one of the six places. With
  // codes of three characters, six groups fill the row exactly: 14 + 6 * 11 = 80 columns.
  DataRow composition{16, {Label(" rilievo)     ")}};
  for (int i = 0, shown = 0; i < kSpeciesGroups && shown < 6; ++i) {
    if (s.group_mass[i] <= 0) continue;
    ++shown;
    composition.pieces.push_back(Label(" " + s.group_code[i] + " "));
    composition.pieces.push_back({Paint::kValue, NumberMask("###.#", s.group_mass_pct[i]) + "%"});
  }
  rows.push_back(std::move(composition));

  DataRow conditions{19, {Label(" Movim. fran.: n.")}};
  AddCount(conditions.pieces, s.landslide_count, s.landslide_pct);
  conditions.pieces.push_back(Label("  Valanghe: n."));
  AddCount(conditions.pieces, s.avalanche_count, s.avalanche_pct);
  conditions.pieces.push_back(Label("  Accident.: n. "));
  AddCount(conditions.pieces, s.roughness_count, s.roughness_pct);
  rows.push_back(std::move(conditions));

  DataRow roads{20, {Label(" Viabilità:    n."_pc)}};
  AddCount(roads.pieces, s.road_count, s.road_pct);
  roads.pieces.push_back(Label("  Num. Kilom.:"));
  roads.pieces.push_back(Value("#,###.##", s.road_km));
  roads.pieces.push_back(Label("      Ind. Viab.: Km./ha "));
  roads.pieces.push_back(Value("#.###", s.road_km_per_ha));
  rows.push_back(std::move(roads));

  DataRow works{21, {Label(" Infrastrutt.: n.")}};
  AddCount(works.pieces, s.infrastructure_count, s.infrastructure_pct);
  rows.push_back(std::move(works));

  // Entry 0 belongs to class 2, as the loop below starts there; class 1 of pressure and damage is
  // not shown. Both tables must keep an entry for each class from 2 to 4.
  constexpr std::string_view kPressure[] = {" Pressione turist.: Scarsa ", "    Media ",
                                            "    Forte "};
  constexpr std::string_view kDamage[] = {" Danni da turismo.: Scarsi ", "    Medi  ",
                                          "    Forti "};
  DataRow pressure{22, {}}, damage{23, {}};
  for (int k = 2; k <= 4; ++k) {
    pressure.pieces.push_back(Label(kPressure[k - 2]));
    AddCount(pressure.pieces, s.tourism_pressure_count[k], s.tourism_pressure_pct[k]);
    damage.pieces.push_back(Label(kDamage[k - 2]));
    AddCount(damage.pieces, s.tourism_damage_count[k], s.tourism_damage_pct[k]);
  }
  rows.push_back(std::move(pressure));
  rows.push_back(std::move(damage));
  PutRows(screen, rows);
}

// Screen 2: a plot key that no plot set shows blank.
std::vector<Piece> ExtremeRow(std::string_view label, std::string_view mean_mask, double mean,
                              std::string_view max_label, std::string_view extreme_mask,
                              const Extreme& max, std::string_view plot_label,
                              std::string_view min_label, const Extreme& min) {
  // The labels make up for the different widths of the masks, so the columns of rows 19 to 23
  // agree. Mean and "Max:" label take nine columns together (3 + 6, 2 + 7 or 4 + 5), the maximum
  // and its "Part.:" label ten (3 + 7, 2 + 8 or 4 + 6). A wider mask therefore needs shorter
  // labels. One mask and one plot label serve both extremes.
  return {
      Label(label),      Value(mean_mask, mean), Label(max_label), Value(extreme_mask, max.value),
      Label(plot_label), PlotKey(max.plot),      Label(min_label), Value(extreme_mask, min.value),
      Label(plot_label), PlotKey(min.plot)};
}

// The shared layout of rows 9, 12 and 15, one for each way of surveying; the labels passed in are
// padded to the same length so that the surfaces line up.
std::vector<Piece> SurveyRow(std::string_view label, double surface, double pct, double volume) {
  return {Label(label), Value("###,###.## ", surface), Percent("###.#", pct), Label("  Massa: mc "),
          Value("##,###,###.##", volume)};
}

// Follows the callipered and the relascope row only; the estimated surface has no row of trees.
std::vector<Piece> TreesRow(double trees, double per_ha) {
  return {Label(" N. alberi censiti: "), Value("##,###,###", trees),
          Label("                       N. alberi/ha: "), Value("###", per_ha)};
}

void DrawHighForestRows(TextScreen& screen, const Summary& s) {
  std::vector<DataRow> rows = {
      {7,
       {Label(" N. Part. tot.: "), Value("#,###", s.high_forest_plot_count),
        Label("   Sup.bosc.tot.: ha "), Value("###,###.##", s.high_forest_surface),
        Label("   Provv.tot.: mc "), Value("##,###,###", s.high_forest_volume)}},
      {9, SurveyRow(" Superficie boscata cavallettata:   ha", s.callipered_surface,
                    s.callipered_surface_pct, s.callipered_volume)},
      {10, TreesRow(s.callipered_trees, s.callipered_trees_per_ha)},
      {12, SurveyRow(" Superficie boscata rilevata stat.: ha", s.relascope_surface,
                     s.relascope_surface_pct, s.relascope_volume)},
      {13, TreesRow(s.relascope_trees, s.relascope_trees_per_ha)},
      {15, SurveyRow(" Superficie boscata stimata:        ha", s.estimated_surface,
                     s.estimated_surface_pct, s.estimated_volume)},
      {19, ExtremeRow(" Provv. unit. med.: mc ", "###", s.mean_stock_per_ha, "  Max:", "###",
                      s.max_stock_per_ha, " Part.:", "  Min:", s.min_stock_per_ha)},
      {20, ExtremeRow(" Area basim. media: mq ", "###", s.mean_basal_area, "  Max:", "###",
                      s.max_basal_area, " Part.:", "  Min:", s.min_basal_area)},
      {21, ExtremeRow(" Statura att. media mt.", "##", s.mean_stature, "   Max:", "##",
                      s.max_stature, "  Part.:", "  Min:", s.min_stature)},
      {22, ExtremeRow(" Statura pot. media mt.", "##.#", s.mean_potential_stature, " Max:", "##.#",
                      s.max_potential_stature, "Part.:", "  Min:", s.min_potential_stature)},
      {23, ExtremeRow(" Statura col. media mt.", "##", s.mean_cultural_stature, "   Max:", "##",
                      s.max_cultural_stature, "  Part.:", "  Min:", s.min_cultural_stature)},
  };
  // The stock estimate, all of it in the label colours.
  std::string estimate = " Stima Provvigione unitaria :           NON DEFINIBILE";
  // The coefficients are used only when the summary marks the regression as definable; otherwise
  // the text set above stays. The slope stands inside the parenthesis, so a negative one still
  // reads correctly after the plus sign. Byte FB is the square root sign in code page 437. The S
  // after it ends the hex escape, whereas a letter from A to F would be taken into it.
  if (s.regression_definable) {
    estimate = " Stima Provvigione unitaria : " + NumberMask("####.### ", s.regression_intercept) +
               " + (" + NumberMask("###.### ", s.regression_slope) +
               " *  Area basim. * \xFBStatura )";
  }
  // Row 17 lies between the rules that DrawHighForestScreen draws on rows 16 and 18.
  rows.push_back({17, {Label(estimate)}});
  PutRows(screen, rows);
}

// Screen 3.

void DrawHighForestWorksRows(TextScreen& screen, const Summary& s) {
  // Rows 16 and 22 carry only a right-hand figure: they continue rows 15 and 21, which are already
  // full, and their leading blanks push the figure to the right. The two health blocks take rows
  // 11 to 14 and 17 to 20, so the rows between them are the only ones left for the coppice beneath
  // the high forest.
  std::vector<DataRow> rows = {
      {9,
       {Label(" Incremento corr. tot.: "), Value("###,###", s.current_increment),
        Label("   Incr. corr. unit.: "), Value("##.#", s.current_increment_per_ha),
        Label("   Incr. percent.: "), Percent("#.#", s.increment_pct)}},
      {10,
       {Label(" Ripresa totale       : "), Value("###,###", s.total_cut),
        Label("  Ripresa unitaria : "), Value("###.#", s.cut_per_ha), Label("  Saggio di ut. : "),
        Percent("##.#", s.cut_rate)}},
      {16,
       {Label("                                                           MASSA q.li "),
        Value("##,###,###", s.under_coppice_mass)}},
      {22,
       {Label("                                                     Massa ritraib. q.li "),
        Value("###,###", s.under_coppice_plan_mass)}},
  };
  AddHealthRows(rows, 11, kHighForestHealth, s.health);

  DataRow beneath{15, {Label(" Ceduo sottop.: PRESENTE n.")}};
  AddCount(beneath.pieces, s.under_coppice_count, s.under_coppice_pct);
  beneath.pieces.push_back(Label("  LOCAL. n."));
  AddCount(beneath.pieces, s.under_coppice_local_count, s.under_coppice_local_pct);
  beneath.pieces.push_back(Label(" DIFF. n."));
  AddCount(beneath.pieces, s.under_coppice_spread_count, s.under_coppice_spread_pct);
  rows.push_back(std::move(beneath));

  AddHealthRows(rows, 17, kCoppiceHealth, s.under_coppice_health);

  rows.push_back(CountRow(21, " Prescriz. per ceduo sott. in part. n.  ",
                          s.under_coppice_plan_count, s.under_coppice_plan_pct,
                          "  Sup. di interv.: ha ", "###,###", s.under_coppice_plan_surface));
  rows.push_back(CountRow(23, " Opere di miglioria in part. n.         ", s.improvement_plot_count,
                          s.improvement_plot_pct, "   Massa ritraib. mc. ", "###,###",
                          s.improvement_mass));
  PutRows(screen, rows);
}

// Screen 5.

void DrawCoppiceRows(TextScreen& screen, const Summary& s) {
  // Masses of the coppice are in quintals, but the conifer stock on row 17 is in cubic metres, so
  // the two must not be added or compared as they stand. The health blocks fill rows 13 to 16 and
  // 18 to 21 around that row.
  std::vector<DataRow> rows = {
      {9,
       {Label(" N. Part. tot.: "), Value("#,###", s.coppice_plot_count),
        Label("  Sup.bosc.tot.: ha "), Value("###,###.##", s.coppice_surface),
        Label("  Provv.tot.: q.li "), Value("##,###,###", s.coppice_stock)}},
      {10,
       {Label(" Provv. un. med.: q.li "), Value("####", s.coppice_mean_stock_per_ha),
        Label(" Max:"), Value("####", s.coppice_max_stock_per_ha.value), Label(" Part.:"),
        PlotKey(s.coppice_max_stock_per_ha.plot), Label(" Min:"),
        Value("###", s.coppice_min_stock_per_ha.value), Label(" Part.:"),
        PlotKey(s.coppice_min_stock_per_ha.plot)}},
      {11,
       {Label(" Ripresa totale : q.li "), Value("#,###,###", s.coppice_total_cut),
        Label("  Ripresa unit.: "), Value("#,###", s.coppice_cut_per_ha),
        Label("   Saggio di util.: "), Percent("###.#", s.coppice_cut_rate)}},
      {12, {Label(" Ripresa planim. tot.: "), Value("###,###.##", s.coppice_plan_surface)}},
      {23, {Label(" Massa ritraibile: q.li "), Value("#,###,###", s.coppice_improvement_mass)}},
  };
  AddHealthRows(rows, 13, kCoppiceHealth, s.coppice_health);

  rows.push_back(CountRow(17, " Conifere presenti in part. n.   ", s.conifer_plot_count,
                          s.conifer_plot_pct, "     Provvigione totale: mc. ", "###,###",
                          s.conifer_stock));

  AddHealthRows(rows, 18, kConiferHealth, s.conifer_health);

  // The surface of the works is summed exactly and shown in whole hectares.
  rows.push_back(CountRow(22, " Opere di miglioria in part. n.  ", s.coppice_improvement_plot_count,
                          s.coppice_improvement_plot_pct, "      Superf. di interv.: ha ",
                          "###,###", static_cast<double>(Nearest(s.coppice_improvement_surface))));
  PutRows(screen, rows);
}

// Screen 4: a number in plain form with its last digit at the column.
void PutTallyNumber(TextScreen& screen, int row, int last_digit_column, double value,
                    std::uint8_t attr) {
  // NumberText leaves a blank after the number, so the text must end one column past the last
  // digit. For 125 as " 125 ", five characters with the last digit due in column 17, it starts at
  // 17 + 2 - 5 = 14 and its closing blank falls in column 18.
  const std::string text = NumberText(value);
  screen.Put(row, last_digit_column + 2 - static_cast<int>(text.size()), text, attr);
}

// Six groups are as many as fit: the sixth has its last digit in column 67 and a blank in 68, just
// short of the totals at column 70. The row totals end in column 79 so that their closing blank
// still falls on the row.
constexpr int kTallyColumnsShown = 6;
constexpr int kTallyTotalsColumn = 70;
constexpr int kTallyRowTotalDigit = 79;
constexpr std::uint8_t kTallyHeading = Attribute(0, 2);
constexpr std::uint8_t kTallyCell = Attribute(7, 0);

}  // namespace

// Must come before anything else on a screen, because it clears the page. It fills rows 1 to 5;
// the screens put their own content from row 6 down, except the tally, which also takes over rows
// 3 to 5.
void DrawSummaryFrame(TextScreen& screen, const SelectionRecord& selection,
                      std::string_view number) {
  screen.SetColors(7, 0);
  screen.ClearPage();
  std::string numbered = std::string(number) + "\xA6";  // ª
  // Right-aligns the screen number in 15 characters: "1" with its ordinal sign makes 2, so 13
  // blanks go in front. The number may have at most 14 characters, as a longer one would make the
  // unsigned subtraction wrap round to a huge count.
  numbered.insert(0, 15 - numbered.size(), ' ');
  screen.Put(1, 1, Padded(" REGIONE DEL KORBAL  -  SELVORIA  -  DORMELLO "), kTitle);
  screen.Put(2, 1, Padded(" ARVENISCO FORESTALE :   RIEPILOGO" + numbered + " videata  "), kTitle);
  screen.Put(3, 1, " Ambito territoriale: " + std::string(ScopeNameOf(selection)), kPlain);
  // The label has eight characters, so the first bar stands in column 9. With codes of seven
  // characters the next bars follow at 17, 25 and so on, which is where the tees on row 5 are put.
  std::string codes = " Codici:";
  for (int slot = 1; slot <= kScopeSlots; ++slot) {
    codes += std::string(kDoubleBar) + std::string(selection.ScopeCode(slot));
  }
  screen.Put(4, 1, codes, kPlain);
  PutRule(screen, 5, kDoubleRule, kPlain);
  // The tees overwrite single characters of the rule, so the rule has to be drawn first.
  for (int column = 9; column <= 73; column += 8) {
    screen.Put(5, column, std::string(1, kDoubleUpTee), kPlain);
  }
}

// The two tees in column 33 close the vertical bar of rows 9 to 13 at the rules above and below
// it, and must move together with that bar. They go over the rules, hence after them.
void DrawGeneralScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection) {
  DrawSummaryFrame(screen, selection, "1");
  PutBand(screen, {7, 30, Attribute(14, 4), "PROSPETTO GENERALE"});
  PutRule(screen, 8, kDoubleRule, kPlain);
  screen.Put(8, 33, std::string(1, kDoubleDownTee), kPlain);
  PutRule(screen, 14, kDoubleRule, kPlain);
  screen.Put(14, 33, std::string(1, kDoubleUpTee), kPlain);
  PutRule(screen, 17, kSingleRule, kPlain);
  PutRule(screen, 24, kDoubleRule, kPlain);
  screen.Put(25, 1,
             "                                       Battere un tasto qualsiasi per continuare",
             kPlain);
  DrawGeneralRows(screen, s);
}

// The rules use exactly the rows that DrawHighForestRows leaves empty between row 7 and row 19; a
// data row moved onto one of them would overwrite it.
void DrawHighForestScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection) {
  DrawSummaryFrame(screen, selection, "2");
  PutBand(screen, {6, 36, Attribute(1, 2), "FUSTAIA (1)"});
  for (int row : {8, 11, 14, 16, 18}) PutRule(screen, row, kSingleRule, kPlain);
  PutRule(screen, 24, '-', kPlain);
  screen.Put(25, 1, kKeyPrompt, kPlain);
  DrawHighForestRows(screen, s);
}

void DrawHighForestWorksScreen(TextScreen& screen, const Summary& s,
                               const SelectionRecord& selection) {
  DrawSummaryFrame(screen, selection, "3");
  PutBand(screen, {7, 36, Attribute(1, 2), "FUSTAIA (2)"});
  PutRule(screen, 8, '-', kPlain);
  PutRule(screen, 24, kDoubleRule, kPlain);
  screen.Put(25, 1, kKeyPrompt, kPlain);
  DrawHighForestWorksRows(screen, s);
}

void DrawTallyScreen(TextScreen& screen, const Summary& s) {
  // This screen shows no scope, so an empty selection is enough for the frame, and rows 3 to 5 are
  // then blanked for the tally's own headings.
  DrawSummaryFrame(screen, SelectionRecord(), "4");
  for (int row = 3; row <= 5; ++row) screen.Put(row, 1, std::string(kColumns, ' '), kPlain);
  screen.Put(3, 1,
             "       FUSTAIA: PIEDILISTA  (solo dei rilievi tipo 1 e 2 - con piedilista)      ",
             Attribute(2, 1));
  screen.Put(4, 1, Padded(" Cl. diam."), kTallyHeading);
  screen.Put(4, kTallyTotalsColumn, "|   TOTALI ", kTallyHeading);
  PutRule(screen, 5, '-', kPlain);
  // Rows 1 to kTallyRows - 1 of the table are the diameter classes, in steps of 5 cm: r = 1 is
  // class 20 on screen row 6, r = 2 is class 25 on row 7. The last row of the table holds the
  // totals of the columns and its last column those of the rows. The classes have to end by screen
  // row 21, as a rule follows on row 22.
  for (int r = 1; r < kTallyRows; ++r) {
    const int row = r + 5;
    screen.Put(row, 1, " cm." + NumberText(r * 5 + 15), kTallyHeading);
    screen.Put(row, kTallyTotalsColumn, "|", kPlain);
    // The totals are read from the table and not added up from the columns drawn below, so they do
    // not depend on which groups are shown.
    PutTallyNumber(screen, row, kTallyRowTotalDigit, s.group_tally[r][kTallyColumns], kTallyCell);
  }
  PutRule(screen, 22, '-', kPlain);
  screen.Put(23, 1, " TOTALI ", kTallyHeading);
  screen.Put(23, kTallyTotalsColumn, "|", kPlain);
  PutTallyNumber(screen, 23, kTallyRowTotalDigit, s.group_tally[kTallyRows][kTallyColumns],
                 Attribute(15, 4));

  std::vector<int> groups = TallyColumns(s, kTallyColumnsShown);
  // Keeps the columns clear of the totals even if more groups come back than were asked for. With
  // fewer groups the remaining columns simply stay empty.
  if (groups.size() > kTallyColumnsShown) groups.resize(kTallyColumnsShown);
  for (std::size_t p = 1; p <= groups.size(); ++p) {
    // Group numbers count from 1 in the columns of the tally but from 0 in the list of codes,
    // hence g - 1 for the heading. The first group shown has its heading from column 15 and its
    // last digits in column 17, the next ones ten columns further on.
    const int g = groups[p - 1];
    const int last_digit = 10 * static_cast<int>(p) + 7;
    screen.Put(4, 10 * static_cast<int>(p) + 5, s.group_tally_code[g - 1], kTallyHeading);
    for (int r = 1; r < kTallyRows; ++r) {
      PutTallyNumber(screen, r + 5, last_digit, s.group_tally[r][g], kTallyCell);
    }
    PutTallyNumber(screen, 23, last_digit, s.group_tally[kTallyRows][g], kTallyHeading);
  }
  PutRule(screen, 24, kDoubleRule, kPlain);
  screen.Put(25, 1, kKeyPrompt, kPlain);
}

void DrawCoppiceScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection) {
  DrawSummaryFrame(screen, selection, "5");
  PutBand(screen, {7, 37, Attribute(15, 6), "CEDUO"});
  PutRule(screen, 8, kDoubleRule, kPlain);
  PutRule(screen, 24, kDoubleRule, kPlain);
  screen.Put(25, 1, kKeyPrompt, kPlain);
  DrawCoppiceRows(screen, s);
}

// The one test for whether screen 4 exists. The summaries program asks it when paging forward from
// screen 3 and when paging back from screen 5, so both directions skip the tally alike.
bool TallyShown(const Summary& s, const SelectionRecord& selection) {
  return selection.Text(selection::EEPI) == "P" && s.regression_plot_count != 0;
}

// Ends a full page of the plot list. The key pressed is dropped, so PgUp or Esc here only turns
// the page, and the page is left entirely blank, without the frame.
void WaitForNextPage(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.Put(25, 1, "La lista delle particelle continua ancora - un tasto qualsiasi per continuare",
             Attribute(7, 1));
  machine.DiscardKeys(15);
  machine.WaitKey();
  screen.SetColors(7, 0);
  screen.ClearPage();
}

// Keys still waiting are discarded first, so that one typed ahead while a screen was being drawn
// does not page past it unseen. What the key means is left to the caller.
Key ScreenKey(Machine& machine) {
  machine.DiscardKeys(15);
  return machine.WaitKey();
}

// Prints the plots one after another under a heading for each plan, over as many pages as needed.
// It pauses only between pages: after the last one it returns at once, and the caller waits for
// the key.
void ShowPlotListScreen(Machine& machine, const SelectionRecord& selection,
                        const std::vector<PlotListEntry>& plots) {
  TextScreen& screen = machine.screen();
  DrawSummaryFrame(screen, selection, "6");
  PutBand(screen, {6, 24, Attribute(15, 3), "LISTA DELLE PARTICELLE SELEZIONATE"});
  PutRule(screen, 7, kDoubleRule, kPlain);

  // The place of the next text, counted from 1. The list starts on row 8 of the first page, below
  // the frame and the band.
  int row = 8, column = 1;
  // Only a view of the preceding entry's code, not a copy. The loop must therefore go through the
  // list by reference, and the list must not change meanwhile.
  std::string_view previous;
  const auto put = [&](const std::string& text, std::uint8_t attr) {
    // A text that would pass the right edge moves whole to the next row: eight characters at
    // column 75 would end in column 82, so they start the next row instead.
    if (column + static_cast<int>(text.size()) - 1 > kColumns) {
      ++row;
      column = 1;
    }
    screen.Put(row, column, text, attr);
    column += static_cast<int>(text.size());
    // A text ending exactly at the edge moves the position on at once. Column 1 thus means that
    // nothing has been written on the current row, which the tests for a new plan and for the last
    // row rely on.
    if (column > kColumns) {
      ++row;
      column = 1;
    }
  };
  for (const PlotListEntry& entry : plots) {
    const bool new_plan = entry.PlanCode() != previous;
    // A page is never broken inside a row of plots.
    if (row > 23 && (column > 73 || new_plan)) {
      WaitForNextPage(machine);
      // The new page has no frame, so the list goes on from row 1. If the break falls within a
      // plan, its heading is not repeated and the plot numbers just continue.
      row = column = 1;
    }
    if (new_plan) {
      // A plan's heading starts a row of its own; when the row before was filled to the edge the
      // position is already there, and a further step would leave an empty row.
      if (column != 1) {
        ++row;
        column = 1;
      }
      put(" Piano di Assestamento : " + std::string(entry.PlanCode()) + " :   ", kTitle);
      put(" " + std::string(entry.PlotNumber()) + " ", kPlain);
    } else {
      put(std::string(entry.PlotNumber()) + " ", kPlain);
    }
    previous = entry.PlanCode();
  }
  // With column 1 the current row is still empty, so the last one written is the row above. A list
  // that fills row 23 to the edge stands at row 24, column 1, and still gets the rule; one that
  // has plots on row 24 does not, as the rule would overwrite them.
  const int last_row = column == 1 ? row - 1 : row;
  if (last_row < 24) PutRule(screen, 24, kDoubleRule, kPlain);
  screen.Put(25, 1,
             " Battere un tasto per continuare - PgUp per videata precedente - ESC per uscire ",
             kPlain);
}

}  // namespace qvt
