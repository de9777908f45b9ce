// IMPORQVT: import of a plan file into the plot table. Each plot of the chosen plan that the
// file holds is added, or replaces the stored plot with its key. The import is one step: a
// failure, or a process stopped half-way, stores none of it. A partial last record is reported
// and never stored as a plot.
#include <string>

#include "exchange/exchange_programs.h"
#include "lib/exchange/archive_tool_profiles.h"
#include "lib/numbers/number_text.h"
#include "lib/records/plan_export_file.h"
#include "lib/records/plot_table.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr int kQuestionTone = 300;

class PlanImport {
 public:
  explicit PlanImport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  void Run(const PlanRow& plan) {
    const std::optional<std::string> path = AskSource(plan);
    if (!path) return;
    std::optional<std::string> bytes = ReadPresent(*path);
    if (!bytes) {
      ShowMissing(*path);
      return;
    }
    Import(plan, ReadPlanExportFile(*bytes));
  }

 private:
  // The file's place: Enter the data directory, A or B the root of that floppy, any other key
  // the current directory; nullopt on Esc.
  std::optional<std::string> AskSource(const PlanRow& plan) {
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    machine_.Tone(kQuestionTone, 1);
    const std::string name = PlanExportFileName(plan.PIAS(), plan.REVP());
    screen_.Locate(2, 1);
    screen_.Print(" Se il file " + name + " si trova nella directory DATIQVT barrere ENTER,");
    screen_.Locate(3, 1);
    screen_.Print(" altrimenti battere  A  o  B  a seconda del floppy dove si trova: ");
    screen_.Put(3, 21, " A ", Attribute(0, 7));
    screen_.Put(3, 27, " B ", Attribute(0, 7));
    screen_.Locate(3, 67);
    screen_.SetCursor(true);
    machine_.DiscardKeys();
    const Key key = machine_.WaitKey();
    if (key == key::kEsc) return std::nullopt;
    const std::string source = Upper(key);
    screen_.SetColors(7, 0);
    if (key.size() == 1 && key != key::kEnter) screen_.Print(source);
    screen_.NewLine();
    if (key == key::kEnter) return std::string(kDataDirectory) + name;
    if (source == "A" || source == "B") return source + ":/" + name;
    return name;
  }

  // The file's bytes when it is there with a length above 0; a drive without a disk, or any
  // other failure to read it, counts as absent.
  std::optional<std::string> ReadPresent(const std::string& path) {
    try {
      const std::optional<std::uint64_t> size = machine_.disks().Size(path);
      if (!size || *size == 0) return std::nullopt;
      return machine_.disks().Read(path);
    } catch (const FileError&) {
      return std::nullopt;
    }
  }

  void ShowMissing(const std::string& path) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    machine_.Beep();
    screen_.Put(12, 15, " F I L E    " + path + "   I N E S I S T E N T E ", Attribute(0, 7));
    screen_.SetCursor(false);
    screen_.Put(15, 25, "Un tasto qualsiasi per continuare", Attribute(7, 0));
    machine_.DiscardKeys();
    machine_.WaitKey();
  }

  void Import(const PlanRow& plan, const PlanExportContents& contents) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    screen_.Put(1, 1, " PARTICELLE IN IMPORTAZIONE : ", Attribute(0, 7));
    screen_.Locate(2, 1);
    screen_.NewLine();
    screen_.SetColors(7, 0);
    try {
      StoreTransaction transaction(store_, kPlotTableFile);
      int number = 0;
      for (const PlotRecord& record : contents.plots) {
        ++number;
        if (record.Text(PIAS) != plan.PIAS() || record.Text(REVP) != plan.REVP()) continue;
        store_.SeekEqual(
            kPlotTableFile,
            {std::string(plan.PIAS()), std::string(plan.REVP()), std::string(record.Text(PAR1)),
             std::string(record.Text(PAR2)), std::string(record.Text(SUBP))});
        if (store_.AtEnd(kPlotTableFile)) {
          store_.Insert(kPlotTableFile, record.Bytes());
        } else {
          store_.Update(kPlotTableFile, record.Bytes());
        }
        PrintListingLine(machine_, number, record.PlanCode(), record.PlotNumber(),
                         record.Text(LOCA));
        machine_.CheckTraps();
      }
      transaction.Commit();
      if (contents.partial_bytes > 0) ReportPartialRecord(contents);
    } catch (const StoreError& error) {
      PrintFailure(machine_, error.file() + ": " + error.reason(), " NESSUNA SCHEDA IMPORTATA");
    }
    screen_.SetColors(0, 7);
    screen_.SetCursor(false);
    machine_.Beep();
    screen_.NewLine();
    screen_.Print("Un tasto qualsiasi per continuare");
    machine_.DiscardKeys();
    machine_.WaitKey();
  }

  void ReportPartialRecord(const PlanExportContents& contents) {
    PrintFailure(machine_,
                 "ATTENZIONE: ULTIMO RECORD INCOMPLETO (" +
                     std::string(Trim(StrText(static_cast<double>(contents.partial_bytes)))) +
                     " bytes) NON IMPORTATO",
                 "");
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunPlanImport(Machine& machine, std::string_view) {
  PlanImport importer(machine);
  StartArchiveTool(machine, kPlanImportTool,
                   [&importer](const PlanRow& plan) { importer.Run(plan); });
}

}  // namespace qvt
