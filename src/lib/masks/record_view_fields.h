// What the read-only record view shows in each field of a mask: the plot record's column of the
// field's name, when the mask's list holds that name, with the few fields whose value depends
// on the plot. The consultation pages through all eleven masks with it, the deletion shows the
// first mask. Nothing here writes a record or checks a value; coded fields show their codes.
#pragma once

#include <string>
#include <string_view>

#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"

namespace qvt {

// The masks of a plot, numbered as the view counts them: F1..F6 are 1..6, C1..C5 are 7..11.
inline constexpr int kFirstCoppiceMask = 7;
inline constexpr int kLastViewMask = 11;

// DATIQVT\MASC-F1.MAS .. MASC-F6.MAS, MASC-C1.MAS .. MASC-C5.MAS; "" outside 1..11.
std::string ViewMaskFile(int mask);

// The value of a field on mask 1..11 as the record holds it, bytes of value 0 shown as blanks:
// the column element (the tally cell of NA) taken whole; "" for a field the mask does not
// show for this plot. ANNO is the four-digit year, AN19 x 100 + ANNO.
std::string ViewFieldValue(const PlotRecord& record, const FieldDefinition& field, int mask);

// The text written at a field for a value: a numeric field that holds no number (blank, or
// not beginning with "0" and worth 0) shows underscores over its width, a decimal field its
// digits split by the comma where the decimals begin; anything else as it stands.
std::string ViewFieldText(const FieldDefinition& field, std::string_view value);

}  // namespace qvt
