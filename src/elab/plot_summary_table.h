// The printed summary table of the tables program: one row per listed plot with its surfaces,
// stock, increments, cuts and coppice figures, a totals row, and the heading and page end
// around them. The figures are plain arithmetic on the plot record; the rows are tables of
// cells, each with its width and number form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/printing/printer_codes.h"
#include "lib/records/plot_list.h"
#include "lib/records/plot_record.h"
#include "lib/records/selection_record.h"

namespace qvt {

// The table's printer codes: the PCL set sets the page length and puts the left margin last;
// no underline.
extern const PrinterCodeTable kTablesPrinterCodes;

// The banner that opens each printed page, after the printer's set-up and pitch.
inline constexpr std::string_view kTablesBanner =
    " REGIONE DEL KORBAL             SELVORIA             DORMELLO ";

// The title of the selection's scope, 31 characters; empty for a scope type it does not know.
std::string TableScopeName(std::string_view scope_type);

// The two lines that show the scope and its nine entity codes.
std::vector<std::string> ScopeBlockLines(const PrinterCodes& codes,
                                         const SelectionRecord& selection);

// The figures of one plot, by its survey type (1 calliper count, 2 relascope, 3 estimate, 4 no
// survey, 5 coppice record; any other gives 0 for the stock, cuts and coppice figures).
struct PlotFigures {
  double total_surface = 0;  // ha
  double wooded_surface = 0;
  double unproductive_surface = 0;
  double non_wooded_productive_surface = 0;
  double stock = 0;              // m3 of the high forest
  double increment_pct = 0;      // %
  double current_increment = 0;  // m3
  double high_forest_cut = 0;    // m3
  double use_rate = 0;           // % of the stock that the cut takes
  double coppice_stock = 0;      // q
  double coppice_cut = 0;        // q
};
PlotFigures FiguresOf(const PlotRecord& plot);

// The sums over the plots found; the totals row shows the percentages of the sums.
class TableTotals {
 public:
  void Add(const PlotFigures& figures);
  PlotFigures Totals() const;

 private:
  PlotFigures sum_;
};

// The printed lines, 130 columns (wider only where a number needs more room than its cell).
std::vector<std::string> TableHeadingLines(const PrinterCodes& codes,
                                           const SelectionRecord& selection, int plot_count);
std::string PlotRowLine(const PlotRecord& plot, const PlotFigures& figures);
// The row of a listed plot that is gone.
std::string MissingPlotRowLine(const PlotListEntry& entry);
// The rule above the totals, the totals and the closing rule.
std::vector<std::string> TotalsLines(const PlotFigures& totals);

// The lines that end a printed page: the PCL page eject and reset, a form feed for Epson and
// IBM, and for the text file blank lines that fill the 66-line page. `lines_used` counts the
// lines written after the column heading.
std::vector<std::string> TablePageEndLines(char printer_type, int lines_used);

// Bytes of value 0, as a record never written holds them, printed as blanks.
std::string Printable(std::string_view text);

}  // namespace qvt
