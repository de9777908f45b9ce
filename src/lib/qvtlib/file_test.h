// The test that a file is there before a program opens it.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace qvt {

// 1 when the file exists with a length above 0, else 0. An empty file is deleted, so that it
// does not remain; a missing file (or folder) is not created, and nothing else is deleted.
int FileExists(Machine& machine, std::string_view name);

}  // namespace qvt
