// The pages of the printed summary report, each a list of lines without their line ends:
// the selection parameters, the general overview (part 1), the high forest (part 2), the
// coppice (part 3), the list of the selected plots (part 4) and the four year tables (parts 5
// to 8). Plain text: the programs hand the lines to the print output.
#pragma once

#include <string_view>
#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_totals.h"
#include "lib/summaries/year_table.h"
#include "reports/report_forms.h"

namespace qvt {

PageLines SelectionPage(const ReportPrinter& printer, const SelectionRecord& selection);
PageLines GeneralSummaryPage(const ReportPrinter& printer, const SelectionRecord& selection,
                             const Summary& summary);
// With the tally table when the selection asked for it and there are tallied plots; without
// it the page is filled to its length (PCL ejects it instead).
PageLines HighForestPage(const ReportPrinter& printer, const SelectionRecord& selection,
                         const Summary& summary);
PageLines CoppicePage(const ReportPrinter& printer, const SelectionRecord& selection,
                      const Summary& summary);

// The header of a part of a print: the page frame and an empty line.
PageLines PartHeader(const ReportPrinter& printer, std::string_view title,
                     const SelectionRecord& selection);
PageLines PlotListPart(const ReportPrinter& printer, const SelectionRecord& selection,
                       const std::vector<PlotListEntry>& plots);
// Parts 5 to 8 from their year table; the coppice works of the text file end without a page
// eject.
PageLines YearPart(const ReportPrinter& printer, const SelectionRecord& selection,
                   YearTableKind kind, const YearTable& table);

}  // namespace qvt
