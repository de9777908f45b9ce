// MENUFQVT: the archive menu, entry 9 of the main menu and the hub of the upkeep tools. Each of
// its twelve options asks for confirmation; the tools that are programs of their own start the
// archive menu again when they end, the store's repair and compaction run as children, and the
// code table is rebuilt here. Esc starts the main menu.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "archive/archive_programs.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/file_test.h"
#include "lib/qvtlib/menu_legend.h"
#include "lib/records/code_record.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/disk_routines.h"
#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {
namespace {

// A line of a confirmation or refusal screen: at a row and column, or (row 0) on the line that
// follows the previous one; an empty text is an empty line.
struct ScreenLine {
  int row = 0;
  // Read only when the row is above 0. A line with row 0 starts with a line feed, so the 1 written
  // in those entries has no effect.
  int column = 1;
  // A view that owns nothing. The tables below point at string literals; a text built at run time
  // has to outlive the call that shows it.
  std::string_view text;
};

constexpr std::string_view kQuestion = "                        Si conferma la scelta? (S/N)";
constexpr std::string_view kWideQuestion = "                          Si conferma la scelta? (S/N)";
// Ends in a colon and a space because the repairs show the cursor while they wait for the answer;
// RunTool switches it on for them.
constexpr std::string_view kToolQuestion =
    "                          Si conferma la scelta? (S/N): ";
constexpr std::string_view kDoNotInterrupt =
    "                          NON INTERROMPERE L'ESECUZIONE !!!";

// The option label stands on row 10, so these four row 0 lines fall on rows 11 to 14 and the
// question lands on row 14. Adding or removing an empty entry moves the question by one row.
constexpr ScreenLine kUsualScreen[] = {{0, 1, ""}, {0, 1, ""}, {0, 1, ""}, {0, 1, kQuestion}};
constexpr ScreenLine kOutsideImportScreen[] = {
    {0, 1, ""},
    {0, 1, "      (dai files ascii DATIQVT\\S3NT,PL3NT,L5NT al file ISAM DATITQVT.MDB)"},
    {20, 1, kWideQuestion}};
// Fixed rows and following lines mix here: after the line at row 14 the three row 0 lines take
// rows 15, 16 and 17, with the question on the last.
constexpr ScreenLine kOutsideExportScreen[] = {
    {11, 12, "        (su files DATIQVT\\S3xxx_x.DPS e DATIQVT\\PL3xxx_x.DPS)      "},
    {13, 15, "   (N.B.: verranno considerate solo le particelle a fustaia "},
    {14, 15, "          o incolte poichè sono le sole gestibili da DPS6). "_pc},
    {0, 1, ""},
    {0, 1, ""},
    {0, 1, kWideQuestion}};
constexpr ScreenLine kPlotRepairScreen[] = {
    {0, 1, ""},
    {0, 1, "                    N.B.: può trattarsi di una operazione piuttosto lunga "_pc},
    {0, 1, "                          (in funzione della dimensione del file)"},
    {0, 1, ""},
    {0, 1, kDoNotInterrupt},
    {0, 1, ""},
    {0, 1, ""},
    {0, 1, ""},
    {0, 1, kToolQuestion}};
constexpr ScreenLine kCodeRepairScreen[] = {
    {0, 1, ""}, {0, 1, ""}, {0, 1, kDoNotInterrupt}, {0, 1, ""},
    {0, 1, ""}, {0, 1, ""}, {0, 1, kToolQuestion}};
constexpr std::string_view kFromCodeList =
    "            (dal file ASCII codqvt.dat al file ISAM codqvt.mdb)    ";
// Holds no question, unlike the other option screens. Its five lines end on row 15, and
// RebuildCodes then prints on row 16 either the question or the notice that the option is not
// active, depending on whether the code list is there.
constexpr ScreenLine kRebuildScreen[] = {
    {0, 1, ""}, {0, 1, kFromCodeList}, {0, 1, ""}, {0, 1, ""}, {0, 1, ""}};
constexpr ScreenLine kQuestionOnly[] = {{0, 1, kQuestion}};

// What the menu shows when the program of an option is not installed, and how it goes back.
enum class Back { kAtOnce, kAfterKey, kAfterPause };
struct Refusal {
  // When false, the refusal is written over the option's screen in the colours already set. The
  // outside import uses this: its lines at rows 15 and 17 fall between the description on row 12
  // and the question on row 20.
  bool clears = true;
  std::uint8_t attribute = Attribute(7, 0);
  std::span<const ScreenLine> lines;
  Back back = Back::kAtOnce;
};

constexpr ScreenLine kImportRefusal[] = {{12, 15, "Importazione dati in ARCHIVIO-SCHEDE"},
                                         {15, 15, "     Scelta non attivabile"}};
constexpr ScreenLine kExportRefusal[] = {{12, 15, "Estrazione dati da  ARCHIVIO-SCHEDE"},
                                         {15, 20, "   Scelta non attivata"}};
constexpr ScreenLine kOutsideImportRefusal[] = {
    {15, 20, "         Opzione non attivabile"},
    {17, 20, "IMSPLQVT.EXE:    N O N    T R O V A T O !!!"}};
constexpr ScreenLine kOutsideExportRefusal[] = {{12, 15, "Estrazione dati da  ARCHIVIO-SCHEDE"},
                                                {15, 15, "     Scelta non attivabile     "}};
constexpr ScreenLine kRevisionRefusal[] = {
    {12, 5, "Cambio codice piano: Estrazione dati per revisione da  ARCHIVIO-SCHEDE"},
    {15, 25, "Scelta non attivata"}};
constexpr ScreenLine kCheckRefusal[] = {
    {12, 15, "Controllo del database delle schede delle particelle"},
    {15, 25, "Scelta non attivata"}};
constexpr std::string_view kNotActive = "                          Opzione non attivata";
// What an option does once confirmed.
enum class Action {
  kStartProgram,    // closes the files and starts the program
  kRunTool,         // runs the store's tool on a database as a child
  kRebuildCodes,    // rebuilds the code table from the code list
  kStartAfterCheck  // the program's file is tested before the question; a waiting screen
};

// The rows of kArchiveOptions. The action decides which of the later fields are read, so a field
// that an action does not use can keep its default.
struct ArchiveOption {
  std::string_view label;  // 61 characters
  Action action;
  std::span<const ScreenLine> screen;  // after the label, ending with the question
  // For the two starting actions this is the bare name, to which ProgramInstalled adds ".EXE". For
  // a tool it is a whole command line: RunTool takes what follows the first space as the database
  // to close, so the command needs exactly that shape.
  std::string_view program;            // the program started, or the tool's command
  // Read for kStartProgram alone. The options of kStartAfterCheck build their refusal from the
  // program name in RefuseBelowLabel.
  Refusal refusal{};                   // when the program file is missing
  std::uint8_t screen_attribute = Attribute(7, 0);
  std::string_view waiting = "";  // the text of the screen that comes before the work
  int waiting_column = 10;
};

constexpr int kOptions = 12;
// These two numbers are positions in kArchiveOptions counted from 1, and ToolMayRun and RunTool
// choose their checks and colours by them. Moving an entry of the table means changing them too.
constexpr int kPlotRepair = 6;
constexpr int kCompaction = 9;

// The position in this table is the option's number less one and also fixes its row on the menu.
// The array has a fixed size, so an entry left out would still compile and leave a blank option at
// the end; a new one needs kOptions raised and a taller box in DrawMenu.
constexpr std::array<ArchiveOption, kOptions> kArchiveOptions = {{
    {"     DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)"_pc,
     Action::kStartProgram,
     kUsualScreen,
     "IMPORQVT",
     {.lines = kImportRefusal}},
    {"     DATI tipo «PC»: ESTRAZIONE DA ARCHIVIO/SCHEDE  (su .DAT)"_pc,
     Action::kStartProgram,
     kUsualScreen,
     "EXPORQVT",
     {.lines = kExportRefusal}},
    {"     (da DPS6)  IMPORTAZIONE IN ARCHIVIO: S3NT, PL3NT e L5NT ",
     Action::kStartProgram,
     kOutsideImportScreen,
     "IMSPLQVT",
     {.clears = false, .lines = kOutsideImportRefusal, .back = Back::kAfterKey},
     Attribute(0, 7)},
    {"     (per DPS6)  ESTRAZIONE DA ARCHIVIO: S3NT.DPS E PL3NT.DPS",
     Action::kStartProgram,
     kOutsideExportScreen,
     "EXSPLQVT",
     {.lines = kOutsideExportRefusal},
     Attribute(0, 7)},
    {"     REVISIONE PIANI: (con cambio codice piano) - ESTRAZIONE ",
     Action::kStartProgram,
     kUsualScreen,
     "CAMBIQVT",
     {.attribute = Attribute(0, 7), .lines = kRevisionRefusal, .back = Back::kAfterPause}},
    {"      RIPARAZIONE DEL DATABASE DELLE SCHEDE DELLE PARTICELLE ",
     Action::kRunTool,
     kPlotRepairScreen,
     "ISAMREPR DATIQVT\\datitqvt.mdb",
     {},
     Attribute(7, 0),
     "      attendere:      RIGENERAZIONE ARCHIVIO-SCHEDE          "},
    {"       CONTROLLO DEL DATABASE DELLE SCHEDE DELLE PARTICELLE  ",
     Action::kStartProgram,
     kUsualScreen,
     "CONDBQVT",
     {.attribute = Attribute(0, 7), .lines = kCheckRefusal, .back = Back::kAfterPause}},
    {"               RIPARAZIONE DEL DATABASE DEI CODICI           ",
     Action::kRunTool,
     kCodeRepairScreen,
     "ISAMREPR DATIQVT\\codqvt.mdb",
     {},
     Attribute(7, 0),
     "      attendere:      RIGENERAZIONE ARCHIVIO CODICI          "},
    {"                   COMPATTAMENTO ARCHIVIO/SCHEDE             ",
     Action::kRunTool,
     kUsualScreen,
     "ISAMPACK DATIQVT\\datitqvt.mdb",
     {},
     Attribute(7, 0),
     "      attendere:      COMPATTAZIONE ARCHIVIO-SCHEDE          "},
    {"                   RIGENERAZIONE ARCHIVIO-CODICI             ", Action::kRebuildCodes,
     kRebuildScreen, ""},
    {"                   RIGENERAZIONE DELLE MASCHERE              ",
     Action::kStartAfterCheck,
     kUsualScreen,
     "MASCHQVT",
     {},
     Attribute(7, 0),
     "attendere:      RIGENERAZIONE MASCHERE                 ",
     15},
    {"      AGGIORNAMENTO LISTE CODICI DEI PIANI DI ASSESTAMENTO   ",
     Action::kStartAfterCheck,
     kUsualScreen,
     "AGLISQVT",
     {},
     Attribute(7, 0),
     "attendere:    AGGIORNAMENTO LISTE CODICI DEI PIANI     ",
     15},
}};

constexpr std::uint8_t kLabelColours = Attribute(0, 7);
constexpr std::uint8_t kCurrentColours = Attribute(15, 7);
constexpr std::uint8_t kFrameColours = Attribute(15, 0);
constexpr int kRefusalTone = 300;
constexpr DosShellStyle kArchiveShell{};

constexpr std::string_view kNoPlotDatabase = "Database delle particelle inesistente!";
constexpr std::string_view kNoRoom =
    "Spazio su disco insufficiente per l'esecuzione di questa operazione!";
constexpr std::string_view kDone =
    " OPERAZIONI TERMINATE : battere un tasto qualsiasi per continuare ";
constexpr std::string_view kRebuildFailed =
    " ARCHIVIO-CODICI NON RIGENERATO: resta quello di prima - battere un tasto ";

// Runs the menu as a loop over one piece of state, the current option. RunOption answers with the
// program to start next, which ends the run, or with nothing, which has the menu drawn again with
// the same option highlighted.
class ArchiveMenu {
 public:
  explicit ArchiveMenu(Machine& machine) : machine_(machine), screen_(machine.screen()) {}

  Next Run() {
    adapter_code_ = ReadAdapterCode(machine_);
    machine_.SetScreenMode(0);
    screen_.SetActivePage(0);
    screen_.SetVisiblePage(0);
    // The traps are cleared before the shell is armed, so that the clearing cannot undo the
    // arming. The adapter code has to be read earlier still, as the shell takes it.
    machine_.DisarmAllTraps();
    ArmDosShell(machine_, kArchiveShell, adapter_code_);
    for (;;) {
      DrawMenu();
      // Arrow keys repaint two rows and stay in this inner loop. An option that comes back has
      // drawn over the page, so it leaves the loop to have the whole menu drawn; other keys do
      // nothing.
      for (bool redraw = false; !redraw;) {
        screen_.SetCursor(false);
        const Key key = machine_.WaitKey();
        if (key == key::kEsc) {
          machine_.CloseAllFiles();
          return Next::Program("MENU0QVT");
        }
        if (key == key::kDown || key == key::kUp) {
          // The old row is painted plain before current_ changes, as afterwards its number would
          // be lost and two rows would look chosen.
          PaintOption(current_, false);
          // Options run from 1 to 12 and wrap at both ends. Down from 12 gives 12 % 12 + 1 = 1; up
          // from 1 gives (1 + 10) % 12 + 1 = 12, and up from 5 gives 15 % 12 + 1 = 4. Adding
          // kOptions - 2 rather than subtracting 2 keeps the remainder from going negative.
          current_ = key == key::kDown ? current_ % kOptions + 1
                                       : (current_ + kOptions - 2) % kOptions + 1;
          PaintOption(current_, true);
        } else if (key == key::kEnter) {
          if (std::optional<Next> next = RunOption(current_)) return *next;
          redraw = true;
        }
      }
    }
  }

 private:
  void DrawMenu() {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.SetCursor(false);
    DrawBox(machine_, 15, 0, 0, kSingleLineBox, 1, 1, 80, 25);
    screen_.Put(3, 30, " REGIONE DEL KORBAL ", kFrameColours);
    screen_.Put(5, 26, "SELVORIA", kFrameColours);
    screen_.Put(7, 20, "DORMELLO", kFrameColours);
    // The frame stands on columns 10 and 72 and rows 10 and 23. That leaves 61 columns, the length
    // of a label, and 12 rows, one for each option.
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 10, 10, 72, 23);
    // In code page 437 the bytes 18h and 19h show as an up and a down arrow, a hint to the keys
    // that move the choice.
    screen_.Put(14, 6, "\x18", kFrameColours);
    screen_.Put(18, 6, "\x19", kFrameColours);
    for (int option = 1; option <= kOptions; ++option) PaintOption(option, false);
    screen_.Put(25, 1, kSubMenuLegend, kCurrentColours);
    PaintOption(current_, true);
    screen_.SetColors(7, 0);
  }

  void PaintOption(int option, bool current) {
    const int row = 10 + option;
    screen_.Put(row, 11, kArchiveOptions[option - 1].label,
                current ? kCurrentColours : kLabelColours);
    // The marker covers the first five columns of the label, which are blanks in every entry of
    // the table. Painting the row again as not current puts the blanks back and so removes it.
    if (current) screen_.Put(row, 11, ">>>  ", kCurrentColours);
  }

  void ShowLines(std::span<const ScreenLine> lines) {
    for (const ScreenLine& line : lines) {
      if (line.row > 0) {
        screen_.Locate(line.row, line.column);
      } else {
        // The line feed comes before the text, so the cursor stays at the end of the last line
        // shown. A question is therefore answered right behind its text, and a second call carries
        // on from the row below.
        screen_.NewLine();
      }
      screen_.Print(line.text);
    }
  }

  // The screen of an option up to its question: the label, then the option's lines.
  void ShowOptionScreen(const ArchiveOption& option, std::span<const ScreenLine> lines) {
    // An attribute byte holds the foreground in its low four bits and the background in the three
    // bits from bit 4. Attribute(0, 7) thus comes apart as foreground 0 on background 7.
    screen_.SetColors(option.screen_attribute & 0x0F, (option.screen_attribute >> 4) & 0x07);
    screen_.ClearPage();
    screen_.Put(10, 5, " opzione: " + std::string(option.label), kLabelColours);
    // Puts the cursor just behind the label: column 5 plus the 10 characters of " opzione: " is
    // 15, and 61 more make 76. What matters is the row, since the first row 0 line that follows
    // has to fall on row 11.
    screen_.Locate(10, 15 + static_cast<int>(option.label.size()));
    ShowLines(lines);
  }

  // One key, in upper case: "S" carries on, any other key refuses with the tone.
  bool Confirmed() {
    const Key key = machine_.WaitKey();
    if (key == "S" || key == "s") return true;
    machine_.Tone(kRefusalTone, 2);
    return false;
  }

  bool ProgramInstalled(std::string_view program) {
    // FileExists answers with a number, and a result other than 1 counts here as not installed.
    // RebuildCodes, by contrast, refuses only on 0.
    return FileExists(machine_, std::string(program) + ".EXE") == 1;
  }

  void Refuse(const Refusal& refusal) {
    if (refusal.clears) {
      screen_.SetColors(refusal.attribute & 0x0F, (refusal.attribute >> 4) & 0x07);
      screen_.ClearPage();
    }
    ShowLines(refusal.lines);
    machine_.Beep();
    if (refusal.back == Back::kAfterKey) machine_.WaitKey();
    if (refusal.back == Back::kAfterPause) machine_.Pause(2);
  }

  // The refusal of the options that test their program before the question, under the label.
  void RefuseBelowLabel(std::string_view program) {
    const std::string missing = std::string(program) + ".EXE:    N O N    T R O V A T O !!!";
    // The array is a temporary that lives until the call returns, which is long enough because
    // ShowLines keeps nothing of it.
    ShowLines(std::array{ScreenLine{0, 1, kNotActive}});
    machine_.Beep();
    // Counted from the label on row 10: the notice is on row 11, seven line feeds bring the
    // missing file to row 18 and three more the request for a key to row 21.
    for (int i = 0; i < 7; ++i) screen_.NewLine();
    screen_.Print(missing);
    for (int i = 0; i < 3; ++i) screen_.NewLine();
    screen_.Print(" Battere un tasto qualsiasi per continuare");
    machine_.WaitKey();
  }

  // A message of the checks before a tool: cleared screen, the tone, five seconds.
  void CheckFailed(int column, std::string_view text) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    machine_.Tone(kRefusalTone, 3);
    screen_.Locate(12, column);
    screen_.Print(text);
    machine_.Pause(5);
  }

  // The number counts from 1. An empty result means back to the menu, whether the option was
  // refused, failed or did its work here; a Next means that the files are closed and another
  // program takes over.
  std::optional<Next> RunOption(int number) {
    const ArchiveOption& option = kArchiveOptions[number - 1];
    switch (option.action) {
      case Action::kStartProgram:
        ShowOptionScreen(option, option.screen);
        if (!Confirmed()) return std::nullopt;
        // Tested after the question, so a missing program is reported only to a user who
        // confirmed. The options of kStartAfterCheck do it the other way round.
        if (!ProgramInstalled(option.program)) {
          Refuse(option.refusal);
          return std::nullopt;
        }
        machine_.CloseAllFiles();
        return Next::Program(std::string(option.program));
      case Action::kStartAfterCheck:
        if (!ProgramInstalled(option.program)) {
          // With no lines given, the label stands alone and the cursor is left on row 10, where
          // RefuseBelowLabel expects it.
          ShowOptionScreen(option, {});
          RefuseBelowLabel(option.program);
          return std::nullopt;
        }
        ShowOptionScreen(option, option.screen);
        if (!Confirmed()) return std::nullopt;
        screen_.SetColors(0, 7);
        screen_.ClearPage();
        screen_.Locate(12, option.waiting_column);
        screen_.Print(option.waiting);
        screen_.Locate(25, 1);
        machine_.CloseAllFiles();
        return Next::Program(std::string(option.program));
      case Action::kRunTool:
        RunTool(number, option);
        return std::nullopt;
      case Action::kRebuildCodes:
        RebuildCodes(option);
        return std::nullopt;
    }
    return std::nullopt;
  }

  // The plot database must be there, with a length above 0; for the compaction there must be
  // room on the current drive for a copy of it.
  bool ToolMayRun(int number) {
    // The repair of the code database passes without a check, as the tests below look at the plot
    // database.
    if (number != kPlotRepair && number != kCompaction) return true;
    std::int32_t total = 0, free = 0;
    if (number == kCompaction) {
      // The first two characters are the drive: "C:\QVT" gives "C:".
      const std::string drive = machine_.disks().CurrentDirectory().substr(0, 2);
      scrkit::DiskSpace(machine_, drive, total, free);
    }
    // A missing file is taken as length 0, so it and an empty one meet the same refusal.
    const std::uint64_t size = machine_.disks().Size(kPlotDatabase).value_or(0);
    if (size == 0) {
      CheckFailed(23, kNoPlotDatabase);
      return false;
    }
    // The size is widened to a signed 64-bit number so that both sides compare as signed. A
    // database of 3,000,000 bytes with 2,000,000 free is refused; one that fits exactly passes.
    // Had DiskSpace left free at its starting 0, the compaction would be refused as well.
    if (number == kCompaction && static_cast<std::int64_t>(size) > free) {
      CheckFailed(8, kNoRoom);
      return false;
    }
    return true;
  }

  void RunTool(int number, const ArchiveOption& option) {
    // The checks come before the option's screen, so the user is not asked to confirm a run that
    // cannot start.
    if (!ToolMayRun(number)) return;
    ShowOptionScreen(option, option.screen);
    if (number != kCompaction) screen_.SetCursor(true);
    const bool confirmed = Confirmed();
    screen_.SetCursor(false);
    if (!confirmed) return;
    if (number == kCompaction) {
      screen_.SetColors(0, 7);
    } else {
      screen_.SetColors(7, 0);
    }
    screen_.ClearPage();
    screen_.Locate(12, option.waiting_column);
    screen_.Print(option.waiting);
    screen_.Locate(number == kCompaction ? 25 : 20, 1);

    // The tool works on the file itself: the database is closed here first and the code table
    // opened again afterwards when the menu had it open.
    const std::string_view database = option.program.substr(option.program.find(' ') + 1);
    IndexedTableStore& store = machine_.store();
    // Noted before the close, because closing the code database would make the table look as if
    // the menu had not had it open.
    const bool codes_were_open = store.IsOpen(kCodeTableFile);
    store.CloseDatabase(machine_.disks().Resolve(database));
    machine_.RunChild(option.program);
    // The second test matters when the tool worked on the plot database: a code table that stayed
    // open through the close must not be opened twice.
    if (codes_were_open && !store.IsOpen(kCodeTableFile)) OpenCodeTable(store);

    if (number == kCompaction) {
      screen_.NewLine();
      screen_.NewLine();
      screen_.Print("Battere un tasto qualsiasi per continuare");
      // Keys typed while the tool was running are thrown away; otherwise one of them would answer
      // the wait at once and the tool's last screen would be gone.
      machine_.DiscardKeys();
      machine_.WaitKey();
    } else {
      machine_.Pause(6);
    }
  }

  void RebuildCodes(const ArchiveOption& option) {
    ShowOptionScreen(option, option.screen);
    // The code list is looked for before the question, and the notice or the question goes on the
    // line after the option's screen.
    if (FileExists(machine_, kCodeListFile) == 0) {
      ShowLines(std::array{ScreenLine{0, 1, kNotActive}});
      machine_.Beep();
      screen_.Locate(12, 20);
      screen_.Print("file CODQVT.DAT:    N O N    T R O V A T O !!!");
      machine_.WaitKey();
      return;
    }
    ShowLines(kQuestionOnly);
    if (!Confirmed()) return;
    screen_.SetColors(16, 7);
    screen_.ClearPage();
    screen_.Locate(10, 10);
    screen_.Print("      attendere:      RIGENERAZIONE ARCHIVIO-CODICI          ");
    screen_.NewLine();
    screen_.NewLine();
    screen_.Print(kFromCodeList);
    screen_.SetColors(7, 0);

    // A rebuild that fails leaves the previous table in place and says so; it never ends with
    // the message that the work is done.
    std::optional<std::string> failure;
    try {
      // Failures arrive in two ways, as a returned error about the code list or as a thrown
      // QvtError. Both end up in one text so that a single screen reports them; exceptions of
      // other types pass through to the caller.
      if (std::optional<CodeListError> error = RebuildCodeTable(machine_, kArchiveMenuRebuild)) {
        failure = error->Text();
      }
    } catch (const QvtError& error) {
      failure = error.file() + ": " + error.reason();
    }
    if (failure) {
      // Both rows are first filled with blanks, so the warning colours reach the full width even
      // when the text is short.
      screen_.Put(24, 1, std::string(kColumns, ' '), Attribute(15, 4));
      // The text is cut to one character less than the row because of the space in front: on 80
      // columns, 1 + 79 fills the row and does not run past it.
      screen_.Put(24, 1, " " + failure->substr(0, kColumns - 1), Attribute(15, 4));
      screen_.Put(25, 1, std::string(kColumns, ' '), Attribute(15, 4));
      screen_.Put(25, 1, kRebuildFailed, Attribute(15, 4));
      machine_.Tone(kRefusalTone, 3);
      machine_.DiscardKeys();
      machine_.WaitKey();
      return;
    }
    screen_.ClearPage();
    machine_.Beep();
    screen_.Put(24, 5, kDone, Attribute(7, 0));
    machine_.WaitKey();
  }

  Machine& machine_;
  TextScreen& screen_;
  // Runs from 1 to kOptions and outlives each redraw, so the menu comes back on the option just
  // used. A program that starts this menu again gets a new object, and with it option 1.
  int current_ = 1;
  // Holds this default until Run reads the real code, which it does before anything else.
  int adapter_code_ = kMonochromeAdapter;
};

}  // namespace

// The menu object is a temporary that lives until Run returns, so nothing of its state is carried
// into the next start. The text passed by the starting program is not used.
Next RunArchiveMenu(Machine& machine, std::string_view) { return ArchiveMenu(machine).Run(); }

}  // namespace qvt
