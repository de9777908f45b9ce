// The build step `masks`: compiles data/fields.txt into DATIQVT\DEFQVT.TAB of the image and
// draws the thirteen mask files with MASCHQVT itself.
#include "lib/records/field_definition.h"
#include "main/build/build_tool.h"
#include "masks/field_table_source.h"
#include "masks/mask_programs.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

namespace qvt::build {

int BuildMasks(const Arguments& arguments) {
  const std::string source = ReadFile(arguments[0]);
  Disks disks(arguments[1]);
  WriteFieldDefinitionFile(disks, kFieldDefinitionPath, CompileFieldTable(source));
  ScriptedConsole console;
  Machine machine(console, disks, Machine::Options{.pauses = false});
  RunMaskDrawing(machine, "");
  return 0;
}

}  // namespace qvt::build
