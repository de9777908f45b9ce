/*
 * Runs a DOS shell on another display page and then puts the program back on page 0. Arming binds
 * this to F10, and the style and adapter code given then decide the page, the clearing and the
 * cursor of each later shell.
 */
#include "lib/qvtlib/dos_shell.h"

#include "lib/qvtlib/adapter_file.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr int kHerculesShellPage = 1;
constexpr int kShellPage = 2;

}  // namespace

void OpenDosShell(Machine& machine, const DosShellStyle& style, int adapter_code) {
  // This comes before the first screen call, so a refused shell leaves the display as it was.
  if (style.gated_by_adapter && adapter_code == kNoAdapterCode) return;
  TextScreen& screen = machine.screen();
  const bool hercules = style.gated_by_adapter && adapter_code == kHerculesAdapter;
  const int page = hercules ? kHerculesShellPage : kShellPage;
  if (hercules) machine.SetScreenMode(0);
  screen.SetActivePage(page);
  screen.SetVisiblePage(page);
  if (hercules || style.clear_page) {
    screen.SetColors(7, 0);
    screen.ClearPage();
  }
  screen.SetColors(14, 4);
  screen.SetCursorLines(6, style.cursor_stop_line);
  screen.Locate(1, 1);
  const std::string_view lines[] = {"shell DOS da Q.V.T."_pc,
                                    "battere   EXIT   per tornare all'applicazione"_pc, "", ""};
  std::string banner;
  for (const auto line : lines) {
    screen.Print(line);
    screen.NewLine();
    // The banner repeats the printed lines as one text for RunShell.
    banner += std::string(line) + "\n";
  }
  machine.RunShell(banner);
  if (style.cursor_hidden_after) {
    screen.SetCursor(false);
  } else {
    screen.SetCursorLines(1, 8);
  }
  screen.SetColors(7, 0);
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
}

void ArmDosShell(Machine& machine, const DosShellStyle& style, int adapter_code) {
  // The style and the code are copied into the handler, but the machine is held by reference and
  // must outlive the trap.
  machine.ArmTrap(key::kF10,
                  [&machine, style, adapter_code] { OpenDosShell(machine, style, adapter_code); });
}

}  // namespace qvt
