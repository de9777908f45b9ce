// The build steps of the manuals: each writes a manual's marked-up source into the installed
// data (code page 437, CR LF) and compiles it with the manual compiler TOMOBLD itself, run on
// the installed image as on the PC. Sources are UTF-8; the field table is read as installed.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "help/manual_sources.h"
#include "main/build/build_tool.h"
#include "platform/cp437.h"
#include "platform/disks.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "programs.h"

namespace qvt::build {

namespace {

int Compile(const std::filesystem::path& image, const std::string& name,
            const std::vector<std::string>& source) {
  Disks disks(image);
  disks.Replace("DATIQVT\\" + name + ".DOC", JoinTextLines(source));
  ScriptedConsole console;
  Machine machine(console, disks, Machine::Options{.pauses = false});
  machine.started_by_hand = true;
  // Source, manual by the source's name, no listing.
  const int code = RunCommand(machine, AllPrograms(), "TOMOBLD DATIQVT\\" + name + ".DOC,;");
  if (code != 0) {
    std::cerr << PageText(machine.screen(), 0);
  }
  return code;
}

}  // namespace

int BuildWrittenManual(const Arguments& arguments) {
  return Compile(arguments[1], arguments[2], Utf8Lines(arguments[0]));
}

int BuildCodeManual(const Arguments& arguments) {
  const std::vector<std::string> codes =
      arguments[0] == "-" ? std::vector<std::string>() : Utf8Lines(arguments[0]);
  return Compile(arguments[1], "CODQVT", help::CodeListManualSource(codes));
}

int BuildFieldManual(const Arguments& arguments) {
  const std::string table = arguments[0] == "-" ? std::string() : ReadFile(arguments[0]);
  return Compile(arguments[2], "DOCQVT",
                 help::FieldManualSource(table, help::ParseTopicNotes(Utf8Lines(arguments[1]))));
}

}  // namespace qvt::build
