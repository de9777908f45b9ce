// The PC of the archive tests: the archive menu with the programs it starts (a stand-in for the
// main menu, which ends the run), and the screens kept while a program waits.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_programs.h"
#include "exchange/exchange_programs.h"
#include "help/help_programs.h"
#include "lib/lists/plot_fixture.h"
#include "masks/mask_programs.h"
#include "platform/cp437.h"
#include "store_tools/store_tools.h"
#include "support/test_pc.h"

namespace qvt::testing {

// The main menu's stand-in notes that it ran and ends the run.
inline std::vector<std::string>& StandInRuns() {
  static std::vector<std::string> runs;
  return runs;
}
inline Next MainMenuStandIn(Machine&, std::string_view) {
  StandInRuns().push_back("MENU0QVT");
  return Next::End();
}

inline constexpr std::array kArchivePrograms = {
    ProgramInfo{"MENUFQVT", RunArchiveMenu, 0},
    ProgramInfo{"MENU0QVT", MainMenuStandIn, 2},
    ProgramInfo{"IMPORQVT", RunPlanImport, 0},
    ProgramInfo{"EXPORQVT", RunPlanExport, 0},
    ProgramInfo{"IMSPLQVT", RunOutsideImport, 0},
    ProgramInfo{"EXSPLQVT", RunOutsideExport, 0},
    ProgramInfo{"CAMBIQVT", RunRevisionExtraction, 0},
    ProgramInfo{"CONDBQVT", RunPlotDatabaseCheck, 0},
    ProgramInfo{"AGLISQVT", RunPlanListEditor, 0},
    ProgramInfo{"MASCHQVT", RunMaskDrawing, 0},
    ProgramInfo{"ISAMREPR", RunStoreRepair, 0, true},
    ProgramInfo{"ISAMPACK", RunStoreCompaction, 0, true},
    ProgramInfo{"TOMOBLD", RunManualCompiler, 0, true},
    ProgramInfo{"TOMOVIS", RunManualViewer, 0},
};

// A plot that the database check passes: its structure, function and locality are there.
inline PlotRecord CompletePlot(std::string_view plan, std::string_view number,
                               std::string_view locality = "Valle Scura") {
  PlotRecord record = TestPlot(plan, number, "1", locality);
  record.SetText(plot::FRST(1), "DISETANEO");
  record.SetText(plot::FUNZ(1), "PRODUZIONE");
  return record;
}

class ArchivePc : public TestPc {
 public:
  ArchivePc() {
    UsePrograms(kArchivePrograms);
    StandInRuns().clear();
    console.OnShell([this] { pages.push_back(PageText(machine.screen(), 0)); });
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
