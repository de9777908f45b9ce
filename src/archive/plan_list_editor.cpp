// AGLISQVT: the editor of the list of plans, option 12 of the archive menu. It shows the plans of
// the code list in a scrolling window, marks those that have plots, deletes a plan from the list
// or inserts a new one between two neighbours in plan order; on leaving, when the list changed
// and the user confirms, the save carries the list into the code list, the code table and the
// code-list manual. Plot records are never changed.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_programs.h"
#include "archive/plan_list.h"
#include "archive/plan_list_save.h"
#include "archive/typed_line.h"
#include "lib/lists/list_window.h"
#include "lib/lists/plan_choice.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr std::uint8_t kBarColours = Attribute(14, 5);
constexpr std::string_view kTitle = " AGGIORNAMENTO LISTE DEI PIANI DI ASSESTAMENTO ";
constexpr std::string_view kLegend =
    " Tasti di spost.: PgUp, PgDn, Home, End, \x18, \x19 /  Opzioni= INS/DEL / Esc = uscita";
constexpr std::string_view kDeletionFirstRow =
    " E` stato battuto il tasto CANC/DEL - IL RECORD CORRISPONDENTE AL PIANO :       ";
constexpr std::string_view kInsertionRows[] = {
    " E` stato battuto il tasto INS: DARE IL CODICE NUMERICO COMPLETO DEL PIANO DI   ",
    " ASSESTAMENTO DA INSERIRE NELLA POSIZIONE:                                      "};
constexpr std::string_view kNameRow =
    " DARE LA DENOMINAZIONE DEL PIANO DI ASSESTAMENTO :                              ";
// Put at column 48, the mask has its dots at columns 51 to 53 and 55, where TypedCode sets the
// cursor for the number and the revision digit.
constexpr std::string_view kCodeMask = ":  \xFA\xFA\xFA_\xFA";
constexpr DosShellStyle kEditorShell{};
constexpr int kTooFarTone = 100;
// These limits stand in for the neighbour that is lacking above the first row and below the last
// plan. Both are excluded, so 000_0 (0) and 999_9 (9999) are refused there.
constexpr int kLowestOrder = 0;
constexpr int kHighestOrder = 9999;
constexpr std::size_t kNameWidth = 45;

// Twenty rows from row 4; PgDn moves 19 rows, PgUp 20.
constexpr ListWindowStyle kEditorWindow{
    .first_row = 4, .lines = 20, .page_down_step = 19, .page_up_step = 20};
// A row is drawn as the plan windows draw theirs, with nine blanks after the number.
constexpr PlanWindowStyle kEditorRows{.title = kTitle, .blanks_after_number = 9};

// LoadList fills rows_ once, the two dialogues change it, and LeaveList hands it to the save. The
// last element is no plan but the line that follows the plan block in the code list: it cannot be
// deleted, and it gives a place to insert behind the last plan. Rows count from 1 in position_ and
// from 0 in rows_.
class PlanListEditor {
 public:
  explicit PlanListEditor(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  Next Run() {
    machine_.DisarmAllTraps();
    machine_.ArmTrap(key::kF10, [this] { OpenDosShell(machine_, kEditorShell, adapter_code_); });
    machine_.CloseAllFiles();
    adapter_code_ = ReadAdapterCode(machine_);
    ShowStartScreen();
    // The plots must be open before LoadList, which looks up the marker of each row in them.
    OpenPlots();
    if (!LoadList()) return Leave();
    DrawListScreen();
    ListLoop();
    return Leave();
  }

 private:
  Next Leave() {
    // The F10 trap calls into this object, which ends soon after Run returns, so it must be
    // disarmed first.
    machine_.DisarmAllTraps();
    machine_.CloseAllFiles();
    return Next::Program("MENUFQVT");
  }

  void ShowStartScreen() {
    StartTextScreen(machine_, 0, 5);
    DrawBox(machine_, 14, 5, 0, kDoubleLineBox, 1, 2, 80, 24);
    screen_.Put(1, 16, " REGIONE DEL KORBAL - SELVORIA", Attribute(15, 5));
    screen_.Put(2, 14, " DORMELLO - Q.V.T. ", Attribute(15, 5));
    screen_.Put(8, 17, " AGGIORNAMENTO LISTE DEI PIANI ASSESTAMENTALI ", Attribute(14, 0));
    screen_.Put(15, 31, "  Attendere  ! ! !", Attribute(15, 5));
    screen_.Put(22, 21, "RICERCA E CARICAMENTO PUNTATORI IN CORSO", Attribute(31, 5));
  }

  void Missing(int row, int column, std::string_view text) {
    machine_.Tone(300, 3);
    screen_.SetColors(0, 5);
    screen_.ClearPage();
    screen_.Put(row, column, text, Attribute(0, 5));
    machine_.Pause(5);
  }

  void OpenPlots() {
    // Without the database the editor still goes on: the table stays closed and MarkedRow leaves
    // the markers blank.
    if (FileExists(machine_, kPlotDatabase) == 0) {
      Missing(12, 25, "Database particelle inesistente");
      return;
    }
    store_.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store_.SetIndex(kPlotTableFile, kPlanIndex);
  }

  // The plans and the end row; false (after the message) without a code list to edit.
  bool LoadList() {
    if (FileExists(machine_, kCodeListFile) == 0) {
      machine_.CloseAllFiles();
      Missing(1, 1, " File DATIQVT\\CODQVT.DAT inesistente");
      return false;
    }
    const std::optional<CodeListParts> parts = SplitCodeList(machine_.disks().Read(kCodeListFile));
    if (!parts) {
      machine_.CloseAllFiles();
      Missing(1, 1, " File DATIQVT\\CODQVT.DAT senza le righe dei piani: non viene modificato");
      return false;
    }
    for (const std::string& line : parts->plans) rows_.push_back(MarkedRow(line));
    // The first line after the block becomes the end row; SplitCodeList has made sure that there
    // is one.
    rows_.push_back(MarkedRow(parts->after.front()));
    return true;
  }

  PlanListRow MarkedRow(std::string_view line) {
    PlanListRow row = RowOfLine(line);
    if (store_.IsOpen(kPlotTableFile)) {
      // The index is searched by number and revision digit without the "_" between them: "120_1"
      // gives "120" and "1". RowOfLine pads the code to 8, so position 4 exists even for a short
      // code.
      store_.SeekEqual(kPlotTableFile, {row.code.substr(0, 3), row.code.substr(4, 1)});
      if (!store_.AtEnd(kPlotTableFile)) row.marker = "* ";
    }
    return row;
  }

  int Count() const { return static_cast<int>(rows_.size()); }

  void DrawListScreen() {
    screen_.SetColors(15, 0);
    screen_.ClearPage();
    DrawBox(machine_, 15, 0, 0, kDoubleLineBox, 1, 3, 80, 24);
    screen_.Put(1, 17, kTitle, kBarColours);
    screen_.Put(25, 1, kLegend, kBarColours);
  }

  void ClearTopRows() {
    screen_.Put(1, 1, std::string(2 * kColumns, ' '), Attribute(0, 0));
    screen_.Put(1, 17, kTitle, kBarColours);
  }

  void DrawWindow() {
    // The whole window is blanked first, because after a deletion the list may no longer fill it.
    for (int row = kEditorWindow.first_row; row < kEditorWindow.first_row + kEditorWindow.lines;
         ++row) {
      screen_.Put(row, 4, std::string(76, ' '), Attribute(7, 0));
    }
    ListWindow window(machine_, kEditorWindow, Count(), position_);
    window.Draw([this](int row, int screen_row, bool current) {
      const PlanRow shown{rows_[row - 1].Text()};
      screen_.Put(screen_row, 5, PlanListLine(kEditorRows, row, shown),
                  current ? Attribute(0, 15) : Attribute(7, 0));
    });
  }

  // PgUp goes back a whole window while the window starts past row 21; otherwise to the top.
  bool PageUp() {
    ListPosition& p = position_;
    if (p.current == 1) return false;
    if (p.top > 21) {
      p.top -= 20;
      p.current -= 20;
    } else if (p.current > 21) {
      p.top = 1;
      p.current = p.line;
    } else {
      p = ListPosition{};
    }
    return true;
  }

  void ListLoop() {
    for (;;) {
      // Each pass draws from rows_ and position_, so a move or a deletion only has to change those
      // two.
      DrawWindow();
      machine_.DiscardKeys(10);
      const Key key = machine_.WaitKey();
      if (key == key::kEsc) {
        LeaveList();
        return;
      }
      if (key == key::kDelete) {
        DeletionDialogue();
      } else if (key == key::kInsert) {
        InsertionDialogue();
      } else if (key == key::kPageUp) {
        if (!PageUp()) SoundSignal(machine_, Signal::kTone);
      } else if (!MoveInList(kEditorWindow, Count(), key, position_)) {
        SoundSignal(machine_, Signal::kTone);
      }
    }
  }

  void DeletionDialogue() {
    ListPosition& p = position_;
    // The end row is refused because the insertion limits and LeaveList rely on it being the last
    // element.
    if (p.current == Count()) {
      machine_.Beep();
      ClearTopRows();
      return;
    }
    screen_.Put(1, 1, kDeletionFirstRow, kBarColours);
    screen_.Put(2, 1, rows_[p.current - 1].Text() + std::string(" verrà ELIMINATO (S/N):   "_pc),
                kBarColours);
    screen_.Locate(2, 79);
    screen_.SetColors(14, 5);
    screen_.SetCursor(true);
    const std::string answer = Upper(machine_.WaitKey());
    if (answer.size() == 1) screen_.Print(answer);
    screen_.SetCursor(false);
    if (answer == "S") {
      changed_ = true;
      machine_.Beep();
      rows_.erase(rows_.begin() + (p.current - 1));
      const int n = Count();
      if (p.current > n - 19) {
        p.current = std::max(1, p.current - 1);
        p.top = std::max(1, n - 19);
        p.line = p.current - p.top + 1;
      }
    }
    ClearTopRows();
  }

  // Three digits, "_" and the revision digit; nullopt on Esc.
  std::optional<std::string> TypedCode() {
    // Each pass takes the code from its first digit; a wrong key or a value out of range leads
    // back here to a fresh mask. Esc gives up during the first three digits, while at the revision
    // digit it starts the code again like any other key that is no digit.
    for (;;) {
      screen_.Put(2, 44, std::string(PadLeft(std::to_string(position_.current), 3)) + " ",
                  Attribute(30, 5));
      screen_.Put(2, 48, kCodeMask, Attribute(31, 5));
      screen_.Locate(2, 51);
      screen_.SetCursor(true);
      machine_.Beep();
      screen_.SetColors(15, 2);
      std::string code;
      bool restart = false;
      while (code.size() < 3 && !restart) {
        const Key key = machine_.WaitKey();
        if (key == key::kEsc) return std::nullopt;
        if (key.size() == 1) screen_.Print(key);
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
          code += key;
        } else {
          restart = true;
        }
      }
      if (restart) continue;
      code += "_";
      screen_.Locate(2, 55);
      const Key revision = machine_.WaitKey();
      if (revision.size() != 1 || revision[0] < '0' || revision[0] > '9') continue;
      screen_.Print(revision);
      code += revision;
      const int order = OrderValue(code);
      const int c = position_.current;
      // The plan goes in before the current row, so its order must lie strictly between the row
      // above (c - 2) and the current one (c - 1): between 120_1 and 125_0 only 1202 to 1249 pass.
      // This keeps the list in order and shuts out duplicates. The end row has no plan code to
      // compare with, hence the fixed upper limit.
      const int lowest = c == 1 ? kLowestOrder : OrderValue(rows_[c - 2].code);
      const int highest = c == Count() ? kHighestOrder : OrderValue(rows_[c - 1].code);
      if (order <= lowest) {
        TooFar(60, " Valore troppo basso ");
      } else if (order >= highest) {
        TooFar(61, " Valore troppo alto ");
      } else {
        return code;
      }
    }
  }

  static std::string PadLeft(std::string text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
  }

  void TooFar(int column, std::string_view text) {
    screen_.Put(2, column, text, screen_.CurrentAttribute());
    machine_.Tone(kTooFarTone, 3);
    machine_.Pause(3);
    screen_.Put(2, column, std::string(text.size(), ' '), Attribute(0, 0));
  }

  // The plan's name: not empty, and without the comma that separates the code list's items.
  std::string TypedName() {
    for (;;) {
      // Drawing both rows on each pass wipes a refused name. One blank, 45 underscores and 34
      // blanks make 80 columns, and typing starts on the first underscore, in column 2.
      screen_.Put(1, 1, kNameRow, kBarColours);
      screen_.Put(2, 1, " " + std::string(kNameWidth, '_') + std::string(34, ' '), kBarColours);
      screen_.Locate(2, 2);
      screen_.SetColors(15, 2);
      screen_.SetCursor(true);
      const std::string name = ReadTypedLine(machine_, kNameWidth);
      if (!Trim(name).empty() && name.find(',') == std::string::npos) return name;
      machine_.Tone(kTooFarTone, 3);
    }
  }

  void InsertionDialogue() {
    changed_ = true;
    screen_.Put(1, 1, kInsertionRows[0], kBarColours);
    screen_.Put(2, 1, kInsertionRows[1], kBarColours);
    const std::optional<std::string> code = TypedCode();
    if (!code) {
      screen_.SetCursor(false);
      ClearTopRows();
      return;
    }
    const std::string name = TypedName();
    screen_.SetCursor(false);
    machine_.Beep();
    // Three blanks bring the five-character code to the 8 that RowOfLine gives, so typed and
    // loaded rows line up.
    PlanListRow row{*code + "   ", "  ", name};
    row.name.resize(kNameWidth, ' ');
    // position_ stays as it is, so the bar now stands on the new plan and the former current row
    // follows it. With the bar on the end row the plan goes in before it, and the end row remains
    // last.
    rows_.insert(rows_.begin() + (position_.current - 1), row);
    DrawWindow();
    ClearTopRows();
  }

  void LeaveList() {
    screen_.SetColors(15, 5);
    screen_.ClearPage();
    if (!changed_) {
      screen_.Locate(11, 1);
      screen_.Print(
          " Nessun aggiornamento è stato apportato pertanto i files non vengono modificati"_pc);
      machine_.Beep();
      machine_.Pause(3);
      return;
    }
    screen_.Locate(11, 10);
    screen_.Print(" Si desidera eseguire l'aggiornamento di tutti i files");
    screen_.Locate(12, 10);
    screen_.Print(" tenendo conto di tutte le modifiche apportate ? (S/N): ");
    machine_.Beep();
    screen_.Locate(12, 66);
    screen_.SetCursor(true);
    const std::string answer = Upper(machine_.WaitKey());
    screen_.SetCursor(false);
    if (answer != "S") return;
    // The plot table may still be open for the markers; it is closed before the save replaces
    // files and rebuilds the code table.
    machine_.CloseAllFiles();
    // The end row is left out because the save takes it from the code list with the other lines
    // after the block; passed on, it would be written as a plan.
    SavePlanList(machine_, std::vector<PlanListRow>(rows_.begin(), rows_.end() - 1));
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
  std::vector<PlanListRow> rows_;
  ListPosition position_;
  bool changed_ = false;
  int adapter_code_ = kMonochromeAdapter;
};

}  // namespace

// The editor is a temporary that lives until Run has returned; the tail is not used.
Next RunPlanListEditor(Machine& machine, std::string_view) { return PlanListEditor(machine).Run(); }

}  // namespace qvt
