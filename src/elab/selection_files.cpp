/*
 * Brings a program from its start to a loaded selection and plot list, or sends it to the menu.
 * OpenSelectionFiles arms the keys, resets the screen, closes what was open, and only then tests
 * and opens the database and reads the two work files. Every failed test ends in LeaveForMenu,
 * which does not return, so later steps can rely on the earlier ones.
 */
#include "elab/selection_files.h"

#include <string>

#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/driver.h"

namespace qvt {
namespace {

constexpr int kMissingDatabaseTone = 300;
constexpr double kMissingDatabaseTicks = 10;
constexpr double kMissingFileSeconds = 5;

[[noreturn]] void LeaveForMenu(Machine& machine) {
  machine.CloseAllFiles();
  machine.Leave(Next::Program(std::string(kMenuProgram)));
}

}  // namespace

void ArmHelpKey(Machine& machine, std::string_view command) {
  // The trap keeps a view of the command, not its characters, so the text passed in must outlive
  // the armed key; a string literal does.
  machine.ArmTrap(key::kF1, [&machine, command] {
    machine.RunChild(command);
    machine.screen().SetColors(15, 0);
  });
}

ArmedKeys::~ArmedKeys() {
  for (const Key& key : {key::kF1, key::kF10, key::kEsc}) machine_.DisarmTrap(key);
}

void CheckPlotDatabase(Machine& machine) {
  if (FileExists(machine, kPlotDatabase)) return;
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.ClearPage();
  machine.Tone(kMissingDatabaseTone, kMissingDatabaseTicks);
  screen.Locate(1, 1);
  for (std::string_view line : {"il database DATIQVT/DATITQVT.MDB non esiste:"_pc,
                                "l'elaborazione di dati inesistenti non è possibile"_pc, ""_pc,
                                "Battere un tasto qualsiasi per finire"_pc}) {
    screen.Print(line);
    screen.NewLine();
  }
  machine.WaitKey();
  LeaveForMenu(machine);
}

void LeaveForMissingWorkFile(Machine& machine, std::string_view file) {
  TextScreen& screen = machine.screen();
  screen.ClearPage();
  screen.Put(12, 20, "NON HO INFORMAZIONI PER ESEGUIRE LE SELEZIONI:", screen.CurrentAttribute());
  screen.Put(14, 25, "MANCA IL FILE " + std::string(file), screen.CurrentAttribute());
  machine.Pause(kMissingFileSeconds);
  LeaveForMenu(machine);
}

SelectionFiles OpenSelectionFiles(Machine& machine, const SelectionFilesStyle& style) {
  ArmHelpKey(machine, style.help_command);
  ArmPauseKey(machine, style.pause);
  machine.SetScreenMode(0);
  TextScreen& screen = machine.screen();
  // A new text mode prints on the whole screen again, whatever zone the last program kept.
  screen.ResetPrintZone();
  screen.SetActivePage(0);
  screen.SetVisiblePage(0);
  screen.Locate(1, 1);
  screen.SetCursor(false);
  // Whichever close is chosen has to come before OpenPlotDatabase, or it would close the table
  // just opened.
  if (style.close_every_file) {
    machine.CloseAllFiles();
  } else {
    machine.store().CloseAll();
  }
  CheckPlotDatabase(machine);
  OpenPlotDatabase(machine);
  machine.store().MoveFirst(kPlotTableFile);

  SelectionFiles files;
  files.adapter_code = ReadAdapterCode(machine);
  // Armed later than help and pause because the shell needs the adapter code just read.
  ArmDosShell(machine, style.shell, files.adapter_code);

  // A record shorter than its length was never written whole.
  const auto selection_size = machine.disks().Size(kSelectionFile);
  const auto selection = ReadSelectionRecord(machine.disks());
  // An unknown size counts as 0, so it is refused like a short file. The record is dereferenced
  // below only because this branch never returns.
  if (!selection || selection_size.value_or(0) < kSelectionRecordLength) {
    LeaveForMissingWorkFile(machine, kSelectionFile);
  }
  files.selection = *selection;

  // Tested before reading, so that a missing list ends here and the empty test below is left with
  // files that exist.
  if (!FileExists(machine, kPlotListFile)) LeaveForMissingWorkFile(machine, kPlotListFile);
  files.plots = ReadPlotList(machine.disks());
  // Not one whole line: nothing was listed.
  if (files.plots.empty()) LeaveForMissingWorkFile(machine, kPlotListFile);
  return files;
}

}  // namespace qvt
