/*
 * Drives the installer with scripted keys against floppies laid out as directories, and judges it
 * by exit code, screens shown and files on the target drive. A test usually lays out the floppies,
 * queues its keys and then calls Install, which returns only when the installation has ended, so
 * everything it will read must be queued beforehand. The drives, keys, screens and record of
 * inserted floppies belong to the fixture, so a test that installs more than once must reset what
 * an earlier run left. Installing from a batch file, failed copies, wrong floppies, refused paths
 * and too little room are covered besides the plain runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/install_programs.h"
#include "install/installer_fixture.h"
#include "platform/errors.h"

namespace qvt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::InstallerTest;
using ::testing::Not;

// One installation and what it must leave behind. Type 4 needs two rows because the internal-use
// answer changes both the floppies asked for and the programs copied.
struct TypeCase {
  int type;
  bool internal_use;
  // Each row has as many keys as floppies, with {Enter} or {Esc} counted as one key: "1{Enter}23"
  // goes with four labels, "1{Esc}2" with three, since PROGRAMMI-2 is then not asked for.
  std::string keys_after_type;  // one a floppy change, Esc for no internal use
  // Labels in the order they must be asked for; the comparison is sensitive to order.
  std::vector<std::string> floppies;
  bool with_installer;
  // Covers CAMBIQVT, INDEFQVT and DISKVER, which come together or not at all.
  bool with_optional_programs;
  bool with_manual_sources;
};

TEST_F(InstallerTest, InstallsEachFloppyTypeAskingForItsFloppiesInTurn) {
  const std::vector<TypeCase> cases = {
      {1,
       false,
       "12345678",
       {"PROGRAMMI-1", "PROGRAMMI-2", "PROGRAMMI-3", "PROGRAMMI-4", "DATI-1", "DATI-2", "DATI-3",
        "DATI-4"},
       false,
       false,
       false},
      {2,
       false,
       "12345",
       {"PROGRAMMI-1", "PROGRAMMI-2", "DATI-1", "DATI-2", "DATI-3"},
       false,
       false,
       false},
      {3, false, "1234", {"PROGRAMMI-1", "PROGRAMMI-2", "DATI-1", "DATI-2"}, true, true, true},
      {4, false, "1{Esc}2", {"PROGRAMMI-1", "DATI-1", "DATI-2"}, true, false, true},
      {4, true, "1{Enter}23", {"PROGRAMMI-1", "PROGRAMMI-2", "DATI-1", "DATI-2"}, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.internal_use ? " for internal use" : ""));
    // Without this, CAMBIQVT.EXE from the type 3 run would still be there for type 4 without
    // internal use, which expects it to be absent.
    fs::remove_all(home.path() / "C" / "QVT");
    inserted.clear();
    in_drive.clear();
    internal_use = c.internal_use;
    LayOut(c.type);
    keys.Type(KeysUpToTheType(c.type) + c.keys_after_type);
    EXPECT_EQ(Install(machine, {}).exit_code, 0);
    // A key left over means that the installer asked for fewer floppies or answers than the row
    // allows for.
    EXPECT_EQ(keys.KeysLeft(), 0u);
    EXPECT_THAT(inserted, ElementsAreArray(c.floppies));

    // What arrived is what the floppies carry, byte for byte.
    for (const auto& entry : fs::recursive_directory_iterator(home.path() / "C" / "QVT")) {
      // The walk also yields directories such as DATIQVT, which have no bytes to compare.
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), home.path() / "C" / "QVT");
      // P001_A.DAT is compared with the copy on the type's last floppy; the other files are
      // compared with the delivery, which has the same layout as the installed directory.
      const fs::path source =
          relative.filename() == "P001_A.DAT"
              ? floppies / std::string(type->floppies.back().label) / "P001_A.DAT"
              : delivery / relative;
      EXPECT_EQ(Read(entry.path()), Read(source)) << relative;
    }
    // The walk above checks only files that arrived and would pass on an empty directory, so the
    // required ones are named here.
    for (const char* name :
         {"QVT.BAT", "QVTRT.SO", "LOGOQVT.EXE", "MENU0QVT.EXE", "STRIEQV1.EXE", "STRIEQV2.EXE",
          "TABPAQVT.EXE", "DATIQVT/MASC-R.MAS", "DATIQVT/TAVCUB.TAB", "DATIQVT/AMBIEQVT.DAT",
          "DATIQVT/DOCGEQVT.HND", "DATIQVT/P001_A.DAT"}) {
      EXPECT_TRUE(Installed(name)) << name;
    }
    EXPECT_EQ(Installed("INST_QVT.EXE"), c.with_installer);
    for (const char* name : {"CAMBIQVT.EXE", "INDEFQVT.EXE", "DISKVER.EXE"}) {
      EXPECT_EQ(Installed(name), c.with_optional_programs) << name;
    }
    EXPECT_EQ(Installed("DATIQVT/CODQVT.DOC"), c.with_manual_sources);
    EXPECT_FALSE(Installed("RASTOUT.EXE"));  // on no floppy's range
    // Files that no floppy carries are passed over without a status line.
    EXPECT_THAT(AllScreens(), Not(HasSubstr("PROISAMD.EXE")));
    EXPECT_THAT(AllScreens(), Not(HasSubstr("QVT.PIC")));
    EXPECT_THAT(keys.ScreenText(), HasSubstr("Installazione terminata - Togliere l'ultimo floppy"));
    EXPECT_EQ(disks.CurrentDirectory(), "C:\\QVT");
  }
}

TEST_F(InstallerTest, TheInstalledSystemStartsFromItsBatchFile) {
  // An empty drive D:, with the path typed as it comes.
  fs::create_directories(home.path() / "D" / "ABC");
  LayOut(4);
  // The path is typed in lower case with a trailing backslash and must come out as D:\ABC\QVT.
  // Three Downs lead from the first type to the fourth, matching LayOut(4).
  keys.Type(
      "D{Enter}abc\\{Enter}{Enter}A{Down}{Down}{Down}{Enter}"
      "1{Esc}2");
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  EXPECT_THAT(AllScreens(), HasSubstr("D:\\ABC\\QVT      e      D:\\ABC\\QVT\\DATIQVT"));
  EXPECT_THAT(keys.ScreenText(), HasSubstr("nella directory D:\\ABC\\QVT"));
  // QVT is started below by its bare name, so the installer must have left the new directory
  // current; going on without that would tell nothing.
  ASSERT_EQ(disks.CurrentDirectory(), "D:\\ABC\\QVT");

  // QVT: the title, then the menu, which finds the installed programs.
  std::string menu;
  // The screen is copied while the menu is still up; by the time RunCommand returns, Esc and S
  // have left it.
  machine.ArmTrap("q", [&] { menu = keys.ScreenText(); });
  keys.Type("q{Esc}S");
  machine.started_by_hand = false;
  EXPECT_EQ(RunCommand(machine, AllPrograms(), "QVT"), 0);
  EXPECT_TRUE(fs::exists(home.path() / "D" / "ABC" / "QVT" / "MODO-ADP.TMP"));  // the title ran
  EXPECT_THAT(menu, HasSubstr("REGIONE DEL KORBAL"));
  EXPECT_THAT(menu, HasSubstr("ELABORAZIONI  ed  AGGREGAZIONI"));
  EXPECT_THAT(menu, Not(HasSubstr("Errore")));
}

TEST_F(InstallerTest, LeavesAPlotDatabaseAlreadyThereAsItWas) {
  const fs::path data = home.path() / "C" / "QVT" / "DATIQVT";
  // The two databases are treated in opposite ways: the plots are kept, while the code database is
  // replaced by the delivered one.
  Write(data / "DATITQVT.MDB", "the plots of a whole plan");
  Write(data / "CODQVT.MDB", "an old code database");
  LayOut(4);
  keys.Type(KeysUpToTheType(4) + "1{Esc}2");
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  EXPECT_EQ(Read(data / "DATITQVT.MDB"), "the plots of a whole plan");
  EXPECT_EQ(Read(data / "CODQVT.MDB"), Read(delivery / "DATIQVT" / "CODQVT.MDB"));
}

TEST_F(InstallerTest, AChecksWrongCopyStopsTheInstallationWithAnErrorCode) {
  LayOut(4);
  // A copy that arrives altered is found by its content and deleted.
  const FileCopier altering = [](const Disks& disks, std::string_view from, std::string_view to) {
    disks.Copy(from, to);
    if (Upper(to).ends_with("MENU0QVT.EXE")) disks.Append(to, "x");
  };
  keys.Type(KeysUpToTheType(4) + "1{Enter}");
  const Next next = Install(machine, altering);
  EXPECT_NE(next.exit_code, 0);
  EXPECT_THAT(keys.ScreenText(),
              HasSubstr("COPIA NON RIUSCITA - VERIFICARE HARD DISK - PROGRAMMA ARRESTATO"));
  // Copying follows a fixed order: files before the bad one stay, the bad one is deleted, later
  // ones are never begun.
  EXPECT_TRUE(Installed("LOGOQVT.EXE"));
  EXPECT_FALSE(Installed("MENU0QVT.EXE"));
  EXPECT_FALSE(Installed("MENUFQVT.EXE"));  // nothing after it

  // A copy that cannot be written whole (a full disk) stops the program just so.
  fs::remove_all(home.path() / "C" / "QVT");
  // 2,600,000 bytes are enough to pass the check for room, as QVT.BAT still gets copied, but
  // QVTRT.SO with 3,000,000 cannot fit.
  Write(home.path() / "C" / std::string(kDiskSizeFile), "2600000\n");
  Write(floppies / "PROGRAMMI-1" / "INST_QVT.EXE", "the installer");
  Write(floppies / "PROGRAMMI-1" / "QVTRT.SO", std::string(3000000, 'x'));
  keys.Type(KeysUpToTheType(4) + "1{Enter}");
  inserted.clear();
  in_drive.clear();
  machine.started_by_hand = true;
  // INST_QVT is run by name from the floppy this time, so A: must be the current drive.
  disks.ChangeDrive('A');
  EXPECT_NE(RunCommand(machine, AllPrograms(), "INST_QVT"), 0);
  EXPECT_THAT(keys.ScreenText(), HasSubstr("COPIA NON RIUSCITA"));
  EXPECT_TRUE(Installed("QVT.BAT"));
  EXPECT_FALSE(Installed("QVTRT.SO"));
}

TEST_F(InstallerTest, AsksAgainForAFloppyThatIsMissingWrongOrIncomplete) {
  LayOut(4);
  mistakes = {"", home.path() / "floppies" / "720K"};
  const fs::path logo = floppies / "PROGRAMMI-1" / "LOGOQVT.EXE";
  const std::string logo_bytes = Read(logo);
  fs::remove(logo);
  // Puts the missing program back once the error is on screen, so that the next attempt finds it.
  on_key = [&](const std::string& screen) {
    if (screen.find("COPIA IMPOSSIBILE") != std::string::npos) Write(logo, logo_bytes);
  };
  // The first two floppies are none and a 720 Kb one; then the right one lacks a program.
  fs::create_directories(home.path() / "floppies" / "720K");
  Write(home.path() / "floppies" / "720K" / std::string(kDiskSizeFile), "730112\n");
  // 1 and 2 answer for the two wrong floppies and 3 for the right one; r tries the failed copy
  // again, and {Esc}2 finishes as in a plain type 4 run.
  keys.Type(KeysUpToTheType(4) + "123r{Esc}2");
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  const std::string all = AllScreens();
  EXPECT_THAT(all, HasSubstr("Inserire il floppy nel Driver"));
  EXPECT_THAT(all, HasSubstr("Inserire il floppy giusto nel Driver"));
  EXPECT_THAT(all, HasSubstr("COPIA IMPOSSIBILE - A:\\LOGOQVT.EXE assente / 0 bytes - PROGRAMMA "
                             "ARRESTATO"));
  EXPECT_THAT(all, HasSubstr("Copia in corso:  9 ) - LOGOQVT.EXE"));
  EXPECT_EQ(Read(home.path() / "C" / "QVT" / "LOGOQVT.EXE"), logo_bytes);
}

TEST_F(InstallerTest, RefusesDrivesAndPathsOffTheTarget) {
  fs::create_directories(home.path() / "C" / "ABC");
  keys.Type("AB1Z");                         // floppies and a non-letter beep; Z: does not exist
  // The leading x dismisses the warning before it, after which the drive is asked for again.
  keys.Type("xC{Enter}..\\..\\etc{Enter}");  // a path that leads out of the drive
  keys.Type("xC{Enter}nowhere{Enter}");      // a path that is not there
  keys.Type("xC{Enter}abc\\{Enter}{Esc}");   // right at last; Esc at the confirmation
  const int beeps_before = Beeps();
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  // Three beeps for A, B and 1, one for Z: and one for each of the two bad paths make six.
  EXPECT_GE(Beeps() - beeps_before, 6);
  const std::string all = AllScreens();
  EXPECT_THAT(all, HasSubstr(" attenzione : drive Z: non esistente !"));
  EXPECT_THAT(all, HasSubstr(" attenzione : cammino C:\\..\\..\\ETC\\ non esistente !"));
  EXPECT_THAT(all, HasSubstr(" attenzione : cammino C:\\NOWHERE\\ non esistente !"));
  EXPECT_THAT(all, HasSubstr("C:\\ABC\\QVT      e      C:\\ABC\\QVT\\DATIQVT"));
  EXPECT_THAT(all, Not(HasSubstr("drive A: non esistente")));
  EXPECT_FALSE(fs::exists(home.path() / "etc"));
  EXPECT_FALSE(fs::exists(home.path() / "C" / "ABC" / "QVT"));  // Esc came first
}

TEST_F(InstallerTest, StopsOnTooLittleRoomAndOnEndInThePause) {
  Write(home.path() / "D" / std::string(kDiskSizeFile), "1000000\n");
  keys.Type("D{Enter}{Enter}");
  // Refusing for lack of room is an orderly end with code 0, unlike a failed copy.
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  EXPECT_THAT(AllScreens(), HasSubstr("Spazio libero trovato sul drive D:   1,000,000bytes "
                                      "insufficienti per copiare il"));
  EXPECT_THAT(AllScreens(), HasSubstr(" Spazio libero trovato sul drive D:   1,000,000 bytes "));
  EXPECT_THAT(keys.ScreenText(),
              HasSubstr("E` OPPORTUNO VERIFICARE LO SPAZIO LIBERO SUL DISCO D:"));
  EXPECT_EQ(keys.Tones().front(), (ToneRecord{300, 2}));

  // F10 pauses on row 25; End ends the installation.
  console.screens.clear();
  // No floppies are laid out, because End leaves the pause before any copying starts.
  keys.Type("C{Enter}{F10}{End}");
  EXPECT_EQ(Install(machine, {}).exit_code, 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_THAT(console.screens.back(),
              HasSubstr(" Pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per "
                        "finire"));
  EXPECT_FALSE(fs::exists(home.path() / "C" / "QVT"));
}

}  // namespace
}  // namespace qvt
