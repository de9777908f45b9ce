// MENUSQVT: printed record sheets, entry 7 of the main menu. The user prints the sheets of the
// plots marked in the plot window of one plan, or of every plot of one plan, on the printer
// chosen in the printer dialog; the program then starts the menu again.
#include <string>

#include "lib/lists/plan_choice.h"
#include "lib/lists/plot_list.h"
#include "lib/masks/entry_keys.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/menu_legend.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "sheets/sheet_programs.h"

namespace qvt {
namespace {

constexpr ScreenText kMenuTitles[] = {
    {3, 30, Attribute(15, 0), " REGIONE DEL KORBAL "},
    {5, 28, Attribute(15, 0), "SELVORIA"},
    {7, 20, Attribute(15, 0), "DORMELLO"},
};
// The bytes \x18 and \x19 are the up and down arrows of code page 437; they stand beside rows 12
// and 13, where DrawEntry puts the two entries.
constexpr ScreenText kMenuMarks[] = {
    {12, 6, Attribute(15, 0), "\x18"},
    {13, 6, Attribute(15, 0), "\x19"},
    {25, 1, Attribute(15, 7), kSubMenuLegend},
};
constexpr std::string_view kEntries[] = {
    "         Stampa dei dati di singole particelle               ",
    "         Stampa dei dati delle particelle di tutto un piano  ",
};
// The value is used in arithmetic too: entry - 1 indexes kEntries and 11 + entry is the screen
// row, so the two constants must stay 1 and 2 in the order of kEntries.
constexpr int kChosenPlots = 1;
constexpr int kWholePlan = 2;

constexpr PlanWindowStyle kSheetPlans{.title = " STAMPE :  SCELTA DEL PIANO DI ASSESTAMENTO ",
                                      .title_column = 18,
                                      .start_code = "000_0",
                                      .at_edge = Signal::kBeep};

constexpr PlotWindowStyle kSheetPlots{.mark = PlotRowMark::kPrint,
                                      .at_edge = Signal::kBeep,
                                      .keys_discarded = 10,
                                      .marked_attribute = Attribute(7, 1),
                                      .marked_current_attribute = Attribute(0, 3)};

constexpr std::string_view kPlotTitle =
    "                STAMPA DI SINGOLE SCHEDE: SELEZIONE PARTICELLE                  ";
constexpr std::string_view kPlotHeading =
    " NºP.  *  Piano Part.  Governo R. Località             F.str./Cl.c.   S.Tot.ha"_pc;
constexpr std::string_view kPlotKeys =
    "Tasti: PgUp,PgDn,\x19,\x18,Home, End;  ESC (uscita), SPAZIO (selez.), ENTER (stampa)";
constexpr std::string_view kNoneMarked =
    "   Nessuna particella è stata selezionata:      se si vuole uscire battere ESC  "_pc;
constexpr std::string_view kEmptyPlan =
    "                 PIANO DI ASSESTAMENTO VUOTO                    ";
constexpr int kNoneMarkedTone = 300;

// Both entries end in PrintMarked, which looks at nothing but the `marked` flags in list_.
// Choosing plots means setting flags in the plot window, choosing a plan means setting them all;
// whoever fills list_ must do so before PrintMarked runs.
class RecordSheets {
 public:
  explicit RecordSheets(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  Next Run() {
    // Named so that it lives until Run returns; an unnamed object would be destroyed at the end of
    // this statement.
    const ProgramKeys keys(machine_);
    machine_.ArmTrap(key::kF1, [this] { ShowHelp(); });
    machine_.ArmTrap(key::kF10,
                     [this] { OpenDosShell(machine_, kAlwaysPageTwoShell, kVgaAdapter); });
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    // Kept for ChoosePlanRow, which hands it to BuildPlanList.
    configured_plan_ =
        OpenPlotProgram(machine_, {.exit = kSheetPlans.exit, .shows_configured_plan = false});
    machine_.SetScreenMode(0);
    screen_.ClearPage();
    // Comes back only with Enter; Esc takes the way out inside ChooseEntry. After either kind of
    // printing, or a refused confirmation in the whole-plan branch, control falls through to Leave
    // below.
    const int entry = ChooseEntry();
    if (entry == kWholePlan) {
      PrintWholePlan();
    } else {
      PrintChosenPlots();
    }
    return Leave();
  }

 private:
  Next Leave() {
    machine_.CloseAllFiles();
    return Next::Program("MENU0QVT");
  }

  // Draws the whole text again, which also wipes the marker of an entry that is no longer current.
  // Entry 2, for example, goes to row 13 from column 11, and its marker covers columns 13 to 17,
  // which are leading blanks of the text.
  void DrawEntry(int entry, bool current) {
    screen_.Put(11 + entry, 11, kEntries[entry - 1], current ? Attribute(15, 7) : Attribute(0, 7));
    if (current) screen_.Put(11 + entry, 13, "\x10\x10\x10\x10\x10", Attribute(15, 7));
  }

  int ChooseEntry() {
    DrawBox(machine_, 15, 0, 0, kSingleLineBox, 1, 1, 80, 25);
    PutTexts(screen_, kMenuTitles);
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 10, 11, 72, 14);
    PutTexts(screen_, kMenuMarks);
    DrawEntry(kChosenPlots, false);
    DrawEntry(kWholePlan, false);
    int entry = kChosenPlots;
    DrawEntry(entry, true);
    for (;;) {
      machine_.DiscardKeys(15);
      screen_.SetColors(0, 7);
      screen_.SetCursor(false);
      const Key key = machine_.WaitKey();
      // The inner Leave() is evaluated first: the files are closed and the menu is named as the
      // next program before the machine is told to leave.
      if (key == key::kEsc) machine_.Leave(Leave());
      if (key == key::kEnter) return entry;
      if (key == key::kDown || key == key::kUp) {
        DrawEntry(entry, false);
        // With two entries, Up and Down do the same: each moves to the other entry, so the choice
        // wraps at both ends.
        entry = entry == kChosenPlots ? kWholePlan : kChosenPlots;
        DrawEntry(entry, true);
      }
    }
  }

  // Builds the plan list anew at each call, so a second round after an empty plan starts from the
  // table again. The window opens on the row that BuildPlanList found as initial_row, and the
  // chosen row is returned by value because `plans` ends with this method.
  PlanRow ChoosePlanRow() {
    machine_.Beep();
    screen_.Locate(18, 35);
    screen_.Print(" ATTENDERE !!! ");
    const PlanList plans = BuildPlanList(machine_.store(), kSheetPlans, configured_plan_);
    ListPosition position = OpeningPosition(kPlanListWindow, plans.Count(), plans.initial_row);
    return plans.Chosen(ChoosePlan(machine_, kSheetPlans, plans, position));
  }

  void PrintWholePlan() {
    const PlanRow plan = ChoosePlanRow();
    screen_.ClearPage();
    screen_.Locate(10, 1);
    screen_.Print("        Attendere: formazione della lista di particelle del Piano " +
                  std::string(plan.PlanCode()));
    // The list is built before the question because the question states the number of plots.
    list_ = BuildPlotList(machine_.store(), plan);
    screen_.ClearPage();
    machine_.Beep();
    screen_.Locate(2, 1);
    screen_.Print("Passaggio alla fase di stampa di " + NumberText(list_.Count()) +
                  " particelle:  si conferma (S/N) ? : ");
    if (!Confirmed(2, 77)) return;
    // Marking every row lets PrintMarked serve the whole plan without a second way of printing.
    for (PlotRow& row : list_.rows) row.marked = true;
    PrintMarked();
  }

  // Repeats the choice of a plan until one has plots; only then does the plot window open.
  void PrintChosenPlots() {
    for (;;) {
      const PlanRow plan = ChoosePlanRow();
      // A list with the plan's two codes and no rows, so that list_.PlanCode() in the waiting text
      // already names the new plan while the rows are still to be read.
      list_ = PlotList{std::string(plan.PIAS()), std::string(plan.REVP()), {}};
      DrawPlotFrame();
      screen_.Put(6, 8,
                  "Attendere: formazione della lista di particelle del Piano: " + list_.PlanCode(),
                  Attribute(31, 0));
      list_ = BuildPlotList(machine_.store(), plan);
      if (list_.Count() > 0) break;
      screen_.Put(6, 8, kEmptyPlan, Attribute(0, 7));
      machine_.Beep();
      machine_.Pause(3);
    }
    ListPosition position;
    bool printed = false;
    // The frame is passed as a callback so that the window can have it drawn again. The second
    // callback reports true once the sheets have gone to print, and false when no plot is marked
    // or the user declines.
    ChoosePlot(
        machine_, kSheetPlots, list_, position, [this] { DrawPlotFrame(); },
        [&](int) {
          printed = ConfirmChosenPlots();
          return printed;
        });
  }

  void DrawPlotFrame() {
    screen_.SetColors(15, 0);
    screen_.ClearPage();
    DrawBox(machine_, 15, 0, 0, kSingleLineBox, 1, 2, 80, 25);
    DrawBox(machine_, 15, 0, 0, kDoubleLineBox, 1, 4, 80, 23);
    screen_.Put(1, 1, kPlotTitle, Attribute(14, 4));
    screen_.Put(3, 2, kPlotHeading, Attribute(7, 0));
    screen_.Put(24, 2, kPlotKeys, Attribute(7, 0));
    screen_.SetColors(7, 0);
  }

  // Enter in the plot window: the count of the marked plots and the confirmation.
  bool ConfirmChosenPlots() {
    machine_.Beep();
    screen_.SetColors(14, 4);
    int marked = 0;
    // `marked` is a flag, so each marked row adds 1.
    for (const PlotRow& row : list_.rows) marked += row.marked;
    screen_.Locate(1, 1);
    // With nothing marked the message takes the place of the title in row 1, and false is returned
    // without asking.
    if (marked == 0) {
      screen_.SetCursor(false);
      machine_.Tone(kNoneMarkedTone, 5);
      screen_.Print(kNoneMarked);
      machine_.Pause(5);
      return false;
    }
    screen_.Print(" Passaggio alla fase di stampa di " + NumberText(marked) +
                  " particelle:  si conferma (S/N) ? : ");
    if (!Confirmed(1, 75)) return false;
    screen_.SetColors(7, 0);
    PrintMarked();
    return true;
  }

  // One key decides, without Enter: "s" or "S" confirms, and anything else, Esc included,
  // declines.
  bool Confirmed(int row, int column) {
    screen_.Locate(row, column);
    screen_.SetCursorLines(0, 8);
    screen_.SetCursor(true);
    const Key answer = Upper(machine_.WaitKey());
    screen_.SetCursor(false);
    return answer == "S";
  }

  // The sheets of the marked rows in list order; a plot that is gone meanwhile is skipped.
  void PrintMarked() {
    // The printer is set up once, and the same channel carries all the sheets.
    PrintChannel channel = PrinterSetup(machine_, kSheetPrinterDialog);
    std::vector<int> rows;
    // The rows are gathered before the first sheet is printed because each sheet must know whether
    // another follows. If rows 2, 5 and 9 are marked and plot 5 is gone, `rows` holds 2 and 9:
    // sheet 2 is printed with another_follows true, sheet 9 with false. Row numbers count from 1,
    // as PrintRecordSheet expects.
    for (int row = 1; row <= list_.Count(); ++row) {
      if (list_.rows[row - 1].marked && SeekPlot(machine_.store(), list_, list_.rows[row - 1])) {
        rows.push_back(row);
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      PrintRecordSheet(machine_, channel, list_, rows[i], i + 1 < rows.size());
    }
    channel.Finish();  // a failed last write is reported, not lost
    machine_.ClosePrinter();
  }

  void ShowHelp() {
    machine_.RunChild("TOMOVIS DATIQVT\\DOCQVT x " + std::string(kManualColours));
    screen_.SetColors(15, 0);
  }

  Machine& machine_;
  TextScreen& screen_;
  std::string configured_plan_;
  // The plots of the chosen plan with their marks; replaced as a whole whenever a plan is chosen.
  PlotList list_;
};

}  // namespace

// The temporary object lasts until Run has returned, so the key handlers that capture `this` have
// a valid object during the whole run.
Next RunRecordSheets(Machine& machine, std::string_view) { return RecordSheets(machine).Run(); }

}  // namespace qvt
