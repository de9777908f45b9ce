// The build's tool for the installed data:
//   qvt-data text IN OUT   writes the UTF-8 text IN as OUT in code page 437 with CR LF
//   qvt-data codes IMAGE   builds the code database of the image's data directory from its
//                          code list, with the system's own rebuild
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lib/records/code_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

namespace {

int Usage() {
  std::cerr << "uso: qvt-data text SORGENTE DESTINAZIONE | qvt-data codes IMMAGINE\n";
  return 2;
}

int WriteDosText(const char* in_path, const char* out_path) {
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::cerr << in_path << ": file non trovato\n";
    return 1;
  }
  std::ostringstream utf8;
  utf8 << in.rdbuf();
  std::string out = qvt::JoinTextLines(qvt::SplitTextLines(qvt::FromUtf8(utf8.str())));
  std::ofstream file(out_path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}

int BuildCodes(const char* image) {
  qvt::ScriptedConsole console;
  qvt::Disks disks(image);
  qvt::Machine machine(console, disks, qvt::Machine::Options{.pauses = false});
  const auto error = qvt::RebuildCodeTable(machine, qvt::kQuietRebuild);
  if (error) {
    std::cerr << qvt::ToUtf8(error->Text()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "text" && argc == 4) return WriteDosText(argv[2], argv[3]);
    if (command == "codes" && argc == 3) return BuildCodes(argv[2]);
    return Usage();
  } catch (const qvt::QvtError& error) {
    std::cerr << qvt::ToUtf8(error.what()) << "\n";
    return 1;
  }
}
