/*
 * Sorts the years and amounts of plot records into at most ten year columns and adds them up by
 * column. A constant list pairs each kind of table with a plot test and two parallel record
 * columns; the row builder searches it, and the table builder asks for a row for each listed plot
 * it finds. The period must be known first, because it decides which column a year falls in.
 */
#include "lib/summaries/year_table.h"

#include <numeric>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"

namespace qvt {
namespace {

using namespace plot;

int Survey(const PlotRecord& p) { return static_cast<int>(Nearest(p.Value(RIL1))); }
bool HighForest(const PlotRecord& p) { return Survey(p) < 4; }
bool Coppice(const PlotRecord& p) { return Survey(p) == 5; }
bool RegularCoppice(const PlotRecord& p) {
  return Coppice(p) && p.Text(FRST).substr(0, 5) == "A REG";
}
bool ConvertingCoppice(const PlotRecord& p) {
  return Coppice(p) && p.Text(FRST).substr(0, 5) == "DA CO";
}

// Which plots a table takes, and the columns of their years and amounts (element k of one
// goes with element k of the other). SOPM holds hundredths of a hectare; the amounts read
// with the column's decimals.
struct YearMember {
  YearTableKind kind;
  bool (*takes)(const PlotRecord&);
  Column years;
  Column amounts;
};

// Members of one kind must take disjoint plots, since the search stops at the first that takes the
// plot. The cuts keep to this: survey below 4 against 5, then two different FRST prefixes.
constexpr std::array kYearMembers = {
    YearMember{YearTableKind::kHighForestFellings, HighForest, AUFU, RAFU},
    YearMember{YearTableKind::kCoppiceCuts, HighForest, AUCE, MUCE},
    YearMember{YearTableKind::kCoppiceCuts, RegularCoppice, AUP, MRP},
    YearMember{YearTableKind::kCoppiceCuts, ConvertingCoppice, AIC, PUC},
    YearMember{YearTableKind::kHighForestWorks, HighForest, ANOM, MAOM},
    YearMember{YearTableKind::kCoppiceWorks, Coppice, AOPM, SOPM},
};

}  // namespace

// Counts up from AUMI: 1990 to 1994 gives 5 columns, 1990 to 2010 stops at 10, the size of the
// arrays that columns index.
ReferencePeriod PeriodOf(const SelectionRecord& selection) {
  ReferencePeriod period{static_cast<int>(Nearest(selection.Number(selection::AUMI))), 0};
  const double last = selection.Number(selection::AUMA);
  if (last <= 0) return period;  // no period set
  while (period.count < kPeriodYears && period.Year(period.count) <= last) ++period.count;
  return period;
}

double YearTable::GrandTotal() const {
  // The start value 0.0 keeps the sum in double; an integer 0 would cut off fractions at each
  // addition.
  return std::accumulate(totals.begin(), totals.begin() + period.count, 0.0);
}

std::optional<YearRow> YearRowOf(YearTableKind kind, const ReferencePeriod& period,
                                 const PlotRecord& plot) {
  for (const YearMember& member : kYearMembers) {
    if (member.kind != kind || !member.takes(plot)) continue;
    YearRow row{plot.PlotNumber()};
    for (int k = 1; k <= member.years.info().elements; ++k) {
      const int year = static_cast<int>(Nearest(plot.Value(member.years(k))));
      const int column = year - period.first;
      // The test for year 0 matters when AUMI is 0: an empty year would otherwise land in column
      // 0.
      if (year <= 0 || column < 0 || column >= period.count) continue;
      const double amount = plot.Value(member.amounts(k));
      row.cells[column] = row.cells[column].value_or(0) + amount;
      row.total += amount;
    }
    if (row.total > 0) return row;
    return std::nullopt;  // a plot falls under one member at most
  }
  return std::nullopt;
}

YearTable BuildYearTable(YearTableKind kind, const ReferencePeriod& period,
                         const std::vector<PlotListEntry>& list, const PlotSource& plots) {
  YearTable table;
  table.period = period;
  for (const PlotListEntry& entry : list) {
    // The run is opened before the plot is looked up, so a plan whose plots yield nothing still
    // appears, without rows.
    if (table.plans.empty() || table.plans.back().plan_code != entry.PlanCode()) {
      table.plans.push_back({std::string(entry.PlanCode()), {}});
    }
    const std::optional<PlotRecord> plot = plots(entry);
    if (!plot) continue;
    std::optional<YearRow> row = YearRowOf(kind, period, *plot);
    if (!row) continue;
    for (int w = 0; w < period.count; ++w) table.totals[w] += row->cells[w].value_or(0);
    table.plans.back().rows.push_back(std::move(*row));
  }
  return table;
}

void SetPeriodTotals(Summary& summary, const YearTable& coppice_works) {
  for (int w = 0; w < kPeriodYears; ++w) {
    const bool in_period = w < coppice_works.period.count;
    summary.period_year[w] = in_period ? coppice_works.period.Year(w) : 0;
    // Rounds only the finished sum: three plots of 0.4 ha give 1, not 0.
    summary.period_total[w] =
        in_period ? static_cast<std::int32_t>(Nearest(coppice_works.totals[w])) : 0;
  }
}

}  // namespace qvt
