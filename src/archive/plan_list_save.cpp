/*
 * Carries the edited plan rows into the code list, the code table, the manual source and the
 * compiled manual, in that order. SavePlanList first reads and checks the texts in memory and only
 * then begins to write; the table and the manual are made from the files just written. A fault is
 * shown by ShowFault and ends the save, and steps already done are not undone.
 */
#include "archive/plan_list_save.h"

#include <optional>
#include <string>

#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"

namespace qvt {
namespace {

// The first path repeats kManualSource, so the two must change together.
constexpr std::string_view kCompileManual =
    "TOMOBLD DATIQVT\\CODQVT.DOC,DATIQVT\\CODQVT.HYP,DATIQVT\\CODQVT.LST";
constexpr int kFaultTone = 300;

// A fault of the save, in yellow on red, with the tone and five seconds to read it.
void ShowFault(Machine& machine, std::string_view text, std::string_view second = "") {
  TextScreen& screen = machine.screen();
  screen.SetColors(14, 4);
  screen.ClearPage();
  machine.Tone(kFaultTone, 3);
  screen.Locate(10, 1);
  screen.Print(text);
  if (!second.empty()) {
    screen.Locate(12, 1);
    screen.Print(second);
  }
  machine.Pause(5);
  // Closing here lets SavePlanList return straight after a fault.
  machine.CloseAllFiles();
}

void StepTitle(Machine& machine, int row, std::string_view title) {
  TextScreen& screen = machine.screen();
  machine.Beep();
  screen.SetColors(15, 5);
  screen.SetCursor(false);
  screen.Locate(row, 1);
  screen.Print(title);
}

}  // namespace

void SavePlanList(Machine& machine, const std::vector<PlanListRow>& plans) {
  TextScreen& screen = machine.screen();
  const Disks& disks = machine.disks();
  screen.SetColors(15, 5);
  screen.ClearPage();
  screen.SetCursor(false);
  screen.Put(2, 1, " NON INTERVENIRE - ATTENDERE LA FINE AUTOMATICA DI TUTTE LE OPERAZIONI !",
             Attribute(14, 5));

  // Both texts are made, and checked, before either file is touched.
  const std::string old_code_list = disks.Read(kCodeListFile);
  // Only the plan rows come from the caller; the other lines are taken from the file as it stands
  // now.
  const std::optional<CodeListParts> code_list = SplitCodeList(old_code_list);
  if (!code_list) {
    ShowFault(machine,
              " !!! File DATIQVT\\CODQVT.DAT senza le righe dei piani: non modificato !!! ");
    return;
  }
  const std::string new_code_list = RewriteCodeList(*code_list, plans);
  if (const ParsedCodeList parsed = ParseCodeList(new_code_list); parsed.error) {
    ShowFault(machine, " " + parsed.error->Text(), " Nessun file modificato.");
    return;
  }
  const bool source_present = FileExists(machine, kManualSource) == 1;
  std::string old_source;
  std::optional<ManualSourceParts> source;
  if (source_present) {
    old_source = disks.Read(kManualSource);
    // Past this block source holds a value whenever source_present is true, which step 3 relies on
    // when it dereferences it.
    source = SplitManualSource(old_source);
    if (!source) {
      ShowFault(machine,
                " !!! File DATIQVT\\CODQVT.DOC senza la sezione dei piani: nessun file modificato "
                "!!! ");
      return;
    }
  }

  StepTitle(machine, 5, " 1) - File DATIQVT\\CODQVT.DAT in riscrittura ");
  // The old copy goes first, from the text read above, so the previous list is on disk before its
  // file is replaced.
  disks.Replace(kCodeListOldCopy, old_code_list);
  disks.Replace(kCodeListFile, new_code_list);

  StepTitle(machine, 7, " 2) - TRATTAMENTO DATABASE CODICI                ");
  // No text is passed to the rebuild, so the new list must already be in its file. On an error
  // that list stays, and the manual is left alone.
  if (const std::optional<CodeListError> error = RebuildCodeTable(machine, kPlanListRebuild)) {
    ShowFault(machine, " " + error->Text(), " Archivio dei codici non rigenerato.");
    return;
  }
  machine.CloseAllFiles();

  if (!source_present) {
    ShowFault(machine, " !!! File DATIQVT\\CODQVT.DOC inesistente !!! ");
    return;
  }
  StepTitle(machine, 10, " 3) - File DATIQVT\\CODQVT.DOC in riscrittura ");
  disks.Replace(kManualSourceOldCopy, old_source);
  disks.Replace(kManualSource, RewriteManualSource(*source, plans));

  // The compiler puts a new manual in place of the old one only when it is complete.
  machine.CloseAllFiles();
  StepTitle(machine, 12, " 4) - TRATTAMENTO FILE HELP-CODICI");
  screen.Locate(13, 1);
  const int compiled = machine.RunChild(kCompileManual);
  machine.Beep();
  // By now the code list, the table and the manual source are new; a failed compilation leaves
  // only the manual behind them.
  if (compiled != 0) {
    ShowFault(machine, " !!! Manuale dei codici non ricompilato: resta quello di prima !!! ");
    return;
  }
  machine.Pause(1);
}

}  // namespace qvt
