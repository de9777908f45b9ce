// The selection filter: whether a plot meets the criteria of a selection record. Each of the
// 31 criteria is a row of a table: when the selection puts it in use, and what a plot must hold
// to pass it. The filter knows nothing of screens, files or the plot table.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "lib/records/plot_record.h"
#include "lib/records/selection_record.h"

namespace qvt {

inline constexpr int kSelectionCriteria = 31;

// The range of exposures of a selection, as angles of the scale below; a highest angle below
// the lowest has 360 added, so that the range runs up through north.
struct ExposureRange {
  int lowest = 0;
  int highest = 0;
};

// A sign and degrees (0 to 180) as one angle from 0 to 360: 0 degrees give 180, 180 give 0,
// then "+" gives 180 + degrees and "-" 180 - degrees; degrees with no sign otherwise give 0.
int ExposureAngle(std::string_view sign, double degrees);
ExposureRange SelectionExposure(const SelectionRecord& selection);

// What a criterion test sees: the selection and what was worked out of it once.
struct CriterionContext {
  const SelectionRecord& selection;
  ExposureRange exposure;
};

struct SelectionCriterion {
  int number;  // 1 to 31
  std::string_view name;
  bool (*in_use)(const SelectionRecord&);
  bool (*passes)(const PlotRecord&, const CriterionContext&);
};

// The criteria in the order they are tested; the last (the tally choice) tests nothing.
extern const std::array<SelectionCriterion, kSelectionCriteria> kSelectionCriteriaTable;

// The criteria in use are worked out once; Passes stops at the first criterion a plot fails.
class SelectionFilter {
 public:
  explicit SelectionFilter(const SelectionRecord& selection);
  SelectionFilter(const SelectionFilter&) = delete;
  SelectionFilter& operator=(const SelectionFilter&) = delete;
  bool Passes(const PlotRecord& plot) const;
  // The numbers of the criteria in use, ascending.
  std::vector<int> CriteriaInUse() const;

 private:
  SelectionRecord selection_;
  CriterionContext context_;
  std::vector<const SelectionCriterion*> in_use_;
};

// Whether the plot meets every criterion of the selection in use.
bool PlotMeetsSelection(const PlotRecord& plot, const SelectionRecord& selection);

}  // namespace qvt
