/*
 * Adds up the figures of the selected plots in one Summary, then turns the sums into means,
 * shares, ranks and a regression line. SumSelectedPlots drives the work: a PlotSource such as the
 * one from TablePlots fetches a listed record, AddPlotToSummary routes it by survey type to the
 * high forest or coppice sums, and FinishSummary closes the totals. Until FinishSummary has run,
 * the Summary holds raw sums, lowest values may still be at their start, and the composition is in
 * table order. The helpers at the top read the text fields of a record as numbers.
 */
#include "lib/summaries/summary_totals.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "lib/records/plot_table.h"

namespace qvt {
namespace {

using namespace plot;

// Survey types of RIL1.
constexpr int kCalliperCount = 1;
constexpr int kRelascope = 2;
constexpr int kEstimate = 3;
// The order of these values matters: tests below compare with "less than", so that types under 3
// have a basal area and types under 4 are high forest.
constexpr int kNoSurvey = 4;
constexpr int kCoppice = 5;

// The digits of the usual stored form (blanks, then digits, then nothing that continues a
// number); nullopt for any other form, which the general number parsing reads.
std::optional<std::int64_t> PlainDigits(std::string_view text) {
  const char* c = text.data();
  const char* const end = c + text.size();
  while (c != end && *c == ' ') ++c;
  std::int64_t digits = 0;
  for (; c != end && *c >= '0' && *c <= '9'; ++c) digits = digits * 10 + (*c - '0');
  // A field of blanks alone gets here with no digit read and gives 0, not nullopt.
  if (c == end) return digits;
  // These characters may continue a number, so "-5", "12.5" and "1E3" go to the general parsing;
  // another character ends the number, and "12 " gives 12.
  switch (*c) {
    case '+':
    case '-':
    case '.':
    case 'E':
    case 'e':
    case 'D':
    case 'd':
      return std::nullopt;
    default:
      return digits;
  }
}

// The value of a field as PlotRecord::Value reads it, without its general number parsing for
// the usual stored form: the summing reads some 80 fields a plot.
double Number(const PlotRecord& p, Field field) {
  // Plain digits carry an implied decimal point: "1234" in a field of 2 decimals is 1234 / 100 =
  // 12.34. The table ends at 4 decimals, so the test below must come before it is indexed.
  constexpr double kFactor[] = {1, 10, 100, 1000, 10000};
  const std::optional<std::int64_t> digits = PlainDigits(p.Text(field));
  if (!digits || field.Decimals() > 4) return p.Value(field);
  return static_cast<double>(*digits) / kFactor[field.Decimals()];
}

// A field as a whole number, rounded; a field of whole digits (a class, a tree count) is read
// as it stands.
std::int64_t WholeNumber(const PlotRecord& p, Field field) {
  // With decimals the digits alone would be too large: "127" with 1 decimal must become 12.7 and
  // then 13, which the last line does.
  if (field.Decimals() == 0) {
    if (const std::optional<std::int64_t> digits = PlainDigits(p.Text(field))) return *digits;
  }
  return Nearest(Number(p, field));
}

// A zero divisor gives 0, so an empty selection or a missing kind of plot yields zero figures
// instead of infinities or NaN.
double Ratio(double part, double whole) { return whole == 0 ? 0 : part / whole; }
double Pct(double part, double whole) { return Ratio(part, whole) * 100; }

// A one-digit class of the record as a number.
int Class(const PlotRecord& p, Column c) { return static_cast<int>(WholeNumber(p, c)); }

// A health class digit 1 to 4 counts the plot and its wooded surface; others count nowhere.
void AddHealth(HealthClasses& classes, int k, double wooded) {
  // The test also guards the arrays, since k comes straight from the record and is used as an
  // index.
  if (k < 1 || k > kHealthClasses) return;
  ++classes.count[k];
  classes.surface[k] += wooded;
}
// The divisor is the number of plots passed in, not the sum of the classes: 3 plots of 12 give 25,
// and plots without a valid digit keep the four shares below 100 in total.
void HealthShares(HealthClasses& classes, double plots) {
  for (int k = 1; k <= kHealthClasses; ++k) classes.pct[k] = Pct(classes.count[k], plots);
}

// Keeps the first plot that reaches a strictly better value.
void Higher(Extreme& e, double value, std::string_view key) {
  if (value > e.value) e = {value, std::string(key)};
}
// Zero is passed over as no measurement, so 0, 18 and 12 leave 12 as the lowest.
void Lower(Extreme& e, double value, std::string_view key) {
  if (value < e.value && value > 0) e = {value, std::string(key)};
}

// The field is compared at its full width, so the form is first padded with blanks; without that a
// short form would not match.
bool FrstIs(const PlotRecord& p, std::string_view form) {
  std::string padded(form);
  padded.resize(FRST.info().width, ' ');
  return p.Text(FRST) == padded;
}

// Runs before the survey type is looked at, so plots without forest count here too. Class 1 or a
// blank field counts nowhere.
void AddSpecialInformation(Summary& s, const PlotRecord& p) {
  if (Class(p, MOVF) > 1) ++s.landslide_count;
  if (Class(p, VALA) > 1) ++s.avalanche_count;
  if (Class(p, ACCI) > 1) ++s.roughness_count;
  // Road length is added just for plots that count as having a road, which keeps the kilometres
  // and the count about the same plots.
  if (Class(p, VIA1) > 1) {
    ++s.road_count;
    s.road_km += Number(p, KIL1);
  }
  if (Class(p, INFR) > 1) ++s.infrastructure_count;
  if (const int k = Class(p, PRTU); k >= 2 && k <= 4) ++s.tourism_pressure_count[k];
  if (const int k = Class(p, DATU); k >= 2 && k <= 4) ++s.tourism_damage_count[k];
}

// The stature that goes with the basal area in the stock regression: the cultural stature of
// uneven-aged stands when the selection is of such a structure, otherwise the actual stature.
double RegressionStature(const PlotRecord& p, const SelectionRecord& selection) {
  // The structure comes from the selection, not from the plot, so one summary uses the same kind
  // of stature for its whole regression; the first four letters are enough to tell it.
  const std::string_view form = selection.Text(selection::FRST).substr(0, 4);
  const bool uneven = form == "IRRE" || form == "CONF" || form == "DISE";
  const double h = uneven ? Number(p, SCOL) : Number(p, STAT);
  // A missing stature must not make the regression x zero: an uneven-aged plot with SCOL 0 and
  // STAT 18 is taken as 20.
  return h == 0 ? Number(p, STAT) + 2 : h;
}

void AddHighForest(Summary& s, const PlotRecord& p, std::string_view key, int survey,
                   const SelectionRecord& selection) {
  const double wooded = Number(p, SBOS);
  ++s.high_forest_plot_count;
  s.high_forest_surface += wooded;
  s.high_forest_volume += Number(p, VATP);
  const double stock = Number(p, MAUR);
  Lower(s.min_stock_per_ha, stock, key);
  Higher(s.max_stock_per_ha, stock, key);

  if (survey < kEstimate) {
    const double basal_area = Number(p, ABUR);  // m2 per ha
    // Weighted by wooded surface, because FinishSummary divides by surface: 30 m2 per ha on 2 ha
    // and 20 on 3 ha give (60 + 60) / 5 = 24.
    s.basal_area_sum += basal_area * wooded;
    Lower(s.min_basal_area, basal_area, key);
    Higher(s.max_basal_area, basal_area, key);
    ++s.regression_plot_count;
    // The regression explains stock per ha by basal area times the root of stature: 25 m2 and 16 m
    // give x = 25 * 4 = 100. Only these running sums are kept, not the points.
    const double x = basal_area * std::sqrt(RegressionStature(p, selection));
    s.regression_sum_x += x;
    s.regression_sum_xx += x * x;
    s.regression_sum_y += stock;
    s.regression_sum_xy += x * stock;
  }

  // Statures are averaged over plots without weighting: 20 and 30 give 25 whatever the surfaces of
  // the two plots.
  const double stature = Number(p, STAT);
  s.stature_sum += stature;
  Lower(s.min_stature, stature, key);
  Higher(s.max_stature, stature, key);
  const double potential = Number(p, SPOT);
  s.potential_stature_sum += potential;
  Lower(s.min_potential_stature, potential, key);
  Higher(s.max_potential_stature, potential, key);
  const double cultural = Number(p, SCOL);
  s.cultural_stature_sum += cultural;
  Lower(s.min_cultural_stature, cultural, key);
  Higher(s.max_cultural_stature, cultural, key);

  s.current_increment += Number(p, ICTR);
  s.total_cut += Number(p, RTFU);
  AddHealth(s.health, Class(p, SFFU), wooded);

  // under_coppice_count is not raised here; FinishSummary makes it from the local and spread
  // counts.
  if (const int coppice = Class(p, CEDU); coppice > 1) {
    if (coppice == 2) ++s.under_coppice_local_count;
    if (coppice == 3) ++s.under_coppice_spread_count;
    s.under_coppice_mass += Number(p, MSCE);
    AddHealth(s.under_coppice_health, Class(p, SFCE), wooded);
  }

  // The plot counts once, by its first entry, while surface and mass are summed over the entries
  // in use. With entries 1 and 3 filled, one plot and two surfaces are added. The improvement
  // works below follow the same pattern.
  if (Number(p, AUCE(1)) != 0) ++s.under_coppice_plan_count;
  for (int k = 1; k <= AUCE.info().elements; ++k) {
    if (Number(p, AUCE(k)) > 0) {
      s.under_coppice_plan_surface += Number(p, SUCE(k));
      s.under_coppice_plan_mass += Number(p, MUCE(k));
    }
  }
  if (Number(p, ANOM(1)) > 0) ++s.improvement_plot_count;
  for (int k = 1; k <= ANOM.info().elements; ++k) {
    if (Number(p, ANOM(k)) > 0) s.improvement_mass += Number(p, MAOM(k));
  }
}

void AddCoppice(Summary& s, const PlotRecord& p, std::string_view key) {
  const double wooded = Number(p, SBOS);
  const double stock = Number(p, MCEQ);  // q
  ++s.coppice_plot_count;
  s.coppice_surface += wooded;
  s.coppice_stock += stock;
  // Quintals per ha: 450 q on 1.5 ha give 300. Lower is not used for the minimum below, because it
  // would pass over a zero.
  const double per_ha = Ratio(stock, wooded);
  // Held as whole quintals; a coppice without stock may be the lowest.
  if (per_ha < s.coppice_min_stock_per_ha.value) {
    s.coppice_min_stock_per_ha = {static_cast<double>(Nearest(per_ha)), std::string(key)};
  }
  if (per_ha > s.coppice_max_stock_per_ha.value) {
    s.coppice_max_stock_per_ha = {static_cast<double>(Nearest(per_ha)), std::string(key)};
  }
  s.coppice_total_cut += Number(p, RTPA);
  s.coppice_plan_surface += Number(p, STCO);
  AddHealth(s.coppice_health, Class(p, SFCE), wooded);
  if (Number(p, PROF) > 0 || Number(p, NCCI) > 0) {
    ++s.conifer_plot_count;
    s.conifer_stock += Number(p, PROF);
  }
  // Added for coppice plots with or without conifers, and FinishSummary likewise takes the shares
  // over the whole number of coppice plots.
  AddHealth(s.conifer_health, Class(p, SFFU), wooded);
  const double work_surface = Number(p, SOPM);
  const double work_mass = Number(p, ROPM);
  if (work_surface > 0 || work_mass > 0) ++s.coppice_improvement_plot_count;
  if (work_surface > 0) s.coppice_improvement_surface += work_surface;
  if (work_mass > 0) s.coppice_improvement_mass += work_mass;
}

// The plot's species shares of its mass `mass`, and its tally when the selection asked for it.
void AddSpecies(Summary& s, const PlotRecord& p, double mass, bool tally) {
  for (int i = 1; i <= kTallySpecies; ++i) {
    const std::string_view species = p.Text(SPE(i));
    // The first empty slot ends the list and later slots are not read. The length 3 is needed
    // because a plain literal would stop at its first zero byte.
    if (species == "   " || species == std::string_view("\0\0\0", 3)) break;
    const int g = SpeciesGroupOf(species);
    if (tally) {
      for (int r = 1; r <= kDiameterClasses; ++r) {
        s.group_tally[r][g] += static_cast<std::int32_t>(WholeNumber(p, NA(i, r)));
      }
    }
    // PER is a percentage of the plot's mass: 40 of 250 m3 adds 100. group_mass counts groups from
    // 0, whereas the tally columns count from 1, hence g - 1 here and g above.
    s.group_mass[g - 1] += Number(p, PER(i)) * mass / 100;
  }
}

void OrderComposition(Summary& s) {
  std::array<int, kSpeciesGroups> order;
  std::iota(order.begin(), order.end(), 0);
  // Descending mass; groups of equal mass keep their group order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return s.group_mass[a] > s.group_mass[b]; });
  // The loop overwrites group_mass while it still needs the old values, so it reads from a copy.
  // Afterwards the index is a place in the ranking and no longer a group number; group_code tells
  // which group it is.
  const auto masses = s.group_mass;
  for (int i = 0; i < kSpeciesGroups; ++i) {
    s.group_mass[i] = masses[order[i]];
    s.group_code[i] = std::string(kSpeciesGroupTable[order[i]].code);
  }
}

void RankTally(Summary& s) {
  // Column totals go in the last row first, since both the ranks and the row sums below read them.
  for (int c = 1; c <= kSpeciesGroups; ++c) {
    s.group_tally[kTallyRows][c] = 0;
    for (int r = 1; r < kTallyRows; ++r) s.group_tally[kTallyRows][c] += s.group_tally[r][c];
  }
  // Each rank is the largest total strictly below the rank before: equal totals share one.
  for (int p = 1; p <= kSpeciesGroups; ++p) {
    // Totals of 50, 80, 50 and 20 give the ranks 80, 50, 20 and then 0. Once the totals are used
    // up, best stays 0 for the remaining ranks, which is where TallyColumns stops.
    std::int32_t best = 0;
    for (int c = 1; c <= kSpeciesGroups; ++c) {
      const std::int32_t total = s.group_tally[kTallyRows][c];
      if ((p == 1 || total < s.group_tally_rank[p - 1]) && total > best) best = total;
    }
    s.group_tally_rank[p] = best;
  }
  // The last row is included, so its cell in the last column becomes the grand total.
  for (int r = 1; r <= kTallyRows; ++r) {
    s.group_tally[r][kTallyColumns] = 0;
    for (int c = 1; c <= kSpeciesGroups; ++c)
      s.group_tally[r][kTallyColumns] += s.group_tally[r][c];
  }
}

// Equal x values leave only rounding noise in the determinant: no line can be fitted.
void FitRegression(Summary& s) {
  // Cleared first, because the early returns below must leave zeros: RegressionDefinable reads two
  // zeros as no line.
  s.regression_intercept = s.regression_slope = 0;
  s.regression_definable = false;
  const double n = s.regression_plot_count;
  if (n <= 1) return;
  // Least squares on the running sums. The points (1, 3), (2, 5) and (3, 7) give d = 3 * 14 - 6 *
  // 6 = 6, intercept (14 * 15 - 6 * 34) / 6 = 1 and slope (3 * 34 - 6 * 15) / 6 = 2.
  const double d = n * s.regression_sum_xx - s.regression_sum_x * s.regression_sum_x;
  // The limit is relative to the size of the sums, so it does not depend on the scale of x; "<="
  // also catches sums that are all zero.
  if (std::abs(d) <= 1e-9 * n * s.regression_sum_xx) return;
  s.regression_intercept =
      (s.regression_sum_xx * s.regression_sum_y - s.regression_sum_x * s.regression_sum_xy) / d;
  s.regression_slope = (n * s.regression_sum_xy - s.regression_sum_x * s.regression_sum_y) / d;
  s.regression_definable = true;
}

// A lowest value still at its start was reached by no plot and is shown as 0. The start values
// passed by FinishSummary must equal the initial ones exactly, or the start itself would appear as
// a result.
void ZeroUnmoved(Extreme& e, double start) {
  if (e.value == start) e.value = 0;
}

}  // namespace

// Both lists start in table order. OrderComposition later rearranges group_code, while
// group_tally_code keeps matching the tally columns.
Summary::Summary() {
  for (int g = 0; g < kSpeciesGroups; ++g) {
    group_code[g] = group_tally_code[g] = std::string(kSpeciesGroupTable[g].code);
  }
}

void AddPlotToSummary(Summary& s, const PlotRecord& p, std::string_view key,
                      const SelectionRecord& selection) {
  // Land surfaces and special conditions are taken before the survey type is tested, since they
  // cover the whole selection and plots without forest return early.
  s.total_surface += Number(p, STOT);
  s.unproductive_surface += Number(p, SIMP);
  s.non_wooded_productive_surface += Number(p, SPNB);
  AddSpecialInformation(s, p);

  const int survey = static_cast<int>(WholeNumber(p, RIL1));
  if (survey == kNoSurvey) {
    if (FrstIs(p, "INCOLTO")) ++s.uncultivated_plot_count;
    if (FrstIs(p, "PRATERIA")) ++s.grassland_plot_count;
    return;
  }
  const double wooded = Number(p, SBOS);
  s.wooded_surface += wooded;
  ++s.wooded_plot_count;
  if (survey == kCalliperCount) {
    s.callipered_surface += wooded;
    s.callipered_trees += Number(p, NATP);
    s.callipered_volume += Number(p, VATP);
  } else if (survey == kRelascope) {
    s.relascope_surface += wooded;
    s.relascope_trees += Number(p, NATP);
    s.relascope_volume += Number(p, VATP);
  } else if (survey == kEstimate) {
    s.estimated_surface += wooded;
    s.estimated_volume += Number(p, VATP);
  }

  if (survey < kNoSurvey) {
    AddHighForest(s, p, key, survey, selection);
    // Estimated plots are left out of the tally even when the selection asks for it; their species
    // still add to the composition.
    const bool tally = selection.Text(selection::EEPI) == "P" && survey < kEstimate;
    AddSpecies(s, p, Number(p, VATP), tally);  // m3
  } else if (survey == kCoppice) {
    AddCoppice(s, p, key);
    AddSpecies(s, p, Number(p, MCEQ) / 10, false);  // tens of quintals, about m3 of wood
  }
}

// To be called once, after the last plot. A second call would sort masses already in order and
// give them the codes of the table order, so names and masses would no longer match.
void FinishSummary(Summary& s) {
  // The total takes in groups beyond those shown, so the shares shown may add up to less than 100.
  s.total_group_mass = std::accumulate(s.group_mass.begin(), s.group_mass.end(), 0.0);
  OrderComposition(s);
  for (int i = 0; i < kSpeciesGroups; ++i) {
    s.group_mass_pct[i] =
        i < kCompositionShown && s.group_mass[i] > 0 ? Pct(s.group_mass[i], s.total_group_mass) : 0;
  }

  ZeroUnmoved(s.min_stock_per_ha, 9999);
  ZeroUnmoved(s.coppice_min_stock_per_ha, 9999);
  ZeroUnmoved(s.min_basal_area, 999.9);
  ZeroUnmoved(s.min_stature, 999);
  ZeroUnmoved(s.min_potential_stature, 999.9);
  ZeroUnmoved(s.min_cultural_stature, 999);

  s.wooded_surface_pct = Pct(s.wooded_surface, s.total_surface);
  s.unproductive_surface_pct = Pct(s.unproductive_surface, s.total_surface);
  s.non_wooded_productive_pct = Pct(s.non_wooded_productive_surface, s.total_surface);

  // AddPlotToSummary does not raise plot_count; the caller sets it, as SumSelectedPlots does from
  // the length of the list.
  const double plots = s.plot_count;
  s.landslide_pct = Pct(s.landslide_count, plots);
  s.avalanche_pct = Pct(s.avalanche_count, plots);
  s.roughness_pct = Pct(s.roughness_count, plots);
  s.road_pct = Pct(s.road_count, plots);
  s.infrastructure_pct = Pct(s.infrastructure_count, plots);
  for (int k = 2; k <= 4; ++k) {
    s.tourism_pressure_pct[k] = Pct(s.tourism_pressure_count[k], plots);
    s.tourism_damage_pct[k] = Pct(s.tourism_damage_count[k], plots);
  }
  // The road index belongs to the whole selection, high forest or not.
  s.road_km_per_ha = Ratio(s.road_km, s.total_surface);

  const double high_forest = s.high_forest_plot_count;
  s.under_coppice_count = s.under_coppice_local_count + s.under_coppice_spread_count;
  // The statures are divided directly, so this test keeps out a division by zero; the other
  // figures have the guard of Ratio.
  if (high_forest > 0) {
    s.mean_stature = s.stature_sum / high_forest;
    s.mean_potential_stature = s.potential_stature_sum / high_forest;
    s.mean_cultural_stature = s.cultural_stature_sum / high_forest;
    HealthShares(s.health, high_forest);
    HealthShares(s.under_coppice_health, s.under_coppice_count);
    s.mean_stock_per_ha = Ratio(s.high_forest_volume, s.high_forest_surface);
    // Estimated plots gave no basal area, so their surface stays out of the divisor.
    s.mean_basal_area = Ratio(s.basal_area_sum, s.callipered_surface + s.relascope_surface);
    s.current_increment_per_ha = Ratio(s.current_increment, s.high_forest_surface);
    s.increment_pct = Pct(s.current_increment, s.high_forest_volume);
    s.cut_per_ha = Ratio(s.total_cut, s.high_forest_surface);
    s.cut_rate = Pct(s.total_cut, s.high_forest_volume);
  }
  s.callipered_surface_pct = Pct(s.callipered_surface, s.high_forest_surface);
  s.relascope_surface_pct = Pct(s.relascope_surface, s.high_forest_surface);
  s.estimated_surface_pct = Pct(s.estimated_surface, s.high_forest_surface);
  s.callipered_trees_per_ha =
      static_cast<int>(Nearest(Ratio(s.callipered_trees, s.callipered_surface)));
  s.relascope_trees_per_ha =
      static_cast<int>(Nearest(Ratio(s.relascope_trees, s.relascope_surface)));
  FitRegression(s);
  // Two different bases: 8 plots with coppice among 40 of high forest are 20 percent, while 6
  // local ones among those 8 are 75 percent.
  s.under_coppice_pct = Pct(s.under_coppice_count, high_forest);
  s.under_coppice_plan_pct = Pct(s.under_coppice_plan_count, high_forest);
  s.improvement_plot_pct = Pct(s.improvement_plot_count, high_forest);
  s.under_coppice_local_pct = Pct(s.under_coppice_local_count, s.under_coppice_count);
  s.under_coppice_spread_pct = Pct(s.under_coppice_spread_count, s.under_coppice_count);

  const double coppice = s.coppice_plot_count;
  if (coppice > 0) {
    s.coppice_mean_stock_per_ha =
        static_cast<int>(Nearest(Ratio(s.coppice_stock, s.coppice_surface)));
    // The cut is spread over the planned surface, not the whole coppice surface; the rate below
    // sets it against the whole stock.
    s.coppice_cut_per_ha = Ratio(s.coppice_total_cut, s.coppice_plan_surface);
    s.coppice_cut_rate = Pct(s.coppice_total_cut, s.coppice_stock);
  }
  HealthShares(s.coppice_health, coppice);
  HealthShares(s.conifer_health, coppice);
  s.conifer_plot_pct = Pct(s.conifer_plot_count, coppice);
  s.coppice_improvement_plot_pct = Pct(s.coppice_improvement_plot_count, coppice);

  RankTally(s);
}

std::vector<int> TallyColumns(const Summary& s, int ranks) {
  std::vector<int> groups;
  for (int p = 1; p <= std::min(ranks, kSpeciesGroups); ++p) {
    if (s.group_tally_rank[p] <= 0) break;
    for (int g = 1; g <= kSpeciesGroups; ++g) {
      // Groups with equal totals share a rank and are added together, in group order, so the
      // result can hold more columns than ranks. Totals 50, 80, 50 and 20 with 2 ranks give groups
      // 2, 1 and 3.
      if (s.group_tally[kTallyRows][g] == s.group_tally_rank[p]) groups.push_back(g);
    }
  }
  return groups;
}

// Works from the coefficients alone, because the summary file does not hold the flag;
// ParseSummaryData restores it this way.
bool RegressionDefinable(const Summary& s) {
  return s.regression_plot_count > 1 && (s.regression_intercept != 0 || s.regression_slope != 0);
}

namespace {

// A step to the next record can land on another plot, so the full five-part key is compared before
// the record is accepted.
bool IsListed(const PlotRecord& plot, const PlotListEntry& entry) {
  return plot.Text(PIAS) == entry.PIAS() && plot.Text(REVP) == entry.REVP() &&
         plot.Text(PAR1) == entry.PAR1() && plot.Text(PAR2) == entry.PAR2() &&
         plot.Text(SUBP) == entry.SUBP();
}

}  // namespace

PlotSource TablePlots(IndexedTableStore& store, int file) {
  // The function returned keeps a reference to the store, which must outlive it, and each call
  // moves the current position in the table.
  return [&store, file](const PlotListEntry& entry) -> std::optional<PlotRecord> {
    // The selection lists the plots in key order (plan by plan, for a scope of plans), so the
    // plot listed next is most often the one after the plot last read: one step finds it.
    // Otherwise, or for a list in any other order, a seek by its key.
    store.MoveNext(file);
    if (!store.AtEnd(file)) {
      PlotRecord plot(store.Retrieve(file));
      if (IsListed(plot, entry)) return plot;
    }
    store.SeekEqual(
        file, {std::string(entry.PIAS()), std::string(entry.REVP()), std::string(entry.PAR1()),
               std::string(entry.PAR2()), std::string(entry.SUBP())});
    if (store.AtEnd(file)) return std::nullopt;
    PlotRecord plot(store.Retrieve(file));
    return plot;
  };
}

Summary SumSelectedPlots(const std::vector<PlotListEntry>& list, const PlotSource& plots,
                         const SelectionRecord& selection,
                         const std::function<void(const PlotListEntry&, int)>& progress) {
  Summary summary;
  // Taken from the list, so plots missing from the table still count in the divisor of the special
  // condition shares.
  summary.plot_count = static_cast<int>(list.size());
  int position = 0;
  for (const PlotListEntry& entry : list) {
    ++position;
    // Reported before the plot is fetched, with positions from 1, so progress reaches the length
    // of the list even when plots are missing.
    if (progress) progress(entry, position);
    // A listed plot that is gone from the table is passed over.
    if (const std::optional<PlotRecord> plot = plots(entry)) {
      AddPlotToSummary(summary, *plot, entry.key, selection);
    }
  }
  FinishSummary(summary);
  return summary;
}

}  // namespace qvt
