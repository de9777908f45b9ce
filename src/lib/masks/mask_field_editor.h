// The keyboard editor of one mask field: the entry programs, the tally sheet and the selection
// mask call it as soon as a printable character is typed on a field, and it collects the new
// text under the field's definition (width, input kind, allowed characters, decimal factor).
#pragma once

#include <string>

#include "lib/records/field_definition.h"
#include "platform/machine.h"

namespace qvt {

// Edits the field at its definition's row and column, starting with `first_key` (already
// typed). Every key is taken in capitals. Enter, Right or Down end the input; so does filling
// the last position. Backspace, Left and Up step back one position (and stay on the first).
// A refused character beeps and changes nothing.
//
// The result: for a decimal field the typed number scaled exactly to stored digits and rounded
// to the field's decimals, halves to even ("0,29" with factor 100 gives "29", "12.5" gives
// "1250"; no digits give "0"); for a one-character field whose character is allowed, that
// character (a blank included); otherwise the typed text without its trailing blanks.
std::string EditMaskField(Machine& machine, const FieldDefinition& field, const Key& first_key);

// The stored digits of a typed decimal number: its integer part and decimals up to the first
// character that cannot continue it, times 10^decimals, rounded halves to even; "0" when it
// holds no digit.
std::string ScaleTypedDecimal(std::string_view typed, int decimals);

}  // namespace qvt
