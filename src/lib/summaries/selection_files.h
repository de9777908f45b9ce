// The start-up of the programs that work on a selection already made (the summaries, the
// tables and the summary prints): the help, shell and pause keys, the check that the plot
// database is there, the plot table opened, and the selection and the plot list read. A program
// whose work files are missing tells the user and goes back to the menu.
#pragma once

#include <string_view>
#include <vector>

#include "lib/printing/pause_key.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "platform/machine.h"

namespace qvt {

// What each program's start-up does differently.
struct SelectionStartStyle {
  // True: every open file is closed first (the printer output too); false: only the tables of
  // the store, so that a print output already open stays open.
  bool close_every_file = true;
  PauseStyle pause = kPrintPause;
  DosShellStyle shell = {};
};

// What the start-up read. `plot_count` is the number of whole lines of the list.
struct SelectionFiles {
  SelectionRecord selection;
  std::vector<PlotListEntry> plots;
  int plot_count = 0;
  int adapter_code = 1;
};

// Arms F1 (the user manual), F10 (the shell, on the adapter code read from the adapter file)
// and Esc (the pause) for the rest of the program; sets text mode on page 0 with the cursor
// hidden at the top left; checks the plot database and opens the plot table as file 1 on index
// IndPP; reads the selection record and the plot list. A selection file shorter than its one
// record, or a plot list without a whole line, counts as missing: its message shows for five
// seconds and the program leaves for the menu.
SelectionFiles OpenSelectionFiles(Machine& machine, const SelectionStartStyle& style);

// The message of a missing work file, five seconds, every file closed and the menu started.
[[noreturn]] void MissingWorkFile(Machine& machine, std::string_view file);

// When the plot database is missing or empty: the three-line message with a 300 Hz tone, a
// key, every file closed and the menu started.
void CheckPlotDatabase(Machine& machine);

// The help key of these programs: the user manual with no topic and its own colours; the
// colours are then 15 on 0.
void ShowSelectionHelp(Machine& machine);

}  // namespace qvt
