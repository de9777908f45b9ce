// IMPORQVT: import of a plan file into the plot table. Each plot of the chosen plan that the
// file holds is added, or replaces the stored plot with its key. The import is one step: a
// failure, or a process stopped half-way, stores none of it. A partial last record is reported
// and never stored as a plot.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether a plot of the file is already stored, so that it replaces the stored plot. A plan
// with no plot in the table when the import starts can hold only the plots added since; while
// the file's plot numbers rise (as every export writes them) each one is new, and no search is
// needed. Otherwise the key is sought, and the sought plot is then the current record.
class PlotKeySearch {
 public:
  PlotKeySearch(IndexedTableStore& store, const PlanRow& plan)
      : store_(store), key_{std::string(plan.PIAS()), std::string(plan.REVP()), "", "", ""} {
    store_.SeekEqual(kPlotTableFile, {key_[0], key_[1]});
    plan_was_empty_ = store_.AtEnd(kPlotTableFile);
  }

  // `number` is the record's PlotNumber.
  bool IsStored(const PlotRecord& record, const std::string& number) {
    const bool new_number = number > highest_number_;
    if (new_number) highest_number_ = number;
    if (plan_was_empty_ && new_number) return false;
    key_[2] = record.Text(PAR1);
    key_[3] = record.Text(PAR2);
    key_[4] = record.Text(SUBP);
    store_.SeekEqual(kPlotTableFile, key_);
    return !store_.AtEnd(kPlotTableFile);
  }

 private:
  IndexedTableStore& store_;
  std::vector<std::string> key_;  // PIAS REVP PAR1 PAR2 SUBP
  bool plan_was_empty_ = false;
  std::string highest_number_;  // of the plots met so far, as bytes compare
};

class PlanImport {
 public:
  explicit PlanImport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  void Run(const PlanRow& plan) {
    const std::optional<std::string> path = AskSource(plan);
    if (!path) return;
    std::optional<PlanExportReader> file = OpenPresent(*path);
    if (!file) {
      ShowMissing(*path);
      return;
    }
    Import(plan, *file);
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

  // The file, when it is there with a length above 0; a drive without a disk, or any other
  // failure to open it, counts as absent.
  std::optional<PlanExportReader> OpenPresent(const std::string& path) {
    try {
      const std::optional<std::uint64_t> size = machine_.disks().Size(path);
      if (!size || *size == 0) return std::nullopt;
      return std::optional<PlanExportReader>(std::in_place, machine_.disks(), path);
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

  void Import(const PlanRow& plan, PlanExportReader& file) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    screen_.Put(1, 1, " PARTICELLE IN IMPORTAZIONE : ", Attribute(0, 7));
    screen_.Locate(2, 1);
    screen_.NewLine();
    screen_.SetColors(7, 0);
    try {
      StoreTransaction transaction(store_, kPlotTableFile);
      PlotKeySearch search(store_, plan);
      int number = 0;
      while (const std::optional<PlotRecord> read = file.Next()) {
        ++number;
        const PlotRecord& record = *read;
        if (record.Text(PIAS) != plan.PIAS() || record.Text(REVP) != plan.REVP()) continue;
        const std::string plot_number = record.PlotNumber();
        if (search.IsStored(record, plot_number)) {
          store_.Update(kPlotTableFile, record.Bytes());
        } else {
          store_.Insert(kPlotTableFile, record.Bytes());
        }
        PrintListingLine(machine_, number, record.PlanCode(), plot_number, record.Text(LOCA));
        machine_.CheckTraps();
      }
      transaction.Commit();
      if (file.partial_bytes() > 0) ReportPartialRecord(file.partial_bytes());
    } catch (const QvtError& error) {  // of the store, or a failed read of the file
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

  void ReportPartialRecord(std::size_t length) {
    PrintFailure(machine_,
                 "ATTENZIONE: ULTIMO RECORD INCOMPLETO (" +
                     std::string(Trim(StrText(static_cast<double>(length)))) +
                     " bytes) NON IMPORTATO",
                 "");
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunPlanImport(Machine& machine, std::string_view) {
  StartArchiveTool<PlanImport>(machine, kPlanImportTool);
}

}  // namespace qvt
