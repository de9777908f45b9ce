// TABPAQVT: reads the selection and the plot list, asks for a print or a screen-only run, and
// passes over the listed plots once: a line on the screen, a row of the printed table and the
// lines of the spreadsheet files for each. Esc pauses between two plots; End in the pause
// leaves the files with the plots already passed.
#include "elab/elab_programs.h"

#include <optional>
#include <string>
#include <vector>

#include "elab/plot_summary_table.h"
#include "elab/selection_files.h"
#include "elab/selection_page.h"
#include "elab/spreadsheet_files.h"
#include "lib/printing/printer_setup.h"
#include "lib/records/plot_table.h"
#include "lib/summaries/summary_totals.h"
#include "platform/cp437.h"
#include "platform/driver.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kStatusRow = 25;
constexpr std::uint8_t kStatusColours = Attribute(0, 7);

constexpr PauseStyle kTablesPause{
    .text = "  pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire  ",
    .row = kStatusRow,
    .attribute = kStatusColours};
constexpr SelectionFilesStyle kTablesFiles{
    .help_command = "TOMOVIS DATIQVT\\DOCQVT x ", .shell = {}, .pause = kTablesPause};

constexpr std::string_view kStopLine =
    "            BATTERE ESC PER FERMARE LA STAMPA IN QUALUNQUE MOMENTO              ";

// The record sheet's dialog with what is the table's own: a plain DOS text file for "A", the
// printer told of 255 columns, no progress heading, the stop hint at the foot, the table's
// pause.
PrinterDialogStyle TablesPrinterDialog() {
  PrinterDialogStyle style = kSheetPrinterDialog;
  style.text_type_line =
      "        «A» altro - output solamente su file DATIQVT\\PRINTQVT.TXT tipo DOS"_pc;
  style.printer_line_width = 255;
  style.progress_heading = false;
  style.closing_line = kStopLine;
  style.pause = kTablesPause;
  return style;
}

void PrintLine(TextScreen& screen, std::string_view text = {}) {
  screen.Print(text);
  screen.NewLine();
}

// True for a print run: every key but "V".
bool AskForPrint(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.Clear();
  screen.Locate(1, 1);
  screen.SetCursorLines(0, 8);
  screen.SetCursor(true);
  PrintLine(screen);
  PrintLine(screen);
  machine.DiscardKeys(15);
  PrintLine(screen, "Battere «S» per stampa, oppure «V» per lista solo a video e"_pc);
  screen.Print("dati nei file DATIQVT\\TAB-PART.CSV e DATIQVT\\TAB-FUST.CSV");
  const std::string key = Upper(machine.WaitKey());
  PrintLine(screen, key.size() == 1 ? key : std::string());
  return key != "V";
}

bool AskForSelectionPage(Machine& machine) {
  TextScreen& screen = machine.screen();
  for (int i = 0; i < 5; ++i) PrintLine(screen);
  PrintLine(screen, " ARVENISCO FORESTALE :   Parametri di selezione ");
  PrintLine(screen);
  machine.DiscardKeys(20);
  screen.Print(" Si desidera la stampa di questa pagina? (S/N)");
  const std::string key = Upper(machine.WaitKey());
  return key == "S" || key == key::kEnter;
}

void OutputLines(PrintChannel& channel, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) channel.OutputLine(line);
}

void ShowEndScreen(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.Clear();
  machine.Beep();
  screen.Locate(9, 1);
  for (std::string_view line : {
           "              I dati riassuntivi relativi alle particelle trattate,",
           "            importabili anche in ambienti tipo LOTUS, QPRO, OLICALC,",
           "                sono contenuti nel file DATIQVT\\TAB-PARZ.QVT.",
           "",
           "                   I dati relativi alle particelle trattate,",
           "                 importabili in ambienti tipo EXCEL e ACCESS",
           "       sono contenuti nei file DATIQVT\\TAB-PART.CSV e DATIQVT\\TAB-FUST.CSV",
           "",
           "              (BATTERE UN TASTO QUALSIASI PER TORNARE AL MENU')",
       }) {
    PrintLine(screen, line);
  }
  machine.WaitKey();
}

}  // namespace

Next RunTables(Machine& machine, std::string_view) {
  const ArmedKeys keys(machine);
  const SelectionFiles files = OpenSelectionFiles(machine, kTablesFiles);
  const int plot_count = static_cast<int>(files.plots.size());
  TextScreen& screen = machine.screen();

  std::optional<PrintChannel> channel;
  PrinterCodes codes{};
  if (AskForPrint(machine)) {
    channel.emplace(PrinterSetup(machine, TablesPrinterDialog()));
    const PrintSettings& settings = channel->Settings();
    codes = SelectPrinterCodes(kTablesPrinterCodes, settings.type, settings.width);
    if (AskForSelectionPage(machine)) {
      OutputLines(*channel, SelectionPageLines(codes, settings.type, files.selection));
    }
  }

  SpreadsheetFiles spreadsheets(machine.disks());
  if (channel) {
    for (int i = 0; i < 5; ++i) PrintLine(screen);
    PrintLine(screen, " Un tasto qualsiasi per continuare con il tabulato delle particelle ");
    machine.WaitKey();
    PrintLine(screen);
    PrintLine(screen);
    OutputLines(*channel, TableHeadingLines(codes, files.selection, plot_count));
  }

  const PlotSource plots = TablePlots(machine.store(), kPlotTableFile);
  TableTotals totals;
  int lines_used = 0;
  for (const PlotListEntry& entry : files.plots) {
    if (const std::optional<PlotRecord> plot = plots(entry)) {
      PrintLine(screen, std::string(entry.PIAS()) + "_" + std::string(entry.REVP()) + " " +
                            std::string(entry.PlotNumber()));
      const PlotFigures figures = FiguresOf(*plot);
      totals.Add(figures);
      if (channel) {
        channel->OutputLine(PlotRowLine(*plot, figures));
        ++lines_used;
      }
      spreadsheets.Add(*plot);
    } else if (channel) {
      channel->OutputLine(MissingPlotRowLine(entry));
      ++lines_used;
    }
    // A pending Esc pauses (its trap runs); any other key is passed over.
    if (channel) channel->CheckTraps();
    machine.Inkey();
  }

  if (channel) {
    const std::vector<std::string> totals_lines = TotalsLines(totals.Totals());
    OutputLines(*channel, totals_lines);
    lines_used += static_cast<int>(totals_lines.size());
    OutputLines(*channel, TablePageEndLines(channel->Settings().type, lines_used));
    channel->Finish();
  }
  spreadsheets.Close();

  ShowEndScreen(machine);
  machine.CloseAllFiles();
  return Next::Program(std::string(kMenuProgram));
}

}  // namespace qvt
