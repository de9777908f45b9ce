/*
 * Runs the floppy copy dialog of a plan file on a test PC whose drives are folders of its home,
 * with the keys typed ahead. A trap on F10 stores the screen at the points the script chooses, and
 * the tests compare these screens and the state of drive A with what the answers should give.
 */
#include "lib/exchange/floppy_copy.h"

#include "exchange/exchange_fixture.h"

namespace qvt {
namespace {

using testing::ExchangePc;
using ::testing::HasSubstr;

// A plan file of three plots in the data directory, and F10 keeping a copy of the screen.
class FloppyCopyTest : public ::testing::Test {
 protected:
  FloppyCopyTest() {
    home.WriteData("P101_1.DAT", file);
    home.pc.machine.ArmTrap(key::kF10, [this] { screens.push_back(home.pc.Screen()); });
  }
  ExchangePc home;
  // Three records of 1792 bytes. The constructor's body can use it although it stands after home,
  // since the members are initialised before the body runs.
  const std::string file = std::string(5376, 'n');
  std::vector<std::string> screens;
};

TEST_F(FloppyCopyTest, NoDiskOrTooLittleRoomBringsTheDialogBackAndCopiesNothing) {
  // This file sets the size of drive A: 4096 bytes are fewer than the 5376 needed. Nothing is
  // written under B, so B has no disk.
  home.pc.home.Write("A/.qvt-disk-size", "4096\n");
  home.pc.console.Type("b{F10} A{F10} {Esc}");
  CopyToFloppy(home.pc.machine, "P101_1.DAT", 5376);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(screens[0], HasSubstr("COPIATURA DEL FILE (dei dati estratti)    "
                                    "DATIQVT\\P101_1.DAT    SU FLOPPY DISK"));
  EXPECT_THAT(screens[0], HasSubstr("dischetto con almeno     5,376, bytes liberi"));
  EXPECT_THAT(screens[0],
              HasSubstr("Non c'è floppy nel Drive B:  inserire un dischetto e riprovare"));
  EXPECT_THAT(
      screens[1],
      HasSubstr("Spazio libero trovato sul drive A    4,096, bytes insufficienti per la copia"));
  EXPECT_FALSE(home.pc.home.Exists("A/P101_1.DAT"));
}

TEST_F(FloppyCopyTest, AnOlderCopyCountsAsRoomAndIsReplacedByTheWholeFile) {
  // 8192 bytes, of which the older copy of four plots takes 7168: 1024 free, 8192 with it.
  home.pc.home.Write("A/.qvt-disk-size", "8192\n");
  // The older copy is longer than the new file, so the comparison at the end would show its last
  // 1792 bytes if they were left behind.
  home.pc.home.Write("A/P101_1.DAT", std::string(7168, 'o'));
  home.pc.console.Type("AS{F10} ");
  CopyToFloppy(home.pc.machine, "P101_1.DAT", 5376);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_THAT(screens[0], HasSubstr(" FILE A:\\P101_1.DAT  già esistente !!!"));
  EXPECT_THAT(screens[0],
              HasSubstr("Spazio libero sul Drive A:    8,192, bytes (sufficienti per la copia)"));
  EXPECT_THAT(screens[0], ::testing::Not(HasSubstr("ATTENZIONE")));
  EXPECT_EQ(home.pc.home.Read("A/P101_1.DAT"), file);
}

TEST_F(FloppyCopyTest, ARefusedOverwriteKeepsTheOlderCopy) {
  home.pc.home.Write("A/P101_1.DAT", "older");
  home.pc.console.Type("An{F10} {Esc}");
  CopyToFloppy(home.pc.machine, "P101_1.DAT", 5376);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_THAT(screens[0], HasSubstr("Il file non verrà sovrascritto"));
  EXPECT_EQ(home.pc.home.Read("A/P101_1.DAT"), "older");
}

}  // namespace
}  // namespace qvt
