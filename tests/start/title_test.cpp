/*
 * Runs the title under different adapter codes and checks what it shows, sounds and records, then
 * tests the picture loader on its own. The title hands over to a menu that ends at once, so a run
 * needs no keys to finish; where a test wants the screen, a trap on a key typed ahead captures it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "lib/qvtlib/adapter_file.h"
#include "start/start_programs.h"
#include "start/title_picture.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

// The title alone: the menu that it starts is replaced by one that ends at once.
Next EndAtOnce(Machine&, std::string_view) { return Next::End(); }
constexpr std::array kTitleOnly = {ProgramInfo{"LOGOQVT", RunTitle, 0},
                                   ProgramInfo{"MENU0QVT", EndAtOnce, 2}};

struct TitleRun {
  explicit TitleRun(int adapter) : pc(adapter) {
    pc.UsePrograms(kTitleOnly);
    pc.console.OnShell([] {});
  }
  TestPc pc;
};

TEST(Title, SupportedAdaptersGetTheTextTitleWithoutAPictureAndRecordTheirCode) {
  TitleRun run(637);
  EXPECT_EQ(run.pc.Run("LOGOQVT"), 0);
  EXPECT_EQ(run.pc.home.Read("C/QVT/MODO-ADP.TMP"), "637\r\n");
  EXPECT_TRUE(run.pc.console.Tones().empty());
}

TEST(Title, UnsupportedAdaptersAreNamedAndStillGoOn) {
  struct Case {
    int adapter;
    const char* line;
  };
  const Case cases[] = {{701, "la modalità:  701  ()"},
                        {3, "la modalità:  3  (HERCULES)"},
                        {1, "la modalità:  1  (MDPA)"}};
  for (const auto& c : cases) {
    // A new home and console for each code, so the single tone and the recorded number belong to
    // this run alone.
    TitleRun run(c.adapter);
    // Stop inside the 11-second pause to read the message: a trapped key ends nothing, so the
    // screen is captured from the console's last view after the run.
    std::string seen;
    run.pc.machine.ArmTrap("q", [&] { seen = run.pc.Screen(); });
    run.pc.console.TypeAhead("q");
    EXPECT_EQ(run.pc.Run("LOGOQVT"), 0);
    EXPECT_THAT(seen, HasSubstr(c.line)) << seen;
    EXPECT_THAT(seen,
                HasSubstr("In questo PC è montata una scheda video diversa da CGA, EGA o VGA"));
    EXPECT_EQ(run.pc.console.Tones().size(), 1u);
    EXPECT_EQ(run.pc.home.Read("C/QVT/MODO-ADP.TMP"), std::to_string(c.adapter) + "\r\n");
  }
}

TEST(Title, TheTextTitleNamesTheRegionAndTheVersion) {
  TitleRun run(634);
  std::string seen;
  run.pc.machine.ArmTrap("q", [&] { seen = run.pc.Screen(); });
  run.pc.console.TypeAhead("q");
  run.pc.Run("LOGOQVT");
  EXPECT_THAT(seen, HasSubstr("REGIONE DEL KORBAL"));
  EXPECT_THAT(seen, HasSubstr(" A R V E N I S C O"));
  EXPECT_THAT(seen, HasSubstr(" Versione 2000"));
}

// A saved 640 x 200 screen with one lit pixel at (x, y).
std::string PictureWithPixel(int x, int y) {
  std::string bytes = {'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
  bytes.resize(7 + 0x4000, '\0');
  // Even lines fill the first 0x2000 bytes and odd lines the second, 80 bytes a line, with the
  // leftmost pixel in the top bit. For (17, 3): 7 + 0x2000 + 80 + 2 = 8281, and the mask is 0x80
  // >> 1 = 0x40.
  bytes[7 + (y % 2) * 0x2000 + (y / 2) * 80 + x / 8] = static_cast<char>(0x80 >> (x % 8));
  return bytes;
}

TEST(TitlePicture, LoadsInterleavedLinesAndRefusesWhatDoesNotFit) {
  TestPc pc(2, false);
  pc.home.Write("C/QVT/DATIQVT/QVT2000.BSV", PictureWithPixel(17, 3));
  ASSERT_TRUE(pc.machine.SetScreenMode(2));
  ASSERT_TRUE(LoadTitlePicture(pc.machine, kTitlePictureFile));
  EXPECT_EQ(pc.machine.graphics().PixelAt(17, 3), 1);
  EXPECT_EQ(pc.machine.graphics().PixelAt(17, 2), 0);
  EXPECT_EQ(pc.machine.graphics().PixelAt(16, 3), 0);

  // Only 900 of the 16391 bytes, too few for the screen.
  pc.home.Write("C/QVT/DATIQVT/QVT2000.BSV", PictureWithPixel(1, 1).substr(0, 900));
  EXPECT_FALSE(LoadTitlePicture(pc.machine, kTitlePictureFile));
  ASSERT_TRUE(pc.machine.SetScreenMode(1));
  // The file is complete again, so the mode alone can be the reason for the refusal.
  pc.home.Write("C/QVT/DATIQVT/QVT2000.BSV", PictureWithPixel(1, 1));
  EXPECT_FALSE(LoadTitlePicture(pc.machine, kTitlePictureFile));  // not a two-colour mode
}

}  // namespace
}  // namespace qvt
