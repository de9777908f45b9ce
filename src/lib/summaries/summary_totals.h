// The summaries of a set of selected plots: surfaces, plots with special conditions, the stand
// of the high forest with its extremes and its stock regression, health, the coppice beneath
// the high forest, improvement works, the coppice plots, the composition by species group and
// the tally by species group and diameter class. Each plot is added by AddPlotToSummary; after
// the last, FinishSummary works out the means, ratios and orderings that the screens, the
// summary file and the printed report show. Plain arithmetic: no screens, no files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/plot_record.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/species_groups.h"
#include "platform/store.h"

namespace qvt {

inline constexpr int kHealthClasses = 4;  // 1 "OTTIMO", 2 "BUONO", 3 "MEDIOCRE", 4 "SCADENTE"
inline constexpr int kCompositionShown = 9;
inline constexpr int kTallyRows = 17;     // diameter classes 1 to 16 and the totals
inline constexpr int kTallyColumns = 27;  // species groups 1 to 26 and the totals
inline constexpr int kPeriodYears = 10;

// The plot key of an extreme: plan code and plot number; ten bytes of value 0 when no plot
// set it.
inline const std::string kNoPlot(10, '\0');

struct Extreme {
  double value = 0;
  std::string plot = kNoPlot;
};

// Arrays indexed by a class or a group hold element 0 unused, so that k reads as the class.
template <typename T, int N>
using From1 = std::array<T, N + 1>;

// Plots of each health class, their share of the plots of their kind, and their wooded surface.
struct HealthClasses {
  From1<int, kHealthClasses> count{};
  From1<double, kHealthClasses> pct{};
  From1<double, kHealthClasses> surface{};
};

struct Summary {
  // The plots and the land.
  int plot_count = 0;
  int regression_plot_count = 0;
  double total_surface = 0;
  int wooded_plot_count = 0;
  double wooded_surface = 0;
  double wooded_surface_pct = 0;
  int grassland_plot_count = 0;
  double unproductive_surface = 0;
  double unproductive_surface_pct = 0;
  int uncultivated_plot_count = 0;
  double non_wooded_productive_surface = 0;
  double non_wooded_productive_pct = 0;

  // Composition: the group masses in group order while summing, in descending order after.
  std::array<double, kSpeciesGroups> group_mass{};
  std::array<std::string, kSpeciesGroups> group_code{};
  std::array<double, kSpeciesGroups> group_mass_pct{};  // the first nine only
  double total_group_mass = 0;

  // Special information of every plot.
  int landslide_count = 0;
  double landslide_pct = 0;
  int avalanche_count = 0;
  double avalanche_pct = 0;
  int roughness_count = 0;
  double roughness_pct = 0;
  int road_count = 0;
  double road_pct = 0;
  double road_km = 0;
  double road_km_per_ha = 0;
  int infrastructure_count = 0;
  double infrastructure_pct = 0;
  From1<int, 4> tourism_pressure_count{};  // 2 low, 3 medium, 4 strong
  From1<double, 4> tourism_pressure_pct{};
  From1<int, 4> tourism_damage_count{};
  From1<double, 4> tourism_damage_pct{};

  // The high forest.
  int high_forest_plot_count = 0;
  double high_forest_surface = 0;
  double high_forest_volume = 0;
  double callipered_surface = 0;
  double callipered_surface_pct = 0;
  double callipered_volume = 0;
  double callipered_trees = 0;
  int callipered_trees_per_ha = 0;
  double relascope_surface = 0;
  double relascope_surface_pct = 0;
  double relascope_volume = 0;
  double relascope_trees = 0;
  int relascope_trees_per_ha = 0;
  double estimated_surface = 0;
  double estimated_surface_pct = 0;
  double estimated_volume = 0;

  // The stock regression y = a + b x, x = basal area per ha times the root of the stature,
  // y = stock per ha, over the plots of calliper count and relascope.
  double regression_sum_x = 0;
  double regression_sum_xx = 0;
  double regression_sum_y = 0;
  double regression_sum_xy = 0;
  double regression_intercept = 0;
  double regression_slope = 0;
  bool regression_definable = false;

  double mean_stock_per_ha = 0;
  Extreme max_stock_per_ha;
  Extreme min_stock_per_ha{9999};
  double basal_area_sum = 0;
  double mean_basal_area = 0;
  Extreme max_basal_area;
  Extreme min_basal_area{999.9};
  double stature_sum = 0;
  double mean_stature = 0;
  Extreme max_stature;
  Extreme min_stature{999};
  double potential_stature_sum = 0;
  double mean_potential_stature = 0;
  Extreme max_potential_stature;
  Extreme min_potential_stature{999.9};
  double cultural_stature_sum = 0;
  double mean_cultural_stature = 0;
  Extreme max_cultural_stature;
  Extreme min_cultural_stature{999};

  double current_increment = 0;
  double current_increment_per_ha = 0;
  double increment_pct = 0;
  double total_cut = 0;
  double cut_per_ha = 0;
  double cut_rate = 0;
  HealthClasses health;

  // The coppice beneath the high forest, and the improvement works of the high forest.
  int under_coppice_count = 0;
  double under_coppice_pct = 0;
  int under_coppice_local_count = 0;
  double under_coppice_local_pct = 0;
  int under_coppice_spread_count = 0;
  double under_coppice_spread_pct = 0;
  double under_coppice_mass = 0;
  HealthClasses under_coppice_health;
  int under_coppice_plan_count = 0;
  double under_coppice_plan_pct = 0;
  double under_coppice_plan_surface = 0;
  double under_coppice_plan_mass = 0;
  int improvement_plot_count = 0;
  double improvement_plot_pct = 0;
  double improvement_mass = 0;

  // The tally of the plots of calliper count and relascope, when the selection asked for it:
  // rows are diameter classes 1 to 16 and the totals (17), columns groups 1 to 26 and the
  // totals (27); index 0 unused.
  std::array<std::array<std::int32_t, kTallyColumns + 1>, kTallyRows + 1> group_tally{};
  From1<std::int32_t, kSpeciesGroups> group_tally_rank{};
  std::array<std::string, kSpeciesGroups> group_tally_code{};

  // The period of the selection, and the totals per year of the coppice improvement works.
  std::array<int, kPeriodYears> period_year{};
  std::array<std::int32_t, kPeriodYears> period_total{};

  // The coppice plots.
  int coppice_plot_count = 0;
  double coppice_surface = 0;
  double coppice_stock = 0;
  int coppice_mean_stock_per_ha = 0;
  Extreme coppice_max_stock_per_ha;
  Extreme coppice_min_stock_per_ha{9999};
  double coppice_total_cut = 0;
  double coppice_cut_per_ha = 0;
  double coppice_cut_rate = 0;
  double coppice_plan_surface = 0;
  HealthClasses coppice_health;
  std::int32_t conifer_plot_count = 0;
  double conifer_plot_pct = 0;
  double conifer_stock = 0;
  HealthClasses conifer_health;
  int coppice_improvement_plot_count = 0;
  double coppice_improvement_plot_pct = 0;
  // Summed exactly; shown and written rounded to whole hectares.
  double coppice_improvement_surface = 0;
  double coppice_improvement_mass = 0;

  Summary();
};

// Adds one plot; `key` is its plot-list line (plan code and plot number).
void AddPlotToSummary(Summary& summary, const PlotRecord& plot, std::string_view key,
                      const SelectionRecord& selection);

// After the last plot: orderings, means, percentages, ratios and the regression. A ratio whose
// divisor is 0 is 0; minimum trackers that no plot moved become 0.
void FinishSummary(Summary& summary);

// The groups (1 to 26) of the tally columns: those whose total is one of the `ranks` largest
// distinct totals, largest first, groups of equal total side by side in group order; a group
// without trees never stands. The screen shows the first six, the print eleven ranks.
std::vector<int> TallyColumns(const Summary& summary, int ranks);

// Whether the figures read back from a summary file carry a stock estimate: with fewer than
// two regression plots, or none to fit, both coefficients are 0.
bool RegressionDefinable(const Summary& summary);

// A plot of the table by its plot-list line; nullopt when it is gone.
using PlotSource = std::function<std::optional<PlotRecord>(const PlotListEntry&)>;
PlotSource TablePlots(IndexedTableStore& store, int file);

// The summing pass over the plot list: every listed plot that is still in the table is added,
// `progress` told of each (with its 1-based position), then FinishSummary. PlotCount is the
// number of lines of the list.
Summary SumSelectedPlots(const std::vector<PlotListEntry>& list, const PlotSource& plots,
                         const SelectionRecord& selection,
                         const std::function<void(const PlotListEntry&, int)>& progress = {});

}  // namespace qvt
