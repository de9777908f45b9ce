#include "lib/summaries/summary_data.h"

#include <vector>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kPlotKeyWidth = 10;
constexpr int kCodeWidth = 3;

// The values of the file in their order, visited by a writer or a reader: I 16-bit and L
// 32-bit integers, S single and D double reals, T texts of a width. `S` is Summary or const
// Summary, and the parts of it likewise. Each step holds one stretch of the file, in file order.

// An extreme: its value (whole or single) and the key of its plot.
template <typename V, typename E>
void VisitExtreme(V& v, E& e, bool whole) {
  if (whole) {
    v.I(e.value);
  } else {
    v.S(e.value);
  }
  v.T(e.plot, kPlotKeyWidth);
}

// The four health classes: plots, share and wooded surface of each.
template <typename V, typename H>
void VisitHealth(V& v, H& classes) {
  for (int k = 1; k <= kHealthClasses; ++k) {
    v.I(classes.count[k]);
    v.S(classes.pct[k]);
    v.D(classes.surface[k]);
  }
}

// The plots and the land.
template <typename S, typename V>
void VisitLand(S& s, V& v) {
  v.I(s.plot_count);
  v.I(s.regression_plot_count);
  v.D(s.total_surface);
  v.I(s.wooded_plot_count);
  v.D(s.wooded_surface);
  v.S(s.wooded_surface_pct);
  v.I(s.grassland_plot_count);
  v.D(s.unproductive_surface);
  v.S(s.unproductive_surface_pct);
  v.I(s.uncultivated_plot_count);
  v.D(s.non_wooded_productive_surface);
  v.S(s.non_wooded_productive_pct);
}

// The nine largest species groups by mass, with their shares.
template <typename S, typename V>
void VisitComposition(S& s, V& v) {
  for (int i = 0; i < kCompositionShown; ++i) {
    v.D(s.group_mass[i]);
    v.T(s.group_code[i], kCodeWidth);
    v.S(s.group_mass_pct[i]);
  }
}

// Plots with landslides, avalanches, roughness, roads, infrastructure and tourism.
template <typename S, typename V>
void VisitSpecialConditions(S& s, V& v) {
  v.I(s.landslide_count);
  v.S(s.landslide_pct);
  v.I(s.avalanche_count);
  v.S(s.avalanche_pct);
  v.I(s.roughness_count);
  v.S(s.roughness_pct);
  v.I(s.road_count);
  v.S(s.road_pct);
  v.S(s.road_km);
  v.S(s.road_km_per_ha);
  v.I(s.infrastructure_count);
  v.S(s.infrastructure_pct);
  for (int k = 2; k <= 4; ++k) {
    v.I(s.tourism_pressure_count[k]);
    v.S(s.tourism_pressure_pct[k]);
  }
  for (int k = 2; k <= 4; ++k) {
    v.I(s.tourism_damage_count[k]);
    v.S(s.tourism_damage_pct[k]);
  }
}

// The high forest by survey method, and the stock regression.
template <typename S, typename V>
void VisitHighForest(S& s, V& v) {
  v.I(s.high_forest_plot_count);
  v.D(s.high_forest_surface);
  v.D(s.high_forest_volume);
  v.D(s.callipered_surface);
  v.S(s.callipered_surface_pct);
  v.D(s.callipered_volume);
  v.D(s.callipered_trees);
  v.I(s.callipered_trees_per_ha);
  v.D(s.relascope_surface);
  v.S(s.relascope_surface_pct);
  v.D(s.relascope_volume);
  v.D(s.relascope_trees);
  v.I(s.relascope_trees_per_ha);
  v.D(s.estimated_surface);
  v.S(s.estimated_surface_pct);
  v.D(s.estimated_volume);
  v.D(s.regression_intercept);
  v.D(s.regression_slope);
}

// The mean of each stand figure with its largest and smallest plot.
template <typename S, typename V>
void VisitStandFigures(S& s, V& v) {
  v.D(s.mean_stock_per_ha);
  VisitExtreme(v, s.max_stock_per_ha, false);
  VisitExtreme(v, s.min_stock_per_ha, false);
  v.D(s.mean_basal_area);
  VisitExtreme(v, s.max_basal_area, false);
  VisitExtreme(v, s.min_basal_area, false);
  v.D(s.mean_stature);
  VisitExtreme(v, s.max_stature, true);
  VisitExtreme(v, s.min_stature, true);
  v.D(s.mean_potential_stature);
  VisitExtreme(v, s.max_potential_stature, false);
  VisitExtreme(v, s.min_potential_stature, false);
  v.D(s.mean_cultural_stature);
  VisitExtreme(v, s.max_cultural_stature, true);
  VisitExtreme(v, s.min_cultural_stature, true);
}

// Increment, cut and health of the high forest.
template <typename S, typename V>
void VisitGrowthAndCut(S& s, V& v) {
  v.D(s.current_increment);
  v.S(s.current_increment_per_ha);
  v.S(s.increment_pct);
  v.D(s.total_cut);
  v.S(s.cut_per_ha);
  v.S(s.cut_rate);
  VisitHealth(v, s.health);
}

// The coppice beneath the high forest, and the improvement works.
template <typename S, typename V>
void VisitUnderCoppice(S& s, V& v) {
  v.I(s.under_coppice_count);
  v.S(s.under_coppice_pct);
  v.I(s.under_coppice_local_count);
  v.S(s.under_coppice_local_pct);
  v.I(s.under_coppice_spread_count);
  v.S(s.under_coppice_spread_pct);
  v.D(s.under_coppice_mass);
  VisitHealth(v, s.under_coppice_health);
  v.I(s.under_coppice_plan_count);
  v.S(s.under_coppice_plan_pct);
  v.D(s.under_coppice_plan_surface);
  v.D(s.under_coppice_plan_mass);
  v.I(s.improvement_plot_count);
  v.S(s.improvement_plot_pct);
  v.D(s.improvement_mass);
}

// The tally by diameter class and species group, and the ranks and codes of its groups.
template <typename S, typename V>
void VisitTally(S& s, V& v) {
  for (int r = 1; r <= kTallyRows; ++r) {
    for (int c = 1; c <= kTallyColumns; ++c) v.L(s.group_tally[r][c]);
  }
  for (int p = 1; p <= kSpeciesGroups; ++p) v.L(s.group_tally_rank[p]);
  for (int g = 0; g < kSpeciesGroups; ++g) v.T(s.group_tally_code[g], kCodeWidth);
}

// The years of the period and the coppice improvement works of each.
template <typename S, typename V>
void VisitPeriod(S& s, V& v) {
  for (int k = 0; k < kPeriodYears; ++k) {
    v.I(s.period_year[k]);
    v.L(s.period_total[k]);
  }
}

// The coppice plots.
template <typename S, typename V>
void VisitCoppice(S& s, V& v) {
  v.I(s.coppice_plot_count);
  v.D(s.coppice_surface);
  v.D(s.coppice_stock);
  v.I(s.coppice_mean_stock_per_ha);
  VisitExtreme(v, s.coppice_max_stock_per_ha, true);
  VisitExtreme(v, s.coppice_min_stock_per_ha, true);
  v.D(s.coppice_total_cut);
  v.S(s.coppice_cut_per_ha);
  v.S(s.coppice_cut_rate);
  v.D(s.coppice_plan_surface);
  VisitHealth(v, s.coppice_health);
  v.L(s.conifer_plot_count);
  v.S(s.conifer_plot_pct);
  v.S(s.conifer_stock);
  VisitHealth(v, s.conifer_health);
  v.I(s.coppice_improvement_plot_count);
  v.S(s.coppice_improvement_plot_pct);
  v.L(s.coppice_improvement_surface);  // whole hectares, rounded once here
  v.D(s.coppice_improvement_mass);
}

// The whole file.
template <typename S, typename V>
void VisitSummaryValues(S& s, V& v) {
  VisitLand(s, v);
  VisitComposition(s, v);
  VisitSpecialConditions(s, v);
  VisitHighForest(s, v);
  VisitStandFigures(s, v);
  VisitGrowthAndCut(s, v);
  VisitUnderCoppice(s, v);
  VisitTally(s, v);
  VisitPeriod(s, v);
  VisitCoppice(s, v);
  // The sums behind the composition shares and the regression.
  v.D(s.total_group_mass);
  v.D(s.regression_sum_xy);
}

class Writer {
 public:
  template <typename T>
  void I(const T& x) {
    Whole(x);
  }
  template <typename T>
  void L(const T& x) {
    Whole(x);
  }
  void S(double x) { Line(NumberText(x, Precision::kSingle)); }
  void D(double x) { Line(NumberText(x, Precision::kDouble)); }
  void T(const std::string& text, int width) { Line(Fit(text, width)); }
  std::string text;

 private:
  template <typename T>
  void Whole(const T& x) {
    Line(NumberText(static_cast<double>(Nearest(static_cast<double>(x)))));
  }
  void Line(const std::string& value) { text += value + "\r\n"; }
};

class Reader {
 public:
  explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
  template <typename T>
  void I(T& x) {
    x = static_cast<T>(Nearest(Val(Next())));
  }
  template <typename T>
  void L(T& x) {
    x = static_cast<T>(Nearest(Val(Next())));
  }
  void S(double& x) { x = Val(Next()); }
  void D(double& x) { x = Val(Next()); }
  void T(std::string& text, int width) { text = Fit(Next(), width); }

 private:
  std::string_view Next() { return lines_[at_++]; }
  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string SummaryDataText(const Summary& summary) {
  Writer writer;
  VisitSummaryValues(summary, writer);
  return writer.text;
}

std::optional<Summary> ParseSummaryData(std::string_view text) {
  std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < static_cast<std::size_t>(kSummaryValues)) return std::nullopt;
  Summary summary;
  Reader reader(std::move(lines));
  VisitSummaryValues(summary, reader);
  summary.regression_definable = RegressionDefinable(summary);
  return summary;
}

void WriteSummaryData(const Disks& disks, const Summary& summary) {
  disks.Replace(kSummaryDataFile, SummaryDataText(summary));
}

std::optional<Summary> ReadSummaryData(const Disks& disks) {
  if (!disks.Exists(kSummaryDataFile)) return std::nullopt;
  return ParseSummaryData(disks.Read(kSummaryDataFile));
}

}  // namespace qvt
