// EXSPLQVT: the stand and tally files of a plan for the outside system. Every high-forest and
// unwooded plot of the plan goes to the stand file, those surveyed by full calliper count or
// relascope to the tally file too; coppice plots stay out. Both overwrite questions come before
// either file is touched, and each file replaces its older copy only when it is whole.
#include <string>

#include "exchange/exchange_programs.h"
#include "lib/exchange/archive_tool_profiles.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/outside_system_records.h"
#include "lib/records/plan_export_file.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using namespace plot;

// Survey methods: 1 full calliper count, 2 relascope, 3 estimate, 4 no survey, 5 coppice.
constexpr double kFirstCoppiceMethod = 5;
constexpr double kFirstUntalliedMethod = 3;

class OutsideExport {
 public:
  explicit OutsideExport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  void Run(const PlanRow& plan) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    store_.SetIndex(kPlotTableFile, kPlanIndex);
    const std::string pias(plan.PIAS());
    const std::string revp(plan.REVP());
    store_.SeekEqual(kPlotTableFile, {pias, revp});
    if (store_.AtEnd(kPlotTableFile)) {
      ShowEmptyPlan(machine_);
      return;
    }
    const std::string stand_path = std::string(kDataDirectory) + StandFileName(pias, revp);
    const std::string tally_path = std::string(kDataDirectory) + TallyFileName(pias, revp);
    if (!MayWrite(stand_path) || !MayWrite(tally_path)) return;

    screen_.ClearPage();
    screen_.Put(1, 1, " PARTICELLE IN ESTRAZIONE: ", Attribute(0, 7));
    screen_.Locate(2, 1);
    screen_.NewLine();
    screen_.SetColors(7, 0);
    std::string stand;
    std::string tally;
    int stand_count = 0;
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    for (store_.SeekEqual(kPlotTableFile, {pias, revp}); !store_.AtEnd(kPlotTableFile);
         store_.MoveNext(kPlotTableFile)) {
      const PlotRecord record(store_.Retrieve(kPlotTableFile));
      if (record.Text(PIAS) != pias || record.Text(REVP) != revp) break;
      const double method = record.Value(RIL1);
      if (method >= kFirstCoppiceMethod) continue;
      PrintListingLine(machine_, ++stand_count, record.PlanCode(), record.PlotNumber(),
                       record.Text(LOCA));
      stand += StandExportLine(record);
      if (method < kFirstUntalliedMethod) tally += TallyExportLine(record);
      machine_.CheckTraps();
    }
    if (Write(stand_path, stand)) Write(tally_path, tally);
    screen_.SetColors(0, 7);
    machine_.Beep();
    screen_.NewLine();
    screen_.Print("Un tasto qualsiasi per continuare");
    machine_.DiscardKeys();
    machine_.WaitKey();
  }

 private:
  // True when the file is absent, or the user agrees to overwrite it.
  bool MayWrite(const std::string& path) {
    if (FileExists(machine_, path) == 0) return true;
    machine_.Beep();
    screen_.Put(12, 15,
                std::string(" FILE di OUTPUT  ") + path + std::string("  già esistente !!! "_pc),
                Attribute(16, 7));
    screen_.Put(14, 15, "        Si vuole sovrascriverlo? (S/N)          ", Attribute(16, 7));
    screen_.SetColors(7, 0);
    return AnswerIsYes(machine_);
  }

  bool Write(const std::string& path, const std::string& bytes) {
    try {
      machine_.disks().Replace(path, bytes);
      return true;
    } catch (const FileError& error) {
      PrintFailure(machine_, "ERRORE DI SCRITTURA: " + error.file() + ": " + error.reason(), "");
      return false;
    }
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunOutsideExport(Machine& machine, std::string_view) {
  StartArchiveTool<OutsideExport>(machine, kOutsideExportTool);
}

}  // namespace qvt
