// The bottom line of the menus that the main menu opens (the environment editor, the record
// sheets and the archive menu): Esc goes back to the main menu and Return confirms.
#pragma once

#include <string_view>

#include "platform/cp437.h"

namespace qvt {

// Written on row 25 from column 1, in 15 on 7.
inline constexpr std::string_view kSubMenuLegend =
    " ESC per ritornare al Menù iniziale                       RETURN per confermare "_pc;

}  // namespace qvt
