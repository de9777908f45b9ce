// A plot for the stand tests, written as the stored text of its fields, so that each case reads
// as the record holds it.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "lib/records/plot_record.h"

namespace qvt::testing {

using FieldText = std::pair<Field, std::string_view>;

inline void SetTexts(PlotRecord& plot, const std::vector<FieldText>& fields) {
  for (const auto& [field, text] : fields) plot.SetText(field, text);
}

// A blank record with these fields.
inline PlotRecord PlotWith(const std::vector<FieldText>& fields) {
  PlotRecord plot;
  SetTexts(plot, fields);
  return plot;
}

// The text of a field, for messages.
inline std::string_view NameOf(Field field) { return field.column.info().name; }

}  // namespace qvt::testing
