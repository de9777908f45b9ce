// The programs of the system, by name: what the driver starts.
#pragma once

#include "platform/driver.h"

namespace qvt {

ProgramTable AllPrograms();

}  // namespace qvt
