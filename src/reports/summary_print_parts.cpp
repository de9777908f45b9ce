// STRIEQV2: the second half of the summary report, on the print output that STRIEQV1 left
// open: the list of the selected plots, and the year tables of the cutting plans and the
// improvement works when the selection sets a period.
#include <array>
#include <string>

#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "reports/report_pages.h"
#include "reports/report_programs.h"
#include "reports/summary_print_steps.h"

namespace qvt {
namespace {

constexpr std::string_view kPlotListScreenTitle =
    " ARVENISCO FORESTALE :  LISTA PART. SELEZIONATE - 4ª parte "_pc;

struct YearPartQuestion {
  YearTableKind kind;
  std::string_view screen_title;
};

constexpr std::array<YearPartQuestion, 4> kYearParts = {{
    {YearTableKind::kHighForestFellings,
     " Piano dei tagli della FUSTAIA                                     -   5ª parte "_pc},
    {YearTableKind::kCoppiceCuts,
     " Piano dei tagli del CEDUO e del CEDUO sottoposto alla fustaia    -    6ª parte "_pc},
    {YearTableKind::kHighForestWorks,
     " Gestione di Opere di miglioria alla FUSTAIA             -             7ª parte "_pc},
    {YearTableKind::kCoppiceWorks,
     " Gestione di Opere di miglioria al  CEDUO               -              8ª parte "_pc},
}};

}  // namespace

Next RunSummaryPrintParts(Machine& machine, std::string_view) {
  const SelectionFiles files = OpenSummaryPrintFiles(machine);
  // The figures of the summary file belong to the first half; none reaches these parts.
  const PrintOptions options = ReadPrintOptions(machine.disks());
  // Only STRIEQV1 opens the print output; started otherwise there is nothing to print on.
  if (machine.Printer() == nullptr) {
    throw FileError(std::string(kPrinterDevice), "uscita di stampa chiusa");
  }
  ShowStopHint(machine);
  const ReportPrinter printer = MakeReportPrinter(options.type, options.width);
  PrintChannel channel(machine, {options.type, options.width, options.mode});

  if (AskPagePrint(machine, kPlotListScreenTitle, false)) {
    PrintPage(channel, PlotListPart(printer, files.selection, files.plots));
  }
  if (files.selection.Number(selection::AUMA) != 0) {
    const ReferencePeriod period = PeriodOf(files.selection);
    const PlotSource plots = TablePlots(machine.store(), kPlotTableFile);
    for (const YearPartQuestion& part : kYearParts) {
      if (!AskPagePrint(machine, part.screen_title, false)) continue;
      const YearTable table = BuildYearTable(part.kind, period, files.plots, plots);
      PrintPage(channel, YearPart(printer, files.selection, part.kind, table));
    }
  }
  channel.Finish();
  machine.CloseAllFiles();
  machine.screen().ResetPrintZone();  // the menu prints on the whole screen
  return Next::Program("MENU0QVT");
}

}  // namespace qvt
