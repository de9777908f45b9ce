// The build steps `text` and `codes`: UTF-8 sources to code page 437, and the code database
// built by the system's own rebuild from the installed code list.
#include <fstream>
#include <iostream>
#include <string>

#include "lib/records/code_table.h"
#include "main/build/build_tool.h"
#include "platform/cp437.h"
#include "platform/disks.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

namespace qvt::build {

int WriteDosText(const Arguments& arguments) {
  const std::string out = JoinTextLines(Utf8Lines(arguments[0]));
  std::ofstream file(arguments[1], std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}

int BuildCodes(const Arguments& arguments) {
  ScriptedConsole console;
  Disks disks(arguments[0]);
  Machine machine(console, disks, Machine::Options{.pauses = false});
  const auto error = RebuildCodeTable(machine, kQuietRebuild);
  if (error) {
    std::cerr << ToUtf8(error->Text()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qvt::build
