// The installation floppies of one floppy type, laid out as folders from a built image: one
// folder a floppy, named by its label, holding the files of its range and declaring the type's
// disk size, so that the installer can be tried on them as on real floppies.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "install/install_files.h"

namespace qvt {

struct MissingFile {
  std::string name;
  bool mandatory;
};

// Makes `target`/<label> for each floppy of the type afresh, copying each delivered file from the
// program directory `program_dir` (data files from its DATIQVT), whatever the letter case there;
// every first floppy also carries the installer and the run-time module beside it. Returns the
// delivered files that the image lacks. Throws std::filesystem::filesystem_error when a folder
// or file cannot be written.
std::vector<MissingFile> LayOutFloppies(const FloppyType& type,
                                        const std::filesystem::path& program_dir,
                                        const std::filesystem::path& target);

}  // namespace qvt
