// The steps that the two summary prints share: the start-up over the selection files, the
// question before each page, and the printing of a page line by line with the pause key heeded.
#pragma once

#include <string_view>

#include "elab/selection_files.h"
#include "lib/printing/printer_setup.h"
#include "reports/report_forms.h"

namespace qvt {

// The pause of the summary prints, on row 25 in black on white.
extern const PauseStyle kSummaryPrintPause;
// The hint on row 25 while the pages print.
inline constexpr std::string_view kStopHint =
    "            BATTERE ESC PER FERMARE LA STAMPA IN QUALUNQUE MOMENTO              ";

// Writes the hint on row 25 in black on white, where it stays while the lines above scroll.
void ShowStopHint(Machine& machine);

// Opens the selection files, keeping the print output open; a missing work file gives its
// message and the menu.
SelectionFiles OpenSummaryPrintFiles(Machine& machine);

// Five empty lines (with " prossima pagina:" after the first page), the page's screen title and
// the question; true for "S" (either case) or Enter.
bool AskPagePrint(Machine& machine, std::string_view title, bool first);

// Hands the lines to the output, one at a time, heeding the pause key between them.
void PrintPage(PrintChannel& channel, const PageLines& page);

}  // namespace qvt
