// CANCPQVT: deletion of plot records, entry 5 of the main menu. The plot chosen in the plot
// window is shown on its first mask and removed from the plot table only when the user answers
// "S"; a plot that is no longer there is never shown, nor reported as deleted.
#include <algorithm>
#include <optional>
#include <string>

#include "browse/browse_programs.h"
#include "lib/lists/plan_choice.h"
#include "lib/lists/plot_list.h"
#include "lib/masks/entry_keys.h"
#include "lib/masks/record_view_fields.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/records/code_table.h"
#include "lib/records/field_definition.h"
#include "lib/records/mask_screen.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr std::string_view kTitle = " CANCELLAZIONE DI SCHEDE-PARTICELLE DI PIANO ASSESTAMENTALE ";

constexpr ScreenText kStartScreen[] = {
    {1, 20, Attribute(15, 4), " REGIONE DEL KORBAL - BOSCANDIA"},
    {2, 14, Attribute(15, 4), " DORMELLO - Q.V.T. "},
    {8, 11, Attribute(14, 0), kTitle},
    {15, 31, Attribute(15, 4), "  Attendere  ! ! !"},
    {22, 21, Attribute(31, 4), "RICERCA E CARICAMENTO PUNTATORI IN CORSO"},
};

constexpr PlanWindowStyle kDeletionPlans{
    .title = "CANCELLAZIONE DI SCHEDE-PARTICELLE: SCELTA DEL PIANO DI ASSESTAMENTO",
    .title_column = 7};

constexpr PlotWindowStyle kDeletionPlots{.mark = PlotRowMark::kDeletion,
                                         .keys_discarded = 15,
                                         .marked_attribute = Attribute(14, 0),
                                         .marked_current_attribute = Attribute(14, 6)};

constexpr std::string_view kPlotTitle =
    "          CANCELLAZIONE DI SCHEDE-PARTICELLE PER PIANO ASSESTAMENTALE           ";
constexpr std::string_view kPlotHeading =
    " NºPr. Piano  Part.  Gov.   Ril.   Località           F.str./Cl.c.      ha. "_pc;
constexpr std::string_view kQuestion =
    "  SI VUOLE CANCELLARE LA PARTICELLA VISUALIZZATA? (S/N)         / ESC per LISTA ";
constexpr std::string_view kDeletedHeading =
    "                        PARTICELLA ELIMINATA:                            ";
constexpr std::string_view kNotFound = "NON TROVATO";

constexpr int kEdgeTone = 900;

// One run of the program: the plan chosen, its plot list and the plot shown last.
class PlotDeletion {
 public:
  explicit PlotDeletion(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  // A run handles one plan: the plan is chosen once, the plot list is built once, and when
  // ChoosePlot returns the files are closed and the menu program follows.
  Next Run() {
    const ProgramKeys keys(machine_);
    machine_.ArmTrap(key::kF1, [this] { ShowHelp(); });
    // The handler reads adapter_code_ when the key is pressed, not here; until ReadAdapterCode
    // fills it further down, it holds kMonochromeAdapter.
    machine_.ArmTrap(key::kF10, [this] { OpenDosShell(machine_, kDeletionShell, adapter_code_); });
    ShowPlotProgramStart(machine_, 14, 4, kStartScreen);
    const std::string configured = OpenPlotProgram(
        machine_, {.exit = kDeletionPlans.exit, .missing_foreground = 0, .missing_background = 4});
    fields_ = FieldDefinitionFile::Read(machine_.disks());
    adapter_code_ = ReadAdapterCode(machine_);

    IndexedTableStore& store = machine_.store();
    const PlanList plans = BuildPlanList(store, kDeletionPlans, configured);
    ListPosition plan_position = OpeningPosition(kPlanListWindow, plans.Count(), plans.initial_row);
    const PlanRow plan = plans.Chosen(ChoosePlan(machine_, kDeletionPlans, plans, plan_position));
    ShowPlotListBuilding(machine_, plan);
    // Looked up once for the footer; it stays nullopt when the code table lacks the plan, which
    // DrawFrame shows as not found.
    plan_name_ = SeekCode(store, CodeType::kPlan, plan.PlanCode());
    list_ = BuildPlotList(store, plan);

    ListPosition position;
    ChoosePlot(
        machine_, kDeletionPlots, list_, position, [this] { DrawFrame(); },
        [this](int row) {
          ConfirmPlotDeletion(row);
          return false;
        });
    machine_.CloseAllFiles();
    return Next::Program("MENU0QVT");
  }

 private:
  // The footer is laid out by adding up lengths: the label is 26 characters from column 3, so the
  // plan code starts at column 29, and a code of 6 characters puts the name at column 35.
  void DrawFrame() {
    DrawPlotWindowFrame(machine_, kPlotTitle, Attribute(14, 4), kPlotHeading);
    const std::string label = " Piano in consultazione:  ";
    screen_.Put(24, 3, label, Attribute(7, 0));
    int column = 3 + static_cast<int>(label.size());
    screen_.Put(24, column, list_.PlanCode(), Attribute(15, 0));
    column += static_cast<int>(list_.PlanCode().size());
    if (plan_name_) {
      screen_.Put(24, column, " (" + std::string(Trim(plan_name_->name)) + ")", Attribute(7, 0));
    } else {
      screen_.Put(24, column, " (", Attribute(7, 0));
      screen_.Put(24, column + 2, kNotFound, Attribute(31, 0));
      screen_.Put(24, column + 2 + static_cast<int>(kNotFound.size()), ")", Attribute(7, 0));
    }
  }

  // Enter on a row: the plot on its first mask, then the question. A plot that is gone (marked,
  // or not found) only sounds the tone: nothing else is shown in its place.
  void ConfirmPlotDeletion(int number) {
    // Rows are numbered from 1, so 0 means no row; going on would index rows with -1.
    if (number == 0) {
      machine_.Tone(kEdgeTone, 1);
      screen_.Put(25, 2, std::string(78, '\xC4'), Attribute(7, 0));
      return;
    }
    PlotRow& row = list_.rows[number - 1];
    machine_.Tone(kEdgeTone, 1);
    if (row.gone) return;
    // The list was built once at the start, so the table is asked again whether the plot still
    // exists.
    const std::optional<PlotRecord> record = SeekPlot(machine_.store(), list_, row);
    if (!record) {
      machine_.Tone(kEdgeTone, 1);
      return;
    }
    ShowPlotFirstMask(*record);
    machine_.Inkey();  // a second Enter typed ahead never answers the question
    screen_.SetCursor(false);
    screen_.Put(25, 1, kQuestion, Attribute(14, 4));
    screen_.Locate(1, 1);
    screen_.SetColors(0, 0);
    // Upper makes "s" count as "S"; any other answer, Esc and Enter included, leaves the record
    // alone.
    const Key answer = Upper(machine_.WaitKey());
    if (answer == "S") DeletePlot(number);
  }

  void ShowPlotFirstMask(const PlotRecord& record) {
    LoadMaskScreen(machine_,
                   record.Text(RIL1(1)) == "5" ? "DATIQVT\\MASC-C1.MAS" : "DATIQVT\\MASC-F1.MAS");
    const MaskRange range = fields_.MaskHeaders()[0];
    for (int number = range.first; number <= range.last && number > 0; ++number) {
      // Kept in a member, not a local, because F1 asks for help on field_: once the mask is
      // complete that is the last field shown.
      field_ = fields_.Record(number);
      const std::string value = ViewFieldValue(record, field_, 1);
      screen_.SetColors(0, 7);
      screen_.Locate(field_.Row(), field_.Column());
      screen_.SetCursorLines(0, 9);
      screen_.SetCursor(true);
      // The decimal comma is put in by position: with width 6 and 2 decimals, "012345" gives whole
      // = 4 and prints as "0123,45". A value shorter than its decimals, or decimals wider than the
      // field, would make the cuts impossible, so the value is then printed as it stands.
      const int decimals = field_.DecimalFactor() > 1 ? field_.Decimals() : 0;
      const int whole = field_.Width() - decimals;
      if (decimals > 0 && static_cast<int>(value.size()) >= decimals && whole >= 0) {
        screen_.Print(value.substr(0, whole) + "," + value.substr(value.size() - decimals));
      } else {
        screen_.Print(value);
      }
      screen_.SetColors(15, 0);
    }
  }

  // The deletion is stored first; only then does the screen say so.
  void DeletePlot(int number) {
    PlotRow& row = list_.rows[number - 1];
    IndexedTableStore& store = machine_.store();
    // Delete below is given only the table, not a key, so this search is what selects the record
    // to remove. It also catches a plot that vanished while the question was open.
    if (!SeekPlot(store, list_, row)) {
      machine_.Tone(kEdgeTone, 1);
      return;
    }
    store.Delete(kPlotTableFile);
    screen_.SetColors(14, 4);
    screen_.ClearPage();
    screen_.Locate(12, 5);
    screen_.Print(kDeletedHeading);
    screen_.SetColors(15, 4);
    screen_.NewLine();
    screen_.NewLine();
    std::string number_text = std::to_string(number);
    // Pads to at least 4 characters so that the colon lines up: 7 becomes "7   ", while a number
    // of 5 digits is kept whole, not cut.
    number_text.resize(std::max<std::size_t>(4, number_text.size()), ' ');
    // Byte A7 is the º of code page 437. The substr needs row.text to hold at least 6 characters,
    // as a start beyond the end throws.
    screen_.Print(" n\xA7" + number_text + ":  " + list_.PlanCode() + "  " +
                  std::string(row.PlotNumber()) + "   " + std::string(KindText(row.Survey())) +
                  "   " + row.text.substr(6, 35));
    machine_.Pause(1);
    // The row is marked rather than erased, so the numbers of the rows after it still match their
    // index plus one.
    row.gone = true;
  }

  // Help opens on the code of the field shown last; a blank code is replaced by "x" so that the
  // command line keeps an argument in that place, before the colours.
  void ShowHelp() {
    const std::string_view topic = field_.FieldCode();
    machine_.RunChild("TOMOVIS DATIQVT\\DOCQVT " + std::string(Trim(topic).empty() ? "x" : topic) +
                      " " + std::string(kManualColours));
    screen_.SetColors(15, 0);
    screen_.SetCursor(false);
  }

  Machine& machine_;
  TextScreen& screen_;
  int adapter_code_ = kMonochromeAdapter;
  FieldDefinitionFile fields_;
  FieldDefinition field_;
  std::optional<CodeRecord> plan_name_;
  PlotList list_;
};

}  // namespace

// The object lasts for one call, so the marks on deleted rows end with it.
Next RunPlotDeletion(Machine& machine, std::string_view) { return PlotDeletion(machine).Run(); }

}  // namespace qvt
