/*
 * Prepares and carries a summary print: it opens the selection files with the manual's command and
 * the pause line, keeps a stop hint below a scrolling zone, asks before a page and sends the
 * page's lines to the output. The screen's zone and cursor are shared state, so the questions of
 * AskPagePrint scroll above the hint once ShowStopHint has run.
 */
#include "reports/summary_print_steps.h"

#include <algorithm>
#include <string>

#include "platform/text.h"

namespace qvt {

const PauseStyle kSummaryPrintPause{
    .text = "  pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire  ",
    .row = kRows,
    .attribute = Attribute(0, 7)};

// The user manual at its first page, in the viewer's own colours.
constexpr std::string_view kSummaryPrintHelp = "TOMOVIS DATIQVT\\DOCQVT x ";

SelectionFiles OpenSummaryPrintFiles(Machine& machine) {
  return OpenSelectionFiles(machine, {.help_command = kSummaryPrintHelp,
                                      .shell = {},
                                      .pause = kSummaryPrintPause,
                                      .close_every_file = false});
}

void ShowStopHint(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.Put(kRows, 1, kStopHint, Attribute(0, 7));
  screen.SetColors(7, 0);
  // The questions scroll above the hint from where the dialog left the cursor.
  const int row = screen.CursorRow();
  // Row and column are read before the zone changes. A cursor on row 25 would lie in the hint, so
  // it goes to row 24, while row 10 stays.
  const int column = screen.CursorColumn();
  screen.SetPrintZone(1, kRows - 1);
  screen.Locate(std::min(row, kRows - 1), column);
}

bool AskPagePrint(Machine& machine, std::string_view title, bool first) {
  TextScreen& screen = machine.screen();
  for (int i = 0; i < 5; ++i) screen.NewLine();
  if (first) {
    machine.DiscardKeys(5);
  } else {
    screen.Print(" prossima pagina:");
    screen.NewLine();
    screen.NewLine();
  }
  screen.Print(title);
  screen.NewLine();
  screen.NewLine();
  screen.Print(" Si desidera la stampa di questa pagina? (S/N)");
  const Key key = machine.WaitKey();
  return Upper(key) == "S" || key == key::kEnter;
}

void PrintPage(PrintChannel& channel, const PageLines& page) {
  for (const std::string& line : page) {
    // The check comes before the line is sent, so a page without lines checks nothing.
    channel.CheckTraps();
    channel.OutputLine(line);
  }
}

}  // namespace qvt
