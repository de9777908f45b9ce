// STRIEQV1: the first half of the summary report. It reads the selection, the plot list and
// the summary file, runs the printer dialog, records the printer options for STRIEQV2, offers
// the selection page and parts 1 to 3 one after the other, and hands the open print output to
// STRIEQV2.
#include <array>
#include <optional>
#include <string>

#include "lib/summaries/summary_data.h"
#include "platform/cp437.h"
#include "reports/report_pages.h"
#include "reports/report_programs.h"
#include "reports/summary_print_steps.h"

namespace qvt {
namespace {

constexpr std::string_view kSpoolLines[] = {
    " Il file di spool su cui vengono scaricati i dati (da poter stampare",
    " successivamente) è : DATIQVT\\PRINTQVT.SPL"_pc,
    "",
    "(è un file di tipo ASCI stampabile con i comandi: "_pc,
    "PRINT DATIQVT\\PRINTQVT.SPL oppure COPY DATIQVT\\PRINTQVT.SPL PRN: /B)",
};
constexpr std::string_view kTextFileLines[] = {
    "Il file di testo su cui vengono scaricati i dati (da poter stampare",
    "in seguito con Notepad, Wordpad, MSWord o altro) è: DATIQVT\\PRINTQVT.TXT"_pc,
};

const PrinterDialogStyle kSummaryPrinterDialog{
    .text_type_line =
        "        «A» altro - output solamente su file DATIQVT\\PRINTQVT.TXT tipo DOS"_pc,
    .spool_lines = kSpoolLines,
    .text_file_lines = kTextFileLines,
    .printer_line_width = 200,
    .width_field = 3,
    .pause = kSummaryPrintPause};

using PageMaker = PageLines (*)(const ReportPrinter&, const SelectionRecord&, const Summary&);

PageLines Selection(const ReportPrinter& printer, const SelectionRecord& selection,
                    const Summary&) {
  return SelectionPage(printer, selection);
}

struct ReportPage {
  std::string_view screen_title;
  PageMaker make;
};

constexpr std::array<ReportPage, 4> kReportPages = {{
    {" ARVENISCO FORESTALE :   Parametri di selezione ", Selection},
    {" ARVENISCO FORESTALE :   RIEPILOGO        -       1ª parte "_pc, GeneralSummaryPage},
    {" ARVENISCO FORESTALE : RIEPILOGO dati FUSTAIA  -  2ª parte "_pc, HighForestPage},
    {" ARVENISCO FORESTALE :  RIEPILOGO dati  CEDUO  -  3ª parte "_pc, CoppicePage},
}};

}  // namespace

Next RunSummaryPrint(Machine& machine, std::string_view) {
  const SelectionFiles files = OpenSummaryPrintFiles(machine);
  const std::optional<Summary> summary = ReadSummaryData(machine.disks());
  if (!summary) LeaveForMissingWorkFile(machine, kSummaryDataFile);

  machine.screen().SetColors(7, 0);
  PrintChannel channel = PrinterSetup(machine, kSummaryPrinterDialog);
  const PrintSettings& settings = channel.Settings();
  WritePrintOptions(machine.disks(), {settings.type, settings.width, settings.mode});
  const ReportPrinter printer = MakeReportPrinter(settings.type, settings.width);
  ShowStopHint(machine);

  bool first = true;
  for (const ReportPage& page : kReportPages) {
    if (AskPagePrint(machine, page.screen_title, first)) {
      PrintPage(channel, page.make(printer, files.selection, *summary));
    }
    first = false;
  }
  channel.Finish();
  // The print output stays open for the second half of the report.
  for (int file : {1, 3, 5, 8, 9}) machine.store().Close(file);
  return Next::Program("STRIEQV2");
}

}  // namespace qvt
