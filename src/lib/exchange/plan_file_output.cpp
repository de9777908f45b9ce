/*
 * Carries the plots of one plan from the plot table to a file, with the user's consent and a
 * visible listing. The listing is a bracket of three calls: the first clears the page, the second
 * prints each record as it collects it, the third holds the screen until a key. The collected
 * records stay in memory, and the write takes a complete byte string, so it needs nothing more
 * from the table.
 */
#include "lib/exchange/plan_file_output.h"

#include "lib/exchange/archive_tool.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {
namespace {

constexpr int kRefusalTone = 300;

void ReportFailure(Machine& machine, std::string_view file, std::string_view reason,
                   std::string_view consequence) {
  PrintFailure(machine, "ERRORE DI SCRITTURA: " + std::string(file) + ": " + std::string(reason),
               consequence);
  machine.screen().Print(" Un tasto qualsiasi per continuare ");
  // Keys typed ahead are dropped first, or one of them would end the wait before the message is
  // read.
  machine.DiscardKeys();
  machine.WaitKey();
}

}  // namespace

bool ConfirmPlanFileOverwrite(Machine& machine, const std::string& path) {
  TextScreen& screen = machine.screen();
  machine.Beep();
  screen.Put(12, 15,
             std::string(" FILE di OUTPUT  ") + path + std::string("  già esistente !!! "_pc),
             Attribute(16, 7));
  screen.Put(14, 15, "            Si vuole sovrascriverlo? (S/N)             ", Attribute(16, 7));
  screen.SetColors(7, 0);
  screen.Locate(15, 1);
  if (AnswerIsYes(machine)) return true;
  machine.Tone(kRefusalTone, 2);
  screen.NewLine();
  screen.NewLine();
  screen.NewLine();
  screen.Print("    IL FILE NON VERRA` SOVRASCRITTO (per sovrascriverlo bisogna battere 'S' )");
  machine.Pause(4);
  return false;
}

void StartPlotListing(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.ClearPage();
  screen.Put(1, 1, "PARTICELLE IN ESPORTAZIONE:", Attribute(0, 7));
  screen.SetColors(7, 0);
  screen.Locate(2, 1);
  screen.NewLine();
}

std::vector<PlotRecord> ListPlotsOfPlan(Machine& machine, std::string_view pias,
                                        std::string_view revp, std::optional<char> revision) {
  using namespace plot;
  IndexedTableStore& store = machine.store();
  std::vector<PlotRecord> plots;
  store.SetIndex(kPlotTableFile, kPlotKeyIndex);
  // The zero character sorts before printable text, so a search for a greater key lands on the
  // plan's first plot.
  const std::string first(1, '\0');
  store.SeekGreater(kPlotTableFile, {std::string(pias), std::string(revp), first, first, first});
  for (; !store.AtEnd(kPlotTableFile); store.MoveNext(kPlotTableFile)) {
    PlotRecord record(store.Retrieve(kPlotTableFile));
    // The key order keeps a plan's plots together, so the first other plan ends the loop. A plan
    // without plots gives an empty vector.
    if (record.Text(PIAS) != pias || record.Text(REVP) != revp) break;
    // Changed only after the test above, which needs the stored REVP, and before the line is
    // printed. The table itself is not written.
    if (revision) record.SetText(REVP, std::string(1, *revision));
    plots.push_back(record);
    PrintListingLine(machine, static_cast<int>(plots.size()), record.PlanCode(),
                     record.PlotNumber(), record.Text(LOCA));
    machine.CheckTraps();
  }
  return plots;
}

void EndPlotListing(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.SetColors(0, 7);
  machine.Beep();
  screen.NewLine();
  screen.Print(" Un tasto qualsiasi per continuare ");
  machine.DiscardKeys();
  machine.WaitKey();
}

bool WritePlanFileWhole(Machine& machine, const std::string& path, const std::string& bytes,
                        std::string_view consequence) {
  try {
    machine.disks().Replace(path, bytes);
    // A write that raises no error but reads back differently counts as a failure too.
    if (machine.disks().Read(path) == bytes) return true;
    ReportFailure(machine, path, "il file non rilegge i dati scritti", consequence);
  } catch (const FileError& error) {
    ReportFailure(machine, error.file(), error.reason(), consequence);
  }
  return false;
}

}  // namespace qvt
