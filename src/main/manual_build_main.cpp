// The build's manual maker: writes a manual's marked-up source into the installed data
// (code page 437, CR LF) and compiles it with the manual compiler TOMOBLD itself, run on the
// installed image as on the PC.
//
//   qvt-manual-build text   SOURCE.txt             IMAGE NAME   a written manual
//   qvt-manual-build codes  CODQVT.DAT|-           IMAGE        the code lists (CODQVT)
//   qvt-manual-build fields DEFQVT.TAB|- NOTES.txt IMAGE        the user manual (DOCQVT)
//
// Sources are UTF-8; the field table is read as installed. IMAGE holds C/QVT/DATIQVT.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "help/manual_sources.h"
#include "platform/cp437.h"
#include "platform/disks.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "programs.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Utf8Lines(const std::string& path) {
  return qvt::SplitTextLines(qvt::FromUtf8(ReadFile(path)));
}

int Compile(const std::filesystem::path& image, const std::string& name,
            const std::vector<std::string>& source) {
  qvt::Disks disks(image);
  disks.Replace("DATIQVT\\" + name + ".DOC", qvt::JoinTextLines(source));
  qvt::ScriptedConsole console;
  qvt::Machine machine(console, disks, qvt::Machine::Options{.pauses = false});
  machine.started_by_hand = true;
  // Source, manual by the source's name, no listing.
  const int code =
      qvt::RunCommand(machine, qvt::AllPrograms(), "TOMOBLD DATIQVT\\" + name + ".DOC,;");
  if (code != 0) {
    for (int row = 1; row <= qvt::kRows; ++row) {
      std::cerr << qvt::ToUtf8(machine.screen().RowText(0, row)) << '\n';
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "text") {
      return Compile(args[2], args[3], Utf8Lines(args[1]));
    }
    if (args.size() == 3 && args[0] == "codes") {
      const std::vector<std::string> codes =
          args[1] == "-" ? std::vector<std::string>() : Utf8Lines(args[1]);
      return Compile(args[2], "CODQVT", qvt::help::CodeListManualSource(codes));
    }
    if (args.size() == 4 && args[0] == "fields") {
      const std::string table = args[1] == "-" ? std::string() : ReadFile(args[1]);
      return Compile(
          args[3], "DOCQVT",
          qvt::help::FieldManualSource(table, qvt::help::ParseTopicNotes(Utf8Lines(args[2]))));
    }
  } catch (const std::exception& error) {
    std::cerr << "qvt-manual-build: " << error.what() << '\n';
    return 1;
  }
  std::cerr << "usage: qvt-manual-build text SOURCE IMAGE NAME | codes CODELIST IMAGE |"
               " fields FIELDTABLE|- NOTES IMAGE\n";
  return 2;
}
