// qvt-build: the one tool of the build, a subcommand for each step that makes the installed
// image (see build_tool.h). Each step names its arguments here; a wrong call shows the usage.
#include "main/build/build_tool.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/cp437.h"
#include "platform/disks.h"

namespace qvt::build {

// Binary mode keeps line ends and every other byte as stored. An empty file gives an empty string,
// not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": file non trovato");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Utf8Lines(const std::string& path) {
  return SplitTextLines(FromUtf8(ReadFile(path)));
}

namespace {

// The argument text is both the usage line and the rule for the argument count, so a step may
// index its arguments without checking how many there are.
struct Step {
  std::string_view name;
  std::string_view arguments;  // as the usage shows them, one word each
  int (*run)(const Arguments&);
};

constexpr Step kSteps[] = {
    {"text", "SORGENTE DESTINAZIONE", WriteDosText},
    {"codes", "IMMAGINE", BuildCodes},
    {"reference-tables", "CARTELLA", WriteReferenceTables},
    {"masks", "CAMPI IMMAGINE", BuildMasks},
    {"manual", "SORGENTE IMMAGINE NOME", BuildWrittenManual},
    {"code-manual", "CODICI|- IMMAGINE", BuildCodeManual},
    {"field-manual", "TABELLA-CAMPI|- NOTE IMMAGINE", BuildFieldManual},
    {"samples", "SORGENTE IMMAGINE", BuildSamplePlots},
    {"floppies", "CARTELLA-PROGRAMMI DESTINAZIONE", BuildFloppies},
};

// Counts the changes from blank to non-blank, so "CODICI|- IMMAGINE" is 2: the bar joins
// alternatives into one word.
std::size_t WordCount(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : text) {
    if (c != ' ' && !in_word) ++words;
    in_word = c != ' ';
  }
  return words;
}

// Returns 2, to tell a wrong call from the 1 of a step that threw.
int Usage() {
  std::cerr << "uso:\n";
  for (const Step& step : kSteps) {
    std::cerr << "  qvt-build " << step.name << ' ' << step.arguments << '\n';
  }
  return 2;
}

}  // namespace

}  // namespace qvt::build

int main(int argc, char** argv) {
  using namespace qvt::build;
  const std::string_view name = argc > 1 ? argv[1] : "";
  // The minimum keeps the start of the range within argv when no step is named; the arguments are
  // then empty.
  const Arguments arguments(argv + std::min(argc, 2), argv + argc);
  for (const Step& step : kSteps) {
    if (step.name != name) continue;
    // A known step with the wrong number of arguments leaves the loop and ends in the usage, like
    // an unknown name.
    if (arguments.size() != WordCount(step.arguments)) break;
    try {
      return step.run(arguments);
    } catch (const std::exception& error) {
      std::cerr << "qvt-build " << name << ": " << qvt::ToUtf8(error.what()) << '\n';
      return 1;
    }
  }
  return Usage();
}
