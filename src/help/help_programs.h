// The help programs: the manual viewer that the help keys start as a child, the manual
// compiler that builds the manuals, and the text pager of the volume tables.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// TOMOVIS: shows a manual at a topic; the caller's screen and cursor come back at the end.
Next RunManualViewer(Machine& machine, std::string_view tail);
// TOMOBLD: compiles a marked-up source into a manual, its key index and a listing.
Next RunManualCompiler(Machine& machine, std::string_view tail);
// PRDOCQVT: pages through a text file.
Next RunTextPager(Machine& machine, std::string_view tail);

}  // namespace qvt
