// SERIEQVT: the selection run. It tests every plot of the plot table (or of the listed plans)
// against the selection that the mask stored, shows each plot on the bottom rows over the
// mask's screen, writes the plots that pass to the plot list and hands over to the summaries
// (menu choice 6) or the tables (8). With no plot selected it says so and starts the selection
// mask again, so that the user can change the criteria.
#include <string>

#include "elab/elab_programs.h"
#include "elab/screen_rows.h"
#include "elab/selection_files.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/menu_choice.h"
#include "lib/records/plot_table.h"
#include "lib/summaries/plot_selection.h"
#include "platform/cp437.h"
#include "platform/driver.h"

namespace qvt {
namespace {

constexpr std::string_view kHelpCommand = "TOMOVIS DATIQVT\\DOCQVT   ";
constexpr std::string_view kSelectionMask = "MENUEQVT";

// The program that takes the plot list, by menu choice.
struct NextStep {
  int menu_choice;
  std::string_view program;
  std::string_view missing_text;
};
constexpr NextStep kNextSteps[] = {
    {6, "CARIEQVT", "             Il programma di CALCOLO RIEPILOGO non è presente:"_pc},
    {8, "TABPAQVT", "             Il programma di TABULATI PARZIALI non è presente:"_pc},
};

constexpr std::uint8_t kProgressColours = Attribute(1, 7);
constexpr int kPlotColumn = 33;
constexpr std::string_view kProgressLine = " SCHEDE DI PARTICELLE in esame:";
constexpr std::string_view kNothingFound =
    "  NON SONO STATE TROVATE PARTICELLE CON CARATTERISTICHE IDONEE ALLA SELEZIONE  ";
constexpr double kNothingFoundSeconds = 6;
constexpr int kNothingFoundTone = 300;
constexpr double kNothingFoundTicks = 3;

void ShowProgressLine(TextScreen& screen) {
  std::string line(kProgressLine);
  line.resize(kColumns, ' ');
  screen.Put(25, 1, line, kProgressColours);
}

class SelectionRun {
 public:
  explicit SelectionRun(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  Next Run() {
    ArmedKeys armed(machine_);
    Start();
    const SelectionRecord selection = ReadSelection();
    PlotListWriter list(machine_.disks());

    screen_.Put(24, 20, std::string(58, kDoubleRule), Attribute(15, 0));
    screen_.SetColors(1, 7);
    ShowProgressLine(screen_);
    const int count = SelectPlots(machine_.store(), kPlotTableFile, selection, list,
                                  [this](const PlotRecord& plot, bool selected, int found) {
                                    ShowPlot(plot, selected, found);
                                    machine_.CheckTraps();
                                  });
    list.Close();
    return End(count);
  }

 private:
  void Start() {
    ArmHelpKey(machine_, kHelpCommand);
    ArmDosShell(machine_, kAlwaysPageTwoShell, 0);
    machine_.ArmTrap(key::kEsc, [this] { Pause(); });
    machine_.SetScreenMode(0);
    screen_.SetActivePage(0);
    screen_.SetVisiblePage(0);
    screen_.SetCursor(false);
    screen_.Locate(1, 1);
    machine_.CloseAllFiles();
    CheckPlotDatabase(machine_);
    OpenPlotDatabase(machine_);
    machine_.store().MoveFirst(kPlotTableFile);
  }

  SelectionRecord ReadSelection() {
    const auto size = machine_.disks().Size(kSelectionFile);
    const auto selection = ReadSelectionRecord(machine_.disks());
    if (!selection || size.value_or(0) < kSelectionRecordLength) {
      screen_.SetColors(7, 0);
      LeaveForMissingWorkFile(machine_, kSelectionFile);
    }
    return *selection;
  }

  // The plot just tested, on the progress line; a selected one is marked.
  void ShowPlot(const PlotRecord& plot, bool selected, int found) {
    screen_.Locate(25, kPlotColumn);
    screen_.Print(selected ? NumberText(found) : "  ");
    screen_.NextZone();
    screen_.Print(plot.PlanCode() + "  " + plot.PlotNumber() +
                  (selected ? "  <<<<<<      " : std::string(14, ' ')));
  }

  void Pause() {
    screen_.Locate(25, 1);
    machine_.DiscardKeys(15);
    PauseOnEscape(machine_, kElaborationPause);
    ShowProgressLine(screen_);
  }

  Next End(int count) {
    screen_.Locate(25, 1);
    screen_.Print(" SELEZIONE-FILTRO TERMINATA: sono state trovate " + NumberMask("####", count) +
                  " particelle da analizzare ");
    machine_.Beep();
    machine_.Pause(1);
    if (count == 0) {
      screen_.SetColors(0, 7);
      machine_.Tone(kNothingFoundTone, kNothingFoundTicks);
      screen_.Locate(25, 1);
      screen_.Print(kNothingFound);
      machine_.Pause(kNothingFoundSeconds);
      return Next::Program(std::string(kSelectionMask));
    }
    machine_.Beep();
    screen_.SetColors(7, 0);
    const int choice = MenuChoice(machine_);
    for (const NextStep& step : kNextSteps) {
      if (step.menu_choice != choice) continue;
      if (FileExists(machine_, std::string(step.program) + ".EXE")) {
        return Next::Program(std::string(step.program));
      }
      ProgramMissing(step.missing_text);
      break;
    }
    return Next::Program(std::string(kMenuProgram));
  }

  void ProgramMissing(std::string_view text) {
    screen_.ClearPage();
    screen_.Locate(1, 1);
    for (std::string_view line :
         {""_pc, ""_pc, text, ""_pc,
          "              battere un tasto qualsiasi per MENU PRINCIPALE. "_pc}) {
      screen_.Print(line);
      screen_.NewLine();
    }
    machine_.DiscardKeys(15);
    machine_.WaitKey();
  }

  Machine& machine_;
  TextScreen& screen_;
};

}  // namespace

Next RunSelectionRun(Machine& machine, std::string_view) { return SelectionRun(machine).Run(); }

}  // namespace qvt
