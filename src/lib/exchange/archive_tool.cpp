/*
 * Brings an archive tool from its title screen to the plan window and then hands each chosen plan
 * to the tool's own action. The start-up order matters: the F10 trap is armed first, open files
 * are closed before the tables are opened, and the plan list is built only once the plot and code
 * tables are ready. The profile decides the look and the database branch, while the action holds
 * the work on a plan. The remaining routines are screen helpers for that work; they share no state
 * beyond the machine's screen and keyboard.
 */
#include "lib/exchange/archive_tool.h"

#include "lib/exchange/archive_tool_profiles.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/records/code_table.h"
#include "lib/records/environment_file.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kWaitingRow = 15;
constexpr int kSearchRow = 22;

void ShowTitleScreen(Machine& machine, const ArchiveToolProfile& profile) {
  TextScreen& screen = machine.screen();
  StartTextScreen(machine, 0, profile.background);
  if (profile.title_box) {
    DrawBox(machine, 0, profile.background, 0, kDoubleLineBox, 1, 2, 80, 24);
  }
  for (const ArchiveToolText& text : profile.texts) {
    if (text.text.empty()) continue;
    // A negative foreground ignores the line's own background too: both colours then come from the
    // screen, black on profile.background.
    const std::uint8_t attribute = text.foreground < 0
                                       ? Attribute(0, profile.background)
                                       : Attribute(text.foreground, text.background);
    screen.Put(text.row, text.column, text.text, attribute);
  }
  screen.Put(kWaitingRow, 31, "  Attendere  ! ! !", Attribute(15, profile.background));
  screen.Put(kSearchRow, 18, "RICERCA CODICI PIANI DI ASSESTAMENTO IN CORSO",
             Attribute(31, profile.background));
}

}  // namespace

void StartArchiveTool(Machine& machine, const ArchiveToolProfile& profile,
                      const PlanAction& action) {
  int adapter_code = kMonochromeAdapter;
  const ProgramKeys keys(machine);
  // The trap holds adapter_code by reference, so F10 pressed before ReadAdapterCode has run, or in
  // a tool that never reads it, opens the shell with the monochrome code. The profile is also held
  // by reference and must outlive the trap.
  machine.ArmTrap(key::kF10, [&machine, &profile, &adapter_code] {
    OpenDosShell(machine, profile.shell, adapter_code);
  });
  ShowTitleScreen(machine, profile);
  IndexedTableStore& store = machine.store();
  machine.CloseAllFiles();
  const std::string configured = ReadConfiguredPlanCode(machine.disks()).value_or("");
  if (profile.reads_adapter) adapter_code = ReadAdapterCode(machine);
  if (profile.creates_plot_database) {
    OpenCodeTable(store);
    OpenPlotDatabase(machine);
  } else {
    // Checked before the code table is opened, so a tool that leaves here for want of plots has
    // not opened that table.
    CheckPlotDatabase(machine, profile.plans.exit, profile.missing_foreground, profile.background);
    OpenCodeTable(store);
  }
  PlanList plans = BuildPlanList(store, profile.plans, configured);
  ListPosition position = OpeningPosition(kPlanListWindow, plans.Count(), plans.initial_row);
  for (;;) {
    const int chosen = ChoosePlan(machine, profile.plans, plans, position);
    if (chosen == 0) continue;
    // Rows count from 1: choice 3 is rows[2], and 0, no choice, must be skipped above or the index
    // would fall before the first row. The action gets a reference into plans, valid only until
    // the list is rebuilt below.
    action(plans.rows[chosen - 1]);
    // An export that removes, or an import, changes which plans have plots: mark them anew.
    plans = BuildPlanList(store, profile.plans, configured);
  }
}

// Zones start at columns 1, 15, 29 and 43; without a plot number the text moves up from 43 to 29.
void PrintListingLine(Machine& machine, int count, std::string_view plan_code,
                      std::string_view plot_number, std::string_view text) {
  TextScreen& screen = machine.screen();
  screen.Print(NumberText(count));
  screen.NextZone();
  screen.Print(plan_code);
  screen.NextZone();
  if (!plot_number.empty()) {
    screen.Print(plot_number);
    screen.NextZone();
  }
  screen.Print(text);
  screen.NewLine();
}

void PrintFailure(Machine& machine, std::string_view what, std::string_view consequence) {
  TextScreen& screen = machine.screen();
  machine.Tone(300, 2);
  screen.NewLine();
  screen.SetColors(31, 4);
  screen.Print(" " + std::string(what) + " ");
  screen.SetColors(7, 0);
  screen.NewLine();
  // The cursor already stands on a fresh line here, so leaving early adds no blank one.
  if (consequence.empty()) return;
  screen.Print(consequence);
  screen.NewLine();
}

void ShowEmptyPlan(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.ClearPage();
  machine.Beep();
  screen.Put(12, 10, " P I A N O   D I   A S S E S T A M E N T O   V U O T O ", Attribute(16, 7));
  machine.Beep();
  screen.Put(14, 20, "Un tasto qualsiasi per continuare", Attribute(7, 0));
  // Keys typed ahead are dropped, otherwise one of them would dismiss the message before it is
  // read.
  machine.DiscardKeys();
  machine.WaitKey();
}

// Every key other than S, Enter and Esc included, counts as no, and nothing is echoed.
bool AnswerIsYes(Machine& machine) {
  machine.DiscardKeys();
  return Upper(machine.WaitKey()) == "S";
}

void ShowImportFarewell(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.SetColors(16, 7);
  screen.ClearPage();
  screen.SetCursor(false);
  screen.Locate(12, 35);
  screen.Print("Attendere !!!");
  machine.Refresh(true);
}

}  // namespace qvt
