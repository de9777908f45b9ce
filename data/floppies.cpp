// Lays out the installation floppies of every floppy type from the built image, one folder a
// floppy: floppies/<type>/<label>. A drive folder of the home (A/) can then be linked to a
// floppy to try the installer. Fails, naming them, when the image lacks mandatory files.
#include <exception>
#include <filesystem>
#include <iostream>

#include "install/floppy_set.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qvt-floppies PROGRAM_DIR TARGET_DIR\n";
    return 2;
  }
  const std::filesystem::path program_dir = argv[1], target = argv[2];
  bool complete = true;
  try {
    for (const qvt::FloppyType& type : qvt::FloppyTypes()) {
      for (const auto& file : qvt::LayOutFloppies(type, program_dir, target / type.folder)) {
        std::cerr << "qvt-floppies: " << type.folder << ": " << file.name
                  << (file.mandatory ? " (obbligatorio)" : " (facoltativo)")
                  << " manca nell'immagine\n";
        complete = complete && !file.mandatory;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "qvt-floppies: " << error.what() << '\n';
    return 1;
  }
  return complete ? 0 : 1;
}
