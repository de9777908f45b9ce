// EXPORQVT: export of a plan into its plan file. The file is written whole beside any older one
// and takes its place only when complete; plots are removed from the database, in one step,
// only after that, so a plot is always in the database or in a complete file.
#include <string>
#include <vector>

#include "exchange/exchange_programs.h"
#include "lib/exchange/archive_tool_profiles.h"
#include "lib/exchange/floppy_copy.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plan_export_file.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using namespace plot;

enum class ExtractionMode { kKeep = 1, kRemove = 2 };

constexpr int kRefusalTone = 300;

struct ModeChoice {
  int row;
  std::string_view text;
};
constexpr ModeChoice kModes[] = {
    {13, "dati su file e conservazione delle schede dal database"},
    {15, "dati su file e CANCELLAZIONE delle schede dal database"},
};

class PlanExport {
 public:
  explicit PlanExport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  void Run(const PlanRow& plan) {
    const std::optional<ExtractionMode> mode = ChooseMode();
    if (!mode) return;
    std::optional<std::int64_t> size = Export(plan, *mode);
    if (size) CopyToFloppy(machine_, PlanExportFileName(plan.PIAS(), plan.REVP()), *size);
  }

 private:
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
    store_.SeekEqual(kPlotTableFile, {std::string(plan.PIAS()), std::string(plan.REVP())});
    if (store_.AtEnd(kPlotTableFile)) {
      ShowEmptyPlan(machine_);
      return std::nullopt;
    }
    const std::string path =
        std::string(kDataDirectory) + PlanExportFileName(plan.PIAS(), plan.REVP());
    if (FileExists(machine_, path) == 1 && !ConfirmOverwrite(path)) return std::nullopt;

    screen_.ClearPage();
    screen_.Put(1, 1, "PARTICELLE IN ESPORTAZIONE:", Attribute(0, 7));
    screen_.SetColors(7, 0);
    screen_.Locate(2, 1);
    screen_.NewLine();
    const std::vector<PlotRecord> plots = PlotsOf(plan);
    const std::string bytes = PlanExportFileBytes(plots);
    if (!WriteWhole(path, bytes)) return std::nullopt;
    if (mode == ExtractionMode::kRemove) RemoveFromDatabase(plots);
    screen_.SetColors(0, 7);
    machine_.Beep();
    screen_.NewLine();
    screen_.Print(" Un tasto qualsiasi per continuare ");
    machine_.DiscardKeys();
    machine_.WaitKey();
    return static_cast<std::int64_t>(bytes.size());
  }

  bool ConfirmOverwrite(const std::string& path) {
    machine_.Beep();
    screen_.Put(12, 15,
                std::string(" FILE di OUTPUT  ") + path + std::string("  già esistente !!! "_pc),
                Attribute(16, 7));
    screen_.Put(14, 15, "            Si vuole sovrascriverlo? (S/N)             ",
                Attribute(16, 7));
    screen_.SetColors(7, 0);
    screen_.Locate(15, 1);
    if (AnswerIsYes(machine_)) return true;
    machine_.Tone(kRefusalTone, 2);
    screen_.NewLine();
    screen_.NewLine();
    screen_.NewLine();
    screen_.Print("    IL FILE NON VERRA` SOVRASCRITTO (per sovrascriverlo bisogna battere 'S' )");
    machine_.Pause(4);
    return false;
  }

  // The plots of the plan in key order, each listed as it is read.
  std::vector<PlotRecord> PlotsOf(const PlanRow& plan) {
    std::vector<PlotRecord> plots;
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    store_.SeekGreater(kPlotTableFile,
                       {std::string(plan.PIAS()), std::string(plan.REVP()), std::string(1, '\0'),
                        std::string(1, '\0'), std::string(1, '\0')});
    for (; !store_.AtEnd(kPlotTableFile); store_.MoveNext(kPlotTableFile)) {
      PlotRecord record(store_.Retrieve(kPlotTableFile));
      if (record.Text(PIAS) != plan.PIAS() || record.Text(REVP) != plan.REVP()) break;
      plots.push_back(record);
      PrintListingLine(machine_, static_cast<int>(plots.size()), record.PlanCode(),
                       record.PlotNumber(), record.Text(LOCA));
      machine_.CheckTraps();
    }
    return plots;
  }

  // The file takes the place of any older one only when it is whole on disk and reads back
  // as written; otherwise the older one stays and nothing is removed.
  bool WriteWhole(const std::string& path, const std::string& bytes) {
    try {
      machine_.disks().Replace(path, bytes);
      if (machine_.disks().Read(path) == bytes) return true;
      ReportFailure(path, "il file non rilegge i dati scritti");
    } catch (const FileError& error) {
      ReportFailure(error.file(), error.reason());
    }
    return false;
  }

  void RemoveFromDatabase(const std::vector<PlotRecord>& plots) {
    try {
      StoreTransaction transaction(store_, kPlotTableFile);
      for (const PlotRecord& record : plots) {
        store_.SeekEqual(kPlotTableFile, KeyValues(record));
        if (!store_.AtEnd(kPlotTableFile)) store_.Delete(kPlotTableFile);
      }
      transaction.Commit();
    } catch (const StoreError& error) {
      machine_.Tone(kRefusalTone, 2);
      screen_.NewLine();
      screen_.Print(" " + error.file() + ": " + error.reason());
      screen_.NewLine();
      screen_.Print(" LE SCHEDE NON SONO STATE CANCELLATE DAL DATABASE");
      screen_.NewLine();
    }
  }

  static std::vector<std::string> KeyValues(const PlotRecord& record) {
    return {std::string(record.Text(PIAS)), std::string(record.Text(REVP)),
            std::string(record.Text(PAR1)), std::string(record.Text(PAR2)),
            std::string(record.Text(SUBP))};
  }

  void ReportFailure(std::string_view file, std::string_view reason) {
    machine_.Tone(kRefusalTone, 2);
    screen_.NewLine();
    screen_.SetColors(31, 4);
    screen_.Print(" ERRORE DI SCRITTURA: " + std::string(file) + ": " + std::string(reason) + " ");
    screen_.SetColors(7, 0);
    screen_.NewLine();
    screen_.Print(" Nessuna scheda cancellata dal database");
    screen_.NewLine();
    screen_.Print(" Un tasto qualsiasi per continuare ");
    machine_.DiscardKeys();
    machine_.WaitKey();
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunPlanExport(Machine& machine, std::string_view) {
  PlanExport exporter(machine);
  StartArchiveTool(machine, kPlanExportTool,
                   [&exporter](const PlanRow& plan) { exporter.Run(plan); });
}

}  // namespace qvt
