// CONSPQVT: the targeted consultation of plot records, entry 4 of the main menu. The user picks
// a plan, then a plot of it, and pages through the plot's masks and histograms without being
// able to change anything; Esc leads back, from the record to the plot list, from there to the
// plan list and from there to the menu.
#include <array>
#include <optional>
#include <string>

#include "browse/browse_programs.h"
#include "browse/record_view.h"
#include "lib/lists/plan_choice.h"
#include "lib/lists/plot_list.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr ScreenText kStartScreen[] = {
    {1, 16, Attribute(15, 1), " REGIONE DEL KORBAL - SELVORIA"},
    {2, 14, Attribute(15, 1), " DORMELLO - Q.V.T. "},
    {10, 13, Attribute(15, 1), " CONSULTAZIONE DI PARTICELLE PER PIANO ASSESTAMENTALE "},
    {15, 22, Attribute(15, 1), "            Attendere  ! ! !"},
    {22, 21, Attribute(31, 1), "RICERCA E CARICAMENTO PUNTATORI IN CORSO"},
};

// The menu closes the tables that the consultation leaves open.
constexpr PlanWindowExit kToMenu{.keep_files_open = true};

constexpr PlanWindowStyle kConsultationPlans{
    .title = "CONSULTAZIONE MIRATA: SCELTA DEL PIANO DI ASSESTAMENTO",
    .title_column = 12,
    .exit = kToMenu,
    .at_edge = Signal::kBeep,
    .keys_discarded = 15};

constexpr PlotWindowStyle kConsultationPlots{
    .at_edge = Signal::kBeep, .keys_discarded = 10, .blanks_after_number = 1};

constexpr std::string_view kPlotTitle =
    "              CONSULTAZIONE DI PARTICELLE PER PIANO ASSESTAMENTALE              ";
constexpr std::string_view kPlotHeading =
    " NºPr. Piano  Part.  Gov.   Ril.   Località           F.str./Cl.c.     ha.  "_pc;

// The masks the view pages through: F1..F6 and C1..C5.
constexpr int kViewMasks = 11;

class PlotConsultation {
 public:
  explicit PlotConsultation(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  Next Run() {
    const ProgramKeys keys(machine_);
    machine_.ArmTrap(key::kF10, [this] { OpenDosShell(machine_, kAlwaysPageTwoShell, 0); });
    ShowPlotProgramStart(machine_, 15, 1, kStartScreen);
    const std::string configured =
        OpenPlotProgram(machine_, {.exit = kToMenu, .missing_background = 1});
    const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine_.disks());
    const auto headers = fields.MaskHeaders();
    RecordView view(machine_, fields, std::span(headers).first(kViewMasks));
    IndexedTableStore& store = machine_.store();

    const PlanList plans = BuildPlanList(store, kConsultationPlans, configured);
    ListPosition plan_position = OpeningPosition(kPlanListWindow, plans.Count(), plans.initial_row);
    for (;;) {
      const int chosen = ChoosePlan(machine_, kConsultationPlans, plans, plan_position);
      plan_position = ListPosition{};
      const PlanRow plan = plans.Chosen(chosen);
      ShowPlotListBuilding(machine_, plan);
      PlotList list = BuildPlotList(store, plan);
      view.OpenAtOnce();
      ListPosition position;
      ChoosePlot(
          machine_, kConsultationPlots, list, position, [&] { DrawFrame(list); },
          [&](int row) {
            view.View(list, row, position);
            store.SetIndex(kPlotTableFile, kPlotKeyIndex);
            return false;
          });
    }
  }

 private:
  void DrawFrame(const PlotList& list) {
    DrawPlotWindowFrame(machine_, kPlotTitle, Attribute(0, 7), kPlotHeading);
    ShowPlanCodeLine(machine_, 24, list.PlanCode());
  }

  Machine& machine_;
  TextScreen& screen_;
};

}  // namespace

Next RunPlotConsultation(Machine& machine, std::string_view) {
  return PlotConsultation(machine).Run();
}

}  // namespace qvt
