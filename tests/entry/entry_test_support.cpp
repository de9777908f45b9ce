#include "entry/entry_test_support.h"

#include <array>
#include <optional>

#include "entry/entry_programs.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "lib/stand/stand_values.h"
#include "lib/stand/tally_totals.h"
#include "lib/stand/tally_volumes.h"
#include "lib/stand/volume_rows.h"

namespace qvt::testing {
namespace {

StandInLog g_log;
std::optional<Tally> g_tally;
std::vector<int> g_returns;  // the masks the stand-in goes back to, one a start

Next TallySheet(Machine& machine, std::string_view) {
  PlotEntryBlock block = BlockFromBytes(machine.SharedBlock());
  g_log.tally_blocks.push_back(block);
  if (!g_tally || g_returns.empty()) return Next::End();
  PlotRecord& plot = block.record;
  if (IsTallied(plot)) {
    for (const auto& [cell, trees] : *g_tally) {
      plot.SetDigits(plot::NA(cell.first, cell.second), trees);
    }
    SortSpecies(plot);
    const StandVolumeRows rows = VolumeRowsOf(plot);
    MarkVolumeRows(plot, rows);
    TallyVolumes(plot, block.volumes, rows);
  }
  StandValues(plot, block.models);
  IndexedTableStore& store = machine.store();
  store.SeekEqual(kPlotTableFile,
                  {std::string(plot.Text(plot::PIAS)), std::string(plot.Text(plot::REVP)),
                   std::string(plot.Text(plot::PAR1)), std::string(plot.Text(plot::PAR2)),
                   std::string(plot.Text(plot::SUBP))});
  store.Update(kPlotTableFile, plot.Bytes());
  block.current_mask = static_cast<std::int16_t>(g_returns.front());
  g_returns.erase(g_returns.begin());
  machine.SharedBlock() = BlockBytes(block);
  return Next::Program("GESCFQVT");
}

Next Menu(Machine&, std::string_view) {
  ++g_log.menu_starts;
  return Next::End();
}

// The viewer and the pager: they note their command line and write on the active page (the
// real viewer puts page 0 back as it found it; the pager runs on a page of its own).
Next Child(Machine& machine, std::string_view tail) {
  g_log.children.push_back(std::string(tail));
  if (machine.screen().ActivePage() != 0) machine.screen().ClearPage();
  machine.screen().Put(1, 1, "CHILD", 0x07);
  return Next::End();
}

constexpr std::array kPrograms = {
    ProgramInfo{"GESCFQVT", RunHighForestEntry, kPlotEntryBlockSize},
    ProgramInfo{"GESCCQVT", RunCoppiceEntry, 0},
    ProgramInfo{"PIELIQVT", TallySheet, kPlotEntryBlockSize},
    ProgramInfo{"MENU0QVT", Menu, 2},
    ProgramInfo{"TOMOVIS", Child, 0},
    ProgramInfo{"PRDOCQVT", Child, 0},
};

constexpr std::array kRealTallyPrograms = {
    ProgramInfo{"GESCFQVT", RunHighForestEntry, kPlotEntryBlockSize},
    ProgramInfo{"PIELIQVT", RunTallySheet, kPlotEntryBlockSize},
    ProgramInfo{"MENU0QVT", Menu, 2},
    ProgramInfo{"TOMOVIS", Child, 0},
    ProgramInfo{"PRDOCQVT", Child, 0},
};

}  // namespace

void EntryTest::UseRealTallySheet() { pc.UsePrograms(kRealTallyPrograms); }

std::string Enters(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{Enter}";
  return keys;
}

// Mask F2 from the roughness on: special information, the stock per hectare (`stock`, or
// nothing for a tallied plot, whose stock the tally gives), 2,5 % and no coppice beneath.
std::string SpecialInformationOn(std::string_view stock) {
  std::string keys =
      "2"
      "1"
      "1"
      "2"
      "1,5{Enter}"
      "1"
      "{Enter}"
      "1"
      "{Enter}"
      "1"
      "{Enter}"
      "2";
  keys += stock.empty() ? "{Enter}{Enter}" : std::string(stock);
  return keys +
         "2,5{Enter}"
         "2"
         "1"
         "{Enter}{Enter}{Enter}";
}

// Mask F1 of plot 10230 of plan 001_1 up to the species, for a survey method and structure.
std::string PlotMask(std::string_view method, std::string_view structure, std::string_view function,
                     std::string_view forest_types, std::string_view surfaces) {
  std::string keys = "{Enter}{Enter}";  // plan 001, revision 1: as configured
  keys += "10230";                      // plot 1 023, sub-plot 0
  keys +=
      "0101"
      "2300100"
      "101"
      "102";  // sub-basin, municipality, map sheets
  keys +=
      "Bosco delle Rane{Enter}"
      "F 12 MAPP 4{Enter}";
  keys += "{Enter}{Enter}{Enter}{Enter}";  // no reference plots
  keys += std::string(surfaces) + "PA";    // surfaces
  keys += "1995" + std::string(method) + std::string(structure) + "{Enter}";
  keys += std::string(function) + "{Enter}" + "FAGETUM{Enter}" + std::string(forest_types);
  keys +=
      "1200"
      "1000"
      "1400"
      "+"
      "90{Enter}";  // altitudes, aspect
  keys +=
      "3"
      "3"
      "3"
      "2"
      "3"
      "4"
      "2"
      "3"
      "2"
      "2"
      "1";  // site classes
  return keys;
}

// Mask F2 of an estimate (or of a plot without survey, whose fields the rules fill): statures,
// ages, regeneration, special information, 250 m3/ha, 2,5 %, no coppice beneath.
std::string EstimateStandMask(std::string_view stock) {
  return "25"
         "27"
         "47"
         "120"
         "2"
         "1"
         "2" +
         SpecialInformationOn(stock);  // no series
}

// Mask F2 of a tallied plot: actual stature 28, cultural 30, uneven-aged series as typed.
std::string TalliedStandMask(std::string_view types, std::string_view cultural) {
  return "28" + std::string(cultural) +
         "47"
         "120"
         "2"
         "1"
         "2" +
         std::string(types) + SpecialInformationOn("");
}

// Every year of the cutting plan left empty.
std::string EvenAgedRelascopeStandMask(std::string_view before_types) {
  return "28"
         "47"
         "120"
         "100"
         "2"
         "1"
         "2" +
         std::string(before_types) +
         "03"
         "2{Enter}" +
         Enters(10) + SpecialInformationOn("");
}

std::string EmptyPlan() {
  std::string keys;
  for (int k = 0; k < 28; ++k) keys += "{Enter}";
  return keys;
}

PlotRecord StoredPlot(std::string_view plot_number, std::string_view site_classes,
                      std::string_view kind, std::string_view plan, std::string_view locality) {
  using namespace plot;
  PlotRecord plot;
  plot.SetText(PIAS, plan);
  plot.SetText(REVP, "1");
  plot.SetText(PAR1, plot_number.substr(0, 1));
  plot.SetText(PAR2, plot_number.substr(1, 3));
  plot.SetText(SUBP, plot_number.substr(4, 1));
  plot.SetText(RIL1, kind);
  plot.SetText(FRST, "DISETANEA");
  plot.SetText(CING, "FAGETUM");
  plot.SetText(LOCA, locality);
  const Column classes[] = {ASSO, INCL, ROMA, TSUO, HUMU, PRSU, EROS, UMID, PHOB};
  for (std::size_t k = 0; k < std::size(classes); ++k) {
    plot.SetText(classes[k](1), site_classes.substr(k, 1));
  }
  plot.PrepareForSave();
  return plot;
}

void EntryTest::StorePlot(const PlotRecord& plot) {
  OpenPlotTable(pc.machine);
  pc.machine.store().Insert(kPlotTableFile, plot.Bytes());
  pc.machine.CloseAllFiles();
}

StandInLog& Log() { return g_log; }
void SetStandInTally(const Tally& tally, std::vector<int> returns) {
  g_tally = tally;
  g_returns = std::move(returns);
}
void ClearStandInTally() { g_tally.reset(); }

EntryTest::EntryTest() {
  g_log = {};
  g_tally.reset();
  pc.UsePrograms(kPrograms);
  for (const char* file : {"PIELIQVT.EXE", "TOMOVIS.EXE", "PRDOCQVT.EXE", "MENU0QVT.EXE"}) {
    pc.home.Write(std::string("C/QVT/") + file, "program");
  }
  fields = FieldDefinitionFile::Read(pc.disks);
  pc.machine.ArmTrap("~", [this] {
    const TextScreen& screen = pc.machine.screen();
    cursors.push_back({screen.CursorRow(), screen.CursorColumn()});
    screens.push_back(pc.Screen());
  });
}

std::string EntryTest::FieldAt(int mask, std::size_t k) const {
  if (k >= cursors.size()) return "<no ~>";
  const auto [row, column] = cursors[k];
  const MaskRange range = fields.MaskHeaders()[mask - 1];  // C1..C5 are masks 7 to 11
  for (int n = range.first; n <= range.last; ++n) {
    const FieldDefinition& d = fields.Record(n);
    if (d.Row() == row && d.Column() == column) {
      return d.Code() + (d.FirstSubscript() ? "(" + std::to_string(d.FirstSubscript()) + ")" : "");
    }
  }
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

void EntryTest::Run(std::string_view script) {
  pc.console.Type(script);
  pc.Run("GESCFQVT");
}

void EntryTest::RunCoppice(std::string_view script) {
  pc.console.Type(script);
  pc.Run("GESCCQVT");
}

std::optional<PlotRecord> EntryTest::Stored(std::string_view plot_number) {
  IndexedTableStore& store = pc.machine.store();
  if (!store.IsOpen(kPlotTableFile)) OpenPlotTable(pc.machine);
  store.SeekEqual(kPlotTableFile,
                  {"001", "1", std::string(plot_number.substr(0, 1)),
                   std::string(plot_number.substr(1, 3)), std::string(plot_number.substr(4, 1))});
  if (store.AtEnd(kPlotTableFile)) return std::nullopt;
  return PlotRecord(store.Retrieve(kPlotTableFile));
}

std::string EntryTest::StoredText(std::string_view plot_number, Field field) {
  const auto plot = Stored(plot_number);
  return plot ? std::string(plot->Text(field)) : "<none>";
}

}  // namespace qvt::testing
