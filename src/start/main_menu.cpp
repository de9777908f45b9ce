// MENU0QVT: the hub of the system. It shows the eleven entries, marks those whose program is
// installed, asks for confirmation with a short explanation, stores the chosen entry's number
// in the menu choice word and starts the chosen program by name.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/menu_choice.h"
#include "lib/scrkit/text_mode.h"
#include "platform/cp437.h"
#include "start/hub_frame.h"
#include "start/start_programs.h"

namespace qvt {
namespace {

struct ExplanationLine {
  int row;
  std::string_view text;
};

// One line of the menu. Its place in kEntries, counted from 1, is the number that Choose stores,
// and the mark is found by the same number. An empty program_file counts as installed.
struct MenuEntry {
  std::string_view text;
  std::string_view program_file;  // whose presence marks the entry
  std::string_view program;       // started on confirmation; empty for the two special entries
  std::span<const ExplanationLine> explanation;
  // Row of the question, which has to stay clear of the explanation: the archive text starts on
  // row 11, so its entry asks on row 9.
  int confirmation_row = 10;
  bool shows_return_line = true;
};

constexpr std::string_view kHighForestFirstLine =
    " Opzione per inserimento/aggiornamento delle schede 3NT, 4NT, 5NT di schede di"_pc;
constexpr std::string_view kHighForestSecondLine =
    " particelle assestamentali  (relative al  Piano  di  Assestamento  definito"_pc;
constexpr std::string_view kHighForestThirdLine =
    " nella configurazione dell'ambiente).   NB: è consentita anche la consultazione."_pc;
constexpr std::string_view kTargetedLastLine =
    " Assestamento definito nella configurazione dell'ambiente)."_pc;

constexpr ExplanationLine kEnvironmentText[] = {
    {17, " Operazione PRELIMINARE per determinare:"_pc},
    {19, " a) il tipo di insieme richiesto per elaborazioni e stampe di dati aggregati;"_pc},
    {20, " b) il codice della/e entità geografica/e per la/le quale/i si richiederanno"_pc},
    {21, "    le elaborazioni e le stampe per insiemi di particelle;"_pc},
    {22, " c) il codice del Piano di Assestamento del quale si opereranno:  inserimento"_pc},
    {23, "    aggiornamento, cancellazione, stampe, consultazione."_pc},
};
constexpr ExplanationLine kHighForestText[] = {
    {18, kHighForestFirstLine},
    {19, kHighForestSecondLine},
    {20, kHighForestThirdLine},
    {22, "           LA PRESENTE OPZIONE E` VALIDA SOLAMENTE PER LE SCHEDE"_pc},
    {23, "               DI PARTICELLA A FUSTAIA O DI INCOLTO/PRATERIA."_pc},
};
constexpr ExplanationLine kCoppiceText[] = {
    {19, kHighForestFirstLine},
    {20, kHighForestSecondLine},
    {21, kHighForestThirdLine},
    {23, " LA PRESENTE OPZIONE E` VALIDA SOLAMENTE PER LE SCHEDE DI PARTICELLA A CEDUO."_pc},
};
constexpr ExplanationLine kConsultationText[] = {
    {20, " Opzione per consultazione mirata (da elenco) delle schede FUSTAIA, CEDUO,"_pc},
    {21, " INCOLTO, PRATERIA di particelle assestamentali  (relative al  Piano  di"_pc},
    {22, kTargetedLastLine},
};
constexpr ExplanationLine kDeletionText[] = {
    {20, " Opzione per cancellazione mirata (da elenco) delle schede FUSTAIA, CEDUO,"_pc},
    {21, " INCOLTO, PRATERIA di particelle assestamentali  (relative al  Piano  di"_pc},
    {22, kTargetedLastLine},
};
constexpr ExplanationLine kArchiveText[] = {
    {11, " Operazioni per consentire:"_pc},
    {13, " a) l'estrazione e l'importazione di dati (per Piano di Assestam.) da e su file"_pc},
    {14, "    del formato per la movimentazione di dati fra «PC»;"_pc},
    {15, " b) l'estrazione e l'importazione di dati (per Piano di Assestam.) da e su file"_pc},
    {16, "    del formato adatto all'interscambio con DPS6;"_pc},
    {17, " c) l'estrazione di dati (per Piano di Assestamento) adatta a creare  una lista"_pc},
    {18, "    ed un file per le revisioni di piano (conservazione dei soli dati non sog-"_pc},
    {19, "    getti a variazione);"_pc},
    {20, " d) il compattamento degli archivi ove siano state apportate grandi quantità"_pc},
    {21, "    di cancellazioni;"_pc},
    {22, " e) la rigenerazione dell'archivio dei codici da file ASCII e la rigenerazione"_pc},
    {23, "    delle maschere e dei database danneggiati."_pc},
};

constexpr int kDocumentationEntry = 10;
// Being the last number, this is also the size of kEntries and marks_ and the modulus of the wrap
// in Run.
constexpr int kExitEntry = 11;

// Each text is 49 characters wide, which fills columns 16 to 64 inside the menu box, and begins
// with at least six blanks, which PaintEntry overwrites with the arrows and the mark. Entries 6
// and 8 start the same program, so the number stored by Choose is what tells them apart.
constexpr std::array<MenuEntry, kExitEntry> kEntries = {{
    {"        CONFIGURAZIONE         dell'AMBIENTE     "_pc, "confaqvt.exe", "CONFAQVT",
     kEnvironmentText},
    {"        FUSTAIE/INCOLTO:    INS./AGG. schede     "_pc, "gescfqvt.exe", "GESCFQVT",
     kHighForestText},
    {"        CEDUI:              INS./AGG. schede     "_pc, "gesccqvt.exe", "GESCCQVT",
     kCoppiceText},
    {"        CONSULTAZIONE       mirata di schede     "_pc, "conspqvt.exe", "CONSPQVT",
     kConsultationText, 10, false},
    {"        CANCELLAZIONE       mirata di schede     "_pc, "cancpqvt.exe", "CANCPQVT",
     kDeletionText},
    {"        ELABORAZIONI  ed  AGGREGAZIONI  dati     "_pc, "menueqvt.exe", "MENUEQVT", {}},
    {"        STAMPE di SCHEDE particelle              "_pc, "menusqvt.exe", "MENUSQVT", {}},
    {"        TABULATI RIASS.+ ESTR. DATI PARZ. PART.  "_pc, "menueqvt.exe", "MENUEQVT", {}},
    {"        GESTIONE ARCHIVI                         "_pc, "menufqvt.exe", "MENUFQVT",
     kArchiveText, 9},
    {"        VISIONE della DOCUMENTAZIONE             "_pc, "tomovis.exe", "", {}},
    {"             U   S   C   I   T   A               "_pc, "", "", {}},
}};

// The mark of entry 10 comes from the presence of tomovis.exe, so the program named here and that
// file name have to change together.
constexpr std::string_view kDocumentationCommand =
    "TOMOVIS DATIQVT\\DOCGEQVT x 042112046010124114015012027064";
constexpr std::string_view kReturnLine =
    " ESC/n/N per ritornare al menù principale      -      Return/s/S per confermare "_pc;

constexpr std::uint8_t kFrameColours = Attribute(15, 0);
constexpr std::uint8_t kEntryColours = Attribute(0, 7);
constexpr std::uint8_t kCurrentColours = Attribute(15, 7);

class MainMenu {
 public:
  explicit MainMenu(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  // The outer loop draws the whole screen and the inner one takes keys until something has
  // overwritten it. Choose and ConfirmExit both clear the page, so when they return without
  // leaving the menu, redraw has to be set. current_ survives the redraw, so the user comes back
  // to the same entry.
  Next Run() {
    Start();
    for (;;) {
      DrawMenuScreen();
      for (bool redraw = false; !redraw;) {
        const Key key = machine_.WaitKey();
        if (key == key::kDown || key == key::kUp) {
          PaintEntry(current_, false);
          // Wraps over the numbers 1 to 11: Down from 11 gives 11 % 11 + 1 = 1, and Up from 1
          // gives (1 + 9) % 11 + 1 = 11. Adding kExitEntry - 2 keeps the left operand of % from
          // going negative.
          current_ = key == key::kDown ? current_ % kExitEntry + 1
                                       : (current_ + kExitEntry - 2) % kExitEntry + 1;
          PaintEntry(current_, true);
        } else if (key == key::kEsc || (key == key::kEnter && current_ == kExitEntry)) {
          // Enter on the last entry is caught here, so number 11 never reaches Choose, which would
          // store it and start an empty program name.
          if (ConfirmExit()) return Next::End();
          redraw = true;
        } else if (key == key::kEnter) {
          if (auto next = Choose(current_)) return *next;
          redraw = true;
        }
      }
    }
  }

 private:
  void Start() {
    StartTextScreen(machine_, 7, 0);
    machine_.CloseAllFiles();
    for (int e = 1; e <= kExitEntry; ++e) {
      const auto file = kEntries[e - 1].program_file;
      // The marks are taken once, so a program added or removed while the menu runs is not noticed
      // until the menu starts again. The || binds tighter than the ?:, so an entry without a file
      // name gets its star with no disk test.
      marks_[e - 1] = file.empty() || FileExists(machine_, file) ? '*' : ' ';
    }
    adapter_code_ = ReadAdapterCode(machine_);
    ArmDosShell(machine_, kMainMenuShell, adapter_code_);
    machine_.DiscardKeys(15);
  }

  void DrawMenuScreen() {
    DrawHubFrame(machine_);
    screen_.SetCursor(false);
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 15, 11, 65, 23);
    screen_.Put(16, 12, "\x18", kFrameColours);
    screen_.Put(17, 12, "\x19", kFrameColours);
    for (int e = 1; e <= kExitEntry; ++e) PaintEntry(e, false);
    screen_.Put(25, 1, " * = opzioni attivate ", kCurrentColours);
    screen_.Put(25, 65, " ESC per uscire ", kCurrentColours);
    PaintEntry(current_, true);
  }

  void PaintEntry(int entry, bool current) {
    const int row = 11 + entry;
    const std::string mark(1, marks_[entry - 1]);
    const std::uint8_t colours = current ? kCurrentColours : kEntryColours;
    // The order matters: the full text goes first and its leading blanks wipe the arrows of a
    // former current entry. Then the arrows take columns 16 to 20 and the mark column 21.
    screen_.Put(row, 16, kEntries[entry - 1].text, colours);
    if (current) screen_.Put(row, 16, ">>>  ", colours);
    screen_.Put(row, 21, mark, colours);
  }

  // The confirmation question at the row; true for "s", "S" or Enter.
  bool Confirm(int row, std::string_view entry_text) {
    // The question fills an 80-column row exactly: 18 characters, 2 before the entry text, 49 for
    // the text, 2 after it and 9 for the (S/N) part. A longer entry text would not fit.
    screen_.Locate(row, 1);
    screen_.SetCursorLines(6, 7);
    screen_.SetColors(0, 7);
    screen_.Print("Confermi la scelta");
    screen_.SetColors(15, 7);
    screen_.Print(" \xAE" + std::string(entry_text) + "\xAF ");
    screen_.SetColors(0, 7);
    screen_.Print(" ? (S/N) ");
    screen_.Locate(10, 80);
    const Key answer = machine_.WaitKey();
    screen_.SetCursor(false);
    return answer == "s" || answer == "S" || answer == key::kEnter;
  }

  // Returns the program to start, or nothing when the menu is to be drawn again. The number is
  // stored before the mark and the answer are checked, so the menu choice word changes even if the
  // entry is not installed or the user declines.
  std::optional<Next> Choose(int entry) {
    SetMenuChoice(machine_, entry);
    const MenuEntry& chosen = kEntries[entry - 1];
    if (marks_[entry - 1] != '*') {
      screen_.SetColors(0, 7);
      screen_.ClearPage();
      screen_.SetCursor(false);
      screen_.Locate(10, 1);
      screen_.Print(std::string(chosen.text) + ": Scelta non attivata.");
      machine_.WaitKey();
      return std::nullopt;
    }
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.Put(25, 1, chosen.shows_return_line ? kReturnLine : "", kEntryColours);
    for (const auto& line : chosen.explanation)
      screen_.Put(line.row, 1, line.text, Attribute(7, 0));
    if (!Confirm(chosen.confirmation_row, chosen.text)) return std::nullopt;
    // The other programs are started by leaving the menu through Next. The documentation runs as a
    // child instead, and control comes back here, so this path ends in a redraw.
    if (entry != kDocumentationEntry) return Next::Program(std::string(chosen.program));
    screen_.ClearPage();
    machine_.RunChild(kDocumentationCommand);
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    return std::nullopt;
  }

  bool ConfirmExit() {
    screen_.SetColors(0, 0);
    screen_.ClearPage();
    screen_.Put(25, 1, kReturnLine, kEntryColours);
    screen_.Put(20, 1, "                                Ritorno al DOS", Attribute(7, 0));
    if (!Confirm(10, kEntries[kExitEntry - 1].text)) return false;
    // Confirm leaves the cursor hidden and the page was cleared in 0 on 0, so colours, border and
    // cursor are set again before the program ends. A refusal needs none of this, because
    // DrawMenuScreen sets its own.
    screen_.SetColors(7, 0);
    screen_.SetBorder(0);
    screen_.ClearPage();
    screen_.SetCursorLines(6, 7);
    return true;
  }

  Machine& machine_;
  TextScreen& screen_;
  std::array<char, kExitEntry> marks_{};
  int current_ = 1;
  int adapter_code_ = kMonochromeAdapter;
};

}  // namespace

Next RunMainMenu(Machine& machine, std::string_view) { return MainMenu(machine).Run(); }

}  // namespace qvt
