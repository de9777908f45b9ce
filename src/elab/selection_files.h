// The start-up that the programs after the selection share: the plot database test, the plot
// table, the selection record and the plot list, with the messages and the way back to the
// menu when one is missing; and the keys they carry while they work (help, shell, pause).
// Each program passes what is its own.
#pragma once

#include <string_view>
#include <vector>

#include "lib/printing/pause_key.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "platform/machine.h"

namespace qvt {

// The pause of the selection run and of the summing pass.
inline constexpr PauseStyle kElaborationPause{
    .text = " pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire"};

struct SelectionFilesStyle {
  std::string_view help_command;  // the manual viewer's command line
  DosShellStyle shell;
  PauseStyle pause = kElaborationPause;
  // False for the second summary print: only the store's tables are closed, so that the
  // print output the first one left open stays open.
  bool close_every_file = true;
};

// The summaries' own.
inline constexpr SelectionFilesStyle kSummaryFiles{.help_command = "TOMOVIS DATIQVT\\DOCQVT x ",
                                                   .shell = {}};

struct SelectionFiles {
  SelectionRecord selection;
  std::vector<PlotListEntry> plots;  // the whole lines of the list
  int adapter_code = 1;
};

// Arms help, shell and pause; hidden cursor on page 0; closes every file; tests the plot
// database (CheckPlotDatabase) and opens the plot table as file 1 by plot key; reads the
// selection and the plot list. A missing or short work file shows its message for 5 seconds
// and leaves for the menu.
SelectionFiles OpenSelectionFiles(Machine& machine, const SelectionFilesStyle& style);

// A missing or empty plot database: three lines, a tone, a key, and the menu.
void CheckPlotDatabase(Machine& machine);

// The message of a missing work file (named as the programs name it), then the menu after 5
// seconds.
[[noreturn]] void LeaveForMissingWorkFile(Machine& machine, std::string_view file);

// F1 runs the manual viewer as a child, then sets bright white on black.
void ArmHelpKey(Machine& machine, std::string_view command);

// Disarms the keys that a program armed (help, shell, pause) when it is left, so that they do
// not reach the next program.
class ArmedKeys {
 public:
  explicit ArmedKeys(Machine& machine) : machine_(machine) {}
  ~ArmedKeys();
  ArmedKeys(const ArmedKeys&) = delete;
  ArmedKeys& operator=(const ArmedKeys&) = delete;

 private:
  Machine& machine_;
};

}  // namespace qvt
