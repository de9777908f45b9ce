/*
 * Checks GetKey, which takes a key from the keyboard, the mouse or a recording according to its
 * mode bits, and the Mouse class beneath it. Keys read with kRecord are added to TASTI.REC, and
 * kPlayback later returns them one per call. The fixture's recording keeps its place between
 * calls, so the order of the Get calls within a test matters. The Mouse tests build their own PC,
 * since they depend on whether a driver is present at the first call.
 */
#include "lib/scrkit/key_input.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

using testing::TestPc;

class KeyInput : public ::testing::Test {
 protected:
  Key Get(std::string_view keys, std::string_view ext_keys, int mode) {
    return GetKey(source, keys, ext_keys, mode);
  }
  std::string Recorded() { return pc.home.Read("C/QVT/TASTI.REC"); }

  TestPc pc{637, false};
  Mouse mouse{pc.machine};
  // source is given the address of recording, so both must live as long as the fixture; keep
  // recording declared first.
  KeyRecording recording{pc.disks, "TASTI.REC"};
  KeySource source{pc.machine, mouse, &recording};
};

TEST_F(KeyInput, OnlyTheAcceptedKeysAreReturned) {
  pc.console.Type("xsS");
  EXPECT_EQ(Get("SN", "", key_mode::kKeyboard), "S");  // the comparison is case-sensitive

  // An empty keys list lets every ordinary key through, while ext_keys names the scan codes
  // accepted: H is Up and P is Down. F1 is on neither list and is dropped.
  pc.console.Type("{F1}{Up}");
  EXPECT_EQ(Get("", "HP", key_mode::kKeyboard), key::kUp);
  pc.console.Type("{Down}");
  EXPECT_EQ(Get("", "HP", key_mode::kKeyboard), key::kDown);
  pc.console.Type("{F1}a");
  EXPECT_EQ(Get("", "HP", key_mode::kKeyboard), "a");  // every ordinary key passes
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

TEST_F(KeyInput, AMouseButtonGivesItsStateRowAndColumn) {
  pc.console.SetMouse({.present = true, .row = 5, .column = 1, .buttons = 1});
  EXPECT_EQ(Get("", "", key_mode::kKeyboard | key_mode::kMouse), "1005001");
  pc.console.SetMouse({.present = true, .row = 12, .column = 40, .buttons = 3});
  // The list of accepted keys does not filter the mouse: a button is reported even though just S
  // is asked for.
  EXPECT_EQ(Get("S", "", key_mode::kMouse), "3012040");  // again while it is held

  // The buttons are released first, because a held button would be returned again in place of the
  // keys.
  pc.console.SetMouse({.present = true, .row = 12, .column = 40, .buttons = 0});
  pc.console.TypeAhead("xS");
  EXPECT_EQ(Get("S", "", key_mode::kKeyboard | key_mode::kMouse), "S");
}

TEST_F(KeyInput, WithoutAMouseDriverTheMouseModeReadsTheKeyboard) {
  pc.console.Type("q");
  // The mode lacks kKeyboard, yet the key arrives: no SetMouse call was made, so the PC has no
  // mouse driver to read.
  EXPECT_EQ(Get("", "", key_mode::kMouse), "q");
}

TEST_F(KeyInput, RecordedKeysPlayBackInOrderAfterTheirPause) {
  pc.console.Type("{Enter}");
  EXPECT_EQ(Get("", "", key_mode::kKeyboard | key_mode::kRecord), "\r");
  // Each key is written between quotes on a line of its own. Enter is stored as a bare carriage
  // return inside the quotes, so a line break alone does not mark the end of an entry.
  EXPECT_EQ(Recorded(), "\"\r\"\r\n");

  // A quote, a line feed and an extended key whose scan code is the quote character.
  pc.console.TypeKey("\"");
  pc.console.TypeKey("\n");
  pc.console.TypeKey(ExtendedKey('"'));
  // One call per queued key; the results are ignored because the recording is what counts here.
  for (int i = 0; i < 3; ++i) Get("", "", key_mode::kKeyboard | key_mode::kRecord);

  const double before = pc.machine.Timer();
  EXPECT_EQ(Get("", "", key_mode::kPlayback), "\r");
  // Playback holds each key back for a pause, measured here on the machine's own timer, before
  // returning it.
  EXPECT_GE(pc.machine.Timer() - before, 0.8);
  EXPECT_EQ(Get("", "", key_mode::kPlayback), "\"");
  EXPECT_EQ(Get("", "", key_mode::kPlayback), "\n");
  EXPECT_EQ(Get("", "", key_mode::kPlayback), ExtendedKey('"'));
  EXPECT_EQ(Get("", "", key_mode::kPlayback), "");  // past the last key
}

TEST_F(KeyInput, CtrlBDumpsTheScreenRowsAndWaitsOn) {
  pc.machine.screen().Put(1, 1, "\"prima riga\"", 0x07);
  // The text has 11 characters but only columns 71 to 80 are left on the row, so its last letter
  // is cut off.
  pc.machine.screen().Put(25, 71, "ultima riga", 0x07);
  // Ctrl+B is acted on inside GetKey and not returned, so the same call goes on to wait for the z.
  pc.console.Type("{CtrlB}z");
  EXPECT_EQ(Get("", "", key_mode::kKeyboard | key_mode::kRecord), "z");
  const std::vector<std::string> lines = SplitTextLines(Recorded());
  // 25 screen rows and one recorded key. It is an ASSERT because the lines are indexed below.
  ASSERT_EQ(lines.size(), 26u);
  for (int row = 0; row < 25; ++row) EXPECT_EQ(lines[row].size(), 80u) << row;
  EXPECT_EQ(lines[0].substr(0, 12), "\"prima riga\"");
  EXPECT_EQ(lines[24].substr(70), "ultima rig");
  EXPECT_EQ(lines[25], "\"z\"");
  // Playback passes over the dumped rows, even one that begins and ends with a quote.
  EXPECT_EQ(Get("", "", key_mode::kPlayback), "z");
}

TEST(Mouse, BorderLimitsThePointerInPixels) {
  TestPc pc(637, false);
  pc.console.SetMouse({.present = true, .row = 25, .column = 80, .buttons = 0});
  Mouse mouse(pc.machine);
  mouse.Border(2, 1, 24, 80);
  int y = 0, x = 0, buttons = 0;
  mouse.PollPixels(y, x, buttons);
  // A text cell is 8 pixels each way, counted from 0: column 80 gives 79 x 8 = 632. The pointer's
  // row 25 is held to the border's row 24, which gives 23 x 8 = 184.
  EXPECT_EQ(x, 632);
  EXPECT_EQ(y, 184);
  pc.console.SetMouse({.present = true, .row = 1, .column = 1, .buttons = 2});
  int row = 0, col = 0;
  mouse.Poll(row, col, buttons);
  // The pointer was put on row 1, above the border, and is held to row 2.
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(buttons, 2);
  mouse.Reset();  // back to the whole screen
  mouse.Poll(row, col, buttons);
  EXPECT_EQ(row, 1);
}

TEST(Mouse, ShowMovesThePointerOnlyToARealCellUntilTheUserMovesIt) {
  TestPc pc(637, false);
  pc.console.SetMouse({.present = true, .row = 3, .column = 3, .buttons = 0});
  Mouse mouse(pc.machine);
  int row = 0, col = 0, buttons = 0;
  // Row 0, column 0 is not a cell, so the pointer stays where the user had it.
  mouse.Show(0, 0);
  mouse.Poll(row, col, buttons);
  EXPECT_EQ((std::array{row, col}), (std::array{3, 3}));
  mouse.Show(10, 20);
  mouse.Poll(row, col, buttons);
  EXPECT_EQ((std::array{row, col}), (std::array{10, 20}));
  pc.console.SetMouse({.present = true, .row = 4, .column = 5, .buttons = 0});
  mouse.Poll(row, col, buttons);
  EXPECT_EQ((std::array{row, col}), (std::array{4, 5}));
}

TEST(Mouse, WithoutADriverTheRegistersStayAsTheyWere) {
  // No SetMouse call follows, so the first Driver call finds no mouse. Setting one up earlier
  // would defeat the test.
  TestPc pc(637, false);
  Mouse mouse(pc.machine);
  int ax = 3, bx = 7, cx = 8, dx = 9;
  mouse.Driver(ax, bx, cx, dx);
  EXPECT_EQ((std::array{ax, bx, cx, dx}), (std::array{3, 7, 8, 9}));
  // Found absent once, it stays absent for the run.
  pc.console.SetMouse({.present = true, .row = 1, .column = 1, .buttons = 1});
  ax = 0;
  mouse.Driver(ax, bx, cx, dx);
  // A driver would have answered function 0 with -1, as the new Mouse does below.
  EXPECT_EQ(ax, 0);

  // The absence is remembered by the Mouse object, not by the PC: a new object on the same machine
  // finds the driver.
  Mouse present(pc.machine);
  ax = 0;
  present.Driver(ax, bx, cx, dx);
  EXPECT_EQ(ax, -1);
  EXPECT_EQ(bx, 2);
}

}  // namespace
}  // namespace qvt::scrkit
