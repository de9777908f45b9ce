#include "lib/summaries/selection_files.h"

#include <memory>
#include <string>

#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr std::string_view kMenu = "MENU0QVT";
constexpr int kMissingToneHertz = 300;
constexpr double kMissingToneTicks = 10;
// Files that the start-up closes when it keeps the print output: the plot table, the code
// table, the field definitions, the selection and the plot list.
constexpr int kWorkFiles[] = {1, 3, 5, 8, 9};

// The file is there with at least `length` bytes; an empty one is deleted by the test.
bool HasBytes(Machine& machine, std::string_view file, std::uint64_t length) {
  if (FileExists(machine, file) == 0) return false;
  return machine.disks().Size(file).value_or(0) >= length;
}

}  // namespace

void MissingWorkFile(Machine& machine, std::string_view file) {
  TextScreen& screen = machine.screen();
  screen.ClearPage();
  screen.Locate(12, 20);
  screen.Print("NON HO INFORMAZIONI PER ESEGUIRE LE SELEZIONI:");
  screen.Locate(14, 25);
  screen.Print("MANCA IL FILE " + std::string(file));
  machine.Pause(5);
  machine.CloseAllFiles();
  machine.Leave(Next::Program(std::string(kMenu)));
}

void ShowSelectionHelp(Machine& machine) {
  machine.RunChild("TOMOVIS DATIQVT\\DOCQVT x ");
  machine.screen().SetColors(15, 0);
}

void CheckPlotDatabase(Machine& machine) {
  if (FileExists(machine, kPlotDatabase) != 0) return;
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.Clear();
  machine.Tone(kMissingToneHertz, kMissingToneTicks);
  for (std::string_view line : {"il database DATIQVT/DATITQVT.MDB non esiste:"_pc,
                                "l'elaborazione di dati inesistenti non è possibile"_pc, ""_pc,
                                "Battere un tasto qualsiasi per finire"_pc}) {
    screen.Print(line);
    screen.NewLine();
  }
  machine.WaitKey();
  machine.CloseAllFiles();
  machine.Leave(Next::Program(std::string(kMenu)));
}

SelectionFiles OpenSelectionFiles(Machine& machine, const SelectionStartStyle& style) {
  // The shell's page depends on the adapter file, read below; the key is armed at once.
  auto adapter = std::make_shared<int>(1);
  machine.ArmTrap(key::kF1, [&machine] { ShowSelectionHelp(machine); });
  machine.ArmTrap(key::kF10, [&machine, adapter, shell = style.shell] {
    OpenDosShell(machine, shell, *adapter);
  });
  ArmPauseKey(machine, style.pause);

  machine.SetScreenMode(0);
  TextScreen& screen = machine.screen();
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
  screen.Locate(1, 1);
  screen.SetCursor(false);

  if (style.close_every_file) {
    machine.CloseAllFiles();
  } else {
    for (int file : kWorkFiles) machine.store().Close(file);
  }
  CheckPlotDatabase(machine);
  OpenPlotDatabase(machine);
  machine.store().MoveFirst(kPlotTableFile);

  SelectionFiles files;
  *adapter = files.adapter_code = ReadAdapterCode(machine);
  if (!HasBytes(machine, kSelectionFile, kSelectionRecordLength)) {
    MissingWorkFile(machine, kSelectionFile);
  }
  files.selection = *ReadSelectionRecord(machine.disks());
  if (!HasBytes(machine, kPlotListFile, kPlotListLineLength)) {
    MissingWorkFile(machine, kPlotListFile);
  }
  files.plots = ReadPlotList(machine.disks());
  files.plot_count = static_cast<int>(files.plots.size());
  return files;
}

}  // namespace qvt
