// CAMBIQVT: the extraction of a plan for its revision, option 5 of the archive menu. Every plot
// of the chosen plan goes into a plan file under a new revision character, which the import
// later turns into the plots of the revised plan; the plot database is left as it is. The file
// is written whole beside any older one and takes its place only when complete.
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_programs.h"
#include "lib/exchange/archive_tool_profiles.h"
#include "lib/exchange/floppy_copy.h"
#include "lib/exchange/plan_file_output.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plan_export_file.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

// A revision is a digit or a capital letter, later than the plan's present one in character
// order, so that digits come before letters and "Z" is the last revision.
bool RevisionAllowed(char revision, char current) {
  const bool digit = revision >= '0' && revision <= '9';
  const bool capital = revision >= 'A' && revision <= 'Z';
  return (digit || capital) &&
         static_cast<unsigned char>(revision) > static_cast<unsigned char>(current);
}

class RevisionExtraction {
 public:
  explicit RevisionExtraction(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  void Run(const PlanRow& plan) {
    const std::optional<char> revision = AskRevision(plan);
    if (!revision) return;
    if (const std::optional<std::int64_t> size = Extract(plan, *revision)) {
      CopyToFloppy(machine_, PlanExportFileName(plan.PIAS(), std::string(1, *revision)), *size);
    }
  }

 private:
  void DrawRevisionScreen(const PlanRow& plan, char proposed) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 6, 8, 74, 21);
    screen_.Put(10, 22, " ESTRAZIONE PER REVISIONE PIANO:", Attribute(31, 7));
    screen_.Put(25, 65, " ESC per uscire ", Attribute(31, 7));
    const std::uint8_t text = Attribute(7, 0);
    screen_.Put(12, 12, "N.B.: i dati sul database vengono conservati inalterati;", text);
    screen_.Put(13, 12, "i nuovi dati vengono posti su un nuovo file di tipo ASCII.", text);
    screen_.Put(15, 15,
                std::string("Il codice-piano dei dati da estrarre è: "_pc) +
                    std::string(plan.PlanCode()) + ";",
                text);
    screen_.Put(17, 12, "dare il carattere per completare il codice con cui si vuole ", text);
    screen_.Put(18, 12,
                "contraddistinguere la REVISIONE : " + std::string(plan.PIAS()) + "_" + proposed,
                text);
    screen_.Put(20, 15, "( Enter per accettare quello proposto )", text);
  }

  // The new revision, or nullopt on Esc.
  std::optional<char> AskRevision(const PlanRow& plan) {
    const char current = plan.REVP().front();
    const char proposed = static_cast<char>(current + 1);
    for (;;) {
      DrawRevisionScreen(plan, proposed);
      screen_.Locate(18, 50);
      screen_.SetCursor(true);
      const Key key = machine_.WaitKey();
      screen_.SetCursor(false);
      if (key == key::kEsc) return std::nullopt;
      char revision = proposed;
      if (key != key::kEnter) {
        if (key.size() != 1) {
          machine_.Beep();
          continue;
        }
        revision = Upper(key).front();
      }
      screen_.Put(18, 50, std::string(1, revision), Attribute(7, 0));
      if (RevisionAllowed(revision, current)) return revision;
      machine_.Beep();
    }
  }

  // The size of the file written, or nullopt when nothing was written.
  std::optional<std::int64_t> Extract(const PlanRow& plan, char revision) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    store_.SetIndex(kPlotTableFile, kPlanIndex);
    store_.SeekEqual(kPlotTableFile, {std::string(plan.PIAS()), std::string(plan.REVP())});
    if (store_.AtEnd(kPlotTableFile)) {
      ShowEmptyPlan(machine_);
      return std::nullopt;
    }
    const std::string path =
        std::string(kDataDirectory) + PlanExportFileName(plan.PIAS(), std::string(1, revision));
    if (FileExists(machine_, path) == 1 && !ConfirmPlanFileOverwrite(machine_, path)) {
      return std::nullopt;
    }

    StartPlotListing(machine_);
    const std::string bytes =
        PlanExportFileBytes(ListPlotsOfPlan(machine_, plan.PIAS(), plan.REVP(), revision));
    if (!WritePlanFileWhole(machine_, path, bytes, "")) return std::nullopt;
    EndPlotListing(machine_);
    return static_cast<std::int64_t>(bytes.size());
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunRevisionExtraction(Machine& machine, std::string_view) {
  StartArchiveTool<RevisionExtraction>(machine, kRevisionTool);
}

}  // namespace qvt
