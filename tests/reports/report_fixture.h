// A small mixed set of plots for the tests of the summary prints: plots of two plans stored in
// the plot table, the selection that chose them, their plot list, and a summary file of figures
// set here by hand. Each test composes the lines it expects from the same figures.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lib/lists/plot_fixture.h"
#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_data.h"
#include "reports/report_programs.h"
#include "support/test_pc.h"

namespace qvt::testing {

// Fills consecutive elements of the named column, counting from 1, so a value's place in the list
// is its element number; elements past the last value are left as TestPlot made them. Year and
// quantity columns such as AUFU and RAFU are paired by that number alone, so both lists need the
// same order and length.
inline void SetColumn(PlotRecord& record, std::string_view name,
                      std::initializer_list<std::string_view> values) {
  const Column column{PlotColumnNumber(name)};
  int element = 1;
  for (std::string_view value : values) record.SetText(column(element++), value);
}

// Plan 101_1: a callipered plot with fellings (two of them in 1997), a prescription beneath and
// an improvement work; a regular coppice; a relascope plot with nothing in the period. Plan
// 202_1: a coppice in conversion. Then 101_1 again: an estimated plot felled in 1996.
inline std::vector<PlotRecord> ReportPlots() {
  PlotRecord felled = TestPlot("101_1", "10010", "1");
  // Elements 2 and 3 both fall in 1997, so the fellings table must show their sum, 50 + 30 = 80.
  // The 500 of 1999 lies after the period 1995 to 1997 and must stay out of the plot's total of
  // 200.
  SetColumn(felled, "AUFU", {"1995", "1997", "1997", "1999"});
  SetColumn(felled, "RAFU", {"0120", "0050", "0030", "0500"});
  // The 200 of 1995 belongs to the coppice cuts table, where this plot is expected beside the
  // coppice plots.
  SetColumn(felled, "AUCE", {"1995"});
  SetColumn(felled, "MUCE", {"00200"});
  SetColumn(felled, "ANOM", {"1996"});
  SetColumn(felled, "MAOM", {"0040"});
  PlotRecord regular = TestPlot("101_1", "10020", "5");
  SetColumn(regular, "FRST", {"A REGIME"});
  SetColumn(regular, "AUP", {"1996"});
  SetColumn(regular, "MRP", {"01500"});
  SetColumn(regular, "AOPM", {"1997"});
  SetColumn(regular, "SOPM", {"00050"});
  PlotRecord outside = TestPlot("101_1", "10030", "2");
  // 1990 is before the period, so this plot is expected in the plot list but in none of the year
  // tables.
  SetColumn(outside, "AUFU", {"1990"});
  SetColumn(outside, "RAFU", {"0100"});
  PlotRecord converting = TestPlot("202_1", "20010", "5");
  SetColumn(converting, "FRST", {"DA CONVERS."});
  SetColumn(converting, "AIC", {"1995"});
  SetColumn(converting, "PUC", {"00300"});
  SetColumn(converting, "AOPM", {"1995"});
  SetColumn(converting, "SOPM", {"01200"});
  // Placed after plan 202_1 on purpose for the tables: a heading follows a change of plan in list
  // order, so 101_1 has to be headed a second time.
  PlotRecord estimated = TestPlot("101_1", "10040", "3");
  SetColumn(estimated, "AUFU", {"1996"});
  SetColumn(estimated, "RAFU", {"0010"});
  std::vector<PlotRecord> plots = {felled, regular, outside, converting, estimated};
  // Runs on the vector's own elements, hence the reference, and after the last SetColumn so that
  // it sees the finished records.
  for (PlotRecord& plot : plots) plot.PrepareForSave();
  return plots;
}

// Plan and plot run together, five characters each: 101_110010 is plan 101_1, plot 10010. The keys
// and their order must follow ReportPlots, since the expected list and headings rest on both.
inline constexpr std::array<std::string_view, 5> kListedPlots = {
    "101_110010", "101_110020", "101_110030", "202_120010", "101_110040"};

inline SelectionRecord ReportSelection() {
  SelectionRecord s;
  // Blanking each field first gives the criteria not set below a known state. They print as
  // underscores, as the minimum altitude does beside its maximum of 1500.
  for (const SelectionField& field : selection::kFields) s.SetText(field, "");
  s.SetText(selection::ScopeType, "P.A.");
  s.SetScopeCode(1, "101_1");
  s.SetScopeCode(2, "202_1");
  namespace sel = selection;
  // Decimals are held as bare digits with the last one a tenth: RUMI 0095 prints as 9,5 and RUMA
  // 1234 as 123,4. AUMI and AUMA give the period that the year tables cover.
  for (auto [field, value] : std::initializer_list<std::pair<SelectionField, std::string_view>>{
           {sel::TRMI, "1"},   {sel::TRMA, "3"},    {sel::ALMA, "1500"}, {sel::ESMI, "+"},
           {sel::EGMI, "000"}, {sel::ESMA, "+"},    {sel::EGMA, "090"},  {sel::SAMA, "30"},
           {sel::SPMI, "025"}, {sel::SPMA, "100"},  {sel::PUMI, "050"},  {sel::PUMA, "400"},
           {sel::IPMA, "25"},  {sel::RUMI, "0095"}, {sel::RUMA, "1234"}, {sel::ICMA, "150"},
           {sel::SPDO, "ABE"}, {sel::PDMI, "050"},  {sel::PDMA, "100"},  {sel::FUNZ, "PRODUTTIVA"},
           {sel::TIPF, "FA1"}, {sel::INCL, "3"},    {sel::TSUO, "0"},    {sel::ACCI, "1"},
           {sel::VIAB, "2"},   {sel::SFFU, "1"},    {sel::AUMI, "1995"}, {sel::AUMA, "1997"},
           {sel::EEPI, "P"}}) {
    s.SetText(field, value);
  }
  return s;
}

// The figures of the summary file, chosen so that each form of the pages shows: rounding of
// halves, cut decimals, shares below 1, equal tally totals, an extreme that no plot set.
inline Summary ReportSummary() {
  Summary s;
  s.plot_count = 5;
  s.regression_plot_count = 3;
  // The three partial surfaces below, 40 + 30 + 50, add up to this 120, which is also the divisor
  // of their printed shares.
  s.total_surface = 120;
  s.wooded_plot_count = 4;
  s.wooded_surface = 40;
  s.grassland_plot_count = 1;
  s.unproductive_surface = 30;
  s.uncultivated_plot_count = 0;
  s.non_wooded_productive_surface = 50;
  // Listed from the largest mass down and adding up to the 1000 of total_group_mass, so a share is
  // the mass divided by ten: 456.78 gives 45.678, printed as 45.6. The groups of mass 0 do not
  // appear on the page.
  const std::array<std::pair<double, std::string_view>, 9> groups = {{{456.78, "ABA"},
                                                                      {300, "PCA"},
                                                                      {240.72, "FAS"},
                                                                      {2.5, "LRD"},
                                                                      {0, "CAS"},
                                                                      {0, "OSC"},
                                                                      {0, "QUI"},
                                                                      {0, "QUT"},
                                                                      {0, "QUP"}}};
  for (int i = 0; i < 9; ++i) {
    s.group_mass[i] = groups[i].first;
    s.group_code[i] = groups[i].second;
  }
  s.total_group_mass = 1000;
  s.landslide_count = 2;
  s.avalanche_count = 1;
  s.roughness_count = 0;
  s.road_count = 3;
  s.road_km = 12.3456;
  // This is 12.3456 km over 120 ha. The page rounds the length to 12.35 but cuts this figure to
  // .102.
  s.road_km_per_ha = 0.10288;
  s.infrastructure_count = 1;
  s.tourism_pressure_count = {0, 0, 1, 2, 0};
  s.tourism_damage_count = {0, 0, 0, 1, 1};

  s.high_forest_plot_count = 3;
  s.high_forest_surface = 30.5;
  s.high_forest_volume = 4567.891;
  // The callipered, relascope and estimated surfaces, 10.256 + 0 + 20.244, make up the 30.5 of the
  // high forest, so their shares come to 33.6, 0 and 66.4.
  s.callipered_surface = 10.256;
  s.callipered_volume = 2345.678;
  s.callipered_trees = 1234;
  s.relascope_surface = 0;
  s.estimated_surface = 20.244;
  s.estimated_volume = 2222.2;
  s.regression_intercept = 12.5;
  s.regression_slope = 0.75;
  // A half on purpose: rounding goes to the even neighbour, so 245.5 prints as 246, while the
  // means 28.5 and 22.5 further down print as 28 and 22.
  s.mean_stock_per_ha = 245.5;
  s.max_stock_per_ha = {410.4, "101_110010"};
  s.min_stock_per_ha = {80.6, "101_110040"};
  s.mean_basal_area = 28.5;
  s.max_basal_area = {35.2, "101_110010"};
  s.min_basal_area = {20.7, "101_110040"};
  s.mean_stature = 22.5;
  s.max_stature = {27, "101_110010"};
  s.min_stature = {18, "101_110040"};
  s.mean_potential_stature = 23.46;
  s.max_potential_stature = {25.04, kNoPlot};
  s.min_potential_stature = {20.16, "101_110040"};
  s.mean_cultural_stature = 23.45;
  s.max_cultural_stature = {26, "101_110010"};
  s.min_cultural_stature = {9, "101_110040"};
  s.current_increment = 123.4;
  s.current_increment_per_ha = 4.04;
  s.increment_pct = 2.75;
  s.total_cut = 456;
  s.cut_per_ha = 14.96;
  s.cut_rate = 12.34;
  // Element 1 is OTTIMO, 2 BUONO, 3 MEDIOCRE and 4 SCADENTE; element 0 has no place on the page.
  // The other health figures are laid out alike.
  s.health.count = {0, 1, 2, 0, 0};
  s.health.pct = {0, 33.33333, 66.66667, 0, 0};
  s.health.surface = {0, 10.256, 20.244, 0, 0};
  s.under_coppice_count = 1;
  s.under_coppice_local_count = 1;
  s.under_coppice_mass = 150.5;
  s.under_coppice_health.count = {0, 1, 0, 0, 0};
  s.under_coppice_health.pct = {0, 100, 0, 0, 0};
  s.under_coppice_health.surface = {0, 10.256, 0, 0, 0};
  s.under_coppice_plan_count = 1;
  s.under_coppice_plan_surface = 2.5;
  s.under_coppice_plan_mass = 80;
  s.improvement_plot_count = 1;
  s.improvement_mass = 40;
  // ABA and PCA share the largest total, FAS follows.
  s.group_tally[1][1] = 10;
  // The first index is the diameter class, 1 for 20 cm and 2 for 25 cm; the second is the species,
  // 1 for ABA, 3 for PCA and 13 for FAS.
  s.group_tally[2][1] = 5;
  s.group_tally[1][3] = 15;
  s.group_tally[3][13] = 7;
  // Column 27 holds the total of each class and row 17 that of each species, so both must be
  // changed along with a cell: 25 + 5 + 7 and 15 + 15 + 7 both give 37.
  s.group_tally[1][27] = 25;
  s.group_tally[2][27] = 5;
  s.group_tally[3][27] = 7;
  s.group_tally[17][1] = 15;
  s.group_tally[17][3] = 15;
  s.group_tally[17][13] = 7;
  s.group_tally[17][27] = 37;
  // Distinct species totals from the largest down, starting at element 1: the 15 shared by ABA and
  // PCA is entered once.
  s.group_tally_rank[1] = 15;
  s.group_tally_rank[2] = 7;

  s.coppice_plot_count = 2;
  s.coppice_surface = 15.556;
  s.coppice_stock = 1800;
  s.coppice_mean_stock_per_ha = 120;
  s.coppice_max_stock_per_ha = {150, "101_110020"};
  s.coppice_min_stock_per_ha = {90, "202_120010"};
  s.coppice_total_cut = 1800;
  s.coppice_cut_per_ha = 10.55556;
  s.coppice_cut_rate = 12.34;
  s.coppice_plan_surface = 3.456;
  s.coppice_health.count = {0, 1, 1, 0, 0};
  s.coppice_health.surface = {0, 7.5, 8.056, 0, 0};
  s.conifer_plot_count = 1;
  s.conifer_stock = 12.5;
  s.conifer_health.count = {0, 1, 0, 0, 0};
  s.conifer_health.surface = {0, 7.5, 0, 0, 0};
  s.coppice_improvement_plot_count = 2;
  s.coppice_improvement_surface = 12.5;  // the file holds it in whole hectares: 12
  s.coppice_improvement_mass = 250;
  return s;
}

// STRIEQV1 goes on to STRIEQV2 and both leave for MENU0QVT, so a run started at the first needs
// the three entries.
constexpr std::array kReportPrograms = {
    ProgramInfo{"STRIEQV1", RunSummaryPrint, 0},
    ProgramInfo{"STRIEQV2", RunSummaryPrintParts, 0},
    ProgramInfo{"MENU0QVT", MenuStub, 0},
};

// A PC with the mixed plots stored and the three work files written.
class ReportPc : public TestPc {
 public:
  ReportPc() {
    UsePrograms(kReportPrograms);
    StorePlots(machine, ReportPlots());
    WriteSelectionRecord(disks, ReportSelection());
    PlotListWriter list(disks);
    for (std::string_view key : kListedPlots) list.Add(key.substr(0, 5), key.substr(5, 5));
    list.Close();
    WriteSummaryData(disks, ReportSummary());
  }
};

}  // namespace qvt::testing
