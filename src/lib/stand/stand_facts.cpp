/*
 * Answers single questions about a plot from its record, keeping nothing between calls. The
 * numeric answers pass through StoredNumber.
 */
#include "lib/stand/stand_facts.h"

#include <cmath>

#include "lib/numbers/rounding.h"

namespace qvt {

using namespace plot;

int SurveyMethod(const PlotRecord& plot) { return int(StoredNumber(plot, RIL1)); }

bool IsCoppice(const PlotRecord& plot) { return SurveyMethod(plot) >= survey::kCoppice; }
// A blank method, read as 0, also counts as tallied.
bool IsTallied(const PlotRecord& plot) { return SurveyMethod(plot) < survey::kEstimate; }

int SurveyYear(const PlotRecord& plot) {
  return int(StoredNumber(plot, AN19) * 100 + StoredNumber(plot, ANNO));
}

char ModelLetter(const PlotRecord& plot) {
  const std::string_view belt = plot.Text(CING);
  const bool broadleaf_belt =
      belt.find('F') != std::string_view::npos || belt.find('Q') != std::string_view::npos;
  return broadleaf_belt ? 'A' : 'P';
}

int ModelNumber(const PlotRecord& plot) { return ModelLetter(plot) == 'A' ? 1 : 2; }

bool IsEvenAged(const PlotRecord& plot) { return plot.Text(FRST).substr(0, 4) == "COET"; }

bool IsBlankText(std::string_view text) {
  // The explicit length 2 keeps the zero byte in the set; a plain literal would end before it.
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

std::int64_t StoredNumber(const PlotRecord& plot, Field field) {
  // Rounding is needed because the product may fall just short: 0.29 x 100 is 28.999999999999996
  // in binary, which truncation would make 28.
  return Nearest(plot.Value(field) * std::pow(10.0, field.Decimals()));
}

void SetStoredNumber(PlotRecord& plot, Field field, std::int64_t number) {
  plot.SetDigits(field, double(number) / std::pow(10.0, field.Decimals()));
}

}  // namespace qvt
