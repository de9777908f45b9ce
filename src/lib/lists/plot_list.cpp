/*
 * Builds the list of one plan's plots from the plot table and runs the window in which one is
 * picked. BuildPlotList reads the plots in key order into rows that hold the stored key beside a
 * fixed-width text for the screen; SeekPlot goes back to the table with that key. ChoosePlot draws
 * the rows through PlotListLine and turns keys into moves, print marks or calls of on_enter,
 * changing the caller's list and position in place.
 */
#include "lib/lists/plot_list.h"

#include <algorithm>

#include "lib/numbers/number_text.h"
#include "lib/qvtlib/boxes.h"
#include "lib/records/plot_table.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr int kListColumn = 5;
constexpr int kEmptyRow = 5;
constexpr int kEmptyColumn = 8;
constexpr std::string_view kGoneNumber = "*****";
const Key kSpace = " ";

std::string Shown(const PlotRecord& record, Field field, std::size_t length) {
  return ShownText(record.Text(field).substr(0, length));
}

// The pieces are cut to 5 + 1 + 20 + 16 + 3 = 45 characters because the accessors of PlotRow slice
// the text by position: a width changed here must change there too. The key keeps the stored
// bytes.
PlotRow RowOf(const PlotRecord& record) {
  PlotRow row;
  row.key = record.PlotNumber();
  row.text = ShownText(record.PlotNumber()) + Shown(record, RIL1(1), 1) +
             Shown(record, LOCA(1), 20) + Shown(record, FRST(1), 16) + Shown(record, STOT(1), 3);
  row.text = Padded(row.text, kPlanRowWidth);
  return row;
}

}  // namespace

std::string ShownText(std::string_view stored) {
  std::string shown(stored);
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  return shown;
}

PlotList BuildPlotList(IndexedTableStore& store, const PlanRow& plan) {
  PlotList list{std::string(plan.PIAS()), std::string(plan.REVP()), {}};
  store.SetIndex(kPlotTableFile, kPlotKeyIndex);
  store.SeekGreater(kPlotTableFile, {list.pias, list.revp, " ", "000", "0"});
  for (; !store.AtEnd(kPlotTableFile); store.MoveNext(kPlotTableFile)) {
    const PlotRecord record(store.Retrieve(kPlotTableFile));
    // The index runs on into the next plan, so the first record with another PIAS or REVP ends the
    // list. A plan without plots stops here at once, or at the end of the table, and gives no
    // rows.
    if (record.Text(PIAS(1)) != list.pias || record.Text(REVP(1)) != list.revp) break;
    list.rows.push_back(RowOf(record));
  }
  return list;
}

std::optional<PlotRecord> SeekPlot(IndexedTableStore& store, const PlotList& list,
                                   const PlotRow& row) {
  store.SetIndex(kPlotTableFile, kPlotKeyIndex);
  // The parts come from the stored key and not from the shown text, in which bytes of value 0 have
  // become blanks.
  const std::string_view key = row.key;
  store.SeekEqual(kPlotTableFile, {list.pias, list.revp, std::string(key.substr(0, 1)),
                                   std::string(key.substr(1, 3)), std::string(key.substr(4, 1))});
  if (store.AtEnd(kPlotTableFile)) return std::nullopt;
  return PlotRecord(store.Retrieve(kPlotTableFile));
}

// Only the first character counts, and anything but a digit is taken as 0: "3" and a letter both
// give FUSTAIA, "6" to "9" blanks. Each result is seven characters wide, so the columns after it
// stay aligned.
std::string_view KindText(std::string_view survey) {
  double value = 0;
  if (!survey.empty() && survey[0] >= '0' && survey[0] <= '9') value = survey[0] - '0';
  if (value < 4) return "FUSTAIA";
  if (value == 4) return "INCOLTO";
  if (value == 5) return "CEDUO  ";
  return "       ";
}

std::string PlotListLine(const PlotWindowStyle& style, const PlotList& list, int number,
                         bool current) {
  const PlotRow& row = list.rows[number - 1];
  // The print window sets the row number off by a blank, except on the current row.
  const bool blank_before = style.mark == PlotRowMark::kPrint && !current;
  // In the print window row 12 reads " 12 ", and "12  " when it is the current one.
  std::string line = Padded((blank_before ? " " : "") + std::to_string(number), 4);
  line += style.mark == PlotRowMark::kPrint ? std::string(row.marked ? "*" : " ") + " "
                                            : std::string(style.blanks_after_number, ' ');
  line += list.PlanCode() + "  ";
  line += row.gone ? std::string(kGoneNumber) : std::string(row.PlotNumber());
  line += "  " + std::string(KindText(row.Survey())) + " " + std::string(row.Survey());
  line += "  " + std::string(row.Locality()) + "  " + std::string(row.Structure()) + " " +
          std::string(row.Hectares());
  return line;
}

void DrawPlotWindowFrame(Machine& machine, std::string_view title, std::uint8_t title_attribute,
                         std::string_view heading) {
  TextScreen& screen = machine.screen();
  screen.SetColors(15, 0);
  screen.ClearPage();
  DrawBox(machine, 15, 0, 0, kSingleLineBox, 1, 2, 80, 25);
  DrawBox(machine, 15, 0, 0, kDoubleLineBox, 1, 4, 80, 23);
  screen.Put(1, 1, title, title_attribute);
  screen.Put(3, 3, heading, Attribute(7, 0));
}

Key ChoosePlot(Machine& machine, const PlotWindowStyle& style, PlotList& list,
               ListPosition& position, const std::function<void()>& draw_frame,
               const std::function<bool(int row)>& on_enter) {
  TextScreen& screen = machine.screen();
  ListWindowStyle window_style = kPlotListWindow;
  window_style.at_edge = style.at_edge;
  window_style.keys_discarded = style.keys_discarded;
  draw_frame();
  for (;;) {
    const int count = list.Count();
    // Made anew on each turn from the present count and position, so whatever on_enter or the last
    // key changed is on screen before the next wait.
    ListWindow window(machine, window_style, count, position);
    if (count == 0) {
      SoundSignal(machine, style.at_edge);
      screen.Put(kEmptyRow, kEmptyColumn, style.empty_text, Attribute(0, 7));
    } else {
      window.Draw([&](int number, int screen_row, bool current) {
        const PlotRow& row = list.rows[number - 1];
        const bool flagged = row.gone || row.marked;
        const std::uint8_t attribute =
            current ? (flagged ? style.marked_current_attribute : style.current_attribute)
                    : (flagged ? style.marked_attribute : style.row_attribute);
        screen.Put(screen_row, kListColumn, PlotListLine(style, list, number, current), attribute);
      });
    }
    screen.SetCursor(false);
    machine.DiscardKeys(style.keys_discarded);
    const Key key = machine.WaitKey();
    if (key == key::kEsc) return key;
    if (key == key::kEnter) {
      // An empty list passes 0, which on_enter must not use as a row number. When the window goes
      // on, the frame is drawn again, since on_enter may have written over it.
      if (on_enter(count == 0 ? 0 : position.current)) return key;
      draw_frame();
      continue;
    }
    if (key == kSpace && style.mark == PlotRowMark::kPrint && count > 0) {
      PlotRow& row = list.rows[position.current - 1];
      row.marked = !row.marked;
      continue;
    }
    if (count > 0 && !MoveInList(window_style, count, key, position)) {
      SoundSignal(machine, style.at_edge);
    }
  }
}

}  // namespace qvt
