// The year table of the prescriptions that fall in the period of a selection: a column per
// year (at most ten), a row per plot that has something in the period, the plots grouped by
// plan as the plot list runs, and the totals per year. The period screens of the summaries and
// the year parts of the printed report show the same four tables; each is a row of a table of
// which plots it takes and which record columns it reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/plot_record.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_totals.h"

namespace qvt {

enum class YearTableKind {
  kHighForestFellings,  // m3
  kCoppiceCuts,         // q: beneath the high forest, regular coppice, coppice in conversion
  kHighForestWorks,     // improvement works, m3
  kCoppiceWorks,        // improvement works of the coppice, ha
};

// The years of the period: from AUMI, one a year while not past AUMA, at most ten; none when
// AUMA is 0 (no period) or before AUMI.
struct ReferencePeriod {
  int first = 0;
  int count = 0;
  int Year(int column) const { return first + column; }  // column 0 to count - 1
};
ReferencePeriod PeriodOf(const SelectionRecord& selection);

struct YearRow {
  std::string plot_number;
  // The amount of each year column; empty where the plot has nothing that year. Two
  // prescriptions of one year show their sum, so that the row agrees with its total.
  std::array<std::optional<double>, kPeriodYears> cells{};
  double total = 0;
};

// A run of consecutive plot-list lines of one plan; a plan whose lines are apart in the list
// has a run for each. A run may hold no rows.
struct YearPlan {
  std::string plan_code;
  std::vector<YearRow> rows;
};

struct YearTable {
  ReferencePeriod period;
  std::vector<YearPlan> plans;
  std::array<double, kPeriodYears> totals{};  // per year column, summed exactly
  double GrandTotal() const;
};

// The plot's row of the table, or nullopt when the table does not take the plot or nothing of
// it falls in the period. Empty years (0) lie in no period.
std::optional<YearRow> YearRowOf(YearTableKind kind, const ReferencePeriod& period,
                                 const PlotRecord& plot);

// The table over the plot list; a listed plot that is gone is passed over.
YearTable BuildYearTable(YearTableKind kind, const ReferencePeriod& period,
                         const std::vector<PlotListEntry>& list, const PlotSource& plots);

// The years and the whole totals per year that the summary file carries (those of the
// coppice improvement works); 0 past the period's years.
void SetPeriodTotals(Summary& summary, const YearTable& coppice_works);

}  // namespace qvt
