// The common start of the plan-level tools of the archive menu (the plan export and import, the
// export for the outside system, the extraction of a revision): a title screen while the tool
// prepares, the configured plan, the plot and code tables, and the window of the plans in which
// each Enter runs the tool's own work on the chosen plan. Esc in the window leads back to the
// archive menu. Each tool passes its profile; the rest is one routine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "lib/lists/plan_choice.h"
#include "lib/qvtlib/dos_shell.h"
#include "platform/machine.h"

namespace qvt {

// The program that every archive tool returns to.
inline constexpr std::string_view kArchiveMenu = "MENUFQVT";

// A line of the title screen; a foreground below 0 writes it in the screen's own colour.
struct ArchiveToolText {
  int row = 0;
  int column = 0;
  std::string_view text;
  int foreground = -1;
  int background = 0;
};

struct ArchiveToolProfile {
  int background = 2;  // of the title screen, which is written in black on it
  bool title_box = true;
  // The two heading lines and the two title lines; an empty text is not shown.
  std::array<ArchiveToolText, 4> texts{};
  // True: the adapter file is read and F10 opens the shell by the adapter code.
  bool reads_adapter = true;
  DosShellStyle shell{};
  // True: a missing plot database is created with its indexes; false: it is reported in
  // this foreground colour on the background, and the tool goes back to the archive menu.
  bool creates_plot_database = false;
  int missing_foreground = 0;
  PlanWindowStyle plans;
};

// The tool's own work on the plan chosen in the window; it returns to the window.
using PlanAction = std::function<void(const PlanRow& chosen)>;

// Runs the tool: the start-up, then the plan window until Esc. Ends only by starting the archive
// menu (LeaveProgram).
[[noreturn]] void StartArchiveTool(Machine& machine, const ArchiveToolProfile& profile,
                                   const PlanAction& action);

// The same for a tool made from the machine, whose Run(const PlanRow&) is its work on a plan.
template <class Tool>
[[noreturn]] void StartArchiveTool(Machine& machine, const ArchiveToolProfile& profile) {
  Tool tool(machine);
  StartArchiveTool(machine, profile, [&tool](const PlanRow& plan) { tool.Run(plan); });
}

// A listing line of the long runs: the count, the plan code and the plot number each at the
// start of a print zone of 14 columns, then the text at the next zone (column 43). An empty
// plot number takes no zone.
void PrintListingLine(Machine& machine, int count, std::string_view plan_code,
                      std::string_view plot_number, std::string_view text);

// A failure in a long run, on the next lines: the 300 Hz tone, `what` in blinking white on red,
// then `consequence` (when not empty) in the normal colours.
void PrintFailure(Machine& machine, std::string_view what, std::string_view consequence);

// The message of a plan without plots, and the key that follows it.
void ShowEmptyPlan(Machine& machine);

// An S/N question answered with one key: true for "S" or "s".
bool AnswerIsYes(Machine& machine);

}  // namespace qvt
