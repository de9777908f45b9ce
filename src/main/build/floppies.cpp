// The build step `floppies`: lays out the installation floppies of every floppy type from the
// built image, one folder a floppy: floppies/<type>/<label>. A drive folder of the home (A/)
// can then be linked to a floppy to try the installer. Fails, naming them, when the image
// lacks mandatory files.
#include <filesystem>
#include <iostream>

#include "install/floppy_set.h"
#include "main/build/build_tool.h"

namespace qvt::build {

int BuildFloppies(const Arguments& arguments) {
  const std::filesystem::path program_dir = arguments[0], target = arguments[1];
  bool complete = true;
  for (const FloppyType& type : FloppyTypes()) {
    for (const auto& file : qvt::LayOutFloppies(type, program_dir, target / type.folder)) {
      std::cerr << "qvt-build floppies: " << type.folder << ": " << file.name
                << (file.mandatory ? " (obbligatorio)" : " (facoltativo)")
                << " manca nell'immagine\n";
      complete = complete && !file.mandatory;
    }
  }
  return complete ? 0 : 1;
}

}  // namespace qvt::build
