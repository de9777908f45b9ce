// The PC of the archive tests: the programs of the archive menu, with stand-ins for the exchange
// programs, and helpers that look at the screen while a program waits.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_programs.h"
#include "help/help_programs.h"
#include "lib/lists/plot_fixture.h"
#include "masks/mask_programs.h"
#include "platform/cp437.h"
#include "store_tools/store_tools.h"
#include "support/test_pc.h"

namespace qvt::testing {

// The programs that stand-ins replace note that they ran and start the archive menu again.
inline std::vector<std::string>& StandInRuns() {
  static std::vector<std::string> runs;
  return runs;
}
template <const char* kName>
Next StandIn(Machine&, std::string_view) {
  StandInRuns().push_back(kName);
  return Next::Program("MENUFQVT");
}
inline constexpr char kImport[] = "IMPORQVT";
inline constexpr char kExport[] = "EXPORQVT";
inline constexpr char kOutsideImport[] = "IMSPLQVT";
inline constexpr char kOutsideExport[] = "EXSPLQVT";
inline constexpr char kMainMenu[] = "MENU0QVT";

inline Next MainMenuStandIn(Machine&, std::string_view) {
  StandInRuns().push_back(kMainMenu);
  return Next::End();
}

inline constexpr std::array kArchivePrograms = {
    ProgramInfo{"MENUFQVT", RunArchiveMenu, 0},
    ProgramInfo{"MENU0QVT", MainMenuStandIn, 2},
    ProgramInfo{"IMPORQVT", StandIn<kImport>, 0},
    ProgramInfo{"EXPORQVT", StandIn<kExport>, 0},
    ProgramInfo{"IMSPLQVT", StandIn<kOutsideImport>, 0},
    ProgramInfo{"EXSPLQVT", StandIn<kOutsideExport>, 0},
    ProgramInfo{"CONDBQVT", RunPlotDatabaseCheck, 0},
    ProgramInfo{"AGLISQVT", RunPlanListEditor, 0},
    ProgramInfo{"MASCHQVT", RunMaskDrawing, 0},
    ProgramInfo{"ISAMREPR", RunStoreRepair, 0, true},
    ProgramInfo{"ISAMPACK", RunStoreCompaction, 0, true},
    ProgramInfo{"TOMOBLD", RunManualCompiler, 0, true},
    ProgramInfo{"TOMOVIS", RunManualViewer, 0},
};

class ArchivePc : public TestPc {
 public:
  ArchivePc() {
    UsePrograms(kArchivePrograms);
    for (const char* name : {"IMPORQVT", "EXPORQVT", "IMSPLQVT", "EXSPLQVT"}) {
      home.Write(std::string("C/QVT/") + name + ".EXE", "stand-in");
    }
    StandInRuns().clear();
    console.OnShell([this] {
      std::string page;
      for (int row = 1; row <= kRows; ++row) {
        page += ToUtf8(machine.screen().RowText(0, row)) + "\n";
      }
      pages.push_back(page);
    });
  }

  // Page 0 as it stood each time the shell key (F10) was pressed: the programs' own screen.
  std::string Page(std::size_t n) const { return n < pages.size() ? pages[n] : ""; }
  int TonesOf(int hertz) const {
    int count = 0;
    for (const ToneRecord& tone : console.Tones()) count += tone.hertz == hertz;
    return count;
  }

  std::vector<std::string> pages;
};

}  // namespace qvt::testing
