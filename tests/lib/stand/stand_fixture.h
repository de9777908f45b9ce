// A plot for the stand tests, written as the stored text of its fields, so that each case reads
// as the record holds it.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "lib/records/plot_record.h"

namespace qvt::testing {

using FieldText = std::pair<Field, std::string_view>;

inline PlotRecord PlotWith(std::initializer_list<FieldText> fields) {
  PlotRecord plot;
  for (const auto& [field, text] : fields) plot.SetText(field, text);
  return plot;
}

inline void SetTexts(PlotRecord& plot, std::initializer_list<FieldText> fields) {
  for (const auto& [field, text] : fields) plot.SetText(field, text);
}

// The text of a field, for messages.
inline std::string_view NameOf(Field field) { return field.column.info().name; }

}  // namespace qvt::testing
