// The build step that installs the field table and the masks: compiles data/fields.txt into
// DATIQVT\DEFQVT.TAB of the image and draws the thirteen mask files with MASCHQVT itself.
#include <fstream>
#include <iostream>
#include <sstream>

#include "lib/records/field_definition.h"
#include "masks/field_table_source.h"
#include "masks/mask_programs.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qvt-mask-build FIELDS.TXT IMAGE-HOME\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream source;
    source << in.rdbuf();
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    qvt::Disks disks(argv[2]);
    qvt::WriteFieldDefinitionFile(disks, qvt::kFieldDefinitionPath,
                                  qvt::CompileFieldTable(source.str()));
    qvt::ScriptedConsole console;
    qvt::Machine machine(console, disks, qvt::Machine::Options{.pauses = false});
    qvt::RunMaskDrawing(machine, "");
  } catch (const qvt::QvtError& error) {
    std::cerr << "qvt-mask-build: " << error.file() << ": " << error.reason() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "qvt-mask-build: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
