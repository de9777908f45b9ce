/*
 * Draws a period screen from a year table. ShowPeriodScreen picks the layout for the kind, puts
 * the fixed lines at the top, builds the table and feeds it to a PeriodPage, plan by plan and row
 * by row, with the totals last. PeriodPage holds the one piece of running state, the next free
 * row, and each of its drawing methods checks for room before it writes. The table goes back to
 * the caller as built, because rounding touches only the amounts shown.
 */
#include "elab/period_screens.h"

#include <string>

#include "elab/screen_rows.h"
#include "elab/summary_screens.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/rounding.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr std::uint8_t kPlain = Attribute(7, 0);
constexpr std::uint8_t kTotals = Attribute(12, 0);
constexpr std::uint8_t kGrandTotal = Attribute(14, 0);

// What differs from one period screen to the next: the amounts of the works of the coppice
// are hectares with two decimals, the others whole m3 or quintals.
struct PeriodScreen {
  YearTableKind kind;
  std::string_view number;
  std::string_view title;
  std::string_view prompt;
  std::uint8_t prompt_attr;
  bool hectares;
};

constexpr PeriodScreen kPeriodScreens[] = {
    {YearTableKind::kHighForestFellings, "7/1",
     "                 Piano dei tagli della FUSTAIA  (quantità in mc.)               "_pc,
     "  Un tasto qualsiasi per continuare il prospetto - PgUp per videata precedente  ",
     Attribute(0, 7), false},
    {YearTableKind::kCoppiceCuts, "7/2",
     "    Piano dei tagli del CEDUO e del CEDUO sottoposto alla fustaia (in q.li)     ",
     "   Battere un tasto qualsiasi per continuare il prospetto delle utilizzazioni   ",
     Attribute(0, 7), false},
    {YearTableKind::kHighForestWorks, "7/3",
     "         Gestione di Opere di miglioria alla FUSTAIA   (quantità in mc.)        "_pc,
     "   Battere un tasto qualsiasi per continuare il prospetto delle utilizzazioni   ",
     Attribute(0, 7), false},
    {YearTableKind::kCoppiceWorks, "7/4",
     "          Gestione di Opere di miglioria al  CEDUO  (superficie in ha)          ",
     " Battere un tasto per continuare - PgUp per videata precedente - ESC per uscire ", kPlain,
     true},
};

// A kind without an entry gets the first layout, so the result always refers to a static table
// entry and PeriodPage can keep the reference.
const PeriodScreen& ScreenOf(YearTableKind kind) {
  for (const PeriodScreen& screen : kPeriodScreens) {
    if (screen.kind == kind) return screen;
  }
  return kPeriodScreens[0];
}

// The column where year column w (from 0) begins.
int YearColumn(int w) { return w * 7 + 8; }

class PeriodPage {
 public:
  PeriodPage(Machine& machine, const PeriodScreen& layout, const ReferencePeriod& period)
      : machine_(machine), screen_(machine.screen()), layout_(layout), period_(period) {}

  void PlanHeading(const std::string& plan_code) {
    // The heading takes three rows, so row 21 is the last it can start on: it then fills 21 to 23
    // and leaves 24 free for the closing rule.
    if (row_ > 21) NextPage();
    ++row_;  // an empty row
    screen_.Put(row_++, 1, " Piano di Assestamento : " + plan_code + " ", Attribute(0, 7));
    // This label is 7 characters long and so is each year's mask, which sets every year above its
    // column without a position of its own.
    std::string years = "part.  ";
    for (int w = 0; w < period_.count; ++w) years += NumberMask("   ####", period_.Year(w));
    screen_.Put(row_++, 1, years, Attribute(13, 0));
  }

  void PlotRow(const YearRow& plot) {
    if (row_ >= 24) NextPage();
    screen_.Put(row_, 1, layout_.hectares ? plot.plot_number : plot.plot_number + "  ", kPlain);
    for (int w = 0; w < period_.count; ++w) {
      // A year without an amount stays blank rather than showing 0.
      if (!plot.cells[w]) continue;
      screen_.Put(row_, YearColumn(w), NumberMask(CellMask(), *plot.cells[w]), kPlain);
    }
    // A period of full length gets no total: a tenth year would fill columns 71 to 77, where the
    // total from column 72 on would overwrite it.
    if (period_.count < kPeriodYears) {
      if (layout_.hectares) {
        screen_.Put(row_, period_.count * 7 + 9, NumberMask(" ####.##", plot.total), kTotals);
      } else {
        screen_.Put(row_, 72, NumberMask(" #######", plot.total), kTotals);
      }
    }
    ++row_;
  }

  // The totals per year, each summed exactly and rounded once, and their sum.
  void Totals(const YearTable& table) {
    if (row_ > 23) NextPage();
    PutRule(screen_, row_++, kSingleRule, kTotals);
    screen_.Put(row_, 1, "Totali:", kTotals);
    double grand = 0;
    for (int w = 0; w < period_.count; ++w) {
      const double total = static_cast<double>(Nearest(table.totals[w]));
      // The sum adds the rounded totals so that the row agrees with itself: 10.4 and 10.4 show as
      // 10 and 10, with 20 at the end, not 21.
      grand += total;
      screen_.Put(row_, YearColumn(w), NumberMask(layout_.hectares ? "####.##" : "#######", total),
                  kTotals);
    }
    if (period_.count < kPeriodYears) {
      if (layout_.hectares) {
        screen_.Put(row_, 71, NumberMask(" #####.##", grand), kGrandTotal);
      } else {
        screen_.Put(row_, 72, NumberMask(" #######", grand), kGrandTotal);
      }
    }
    ++row_;
    // Totals that start on row 23 put their amounts on row 24, and the double rule would overwrite
    // them; it is drawn only when they end higher up.
    if (row_ - 1 < 24) PutRule(screen_, 24, kDoubleRule, kPlain);
    screen_.Put(25, 1, layout_.prompt, layout_.prompt_attr);
  }

 private:
  // Both masks fill the 7 positions of a year column and begin with a blank to part it from its
  // neighbour; the masks of the yearly totals use that position for one more digit.
  std::string_view CellMask() const { return layout_.hectares ? " ###.##" : " ######"; }
  void NextPage() {
    WaitForNextPage(machine_);
    row_ = 1;
  }

  Machine& machine_;
  TextScreen& screen_;
  const PeriodScreen& layout_;
  ReferencePeriod period_;
  int row_ = 9;
};

}  // namespace

YearTable ShowPeriodScreen(Machine& machine, YearTableKind kind, const SelectionRecord& selection,
                           const std::vector<PlotListEntry>& plots, const PlotSource& source) {
  const PeriodScreen& layout = ScreenOf(kind);
  TextScreen& screen = machine.screen();
  DrawSummaryFrame(screen, selection, layout.number);
  screen.Put(6, 1,
             "    UTILIZZAZIONI FUSTAIA E CEDUO:   Periodo di riferimento dal " +
                 std::string(selection.Text(selection::AUMI)) + " al " +
                 std::string(selection.Text(selection::AUMA)) + "    ",
             Attribute(15, 5));
  PutRule(screen, 7, kDoubleRule, kPlain);
  screen.Put(8, 1, layout.title, Attribute(7, 5));

  const ReferencePeriod period = PeriodOf(selection);
  const YearTable table = BuildYearTable(kind, period, plots, source);
  PeriodPage page(machine, layout, period);
  for (const YearPlan& plan : table.plans) {
    page.PlanHeading(plan.plan_code);
    for (const YearRow& row : plan.rows) page.PlotRow(row);
  }
  page.Totals(table);
  return table;
}

}  // namespace qvt
