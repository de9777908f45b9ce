/*
 * Turns plot records into the lines of the printed summary table and leaves the printing to the
 * caller. FiguresOf reduces a record to its figures, which go both to PlotRowLine for the row and
 * to TableTotals for the sums; TotalsLines then prints those sums through the same number cells as
 * the rows. TableHeadingLines must come first on a page, because its first line carries the
 * printer set-up, and TablePageEndLines closes the page. The column widths are repeated in the
 * heading, the rules and the cell table, so a change to one needs the others.
 */
#include "elab/plot_summary_table.h"

#include <array>

#include "elab/format_number.h"
#include "elab/scope_names.h"
#include "lib/numbers/rounding.h"
#include "platform/cp437.h"

namespace qvt {

using namespace plot;

// The letter E has a literal of its own because a \x escape takes in all hexadecimal digits that
// follow it, and E is one.
const PrinterCodeTable kTablesPrinterCodes = WithPclInit(WithoutUnderline(kSheetPrinterCodes),
                                                         "\x1b"
                                                         "E"
                                                         "\x1b(10U"
                                                         "\x1b(s1Q"
                                                         "\x1b&l7C"
                                                         "\x1b&l2E"
                                                         "\x1b&l76P"
                                                         "\x1b&a5L");

namespace {

constexpr int kScopeTitleWidth = 31;

constexpr std::string_view kHeadingRule =
    "===========|============|====|=====|===|===========|=========|========|========|========|"
    "===|======|=======|====|========|=======|";
constexpr std::string_view kColumnHeading[] = {
    kHeadingRule,
    "CODICE     | LOCALITA'  |FUNZ|FORMA|RIL|  SUPERF.  | SUPERF. | SUPERF.| SUPERF.|PROVVIG.|"
    "INC| INCR.| RIPR. |SAG.| PROVV. |RIPRESA|",
    "           |            |    |STRUT|   |  TOTALE   | BOSCATA | IMPROD.| PR.n.B.| FUST.  |"
    " % | CORR.| FUST. |UTI.| CEDUO  | CEDUO |",
    "           |            |    |     |   |    ha     |   ha    |   ha   |   ha   |   mc   |"
    "   |  mc  |  mc   | %  | q.li   | q.li  |",
    kHeadingRule,
};
constexpr std::string_view kClosingRule =
    "=======================================|===========|=========|========|========|========|"
    "===|======|=======|====|========|=======|";
constexpr std::string_view kTotalsLabel = " T O T A L I                           |";
constexpr std::string_view kMissingPlotCells =
    "|                 |    |     |   |           |         |        |        |        |   |"
    "      |       |    |        |       |";

// The number cells of a row, after the plot's key, locality, function, structure and survey.
struct NumberCell {
  double PlotFigures::*value;
  std::string_view spec;
  int width;
};
// Order and widths follow the column heading from SUPERF. TOTALE on. Each width equals what its
// picture yields when the number fits: "6,4" gives 6 + 1 + 4 = 11 characters, "1,1" gives 3.
constexpr NumberCell kNumberCells[] = {
    {&PlotFigures::total_surface, "6,4", 11},
    {&PlotFigures::wooded_surface, "6,2", 9},
    {&PlotFigures::unproductive_surface, "5,2", 8},
    {&PlotFigures::non_wooded_productive_surface, "5,2", 8},
    {&PlotFigures::stock, "8", 8},
    {&PlotFigures::increment_pct, "1,1", 3},
    {&PlotFigures::current_increment, "6", 6},
    {&PlotFigures::high_forest_cut, "7", 7},
    {&PlotFigures::use_rate, "2,1", 4},
    {&PlotFigures::coppice_stock, "8", 8},
    {&PlotFigures::coppice_cut, "7", 7},
};

// Each cell brings only its closing bar, so the line passed in must already end with one.
void AppendNumberCells(std::string& line, const PlotFigures& figures) {
  for (const NumberCell& cell : kNumberCells) {
    line += FitNumber(FormatNumber(figures.*cell.value, cell.spec), cell.width);
    line += '|';
  }
}

std::string Cut(std::string_view text, std::size_t width) {
  std::string out = Printable(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The locality as a 12-character cell: whole when it fits, otherwise cut with "...".
std::string LocalityCell(std::string_view locality) {
  // The explicit length 2 keeps the zero byte in the set; without it the view would end at the
  // blank, and zero filling would count as text. A name of 12 characters has its last at index 11
  // and fits; one of 13 is cut to 9 and the dots.
  const std::size_t used = locality.find_last_not_of(std::string_view(" \0", 2));
  if (used == std::string_view::npos || used < 12) return Cut(locality, 12);
  return Cut(locality, 9) + "...";
}

// A whole of 0 gives 0 instead of a division by zero; 30 of 400 gives 7.5.
double Ratio(double part, double whole) { return whole > 0 ? part / whole * 100 : 0; }

}  // namespace

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\0') c = ' ';
  }
  return out;
}

std::string TableScopeName(std::string_view scope_type) {
  std::string title(ScopeTitle(scope_type));
  // An unknown type stays empty instead of becoming 31 blanks, so callers can still tell it apart.
  // The longest title has exactly 31 characters, so none is cut.
  if (!title.empty()) title.resize(kScopeTitleWidth, ' ');
  return title;
}

std::vector<std::string> ScopeBlockLines(const PrinterCodes& codes,
                                         const SelectionRecord& selection) {
  std::string codes_line = std::string(codes.pitch) + " Ambito: " +
                           TableScopeName(Printable(selection.Text(selection::ScopeType))) +
                           "    -    Codici:|";
  // The bars meet because both lines have 56 characters before the first one: 9 for the label, 31
  // for the title and 16 up to "Codici:" above, 48 blanks and 8 signs here.
  std::string rule_line =
      std::string(codes.pitch) + std::string(48, ' ') + std::string(8, '=') + "|";
  for (int slot = 1; slot <= kScopeSlots; ++slot) {
    codes_line += Printable(selection.ScopeCode(slot)) + "|";
    rule_line += std::string(kScopeCodeWidth, '=') + "|";
  }
  return {codes_line, rule_line};
}

// The survey type decides which fields count, and what it does not set stays 0. Type 4 has no
// stock but does have coppice figures. Type 5 takes its stock from the same field as type 3, its
// cut from another, and leaves both increments and the use rate at 0.
PlotFigures FiguresOf(const PlotRecord& plot) {
  PlotFigures f;
  f.total_surface = plot.Value(STOT);
  f.wooded_surface = plot.Value(SBOS);
  f.unproductive_surface = plot.Value(SIMP);
  f.non_wooded_productive_surface = plot.Value(SPNB);
  const auto survey = Nearest(plot.Value(RIL1));
  const bool stand_surveyed = survey >= 1 && survey <= 3;
  if (survey == 1 || survey == 2) f.stock = plot.Value(VATP);
  if (survey == 3 || survey == 5) f.stock = plot.Value(PROF);
  if (stand_surveyed) {
    f.increment_pct = plot.Value(INCR);
    f.current_increment = plot.Value(ICTR);
    f.high_forest_cut = plot.Value(RITP);
    f.use_rate = Ratio(f.high_forest_cut, f.stock);
  }
  if (survey == 5) f.high_forest_cut = plot.Value(RCOT);
  if (survey >= 1 && survey <= 4) {
    f.coppice_stock = plot.Value(MSCE);
    f.coppice_cut = plot.Value(TMCE);
  }
  if (survey == 5) {
    f.coppice_stock = plot.Value(MCEQ);
    f.coppice_cut = plot.Value(RTPA) + plot.Value(ROPM);
  }
  return f;
}

// The two percentages are left out, since they cannot be added; Totals works them out from the
// sums.
void TableTotals::Add(const PlotFigures& f) {
  sum_.total_surface += f.total_surface;
  sum_.wooded_surface += f.wooded_surface;
  sum_.unproductive_surface += f.unproductive_surface;
  sum_.non_wooded_productive_surface += f.non_wooded_productive_surface;
  sum_.stock += f.stock;
  sum_.current_increment += f.current_increment;
  sum_.high_forest_cut += f.high_forest_cut;
  sum_.coppice_stock += f.coppice_stock;
  sum_.coppice_cut += f.coppice_cut;
}

PlotFigures TableTotals::Totals() const {
  PlotFigures totals = sum_;
  // Weighted by stock, not averaged: cuts of 10 from 100 and 60 from 300 give 70 of 400, or 17.5
  // %, where the mean of the two rates would be 15.
  totals.increment_pct = Ratio(sum_.current_increment, sum_.stock);
  totals.use_rate = Ratio(sum_.high_forest_cut, sum_.stock);
  return totals;
}

std::vector<std::string> TableHeadingLines(const PrinterCodes& codes,
                                           const SelectionRecord& selection, int plot_count) {
  std::vector<std::string> lines = {
      std::string(codes.init) + std::string(codes.pitch) + std::string(kTablesBanner),
      " ",
      " ARVENISCO FORESTALE :     T A B U L A T O   R I A S S U N T I V O   P A R T I C E L L E ",
      " ",
      " ",
  };
  for (std::string& line : ScopeBlockLines(codes, selection)) lines.push_back(std::move(line));
  lines.push_back(" ");
  lines.push_back(" ");
  lines.push_back(" Numero totale  particelle : " + FormatNumber(plot_count, "5"));
  for (std::string_view line : kColumnHeading) lines.emplace_back(line);
  return lines;
}

std::string PlotRowLine(const PlotRecord& plot, const PlotFigures& figures) {
  std::string line = Printable(plot.Text(PIAS)) + "_" + Printable(plot.Text(REVP)) + " " +
                     Printable(plot.Text(PAR1)) + Printable(plot.Text(PAR2)) +
                     Printable(plot.Text(SUBP)) + "|";
  line += LocalityCell(plot.Text(LOCA)) + "|";
  line += Cut(plot.Text(FUNZ), 4) + "|";
  // The blanks around the one-character survey type, here and on the next line, make up its cell
  // of 3.
  line += Cut(plot.Text(FRST), 5) + "| ";
  line += Cut(plot.Text(RIL1), 1) + " |";
  AppendNumberCells(line, figures);
  return line;
}

// The key comes from the list entry, as there is no record to take it from, and the figures stay
// blank so that they do not read as zeros.
std::string MissingPlotRowLine(const PlotListEntry& entry) {
  return Printable(entry.PIAS()) + "_" + Printable(entry.REVP()) + " " +
         Printable(entry.PlotNumber()) + std::string(kMissingPlotCells);
}

std::vector<std::string> TotalsLines(const PlotFigures& totals) {
  std::string line(kTotalsLabel);
  AppendNumberCells(line, totals);
  // The closing rule has no bars in its first 39 columns, where the label runs across the five
  // text cells.
  return {std::string(kHeadingRule), line, std::string(kClosingRule)};
}

std::vector<std::string> TablePageEndLines(char printer_type, int lines_used) {
  if (printer_type == printer::kPcl)
    return {"\x1b&l0H",
            "\x1b"
            "E"};
  if (printer_type != printer::kText) return {"\f"};
  constexpr int kPageLines = 66;
  while (lines_used > kPageLines) lines_used -= kPageLines;
  // For a positive count the loop leaves 1 to 66, so the number of blank lines is never negative:
  // 60 lines give 7, and 130 count as 64 and give 3.
  return std::vector<std::string>(kPageLines - lines_used + 1, " ");
}

}  // namespace qvt
