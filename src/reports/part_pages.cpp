// Parts 4 to 8 of the summary report: the list of the selected plots, plan by plan, and the
// four year tables of the cutting plans and improvement works over the selection's period.
#include <array>
#include <cstdio>

#include "reports/report_pages.h"

namespace qvt {
namespace {

constexpr std::string_view kPlotListTitle =
    " ARVENISCO FORESTALE :                                 LISTA PARTICELLE SELEZIONATE - 4^ "
    "parte ";
constexpr int kCodesPerLine = 19;

// The texts of a year part, and how its amounts are written: whole numbers, or hectares with
// two decimals.
struct YearPartTexts {
  YearTableKind kind;
  int part;
  std::string_view printed_title;
  std::string_view period_line;
  std::string_view table_title;
  int decimals;
};

constexpr std::array<YearPartTexts, 4> kYearParts = {{
    {YearTableKind::kHighForestFellings, 5,
     " ARVENISCO FORESTALE :                        UTILIZZAZIONI della FUSTAIA  -   5^ parte ",
     "                                 UTILIZZAZIONI FUSTAIA:   Periodo di riferimento dal ",
     "                                         Piano dei tagli della FUSTAIA  (quantita` in mc.)",
     0},
    {YearTableKind::kCoppiceCuts, 6,
     " ARVENISCO FORESTALE :                            UTILIZZAZIONI del CEDUO  -   6^ parte ",
     "                                  UTILIZZAZIONI CEDUO:   Periodo di riferimento dal ",
     "                             Piano dei tagli del CEDUO e del CEDUO SOTTOPOSTO ALLA FUSTAIA "
     "(quantita` in q.li)",
     0},
    {YearTableKind::kHighForestWorks, 7,
     " ARVENISCO FORESTALE :              Opere di miglioria alla FUSTAIA   -   7^ parte ",
     "                           OPERE DI MIGLIORIA ALLA FUSTAIA:   Periodo di riferimento dal ",
     "                                  Gestione di Opere di miglioria alla FUSTAIA   (quantita` "
     "in mc.)        ",
     0},
    {YearTableKind::kCoppiceWorks, 8,
     " ARVENISCO FORESTALE :                  Opere di miglioria al CEDUO   -   8^ parte ",
     "                               OPERE DI MIGLIORIA AL CEDUO:   Periodo di riferimento dal ",
     "                                  Gestione di Opere di miglioria al  CEDUO  (superfici in "
     "ha)          ",
     2},
}};

const YearPartTexts& TextsOf(YearTableKind kind) {
  for (const YearPartTexts& texts : kYearParts) {
    if (texts.kind == kind) return texts;
  }
  return kYearParts[0];
}

// Columns of a year table, counted from 1: year k owns 8k to 8k + 7; the totals end in 97;
// the part 5 heading has "Totale" at 92.
constexpr int kCellWidth = 8;
constexpr int kTotalEnd = 97;
constexpr int kHeadingTotalColumn = 92;

// An amount as the part writes it: a whole number, or hectares with two decimals and no zero
// before the point (.50, 12.00).
std::string Amount(double value, int decimals) {
  if (decimals == 0) return BareNumber(RoundedTo(value, 0));
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", RoundedTo(value, 2));
  std::string out = text;
  if (out.rfind("0.", 0) == 0 && out != "0.00") out.erase(0, 1);  // .50, but 0.00
  return out;
}

// Blanks up to column `column` (the line then holds column - 1 characters), then `text`.
void PlaceAt(std::string& line, int column, std::string_view text) {
  if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(column - 1, ' ');
  line += text;
}

// The amount right-aligned so that it ends in column 97; the field starts at `from`.
void PlaceTotal(std::string& line, int from, std::string_view amount) {
  PlaceAt(line, from, RightAligned(amount, kTotalEnd - from + 1));
}

std::string ColumnHeading(const YearPartTexts& texts, const ReferencePeriod& period) {
  std::string line = "part.  ";
  for (int w = 0; w < period.count; ++w) line += "    " + Fit(std::to_string(period.Year(w)), 4);
  if (texts.part != 5) return line + "    Totale";
  line = Fit(line, kPrintWidth);
  line.replace(kHeadingTotalColumn - 1, 6, "Totale");
  return line;
}

}  // namespace

PageLines PartHeader(const ReportPrinter& printer, std::string_view title,
                     const SelectionRecord& selection) {
  PageLines page = PageFrame(printer, title, selection);
  page.push_back("");
  return page;
}

PageLines PlotListPart(const ReportPrinter& printer, const SelectionRecord& selection,
                       const std::vector<PlotListEntry>& plots) {
  PageLines page = PartHeader(printer, kPlotListTitle, selection);
  page.push_back(printer.Bold(std::string(44, ' ') + "LISTA DELLE PARTICELLE SELEZIONATE"));
  page.push_back(Rule('='));
  std::string line;
  int codes = 0;
  const PlotListEntry* previous = nullptr;
  for (const PlotListEntry& entry : plots) {
    const std::string number(entry.PlotNumber());
    if (previous == nullptr || previous->PlanCode() != entry.PlanCode()) {
      if (codes > 0) page.push_back(line);
      page.push_back("");
      page.push_back(" Piano di Assestamento : " + std::string(entry.PlanCode()));
      line = " " + number + " ";
      codes = 1;
    } else if (codes == kCodesPerLine - 1) {
      page.push_back(line + number);  // the nineteenth code stands bare
      line.clear();
      codes = 0;
    } else {
      line += " " + number + " ";
      ++codes;
    }
    previous = &entry;
  }
  if (codes > 0) page.push_back(line);
  page.push_back("");
  page.push_back(Rule('='));
  page.push_back(PageEnd(printer));
  return page;
}

PageLines YearPart(const ReportPrinter& printer, const SelectionRecord& selection,
                   YearTableKind kind, const YearTable& table) {
  const YearPartTexts& texts = TextsOf(kind);
  const ReferencePeriod& period = table.period;
  // The totals of part 8 stand in columns 90 to 97, the others from 88 (rows from 89).
  const int row_total_from = texts.decimals > 0 ? 90 : 89;
  const int grand_total_from = texts.decimals > 0 ? 90 : 88;

  PageLines page = PartHeader(printer, texts.printed_title, selection);
  page.push_back(printer.Bold(std::string(texts.period_line) +
                              std::string(selection.Text(selection::AUMI)) + " al " +
                              std::string(selection.Text(selection::AUMA))));
  page.push_back(Rule('='));
  page.push_back("");
  page.push_back(printer.Bold(texts.table_title));
  page.push_back(Rule('='));
  for (const YearPlan& plan : table.plans) {
    if (plan.rows.empty()) continue;  // a plan without a row gets no heading
    page.push_back("");
    page.push_back(" Piano di Assestamento : " + plan.plan_code + " ");
    page.push_back(ColumnHeading(texts, period));
    for (const YearRow& row : plan.rows) {
      std::string line = Fit(row.plot_number, 7);
      for (int w = 0; w < period.count; ++w) {
        line += RightAligned(row.cells[w] ? Amount(*row.cells[w], texts.decimals) : "", kCellWidth);
      }
      PlaceTotal(line, row_total_from, Amount(row.total, texts.decimals));
      page.push_back(Padded(line, kPrintWidth));
    }
  }
  const double grand_total = table.GrandTotal();
  if (grand_total == 0) {
    std::string line = "anno:";
    PlaceAt(line, kHeadingTotalColumn, "Totale");
    page.push_back(Fit(line, kPrintWidth));
  }
  page.push_back(Rule('-'));
  std::string totals = "Totali ";
  for (int w = 0; w < period.count; ++w) {
    totals += RightAligned(Amount(table.totals[w], texts.decimals), kCellWidth);
  }
  PlaceTotal(totals, grand_total_from, Amount(grand_total, texts.decimals));
  page.push_back(Padded(totals, kPrintWidth));
  page.push_back(Rule('='));
  // The text file's last part ends without an eject.
  if (!(kind == YearTableKind::kCoppiceWorks && printer.type == printer::kText)) {
    page.push_back(PageEnd(printer));
  }
  return page;
}

}  // namespace qvt
