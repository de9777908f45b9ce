// The installer and the two stand-alone utilities: what the program table starts.
#pragma once

#include <functional>
#include <string_view>

#include "platform/machine.h"

namespace qvt {

// INST_QVT: installs the system on a hard disk from its floppies.
Next RunInstaller(Machine& machine, std::string_view tail);
// DISKVER: the disk check of a drive as an exit code for batch files.
Next RunDiskVerify(Machine& machine, std::string_view tail);
// RASTOUT: a dot-matrix bit-image print file printed on a PCL printer.
Next RunRasterOut(Machine& machine, std::string_view tail);

// How one file reaches the hard disk; the installer checks what arrived, whatever the way.
using FileCopier =
    std::function<void(const Disks& disks, std::string_view from, std::string_view to)>;
// The installer with its own way of copying (an empty one copies as COPY does); every end
// (End, Esc, a failure) is returned.
Next Install(Machine& machine, const FileCopier& copy);

// Runs the disk check on `argument` with its report written to `report`; false when the check
// cannot be started.
using DiskCheckRunner =
    std::function<bool(Machine& machine, std::string_view argument, std::string_view report)>;
// DISKVER with its own disk check: 255 when the report names an error or cannot be read, else 0.
int VerifyDisk(Machine& machine, std::string_view tail, const DiskCheckRunner& check);

}  // namespace qvt
