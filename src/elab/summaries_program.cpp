// CARIEQVT: the summaries of the selected plots. It sums every listed plot with a progress
// line, shows the summary screens and, when the selection names a period, the period screens;
// each time the last screen is left it writes the summary file, and it offers the printed
// report when the print program is installed.
#include <string>

#include "elab/elab_programs.h"
#include "elab/period_screens.h"
#include "elab/screen_rows.h"
#include "elab/selection_files.h"
#include "elab/summary_screens.h"
#include "lib/numbers/number_mask.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plot_table.h"
#include "lib/summaries/summary_data.h"
#include "lib/summaries/summary_totals.h"
#include "lib/summaries/year_table.h"
#include "platform/driver.h"

namespace qvt {
namespace {

constexpr std::string_view kPrintProgram = "STRIEQV1";
constexpr std::string_view kPrintProgramFile = "STRIEQV1.EXE";

// The screens in the order the user pages through them, and the end of the summaries.
enum class Step {
  kGeneral,
  kHighForest,
  kHighForestWorks,
  kTally,
  kCoppice,
  kPlotList,
  kFellings,
  kCoppiceCuts,
  kHighForestImprovements,
  kCoppiceImprovements,
  kEnd,
};

class Summaries {
 public:
  explicit Summaries(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  Next Run() {
    ArmedKeys armed(machine_);
    files_ = OpenSelectionFiles(machine_, kSummaryFiles);
    Sum();
    machine_.DisarmTrap(key::kEsc);  // from here Esc belongs to the screens
    return Show();
  }

 private:
  const SelectionRecord& Selection() const { return files_.selection; }
  bool PeriodSet() const { return Selection().Number(selection::AUMA) != 0; }

  void Sum() {
    screen_.SetColors(0, 7);
    summary_ = SumSelectedPlots(
        files_.plots, TablePlots(machine_.store(), kPlotTableFile), Selection(),
        [this](const PlotListEntry& entry, int position) {
          std::string row = "     Particella n. " + NumberMask("#####", position) + ":       " +
                            std::string(entry.PlanCode()) + "     " +
                            std::string(entry.PlotNumber()) + " (in sommatoria)                 ";
          screen_.Put(25, 1, row, Attribute(0, 7));
          screen_.Locate(25, 1);  // where the pause writes
          machine_.CheckTraps();
        });
    machine_.Beep();
  }

  Next Show() {
    Step step = Step::kGeneral;
    for (;;) {
      if (step == Step::kEnd) {
        if (auto next = End(step)) return *next;
        continue;
      }
      Draw(step);
      last_key_ = ScreenKey(machine_);
      step = last_key_ == key::kPageUp ? Back(step) : Forward(step);
    }
  }

  void Draw(Step step) {
    const PlotSource plots = TablePlots(machine_.store(), kPlotTableFile);
    switch (step) {
      case Step::kGeneral:
        return DrawGeneralScreen(screen_, summary_, Selection());
      case Step::kHighForest:
        return DrawHighForestScreen(screen_, summary_, Selection());
      case Step::kHighForestWorks:
        return DrawHighForestWorksScreen(screen_, summary_, Selection());
      case Step::kTally:
        return DrawTallyScreen(screen_, summary_);
      case Step::kCoppice:
        return DrawCoppiceScreen(screen_, summary_, Selection());
      case Step::kPlotList:
        return ShowPlotListScreen(machine_, Selection(), files_.plots);
      case Step::kFellings:
        ShowPeriodScreen(machine_, YearTableKind::kHighForestFellings, Selection(), files_.plots,
                         plots);
        return;
      case Step::kCoppiceCuts:
        ShowPeriodScreen(machine_, YearTableKind::kCoppiceCuts, Selection(), files_.plots, plots);
        return;
      case Step::kHighForestImprovements:
        ShowPeriodScreen(machine_, YearTableKind::kHighForestWorks, Selection(), files_.plots,
                         plots);
        return;
      case Step::kCoppiceImprovements:
        SetPeriodTotals(summary_, ShowPeriodScreen(machine_, YearTableKind::kCoppiceWorks,
                                                   Selection(), files_.plots, plots));
        return;
      case Step::kEnd:
        return;
    }
  }

  Step Forward(Step step) const {
    switch (step) {
      case Step::kHighForestWorks:
        return TallyShown(summary_, Selection()) ? Step::kTally : Step::kCoppice;
      case Step::kPlotList:
        return PeriodSet() ? Step::kFellings : Step::kEnd;
      default:
        return static_cast<Step>(static_cast<int>(step) + 1);
    }
  }

  Step Back(Step step) {
    switch (step) {
      case Step::kGeneral:
        machine_.Beep();
        return Step::kGeneral;
      case Step::kCoppice:
        return TallyShown(summary_, Selection()) ? Step::kTally : Step::kHighForestWorks;
      case Step::kFellings:
        return Step::kPlotList;
      case Step::kCoppiceCuts:
      case Step::kHighForestImprovements:
        return Forward(step);  // these two go on whatever the key
      case Step::kCoppiceImprovements:
        return Step::kEnd;  // the end sends PgUp back to the list
      default:
        return static_cast<Step>(static_cast<int>(step) - 1);
    }
  }

  // The summary file, then the print question. Returns the next program, or nothing with
  // `step` set to the screen to show.
  std::optional<Next> End(Step& step) {
    WriteSummaryData(machine_.disks(), summary_);
    if (last_key_ == key::kPageUp) {
      step = Step::kPlotList;
      return std::nullopt;
    }
    const bool print_installed = FileExists(machine_, kPrintProgramFile) == 1;
    machine_.Beep();
    if (print_installed) {
      screen_.Put(
          25, 1, "  ESC per uscire,  PgUp per videata precedente,  un tasto qualsiasi per STAMPA  ",
          Attribute(0, 7));
    } else {
      screen_.SetColors(7, 0);
      screen_.ClearPage();
      screen_.Put(12, 1, "                          Stampa su printer non attivata",
                  Attribute(7, 0));
      screen_.Put(14, 1, "                   ESC per uscire, PgUp per videata precedente ",
                  Attribute(7, 0));
    }
    last_key_ = ScreenKey(machine_);
    if (last_key_ == key::kPageUp) {
      step = PeriodSet() ? Step::kFellings : Step::kPlotList;
      return std::nullopt;
    }
    if (last_key_ == key::kEsc && ConfirmAbandon()) {
      machine_.CloseAllFiles();
      return Next::Program(std::string(kMenuProgram));
    }
    if (!print_installed) return std::nullopt;  // the file again, and the same message
    machine_.CloseAllFiles();
    return Next::Program(std::string(kPrintProgram));
  }

  bool ConfirmAbandon() {
    screen_.SetColors(0, 7);
    screen_.ClearPage();
    screen_.Put(12, 25, " Conferma abbandono ? (S/N)", Attribute(0, 7));
    const Key answer = machine_.WaitKey();
    return answer == "S" || answer == "s";
  }

  Machine& machine_;
  TextScreen& screen_;
  SelectionFiles files_;
  Summary summary_;
  Key last_key_;
};

}  // namespace

Next RunSummaries(Machine& machine, std::string_view) { return Summaries(machine).Run(); }

}  // namespace qvt
