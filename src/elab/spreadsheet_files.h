// The three files that the tables program writes for spreadsheets: a short per-plot summary in
// aligned columns (TAB-PARZ.QVT), the 73 columns of each plot (TAB-PART.CSV) and a row per plot
// and planned year of the high forest's cuts and works (TAB-FUST.CSV). Each file is a table of
// its columns, with the header of each and how it is written; the header line and every data
// line come from that one table.
//
// Lines end with CR LF and fields are separated by commas. Text is UTF-8 without a byte-order
// mark; bytes of value 0 (fields never written) become blanks; a field holding a comma or a
// double quote is enclosed in double quotes, its quotes doubled, and no other field is.
#pragma once

#include <string>
#include <string_view>

#include "lib/records/plot_record.h"
#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kPlotSummaryFile = "DATIQVT\\TAB-PARZ.QVT";
inline constexpr std::string_view kPlotTableCsv = "DATIQVT\\TAB-PART.CSV";
inline constexpr std::string_view kCuttingPlanCsv = "DATIQVT\\TAB-FUST.CSV";

// One field as the files hold it, added to `out`: code page 437 bytes turned to UTF-8, quoted
// when needed.
void AppendSpreadsheetField(std::string& out, std::string_view bytes);

// The header lines, without line ends.
std::string PlotSummaryHeader();
std::string PlotTableHeader();
std::string CuttingPlanHeader();
// The lines of one plot added to `out`: the summary and table lines without line ends, the
// cutting-plan lines, a line for each distinct planned year (cuts, coppice beneath the high
// forest, improvement works; empty years do not count) in ascending order, with their CR LF. A
// coppice record (survey type 5 or above) or a plot without planned years has no cutting-plan
// lines.
void AppendPlotSummaryLine(std::string& out, const PlotRecord& plot);
void AppendPlotTableLine(std::string& out, const PlotRecord& plot);
void AppendCuttingPlanLines(std::string& out, const PlotRecord& plot);

// The plot's azimuth of exposure, degrees from north (a signed 180 gives 360 or 0).
int ExposureAzimuth(const PlotRecord& plot);

// The three files, created anew with their header lines; the lines of each plot are gathered
// and written in large blocks. Close writes what is gathered and reports a failure (FileError);
// leaving a program on the way (End in a pause) writes it too, so the files hold the plots
// already passed.
class SpreadsheetFiles {
 public:
  explicit SpreadsheetFiles(const Disks& disks);
  ~SpreadsheetFiles();
  SpreadsheetFiles(const SpreadsheetFiles&) = delete;
  SpreadsheetFiles& operator=(const SpreadsheetFiles&) = delete;

  void Add(const PlotRecord& plot);
  void Close();

 private:
  struct Output {
    std::string_view path;
    std::string pending;
  };
  void Flush(Output& output);

  const Disks& disks_;
  Output summary_{kPlotSummaryFile, {}};
  Output table_{kPlotTableCsv, {}};
  Output cutting_plan_{kCuttingPlanCsv, {}};
  bool closed_ = false;
};

}  // namespace qvt
