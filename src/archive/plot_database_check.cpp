// CONDBQVT: the check of the plot database, option 7 of the archive menu. It walks every plot in
// key order and stops at two kinds of fault: a plan code that the plan list of the code table
// does not hold (the plot may be deleted or moved to a plan that exists) and an incomplete
// record (short plot number, no structure, function or locality; the plot may be deleted). No
// column but the plan code is ever changed, and every mend is written at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_programs.h"
#include "archive/typed_line.h"
#include "lib/lists/plan_choice.h"
#include "lib/masks/entry_keys.h"
#include "lib/numbers/number_text.h"
#include "lib/printing/pause_key.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr PlanWindowExit kBackToArchiveMenu{.program = "MENUFQVT"};
constexpr PauseStyle kCheckPause{.text = kPrintPauseText, .return_program = "MENUFQVT"};
constexpr DosShellStyle kCheckShell{};
constexpr int kMissingPlanTone = 300;

constexpr std::string_view kOpeningLines[] = {
    " PROGRAMMA PER CONTROLLO DEL DATABASE DATIQVT\\DATITQVT.MDB (archivio particelle)", "",
    " (Durante l'esecuzione, per interrompere il controllo, battere il tasto ESC).   ",  "",
    " Battere un tasto qualsiasi per continuare                                      ",  "",
};
constexpr std::string_view kAnomalyHeading =
    "C.Piano│Cod.Part.│F.str./Cl.c.       │ Funzione     │ Località           "_pc;

// A column that holds only blanks or bytes of value 0 (a column never written) is blank.
bool Blank(std::string_view text) {
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

// The text of a column for the screen: bytes of value 0 show as blanks.
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& ch : shown) {
    if (ch == '\0') ch = ' ';
  }
  return shown;
}

// The record checks: each one that fails opens the anomaly dialogue.
using RecordRule = bool (*)(const PlotRecord& record);
constexpr RecordRule kRecordRules[] = {
    [](const PlotRecord& r) { return Trim(Shown(r.PlotNumber())).size() < 5; },
    [](const PlotRecord& r) { return Blank(r.Text(FRST(1))); },
    [](const PlotRecord& r) { return Blank(r.Text(FUNZ(1))); },
    [](const PlotRecord& r) { return Blank(r.Text(LOCA(1))); },
};

class PlotDatabaseCheck {
 public:
  explicit PlotDatabaseCheck(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  Next Run() {
    machine_.DisarmAllTraps();
    machine_.ArmTrap(key::kF2, [this] { ShowCodeList(); });
    machine_.ArmTrap(key::kF10, [this] { OpenDosShell(machine_, kCheckShell, adapter_code_); });
    ArmPauseKey(machine_, kCheckPause);
    machine_.CloseAllFiles();
    CheckPlotDatabase(machine_, kBackToArchiveMenu, 7, 0);
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    // Without a code database every plan code counts as missing; none is created here.
    if (FileExists(machine_, kCodeDatabase) == 1) OpenCodeTable(store_);
    adapter_code_ = ReadAdapterCode(machine_);

    ShowOpening();
    walking_ = true;
    int count = 1;
    store_.MoveFirst(kPlotTableFile);
    while (!store_.AtEnd(kPlotTableFile)) {
      PlotRecord record(store_.Retrieve(kPlotTableFile));
      const std::vector<std::string> key = record.KeyColumns();
      screen_.Print(NumberText(count));
      screen_.Tab(15);
      screen_.Print(record.PlanCode());
      screen_.Tab(29);
      screen_.Print(Shown(record.PlotNumber()));
      screen_.NewLine();
      CheckOne(record);
      ++count;
      machine_.CheckTraps();
      // The next plot is the first after the key the walk found, whatever became of it.
      store_.SeekGreater(kPlotTableFile, key);
    }
    screen_.NewLine();
    Line("Fine database: controllo esaurito");
    screen_.NewLine();
    Line("Battere un tasto qualsiasi per tornare al menu superiore");
    Answer();
    machine_.DisarmAllTraps();
    machine_.CloseAllFiles();
    return Next::Program("MENUFQVT");
  }

 private:
  void ShowOpening() {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.SetCursor(false);
    machine_.Beep();
    screen_.SetColors(0, 7);
    screen_.Locate(2, 1);
    for (std::string_view line : kOpeningLines) {
      std::string text(line);
      text.resize(kColumns, ' ');
      screen_.Put(screen_.CursorRow(), 1, text, screen_.CurrentAttribute());
      screen_.Locate(screen_.CursorRow() + 1, 1);
    }
    machine_.DiscardKeys(15);
    machine_.WaitKey();
    screen_.SetColors(7, 0);
    screen_.NewLine();
    screen_.NewLine();
  }

  void Line(std::string_view text) {
    screen_.Print(text);
    screen_.NewLine();
  }

  // One key of a dialogue, in upper case without blanks; Esc reaches the dialogue here instead
  // of pausing the walk.
  std::string Answer() {
    machine_.DisarmTrap(key::kEsc);
    const Key key = machine_.WaitKey();
    ArmPauseKey(machine_, kCheckPause);
    return key == " " ? "" : Upper(key);
  }
  std::string ShownAnswer() {
    const std::string answer = Answer();
    if (answer.size() == 1) screen_.Print(answer);
    screen_.NewLine();
    return answer;
  }

  bool PlanKnown(std::string_view plan_code) {
    return store_.IsOpen(kCodeTableFile) && SeekCode(store_, CodeType::kPlan, plan_code);
  }

  // Deletes the plot under its present key.
  void DeletePlot(const PlotRecord& record) {
    store_.SeekEqual(kPlotTableFile, record.KeyColumns());
    if (!store_.AtEnd(kPlotTableFile)) store_.Delete(kPlotTableFile);
  }

  void CheckOne(PlotRecord& record) {
    if (!PlanKnown(record.PlanCode())) {
      machine_.Tone(kMissingPlanTone, 10);
      screen_.NewLine();
      Line("CODICE PIANO INESISTENTE: " + CodeKey(record.PlanCode()));
      screen_.SetCursor(true);
      const bool go_on = PlanCodeDialogue(record);
      screen_.SetCursor(false);
      if (!go_on) return;
    }
    for (RecordRule rule : kRecordRules) {
      if (rule(record) && AnomalyDialogue(record)) return;
    }
  }

  // False when the plot has been deleted, or the walk goes on with the next one.
  bool PlanCodeDialogue(PlotRecord& record) {
    std::string shown_code = record.PlanCode();
    for (;;) {
      Line("Il codice del Piano " + shown_code +
           std::string(" non è stato trovato nella lista dei codici:"_pc));
      screen_.Print("Si vuole eliminarlo? (se si vuole cambiarlo battere N) (S/N): ");
      if (ShownAnswer() == "S") {
        screen_.Print("RECORD ELIMINATO DAL DATABASE:  " + record.PlanCode());
        screen_.NextZone();
        Line(Shown(record.PlotNumber()));
        screen_.NewLine();
        DeletePlot(record);
        machine_.Pause(1);
        return false;
      }
      Line("RECORD NON ELIMINATO");
      screen_.NewLine();
      machine_.Pause(1);
      screen_.Print("Si vuole modificarlo? (S/N): ");
      if (ShownAnswer() != "S") {
        Line("RECORD NON MODIFICATO");
        screen_.NewLine();
        return true;
      }
      screen_.Print("Dare il nuovo codice da attribuire (xxx_x): ");
      const std::string typed = ReadTypedLine(machine_, kColumns);
      screen_.NewLine();
      const std::string code(Trim(typed).substr(0, 5));
      if (code.size() != 5 || !PlanKnown(code)) {
        Line("Codice " + code + " non trovato. Ripetere");
        shown_code = code;
        continue;
      }
      return MovePlot(record, code);
    }
  }

  // Moves the plot to the plan: the old record goes and the new one comes in one step.
  bool MovePlot(PlotRecord& record, const std::string& code) {
    PlotRecord moved = record;
    moved.SetText(PIAS(1), code.substr(0, 3));
    moved.SetText(REVP(1), code.substr(4, 1));
    store_.SeekEqual(kPlotTableFile, moved.KeyColumns());
    if (!store_.AtEnd(kPlotTableFile)) {
      screen_.Print("la particella " + code);
      screen_.Tab(43);
      Line(std::string(" esiste già:"_pc));
      screen_.Print("Cancello il record corrente? (S/N): ");
      if (ShownAnswer() == "S") DeletePlot(record);
      return false;
    }
    {
      StoreTransaction transaction(store_, kPlotTableFile);
      DeletePlot(record);
      store_.Insert(kPlotTableFile, moved.Bytes());
      transaction.Commit();
    }
    record = moved;
    Line("RECORD MODIFICATO");
    screen_.NewLine();
    machine_.Pause(1);
    return true;
  }

  // True when the plot has been deleted.
  bool AnomalyDialogue(const PlotRecord& record) {
    machine_.Beep();
    screen_.NewLine();
    Line("Record anomalo! : ");
    Line(kAnomalyHeading);
    Line(record.PlanCode() + "   " + Shown(record.PlotNumber()) + "     " +
         Shown(record.Text(FRST(1))) + "   " + Shown(record.Text(FUNZ(1))) + "   " +
         Shown(record.Text(LOCA(1)).substr(0, 25)));
    screen_.NewLine();
    screen_.Print("Si vuole eliminarlo? (S/N): ");
    const std::string answer = Answer();
    screen_.NewLine();
    if (answer == key::kEsc) {
      machine_.DisarmAllTraps();
      machine_.CloseAllFiles();
      machine_.Leave(Next::Program("MENUFQVT"));
    }
    const bool deleted = answer == "S";
    if (deleted) {
      Line("RECORD ELIMINATO DAL DATABASE");
      DeletePlot(record);
    } else {
      Line("RECORD NON ELIMINATO");
    }
    machine_.Pause(1);
    screen_.NewLine();
    return deleted;
  }

  void ShowCodeList() {
    const std::string topic = walking_ ? "A" : "XXX";
    machine_.RunChild("TOMOVIS DATIQVT\\CODQVT " + topic + " " + std::string(kCodeListColours));
    screen_.SetColors(7, 0);
    screen_.SetCursor(false);
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
  int adapter_code_ = kMonochromeAdapter;
  bool walking_ = false;
};

}  // namespace

Next RunPlotDatabaseCheck(Machine& machine, std::string_view) {
  return PlotDatabaseCheck(machine).Run();
}

}  // namespace qvt
