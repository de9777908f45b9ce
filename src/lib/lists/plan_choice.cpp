/*
 * Takes a plot program from its start to a chosen plan. OpenPlotProgram opens the plot and code
 * tables, BuildPlanList reads both to make the rows, and ChoosePlan runs the list window over
 * them. The tables must be open before the list is built, as it goes through the codes and looks
 * for plots of each. Paths that give up end in LeaveBy, which hands control to another program and
 * does not return.
 */
#include "lib/lists/plan_choice.h"

#include "lib/numbers/number_text.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"
#include "lib/records/environment_file.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kMissingTone = 300;
constexpr int kListColumn = 5;
constexpr int kEmptyRow = 3;
constexpr int kEmptyColumn = 10;
constexpr std::string_view kPlanLegend =
    " Tasti di spost.: PgUp, PgDn, Home, End, \x18, \x19 /  Return = scelta / Esc = uscita ";

void DrawPlanScreen(Machine& machine, const PlanWindowStyle& style) {
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.ClearPage();
  screen.SetColors(15, 0);
  screen.ClearPage();
  DrawBox(machine, 15, 0, 0, kDoubleLineBox, 1, 2, 80, 24);
  screen.Put(1, style.title_column, style.title, style.title_attribute);
  screen.Put(25, 1, kPlanLegend, Attribute(0, 7));
}

}  // namespace

[[noreturn]] void LeaveBy(Machine& machine, const PlanWindowExit& exit) {
  // The farewell runs before the files are closed.
  if (exit.farewell) exit.farewell(machine);
  if (!exit.keep_files_open) machine.CloseAllFiles();
  machine.Leave(Next::Program(std::string(exit.program)));
}

void CheckPlotDatabase(Machine& machine, const PlanWindowExit& exit, int foreground,
                       int background) {
  if (FileExists(machine, kPlotDatabase) == 0) {
    TextScreen& screen = machine.screen();
    machine.Tone(kMissingTone, 3);
    screen.SetColors(foreground, background);
    screen.ClearPage();
    screen.Locate(12, 25);
    screen.Print("Database particelle inesistente");
    machine.Pause(5);
    // Passes on the program alone, so the caller's farewell is not used here.
    LeaveBy(machine, {.program = exit.program});
  }
  // Reached only when the database exists, since LeaveBy does not return.
  machine.store().OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
}

std::string OpenPlotProgram(Machine& machine, const PlotProgramOpening& opening) {
  IndexedTableStore& store = machine.store();
  store.Close(kPlotTableFile);
  store.Close(kCodeTableFile);
  // A missing configuration becomes an empty code, which marks no row in BuildPlanList.
  const std::string configured = ReadConfiguredPlanCode(machine.disks()).value_or("");
  if (opening.shows_configured_plan) {
    machine.screen().Put(25, 1, std::string(kColumns, ' '), Attribute(7, 0));
    // The plan line looks its name up in the code table, so here the table opens before the
    // database check. Otherwise it opens after it, once on either path.
    OpenCodeTable(store);
    ShowPlanCodeLine(machine, 25, configured);
  }
  CheckPlotDatabase(machine, opening.exit, opening.missing_foreground, opening.missing_background);
  if (!opening.shows_configured_plan) OpenCodeTable(store);
  return configured;
}

std::optional<CodeRecord> ShowPlanCodeLine(Machine& machine, int row, std::string_view plan_code) {
  TextScreen& screen = machine.screen();
  const std::string_view label = " Codice Piano configurato: ";
  screen.Put(row, 1, label, Attribute(7, 0));
  screen.Put(row, 1 + static_cast<int>(label.size()), plan_code, Attribute(15, 0));
  std::optional<CodeRecord> plan = SeekCode(machine.store(), CodeType::kPlan, plan_code);
  const std::string name = plan ? std::string(Trim(plan->name)) : std::string("NON TROVATO");
  // The label has 27 characters, so the code starts at column 28 and, with five characters, the
  // name at 33.
  const int column = 1 + static_cast<int>(label.size() + plan_code.size());
  screen.Put(row, column, " (" + name + ")", plan ? Attribute(7, 0) : Attribute(31, 0));
  return plan;
}

void ShowPlotProgramStart(Machine& machine, int box_foreground, int background,
                          std::span<const ScreenText> texts) {
  TextScreen& screen = machine.screen();
  StartTextScreen(machine, 0, background);
  screen.Locate(1, 1);
  DrawBox(machine, box_foreground, background, 0, kDoubleLineBox, 1, 2, 80, 24);
  PutTexts(screen, texts);
}

void ShowPlotListBuilding(Machine& machine, const PlanRow& plan) {
  TextScreen& screen = machine.screen();
  screen.SetColors(0, 15);
  screen.ClearPage();
  screen.Locate(12, 10);
  screen.Print("ATTENDERE, FORMAZIONE LISTA PARTICELLE DEL PIANO:");
  // Takes the name from the last 38 places of a full row. The row text must reach at least to that
  // offset, or substr throws.
  std::string name = plan.text.substr(kPlanRowWidth - 38);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  screen.Locate(13, 1);
  screen.Print("         ( " + std::string(plan.PlanCode()) + " - " + name + " )");
}

PlanList BuildPlanList(IndexedTableStore& store, const PlanWindowStyle& style,
                       std::string_view configured_plan) {
  PlanList list;
  store.SetIndex(kPlotTableFile, kPlanIndex);
  store.SetIndex(kCodeTableFile, kCodeIndex);
  store.SeekGreater(kCodeTableFile,
                    {std::string(1, Letter(CodeType::kPlan)), std::string(style.start_code)});
  const std::string_view configured = Trim(configured_plan);
  for (; !store.AtEnd(kCodeTableFile); store.MoveNext(kCodeTableFile)) {
    const CodeRecord code = CurrentCode(store);
    // Codes are sorted by type first, so the first one of another type ends the plans.
    if (code.type != Letter(CodeType::kPlan)) break;
    // The plot key has no separator: a code such as 123_A is sought as 123 and A, skipping the
    // fourth character. One plot found is enough for the asterisk.
    store.SeekEqual(kPlotTableFile, {code.code.substr(0, 3), code.code.substr(4, 1)});
    const bool has_plots = !store.AtEnd(kPlotTableFile);
    list.rows.push_back(
        {(code.code + (has_plots ? "* " : "  ") + code.name).substr(0, kPlanRowWidth)});
    // Compared without padding on either side. Should two rows match, the later one is kept.
    if (!configured.empty() && code.TrimmedCode() == configured) {
      list.initial_row = list.Count();
    }
  }
  return list;
}

// Number, gap, text and trailing blanks have fixed widths, so the highlighted and the plain form
// of a row cover the same cells.
std::string PlanListLine(const PlanWindowStyle& style, int number, const PlanRow& row) {
  return Fit(StrText(number), 4) + std::string(style.blanks_after_number, ' ') +
         Fit(row.text, kPlanRowWidth) + std::string(8, ' ');
}

// Returns the row counted from 1, or 0 when Enter is pressed on an empty list that does not leave
// at the first key. Esc does not return to the caller.
int ChoosePlan(Machine& machine, const PlanWindowStyle& style, const PlanList& list,
               ListPosition& position) {
  TextScreen& screen = machine.screen();
  DrawPlanScreen(machine, style);
  if (list.Count() == 0) {
    screen.Put(kEmptyRow, kEmptyColumn, style.empty_text, Attribute(0, 7));
    if (style.empty_waits_for_key) {
      machine.DiscardKeys(10);
      machine.WaitKey();
      LeaveBy(machine, style.exit);
    }
  }
  // A copy, so the shared window settings stay unchanged while the signal and the number of
  // dropped keys come from the program's style.
  ListWindowStyle window_style = kPlanListWindow;
  window_style.at_edge = style.at_edge;
  window_style.keys_discarded = style.keys_discarded;
  // Only an empty list goes round again, on keys other than Enter and Esc; with rows, the first
  // round ends the choice.
  for (;;) {
    if (list.Count() == 0) {
      machine.DiscardKeys(window_style.keys_discarded);
      const Key key = machine.WaitKey();
      if (key == key::kEnter) return 0;
      if (key == key::kEsc) LeaveBy(machine, style.exit);
      continue;
    }
    ListWindow window(machine, window_style, list.Count(), position);
    // The window counts rows from 1 and the vector from 0.
    const Key key = window.Run([&](int row, int screen_row, bool current) {
      screen.Put(screen_row, kListColumn, PlanListLine(style, row, list.rows[row - 1]),
                 current ? Attribute(0, 15) : Attribute(7, 0));
    });
    // The window moved its own copy of the position; writing it back lets the caller reopen the
    // list on the same row.
    position = window.Position();
    if (key == key::kEsc) LeaveBy(machine, style.exit);
    screen.SetColors(0, 15);
    return position.current;
  }
}

}  // namespace qvt
