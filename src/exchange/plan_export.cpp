// EXPORQVT: export of a plan into its plan file. The file is written whole beside any older one
// and takes its place only when complete; plots are removed from the database, in one step,
// only after that, so a plot is always in the database or in a complete file.
#include <string>
#include <vector>

#include "exchange/exchange_programs.h"
#include "lib/exchange/archive_tool_profiles.h"
#include "lib/exchange/floppy_copy.h"
#include "lib/exchange/plan_file_output.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plan_export_file.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using namespace plot;

// Each value is the index of its row in kModes plus one, which is how ChooseMode turns the
// highlighted row into a mode.
enum class ExtractionMode { kKeep = 1, kRemove = 2 };

constexpr int kRefusalTone = 300;

struct ModeChoice {
  int row;
  std::string_view text;
};
// The rows follow the order of ExtractionMode. If they were swapped, the text on the screen would
// announce the opposite of what is done with the plots.
constexpr ModeChoice kModes[] = {
    {13, "dati su file e conservazione delle schede dal database"},
    {15, "dati su file e CANCELLAZIONE delle schede dal database"},
};

class PlanExport {
 public:
  explicit PlanExport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  // Nothing follows when the user leaves with Esc or when Export writes no file. A size comes back
  // even if the removal failed, because the file is complete by then, and the floppy copy still
  // goes ahead.
  void Run(const PlanRow& plan) {
    const std::optional<ExtractionMode> mode = ChooseMode();
    if (!mode) return;
    std::optional<std::int64_t> size = Export(plan, *mode);
    if (size) CopyToFloppy(machine_, PlanExportFileName(plan.PIAS(), plan.REVP()), *size);
  }

 private:
  // Loops until Enter returns the highlighted mode or Esc returns nullopt; other keys only have
  // the two rows drawn again.
  std::optional<ExtractionMode> ChooseMode() {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 10, 8, 70, 17);
    screen_.Put(10, 22, " SCELTA DEL TIPO DI ESTRAZIONE :", Attribute(31, 7));
    screen_.Put(25, 65, " ESC per uscire ", Attribute(31, 7));
    screen_.Put(13, 5, "\x18", Attribute(7, 0));
    screen_.Put(15, 5, "\x19", Attribute(7, 0));
    int current = 0;
    for (;;) {
      for (int i = 0; i < 2; ++i) {
        screen_.Put(kModes[i].row, 14, kModes[i].text,
                    i == current ? Attribute(0, 7) : Attribute(7, 0));
      }
      machine_.DiscardKeys();
      const Key key = machine_.WaitKey();
      // With two rows, up and down do the same: 0 becomes 1 and 1 becomes 0.
      if (key == key::kUp || key == key::kDown) current = 1 - current;
      if (key == key::kEnter) return static_cast<ExtractionMode>(current + 1);
      if (key == key::kEsc) {
        screen_.SetCursor(false);
        return std::nullopt;
      }
    }
  }

  // The size of the file written, or nullopt when nothing was written.
  std::optional<std::int64_t> Export(const PlanRow& plan, ExtractionMode mode) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    store_.SetIndex(kPlotTableFile, kPlanIndex);
    // Only tests that the plan has a plot, by the two plan columns, so that an empty plan ends
    // here, before a file is asked about or written.
    store_.SeekEqual(kPlotTableFile, {std::string(plan.PIAS()), std::string(plan.REVP())});
    if (store_.AtEnd(kPlotTableFile)) {
      ShowEmptyPlan(machine_);
      return std::nullopt;
    }
    const std::string path =
        std::string(kDataDirectory) + PlanExportFileName(plan.PIAS(), plan.REVP());
    if (FileExists(machine_, path) == 1 && !ConfirmPlanFileOverwrite(machine_, path)) {
      return std::nullopt;
    }

    StartPlotListing(machine_);
    // This one list feeds both the file and the removal, so the plots to delete are the very ones
    // written.
    const std::vector<PlotRecord> plots =
        ListPlotsOfPlan(machine_, plan.PIAS(), plan.REVP(), std::nullopt);
    const std::string bytes = PlanExportFileBytes(plots);
    // A failed write returns from here and never reaches the removal below.
    if (!WritePlanFileWhole(machine_, path, bytes, " Nessuna scheda cancellata dal database")) {
      return std::nullopt;
    }
    if (mode == ExtractionMode::kRemove) RemoveFromDatabase(plots);
    EndPlotListing(machine_);
    return static_cast<std::int64_t>(bytes.size());
  }

  // Each plot is sought by its own key, and Delete then acts on the record found; a plot that is
  // no longer there is passed over. A StoreError before Commit returns is reported, and the export
  // file stays as written.
  void RemoveFromDatabase(const std::vector<PlotRecord>& plots) {
    try {
      StoreTransaction transaction(store_, kPlotTableFile);
      for (const PlotRecord& record : plots) {
        store_.SeekEqual(kPlotTableFile, record.KeyColumns());
        if (!store_.AtEnd(kPlotTableFile)) store_.Delete(kPlotTableFile);
      }
      transaction.Commit();
    } catch (const StoreError& error) {
      PrintFailure(machine_, error.file() + ": " + error.reason(),
                   " LE SCHEDE NON SONO STATE CANCELLATE DAL DATABASE");
    }
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunPlanExport(Machine& machine, std::string_view) {
  StartArchiveTool<PlanExport>(machine, kPlanExportTool);
}

}  // namespace qvt
