// The plots of the chosen plan, in key order, and the scrolled window in which the user picks
// one. The deletion, the consultation and the sheet program share it; each passes its style:
// whether rows carry a deletion mark or a print mark, the spacing of the row number, the
// signal at the ends and how many pending keys a wait drops.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/lists/list_window.h"
#include "lib/lists/plan_choice.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// Stored text as screens and sheets show it: bytes of value 0, which columns that were never
// filled hold, become blanks. The stored record keeps them.
std::string ShownText(std::string_view stored);

// One plot of the list. `key` is PAR1 PAR2 SUBP as stored, for the seek; `text` holds, shown
// as blanks where never filled, the plot number (1-5), RIL1 (6), the first 20 characters of
// LOCA (7-26), the first 16 of FRST (27-42) and the whole hectares of STOT (43-45).
struct PlotRow {
  std::string key;
  std::string text;
  bool gone = false;    // deleted while the list was shown
  bool marked = false;  // chosen for printing

  std::string_view PlotNumber() const { return std::string_view(text).substr(0, 5); }
  std::string_view Survey() const { return std::string_view(text).substr(5, 1); }
  std::string_view Locality() const { return std::string_view(text).substr(6, 20); }
  std::string_view Structure() const { return std::string_view(text).substr(26, 16); }
  std::string_view Hectares() const { return std::string_view(text).substr(42, 3); }
};

struct PlotList {
  std::string pias;  // 3 characters
  std::string revp;  // 1 character
  std::vector<PlotRow> rows;
  std::string PlanCode() const { return pias + "_" + revp; }
  int Count() const { return static_cast<int>(rows.size()); }
};

// The plots of the plan of a plan row, under IndPP from the first key strictly greater than
// (PIAS, REVP, " ", "000", "0"): a plot " 000" with SUBP "0" or blank is left out. File 1 is
// left with IndPP. The list has no limit but the plan's plots.
PlotList BuildPlotList(IndexedTableStore& store, const PlanRow& plan);

// The plot of a row, sought by its full key under IndPP; nullopt when the table no longer
// holds it. The table then stands on the plot (or past where it would be).
std::optional<PlotRecord> SeekPlot(IndexedTableStore& store, const PlotList& list,
                                   const PlotRow& row);

// The kind of a plot by the value of RIL1 (a blank counts 0): "FUSTAIA" below 4, "INCOLTO" 4,
// "CEDUO  " 5, seven blanks for any other value.
std::string_view KindText(std::string_view survey);

enum class PlotRowMark {
  kNone,      // the consultation
  kDeletion,  // a deleted row shows "*****" in place of its plot number
  kPrint,     // Space marks a row for printing; the mark stands after the row number
};

struct PlotWindowStyle {
  PlotRowMark mark = PlotRowMark::kNone;
  Signal at_edge = Signal::kTone;
  int keys_discarded = 15;
  std::uint8_t row_attribute = Attribute(7, 0);
  std::uint8_t current_attribute = Attribute(0, 7);
  std::uint8_t marked_attribute = Attribute(7, 0);  // a deleted or marked row
  std::uint8_t marked_current_attribute = Attribute(0, 7);
  int blanks_after_number = 2;  // where rows take no print mark
  // The line shown over the window for a plan without plots, at row 5, column 8, with the tone.
  std::string_view empty_text =
      "         PIANO DI ASSESTAMENTO VUOTO   -   ESC per uscire         ";
};

// The frame of the plot window: the screen cleared in 15 on 0, a single-line box over rows 2
// to 25 and a double-line one over rows 4 to 23, the title on row 1 and the heading on row 3.
void DrawPlotWindowFrame(Machine& machine, std::string_view title, std::uint8_t title_attribute,
                         std::string_view heading);

// 18 lines from row 5; PgDn moves 17 rows and PgUp 18.
inline constexpr ListWindowStyle kPlotListWindow{
    .first_row = 5, .lines = 18, .page_down_step = 17, .page_up_step = 18};

// The list line of a row from column 5, as the style lays it out.
std::string PlotListLine(const PlotWindowStyle& style, const PlotList& list, int number,
                         bool current);

// Runs the window from `position`: the movement keys, Space where rows take a print mark, and
// Enter, which calls `on_enter` with the current row (0 for an empty list); the window goes on
// unless it returns true. `draw_frame` draws the program's frame at the start and after every
// Enter. Returns on Esc, or when `on_enter` ends the window; `position` keeps the cursor.
Key ChoosePlot(Machine& machine, const PlotWindowStyle& style, PlotList& list,
               ListPosition& position, const std::function<void()>& draw_frame,
               const std::function<bool(int row)>& on_enter);

}  // namespace qvt
