// The start of every program that works on the plots of one plan: the test that the plot
// database is there, the list of the plans of the code table (marked when they have plots) and
// the scrolled window in which the user picks one. One routine serves every program; each
// passes its style: titles, the first code listed, the list-line spacing, the empty-list text,
// where Esc leads and what sounds at the ends.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/lists/list_window.h"
#include "lib/records/code_record.h"
#include "platform/machine.h"

namespace qvt {

// Where a program goes when the plot database is missing or the user leaves the plan window.
struct PlanWindowExit {
  std::string_view program = "MENU0QVT";
  // Called before the files are closed and the program started (a farewell screen).
  void (*farewell)(Machine& machine) = nullptr;
  // The consultation starts the menu with its tables still open (the menu closes them).
  bool keep_files_open = false;
};

struct PlanWindowStyle {
  std::string_view title;  // code page 437, on row 1
  int title_column = 7;
  std::uint8_t title_attribute = Attribute(0, 7);
  // The list holds the plans whose codes are strictly greater than this one.
  std::string_view start_code = std::string_view("\0", 1);
  int blanks_after_number = 5;  // between the row number's field and the plan code
  std::string_view empty_text = "                 PIANO DI ASSESTAMENTO VUOTO                    ";
  bool empty_waits_for_key = false;  // the empty-list text is followed by a key, then the exit
  PlanWindowExit exit{};
  Signal at_edge = Signal::kTone;
  int keys_discarded = 10;  // pending keys dropped before each wait
};

// One row of the plan list: CODIREC (the plan code and three blanks), "* " when the plot table
// holds plots of the plan or two blanks, NOMEREC; 54 characters in all.
inline constexpr int kPlanRowWidth = 54;

struct PlanRow {
  std::string text;
  std::string_view PlanCode() const { return std::string_view(text).substr(0, 5); }
  std::string_view PIAS() const { return std::string_view(text).substr(0, 3); }
  std::string_view REVP() const { return std::string_view(text).substr(4, 1); }
};

struct PlanList {
  std::vector<PlanRow> rows;
  int initial_row = 1;  // the configured plan's row, or 1
  int Count() const { return static_cast<int>(rows.size()); }
  // The row that ChoosePlan returned: row `number` from 1, or a row of blanks for 0, the answer
  // of an empty list.
  PlanRow Chosen(int number) const {
    return number > 0 ? rows[number - 1] : PlanRow{std::string(kPlanRowWidth, ' ')};
  }
};

// The window of the plan list: 21 lines from row 3, pages of 20.
inline constexpr ListWindowStyle kPlanListWindow{};

// Tests that DATIQVT\DATITQVT.MDB is there with a length above 0 (an empty one is deleted) and
// opens table DATI3NT as file 1. When it is missing: the 300 Hz tone, the screen cleared in
// the given colours, "Database particelle inesistente", five seconds, and the exit program
// starts (this does not return).
void CheckPlotDatabase(Machine& machine, const PlanWindowExit& exit, int foreground,
                       int background);

// How a plot program opens its files, after its start screen.
struct PlotProgramOpening {
  PlanWindowExit exit;         // where a missing plot database leads
  int missing_foreground = 7;  // the colours of that message
  int missing_background = 0;
  // True: row 25 shows the configured plan (ShowPlanCodeLine) before the plot database is tested.
  bool shows_configured_plan = true;
};

// The opening that the plot programs share: the plot and code tables closed, the configured plan
// read from the working environment, the plot database tested and opened as file 1
// (CheckPlotDatabase: when missing, the exit program starts) and the code table opened as file
// 3. Returns the configured plan (5 characters; empty when the environment names none).
std::string OpenPlotProgram(Machine& machine, const PlotProgramOpening& opening);

// With the plot table as file 1 and the code table as file 3: every plan of the code table after
// the style's start code, in code order, each marked by a look-up of its plots under IndP. The
// configured plan (5 characters, may be empty) gives the initial row. Leaves IndP on file 1.
PlanList BuildPlanList(IndexedTableStore& store, const PlanWindowStyle& style,
                       std::string_view configured_plan);

// The list line of a row from column 5: the row number (a blank and its digits, left-aligned
// in four characters), the style's blanks, the 54-character row and eight blanks.
std::string PlanListLine(const PlanWindowStyle& style, int number, const PlanRow& row);

// Shows the window over the list from `position` (OpeningPosition of the initial row when the
// window is first opened) until Enter, and returns the chosen row number (0 for an empty list)
// with `position` where the cursor was. Esc runs the style's exit: the files are closed and the
// exit program starts (this does not return).
int ChoosePlan(Machine& machine, const PlanWindowStyle& style, const PlanList& list,
               ListPosition& position);

// The keys that a plan program arms for its run: none before, and none after it however it
// ends (Esc, End in a pause, a failure), since their handlers refer to the program's own state.
class ProgramKeys {
 public:
  explicit ProgramKeys(Machine& machine) : machine_(machine) { machine_.DisarmAllTraps(); }
  ~ProgramKeys() { machine_.DisarmAllTraps(); }
  ProgramKeys(const ProgramKeys&) = delete;
  ProgramKeys& operator=(const ProgramKeys&) = delete;

 private:
  Machine& machine_;
};

// From column 1 of the row: " Codice Piano configurato: ", the plan code in 15 on 0 and
// " (" its name ")" in 7 on 0, or " (NON TROVATO)" blinking in 31 on 0 when the code table (file
// 3) has no such plan. Returns the plan's code record when there is one.
std::optional<CodeRecord> ShowPlanCodeLine(Machine& machine, int row, std::string_view plan_code);

// The start screen of a plot program: text mode on page 0 cleared black on `background`, the
// cursor hidden, a double-line box over rows 2 to 24 and the program's texts.
void ShowPlotProgramStart(Machine& machine, int box_foreground, int background,
                          std::span<const ScreenText> texts);

// The screen shown while the plot list of the chosen plan is built.
void ShowPlotListBuilding(Machine& machine, const PlanRow& plan);

// Leaves for the exit program: farewell, every file closed unless the exit keeps them.
[[noreturn]] void LeaveBy(Machine& machine, const PlanWindowExit& exit);

}  // namespace qvt
