// A picture-driven input field: text or number typed into a mask on the screen.
//
// A picture's first four characters name the text placeholder, the digit placeholder, the
// decimal-point character and the fill character of empty positions; the rest is the mask, in
// which "c(n)" stands for n copies of c. Mask characters that are not placeholders show as they
// are. A mask with the text placeholder makes a text field, any other a numeric field, where a
// "+" or "-" marks the sign's position. Example: "X9. " + "9(5).99" is a number of five whole
// digits and two decimals.
#pragma once

#include <string>
#include <string_view>

#include "lib/scrkit/key_input.h"

namespace qvt::scrkit {

// Bits of the EditField flags.
namespace edit_flag {
constexpr int kHidden = 1;       // every input position shows as a middle dot (passwords)
constexpr int kShowOnly = 4;     // no editing: the value becomes its display form, shown
constexpr int kMeasureOnly = 8;  // no editing, no display: the value becomes the number of input
                                 // positions (placeholders, and 1 for a sign) as number text
constexpr int kUpperCase = 16;   // letters a to z are upper-cased as they are typed
}  // namespace edit_flag

// The mask of a picture with its "c(n)" groups expanded.
std::string ExpandMask(std::string_view picture);

// Edits `value` in the field at (row, col) (nothing is painted when either is 0); `mode` is
// passed to GetKey.
// - Text field: typing overwrites (Insert toggles inserting), Left and Right move, Delete and
//   Backspace delete, Ctrl+End clears right of the cursor; it ends by itself past its last
//   position. The value comes back padded with the fill character to the placeholders.
// - Numeric field: digits enter the whole part, the decimal-point character starts the
//   decimals, "+" and "-" set the sign when the mask has its position; the first digit replaces
//   the old value, Backspace deletes the last digit, Ctrl+End clears the field, Ctrl+Home shows
//   the final form until the next key. It ends by itself when its whole part is full and it has
//   no decimals, or its decimals are full. The value comes back completed: the whole part
//   padded on the left with the fill character, the point and the decimals (missing ones "0")
//   when the mask has decimals, the sign ("+" unless "-" was given) in front when it has a sign
//   position; untouched, it keeps its old digits.
// Enter ends the edit with `exit_key` empty; Esc, Tab and character 15 end it and are given back
// in `exit_key`; any other extended key, or a mouse click, ends it with its scan-code character
// (or the 7-character click text) in `exit_key`; a played-back recording that runs out ends it
// as Enter does. A refused key sounds a short 269 Hz tone.
void EditField(KeySource& source, int row, int col, std::string_view picture, int attr,
               int cursor_attr, int flags, std::string& value, std::string& exit_key, int mode);

}  // namespace qvt::scrkit
