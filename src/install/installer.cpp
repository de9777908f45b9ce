// INST_QVT: installs the system on a hard disk from its floppies. It asks for the target drive,
// checks its free space, asks for an optional path under which the program directory QVT and
// its data directory QVT\DATIQVT are made, asks for the source drive and the floppy type, then
// copies the files of the install lists floppy by floppy, asking for each floppy in turn. Every
// copy is checked against the floppy's bytes before the installation goes on.
#include <array>
#include <cctype>
#include <string>

#include "install/install_files.h"
#include "install/install_programs.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/printing/pause_key.h"
#include "lib/scrkit/disk_routines.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

// Room for the programs, the help and documentation files and a first load of plots.
constexpr std::int32_t kAdvisedFreeBytes = 2500000;
constexpr double kTitlePause = 5;
constexpr int kShortageTone = 300;
constexpr int kFirstStatusRow = 7;
constexpr std::size_t kLongestPath = 60;

constexpr std::uint8_t kNormal = Attribute(7, 0);
constexpr std::uint8_t kInverse = Attribute(0, 7);
constexpr std::uint8_t kBlinkingInverse = Attribute(16, 7);

struct TitleLine {
  int row;
  std::string_view text;
};
constexpr std::array kTitle = {
    TitleLine{3, "REGIONE DEL KORBAL"},
    TitleLine{5, "ASSESSORATO DELLA CAMPELLIA"},
    TitleLine{7, "SEGRETERIA GENERALE"},
    TitleLine{8, "DI TERZANO"},
    TitleLine{10, "DIPARTIMENTO FORESTE DI BOSCANDIA"},
    TitleLine{13, "SERVIZIO FORESTALE"},
    TitleLine{14, "DI DORMELLO"},
};

constexpr std::array kDescription = {
    "  Il presente programma installa il software denominato  'QVT'  per la tenuta   "_pc,
    "dei Piani di Assestamento Forestale nel disco fisso del vostro PC.              "_pc,
    "  L'installazione prevede  la creazione  (nel drive che assegnerà l'utente)  di "_pc,
    "due directory:   \\QVT e \\QVT\\DATIQVT dove verranno copiati ordinatamente i file "_pc,
    "che costituiscono gli insiemi dei programmi e dei dati accessori.               "_pc,
    "  Lo spazio libero a disposizione nel disco sul quale verrà operata la presente "_pc,
    "installazione è consigliabile sia di almeno 2.500.000 bytes  (necessari a conte-"_pc,
    "nere i programmi, i dati accessori,  i files di documentazione e di HELP ed una "_pc,
    "quantità di dati che l'utente caricherà);      N.B.: lo spazio ulteriore richie-"_pc,
    "sto per la memorizzazione dei dati di ogni particella sarà di circa 2000 bytes)."_pc,
};

constexpr std::string_view kContinueLine =
    "               un tasto qualsiasi per continuare - ESC per uscire               ";
constexpr std::string_view kExitLine =
    "                       un tasto qualsiasi per uscire               ";
constexpr std::string_view kKeyLine = " un tasto qualsiasi per continuare - ESC per uscire ";
constexpr std::string_view kStartKeyLine =
    " battere un tasto qualsiasi per partire - ESC per uscire";

constexpr PauseStyle kInstallPause{
    .text = " Pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire",
    .return_program = ""};

// The free bytes as the free-space line shows them: twelve positions, the thousands parted by
// commas (the picture ###,###,###, whose last comma is a position of the field too).
std::string FreeBytes(std::int32_t bytes) { return NumberMask("####,###,###", bytes); }

// The typed path as a directory from the root: upper case, a leading "\" and a trailing "\"
// ("abc\" and "\ABC" both give "\ABC\"; nothing gives "\").
std::string NormalPath(std::string_view typed) {
  std::string path = Upper(Trim(typed));
  if (!path.starts_with("\\")) path.insert(0, "\\");
  if (path.size() > 1 && path.ends_with("\\")) path.pop_back();
  if (path != "\\") path += "\\";
  return path;
}

// A path stays below the root of the target drive: plain names only, no "." or "..", no drive,
// no second kind of separator and no wildcard.
bool PathStaysOnDrive(std::string_view path) {
  std::string_view rest = path.substr(1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\\');
    const std::string_view name = rest.substr(0, end);
    if (name.empty() || name == "." || name == "..") return false;
    for (const char ch : name) {
      if (static_cast<unsigned char>(ch) < ' ' ||
          std::string_view(":/*?\"<>|").find(ch) != std::string_view::npos) {
        return false;
      }
    }
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return true;
}

class Installer {
 public:
  Installer(Machine& machine, const FileCopier& copy)
      : machine_(machine), screen_(machine.screen()), disks_(machine.disks()), copy_(copy) {}

  Next Run() {
    machine_.SetScreenMode(0);
    screen_.SetActivePage(0);
    screen_.SetVisiblePage(0);
    screen_.ResetPrintZone();
    screen_.SetColors(7, 0);
    machine_.ArmTrap(key::kF10, [this] { Pause(); });
    ShowTitle();
    AskTarget();
    Confirm();
    AskSource();
    AskFloppyType();
    CopyAll();
    Finish();
    return Next::End();
  }

 private:
  [[noreturn]] void Quit(int exit_code = 0) {
    machine_.CloseAllFiles();
    machine_.Leave(Next::End(exit_code));
  }
  Key KeyOrQuit() {
    const Key key = machine_.WaitKey();
    if (key == key::kEsc) Quit();
    return key;
  }
  // F10: a pause on row 25, wherever the installation stands.
  void Pause() {
    const int row = screen_.CursorRow(), column = screen_.CursorColumn();
    screen_.Locate(25, 1);
    PauseOnEscape(machine_, kInstallPause);
    screen_.Locate(row, column);
  }
  void At(int row, std::string_view text) {
    screen_.Locate(row, 1);
    screen_.Print(text);
  }
  void BlinkingLine(std::string_view text) {
    screen_.Put(25, 1, std::string(kColumns, ' '), kNormal);
    screen_.Put(25, 1, text, kBlinkingInverse);
  }
  // A failure of the target: the message, then Esc ends and any other key goes back.
  void Refuse(std::string_view message) {
    machine_.Beep();
    At(23, message);
    At(24, kKeyLine);
    KeyOrQuit();
  }

  void ShowTitle() {
    screen_.ClearPage();
    screen_.SetCursor(false);
    for (const auto& line : kTitle) screen_.Put(line.row, 20, line.text, kNormal);
    screen_.Put(18, 10, "         Installazione del Software e dei Dati per la        ", kInverse);
    screen_.Put(19, 10, " A R V E N I S C O ", kInverse);
    machine_.Pause(kTitlePause);
    screen_.ClearPage();
  }

  // Description, target drive, free space and path, until they are right.
  void AskTarget() {
    for (;;) {
      screen_.SetColors(7, 0);
      screen_.ClearPage();
      for (std::size_t i = 0; i < kDescription.size(); ++i) {
        screen_.Put(static_cast<int>(i) + 2, 1, kDescription[i], kNormal);
      }
      At(16, " BATTERE LA LETTERA CORRISPONDENTE AL DRIVE/hd SU CUI INSTALLARE (C,D,...):  ");
      machine_.DiscardKeys();
      drive_ = std::string{DriveLetter("CDEFGHIJKLMNOPQRSTUVWXYZ", false), ':'};
      screen_.Print(drive_);
      if (scrkit::DriveStatus(machine_, drive_) != 0) {
        Refuse(" attenzione : drive " + drive_ + " non esistente !");
        continue;
      }
      std::int32_t total = 0, free = 0;
      scrkit::DiskSpace(machine_, drive_, total, free);
      if (free < kAdvisedFreeBytes) Shortage(free);
      At(18, " Spazio libero trovato sul drive " + drive_ + FreeBytes(free) + " bytes");
      BlinkingLine(kContinueLine);
      KeyOrQuit();
      screen_.Put(25, 1, std::string(kColumns, ' '), kNormal);
      At(21, " INDICARE ( facoltativamente ) il CAMMINO DI RICERCA, nel drive " + drive_ +
                 " sotto cui");
      At(22, " creare le directory ed installare il software (ENTER = sotto ROOT): ");
      path_ = NormalPath(ReadLine());
      if (!PathStaysOnDrive(path_) || !disks_.IsDirectory(drive_ + path_)) {
        Refuse(" attenzione : cammino " + drive_ + path_ + " non esistente !");
        continue;
      }
      return;
    }
  }

  // A key among `letters` (either case), Enter for the current drive when `enter_keeps`; any
  // other key beeps.
  char DriveLetter(std::string_view letters, bool enter_keeps) {
    for (;;) {
      const Key key = KeyOrQuit();
      if (enter_keeps && key == key::kEnter) return disks_.CurrentDrive();
      if (key.size() == 1) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        if (letters.find(letter) != std::string_view::npos) return letter;
      }
      machine_.Beep();
    }
  }

  void Shortage(std::int32_t free) {
    machine_.Tone(kShortageTone, 2);
    At(18, "Spazio libero trovato sul drive " + drive_ + FreeBytes(free) +
               "bytes insufficienti per copiare il file di estrazione");
    At(20, "Battere un tasto qualsiasi per continuare");
    machine_.WaitKey();
    At(21, " Spazio libero trovato sul drive " + drive_ + FreeBytes(free) + " bytes");
    machine_.Beep();
    At(22, " ATTENZIONE: E` OPPORTUNO VERIFICARE LO SPAZIO LIBERO SUL DISCO " + drive_);
    At(23, " ( è consigliabile ottenere lo spazio necessario  uscendo dall'installazione )"_pc);
    BlinkingLine(kExitLine);
    machine_.WaitKey();
    Quit();
  }

  // The typed answer, echoed as it is typed; Backspace takes back a character.
  std::string ReadLine() {
    const int row = screen_.CursorRow(), column = screen_.CursorColumn();
    std::string text;
    screen_.SetCursor(true);
    for (;;) {
      const Key key = KeyOrQuit();
      if (key == key::kEnter) break;
      if (key == key::kBackspace) {
        if (!text.empty()) text.pop_back();
      } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ' &&
                 text.size() < kLongestPath) {
        text += key;
      }
      screen_.Locate(row, column);
      screen_.Print(text + " ");
      const int at = column - 1 + static_cast<int>(text.size());
      screen_.Locate(row + at / kColumns, at % kColumns + 1);
    }
    screen_.SetCursor(false);
    return text;
  }

  std::string ProgramDirectory() const { return drive_ + path_ + "QVT"; }
  std::string DataDirectory() const { return ProgramDirectory() + "\\DATIQVT"; }

  void Confirm() {
    screen_.ClearPage();
    At(10, " I passi seguenti opereranno l'installazione sull'hard disk nelle directory ");
    At(12, "          " + ProgramDirectory() + "      e      " + DataDirectory());
    BlinkingLine(kContinueLine);
    KeyOrQuit();
    disks_.MakeDirectory(ProgramDirectory());
    disks_.MakeDirectory(DataDirectory());
  }

  void AskSource() {
    screen_.ClearPage();
    const std::string current{disks_.CurrentDrive(), ':'};
    const bool on_floppy = disks_.CurrentDrive() == 'A' || disks_.CurrentDrive() == 'B';
    if (on_floppy) {
      At(10, " Se non si esegue il caricamento dal drive '" + current +
                 "' battere la lettera corrisponden- te al floppy/drive da utilizzare (A o B) "
                 "(altrimenti battere INVIO/ENTER):     ");
    } else {
      At(10, " L'installazione non prevede di eseguire il caricamento dal drive '" + current +
                 "' battere  ");
      At(11, "la lettera corrispondente al floppy/drive da utilizzare (A o B):                ");
    }
    source_ = std::string{DriveLetter("AB", on_floppy), ':'};
  }

  void AskFloppyType() {
    screen_.ClearPage();
    At(15, "        Scegliere il tipo di floppy utilizzato ed inserito nel drive " + source_);
    At(16, "         (utilizzare \x18\x19 per selezionare - INVIO/ENTER per confermare).");
    screen_.Put(20, 47, "\x18", kNormal);
    screen_.Put(21, 47, "\x19", kNormal);
    const auto types = FloppyTypes();
    const int count = static_cast<int>(types.size());
    int chosen = 0;
    for (;;) {
      for (int i = 0; i < count; ++i) {
        screen_.Put(19 + i, 28, types[i].menu_line, i == chosen ? kInverse : kNormal);
      }
      const Key key = KeyOrQuit();
      if (key == key::kEnter) break;
      if (key == key::kDown) chosen = (chosen + 1) % count;
      if (key == key::kUp) chosen = (chosen + count - 1) % count;
    }
    type_ = &types[chosen];
  }

  // --- The copy sequence: lines run down the screen, which scrolls above row 25 ---
  void Line(std::string_view text) {
    screen_.Print(text);
    screen_.NewLine();
  }
  void InverseLine(std::string_view text) {
    screen_.SetColors(0, 7);
    std::string row(text.substr(0, kColumns));
    row.resize(kColumns, ' ');
    screen_.Print(row);
    screen_.SetColors(7, 0);
    screen_.NewLine();
  }
  void ChangeFloppy(std::string_view out, std::string_view in) {
    machine_.Beep();
    InverseLine(" Togliere il floppy " + std::string(out) + " da " + source_ +
                " ed inserirvi il floppy " + std::string(in));
    Line(kStartKeyLine);
    KeyOrQuit();
  }

  void CopyAll() {
    screen_.ClearPage();
    screen_.SetPrintZone(1, kRows - 1);
    screen_.Locate(1, 1);
    Line("INIZIO INSTALLAZIONE:");
    for (;;) {
      machine_.Beep();
      InverseLine(" Nel drive " + source_ + std::string(type_->insert_line));
      Line(" battere un tasto qualsiasi per partire - ESC per uscire ");
      KeyOrQuit();
      std::int32_t total = 0, free = 0;
      scrkit::DiskSpace(machine_, source_, total, free);
      if (total == -1) {
        Line("Inserire il floppy nel Driver");
      } else if (total != type_->disk_size) {
        Line("Inserire il floppy giusto nel Driver");
      } else {
        break;
      }
    }
    if (screen_.CursorRow() < kFirstStatusRow) screen_.Locate(kFirstStatusRow, 1);

    const auto floppies = type_->floppies;
    bool skipped_on_request = false;
    for (std::size_t i = 0; i < floppies.size(); ++i) {
      const Floppy& floppy = floppies[i];
      if (floppy.plan_files) {
        CopyPlanFiles(floppies[i - 1].label, floppy.label);
        continue;
      }
      if (floppy.on_request) {
        skipped_on_request = !AskInternalUse();
        if (skipped_on_request) continue;
      } else if (i > 0 && !skipped_on_request) {
        if (floppies[i - 1].on_request) {
          ChangeFloppy("PROGRAMMI", floppy.label);
        } else {
          ChangeFloppy(floppies[i - 1].label, floppy.label);
        }
      }
      skipped_on_request = false;
      CopyRange(floppy);
    }
  }

  // An installation for internal use takes the optional programs too, and needs them.
  bool AskInternalUse() {
    machine_.Beep();
    Line(" Se si sta operando una installazione per uso interno al BOSCANDIA   ");
    Line(" inserire il floppy PROGRAMMI-2 e battere <ENTER>  -  altrimenti");
    Line(" inserire il floppy DATI-1   e    battere <ESC>");
    internal_use_ = machine_.WaitKey() != key::kEsc;
    return internal_use_;
  }

  void CopyRange(const Floppy& floppy) {
    const bool programs = floppy.list == FileList::kPrograms;
    for (const InstallFile& file : FileListOf(floppy.list)) {
      if (!Holds(floppy, floppy.list, file.entry)) continue;
      CopyEntry(file, programs ? ProgramDirectory() : DataDirectory());
      if (programs && file.entry == kRuntimeEntry) EnterProgramDirectory();
    }
  }

  // The program directory becomes the current directory of the target drive.
  void EnterProgramDirectory() {
    try {
      disks_.ChangeDirectory(ProgramDirectory());
    } catch (const FileError&) {
      // As at a prompt: a failed CD leaves the current directory as it was.
    }
  }

  std::string SourcePath(std::string_view name) const { return source_ + "\\" + std::string(name); }
  bool Present(std::string_view name) const {
    const auto size = disks_.Size(SourcePath(name));
    return size && *size > 0;
  }
  bool Mandatory(const InstallFile& file) const {
    return file.need == Need::kMandatory || (file.need == Need::kInternalUse && internal_use_);
  }
  void StatusLine(const InstallFile& file) {
    Line("Copia in corso: " + NumberText(file.entry) + ") - " + std::string(file.name) +
         std::string(41, ' '));
  }

  void CopyEntry(const InstallFile& file, const std::string& target_directory) {
    // The plan files come with their own wildcard copy from the last floppy.
    if (file.name == kPlanFilePattern) return;
    if (Mandatory(file)) {
      StatusLine(file);
      while (!Present(file.name)) {
        machine_.Beep();
        Line("");
        Line("COPIA IMPOSSIBILE - " + SourcePath(file.name) +
             " assente / 0 bytes - PROGRAMMA ARRESTATO");
        Line("VERIFICARE CHE IL FLOPPY SIA QUELLO GIUSTO");
        Line("Battere ESC per uscire - un ALTRO TASTO per riprovare");
        Line("");
        KeyOrQuit();
      }
    } else {
      if (!Present(file.name)) return;
      StatusLine(file);
    }
    CopyChecked(SourcePath(file.name), target_directory + "\\" + std::string(file.name));
    machine_.CheckTraps();
    machine_.DiscardKeys();
  }

  // Copies and compares what arrived with the floppy's bytes. A copy that differs is deleted;
  // a copy that failed on the way has left the target as it was (files are replaced whole).
  // Either way the installation stops.
  void CopyChecked(const std::string& from, const std::string& to) {
    bool copied = false, arrived = false;
    try {
      const std::string bytes = disks_.Read(from);
      if (copy_) {
        copy_(disks_, from, to);
      } else {
        disks_.Copy(from, to);
      }
      copied = true;
      arrived = disks_.Read(to) == bytes;
    } catch (const FileError&) {
      // reported below
    }
    if (arrived) return;
    if (copied) DeleteBadCopy(to);
    machine_.Beep();
    Line("");
    Line("COPIA NON RIUSCITA - VERIFICARE HARD DISK - PROGRAMMA ARRESTATO");
    machine_.WaitKey();
    Quit(1);
  }
  void DeleteBadCopy(const std::string& to) {
    try {
      disks_.Delete(to);
    } catch (const FileError&) {
      // a copy that cannot be deleted either: the message says enough
    }
  }

  void CopyPlanFiles(std::string_view previous, std::string_view last) {
    Line(" Nel caso che i dati del/dei file/s tipo P???_?.DAT siano in un " +
         std::string(type_->plan_floppy) + " floppy ");
    Line(" togliere il floppy " + std::string(previous) + " da " + source_ +
         " ed inserirvi il floppy " + std::string(last));
    KeyOrQuit();
    Line("Copia in corso: " + std::string(kPlanFilePattern));
    const auto names = disks_.List(source_ + "\\", kPlanFilePattern);
    for (const auto& name : names) {
      Line(SourcePath(Upper(name)));
      CopyChecked(SourcePath(name), DataDirectory() + "\\" + Upper(name));
    }
    Line("        " + std::to_string(names.size()) + " file copiati");
  }

  void Finish() {
    machine_.Beep();
    InverseLine(" Installazione terminata - Togliere l'ultimo floppy dal drive " + source_);
    Line(std::string(" Ora si può iniziare il lavoro (i programmi risiedono nella directory "_pc) +
         ProgramDirectory() + ")" + " :");
    Line(type_->end_line);
    machine_.CloseAllFiles();
  }

  Machine& machine_;
  TextScreen& screen_;
  Disks& disks_;
  const FileCopier& copy_;
  std::string drive_;   // "C:"
  std::string path_;    // "\" or "\ABC\"
  std::string source_;  // "A:"
  const FloppyType* type_ = nullptr;
  bool internal_use_ = false;
};

}  // namespace

Next Install(Machine& machine, const FileCopier& copy) {
  Next next;
  try {
    next = Installer(machine, copy).Run();
  } catch (const LeaveProgram& leave) {
    next = leave.next;
  }
  machine.DisarmTrap(key::kF10);
  return next;
}

Next RunInstaller(Machine& machine, std::string_view) { return Install(machine, {}); }

}  // namespace qvt
