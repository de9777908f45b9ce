/*
 * Copies a file of the data directory to a floppy in drive A or B, led by a dialog that comes back
 * until the copy has been tried or Esc is pressed. Each try tests the drive, then an existing file
 * of the same name, then the free room, and only then writes. A refusal at one of these tests
 * waits for a key and returns to the dialog. Once writing has begun the dialog does not return,
 * whether the copy succeeds or fails.
 */
#include "lib/exchange/floppy_copy.h"

#include <string>

#include "lib/numbers/number_mask.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/plan_export_file.h"
#include "lib/scrkit/disk_routines.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kRefusalTone = 300;
constexpr std::string_view kByteCount = "#,###,###,";
constexpr std::string_view kAnyKey = "Battere un tasto qualsiasi per continuare";

class FloppyCopy {
 public:
  FloppyCopy(Machine& machine, std::string_view file_name, std::int64_t size)
      : machine_(machine),
        screen_(machine.screen()),
        file_name_(file_name),
        source_(std::string(kDataDirectory) + std::string(file_name)),
        size_(size) {}

  // Keys other than A, B (in either case) and Esc simply draw the dialog again.
  void Run() {
    for (;;) {
      ShowDialog();
      const Key key = ReadDrive();
      if (key == key::kEsc) return;
      const std::string drive = Upper(key);
      if (drive != "A" && drive != "B") continue;
      if (Attempt(drive)) return;
    }
  }

 private:
  void Line(std::string_view text = {}) {
    screen_.Print(text);
    screen_.NewLine();
  }
  void Colors(int foreground, int background) { screen_.SetColors(foreground, background); }
  // Dropping typed-ahead keys first keeps a message from vanishing unread, since the dialog that
  // may follow clears the page.
  void WaitForKey() {
    Line(kAnyKey);
    machine_.DiscardKeys();
    machine_.WaitKey();
  }

  void ShowDialog() {
    Colors(7, 0);
    screen_.ClearPage();
    machine_.Beep();
    screen_.Locate(10, 1);
    screen_.Print("COPIATURA DEL FILE (dei dati estratti)   ");
    Colors(0, 7);
    screen_.Print(" " + source_ + " ");
    Colors(7, 0);
    Line("   SU FLOPPY DISK");
    Line();
    Line();
    Colors(0, 7);
    Line("     Inserire in un drive un dischetto con almeno " +
         NumberMask(kByteCount, static_cast<double>(size_)) + " bytes liberi      ");
    Colors(7, 0);
    Line();
    Line();
    Line(" Battere il nome del drive (A oppure B) su cui si desidera effettuare la copia");
    Line();
  }

  // The cursor is visible only during the wait. One-character keys are echoed in upper case,
  // except Esc, which has no letter to show; longer key codes are not echoed. The key is returned
  // as typed, so the caller must fold its case.
  Key ReadDrive() {
    screen_.SetCursor(true);
    screen_.Print(" (se invece non si desidera effettuare la copia battere ESC): ");
    machine_.DiscardKeys();
    const Key key = machine_.WaitKey();
    if (key.size() == 1 && key != key::kEsc) screen_.Print(Upper(key));
    screen_.SetCursor(false);
    return key;
  }

  // One try on the drive; false when the dialog must be shown again.
  bool Attempt(const std::string& drive) {
    // This test comes first because the later steps all use the disk in the drive.
    if (scrkit::DriveStatus(machine_, drive) != 0) {
      machine_.Tone(kRefusalTone, 2);
      Colors(7, 0);
      Line();
      Line();
      Line(std::string("Non c'è floppy nel Drive "_pc) + drive +
           ":  inserire un dischetto e riprovare");
      WaitForKey();
      return false;
    }
    const std::string target = drive + ":\\" + file_name_;
    std::int64_t older_copy = 0;
    if (FileExists(machine_, target) == 1) {
      Line();
      Line();
      Line(" FILE " + target + std::string("  già esistente !!! "_pc));
      screen_.Print(" Si vuole sovrascriverlo? (S/N)             ");
      // Anything but S keeps the floppy's file and leads back to the dialog, where another disk or
      // drive can be chosen.
      const bool yes = AnswerYes();
      screen_.NewLine();
      if (!yes) {
        Line();
        Line("Il file non verrà sovrascritto"_pc);
        Line();
        WaitForKey();
        return false;
      }
      // The older copy is replaced only once the new one is whole: its room counts as free.
      older_copy = static_cast<std::int64_t>(machine_.disks().Size(target).value_or(0));
    }
    std::int32_t total = 0;
    std::int32_t free = 0;
    scrkit::DiskSpace(machine_, drive, total, free);
    const std::int64_t room = static_cast<std::int64_t>(free) + older_copy;
    // Equal room is enough: a file of 360,000 bytes passes with exactly 360,000 and is refused
    // with 359,999. The size is the one given by the caller, not measured again here.
    if (room < size_) {
      machine_.Tone(kRefusalTone, 2);
      Line();
      Line();
      Line();
      Colors(0, 7);
      Line("Spazio libero trovato sul drive " + drive +
           NumberMask(kByteCount, static_cast<double>(room)) + " bytes insufficienti per la copia");
      Colors(7, 0);
      Line();
      Line("Sostituire il floppy con un altro con più spazio libero"_pc);
      Line();
      WaitForKey();
      return false;
    }
    Line();
    Line();
    Line(" Spazio libero sul Drive " + drive + ":" +
         NumberMask(kByteCount, static_cast<double>(room)) + " bytes (sufficienti per la copia)");
    Line();
    Line(" COPIA IN CORSO");
    machine_.Refresh(true);
    if (!CopyAndCheck(target)) {
      machine_.Tone(kRefusalTone, 2);
      Line();
      Colors(31, 4);
      // Each of the two texts is padded with blanks to 80 columns, so the second falls on the next
      // row without a line end between them.
      screen_.Print(
          "          ATTENZIONE:   LA COPIA SU FLOPPY NON E` ANDATA A BUON FINE            ");
      screen_.Print(
          "                     RIPROVARE CON UN ALTRO FLOPPY                              ");
    }
    Colors(7, 0);
    Line();
    Line();
    WaitForKey();
    // True means that the try is over, not that it succeeded: a failed copy arrives here as well,
    // after its warning.
    return true;
  }

  // The answer is echoed when it is a single character, so that it stands after the question on
  // the screen.
  bool AnswerYes() {
    machine_.DiscardKeys();
    const Key key = machine_.WaitKey();
    if (key.size() == 1) screen_.Print(Upper(key));
    return Upper(key) == "S";
  }

  // The copy is good only when the floppy holds the file's very bytes.
  bool CopyAndCheck(const std::string& target) {
    // The whole file is held in memory, written, then read back and compared. A FileError from any
    // of the three steps is shown with its file and reason and becomes false, so Attempt prints
    // its warning for an error and for a mismatch alike.
    try {
      const Disks& disks = machine_.disks();
      const std::string bytes = disks.Read(source_);
      disks.Replace(target, bytes);
      return disks.Read(target) == bytes;
    } catch (const FileError& error) {
      Line(" " + error.file() + ": " + error.reason());
      return false;
    }
  }

  Machine& machine_;
  TextScreen& screen_;
  std::string file_name_;
  std::string source_;
  std::int64_t size_;
};

}  // namespace

// Returns when the user gives up or a copy has been tried, without telling the caller which. The
// size should be that of the file now in the data directory, because the dialog and the room test
// rely on it.
void CopyToFloppy(Machine& machine, std::string_view file_name, std::int64_t size) {
  FloppyCopy(machine, file_name, size).Run();
}

}  // namespace qvt
