/*
 * Draws frames and menus on a test PC's screen and reads the cells back, then drives menu choices
 * by keyboard, mouse and recorded keys. A MenuRecord carries the state between the calls: DrawMenu
 * starts from the first item's position, fills in where the items landed and returns the screen
 * contents it covered, and SelectMenu then works on the same record. A menu therefore has to be
 * drawn before a choice is made from it. Menus derives from Frames and so shares its screen and
 * helpers.
 */
#include "lib/scrkit/frames_menus.h"

#include <gtest/gtest.h>

#include "lib/scrkit/screen_areas.h"
#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

using testing::TestPc;

class Frames : public ::testing::Test {
 protected:
  // Runs before each test, also those of Menus. A uniform 0x1E lets shadows (0x07) and menu cells
  // (0x70) stand out, and a cell still at 0x1E was not recoloured.
  void SetUp() override {
    int row1 = 1, col1 = 1, row2 = 25, col2 = 80;
    PaintArea(screen(), row1, col1, row2, col2, 0x1E, 0x1E);
  }
  TextScreen& screen() { return pc.machine.screen(); }
  int Ch(int row, int col) { return screen().At(0, row, col).ch; }
  int Attr(int row, int col) { return screen().At(0, row, col).attr; }
  std::string Row(int row, int col1, int col2) {
    int r1 = row, c1 = col1, r2 = row, c2 = col2;
    return AreaText(screen(), r1, c1, r2, c2);
  }

  TestPc pc{637, false};
};

TEST_F(Frames, ADoubleLineFrameWithItsShadow) {
  // The corners are passed bottom right first on purpose. DrawFrame puts them in order in the
  // caller's variables, so later code must expect them to have changed.
  int row1 = 5, col1 = 20, row2 = 2, col2 = 2;
  DrawFrame(screen(), row1, col1, row2, col2, 3, 1);
  EXPECT_EQ((std::array{row1, col1, row2, col2}), (std::array{2, 2, 5, 20}));
  // Columns 2 to 20 are 19 cells: two corners and 17 line characters.
  EXPECT_EQ(Row(2, 2, 20), "\xC9" + std::string(17, '\xCD') + "\xBB");
  EXPECT_EQ(Ch(3, 2), 0xBA);
  EXPECT_EQ(Ch(4, 20), 0xBA);
  EXPECT_EQ(Row(5, 2, 20), "\xC8" + std::string(17, '\xCD') + "\xBC");
  EXPECT_EQ(Ch(3, 3), ' ');     // the inside is left alone
  EXPECT_EQ(Attr(2, 2), 0x1E);  // the frame keeps the attributes
  // The shadow is the frame moved one cell down and right, so it takes column 21 from row 3 and
  // row 6 from column 3.
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(Attr(row, 21), 0x07) << row;
  for (int col = 3; col <= 21; ++col) EXPECT_EQ(Attr(6, col), 0x07) << col;
  // These three cells lie just past the ends of the shadow and must keep the background colour.
  EXPECT_EQ(Attr(2, 21), 0x1E);
  EXPECT_EQ(Attr(6, 2), 0x1E);
  EXPECT_EQ(Attr(7, 21), 0x1E);
}

TEST_F(Frames, TooSmallRectanglesAndUnknownStylesDrawNoBorder) {
  // The first three cases are one row high, two rows high and two columns wide, which leaves no
  // room inside a border. The fourth is large enough but asks for style 9.
  const struct {
    int row1, col1, row2, col2, style;
  } cases[] = {{3, 10, 3, 40, 2}, {3, 10, 4, 40, 2}, {3, 10, 8, 11, 2}, {3, 10, 8, 40, 9}};
  for (const auto& c : cases) {
    int row1 = c.row1, col1 = c.col1, row2 = c.row2, col2 = c.col2;
    DrawFrame(screen(), row1, col1, row2, col2, c.style, 0);
    // Every case has its top edge on row 3, so any piece of a border's top line would show up
    // here.
    EXPECT_EQ(Row(3, 1, 80), std::string(80, ' '));
  }
}

TEST_F(Frames, TheFrameIsLimitedToTheScreenInTheCallersVariables) {
  int row1 = 20, col1 = 70, row2 = 30, col2 = 90;
  DrawFrame(screen(), row1, col1, row2, col2, 2, 1);
  EXPECT_EQ(row2, 25);
  EXPECT_EQ(col2, 80);
  EXPECT_EQ(Ch(25, 80), 0xD9);
  EXPECT_EQ(Ch(20, 70), 0xDA);
  EXPECT_EQ(Attr(21, 1), 0x1E);  // no shadow against the last column
}

class Menus : public Frames {
 protected:
  // Only the first item gets a position; DrawMenu works out the others. The blanks around the
  // texts are there to be trimmed.
  MenuRecord BarMenu() {
    MenuRecord menu;
    menu.kind = 0;
    menu.count = 3;
    menu.rows[0] = 1;
    menu.cols[0] = 5;
    menu.texts = {" Uno ", "Due", "  Tre"};
    menu.normal_attr = 0x70;
    menu.highlight_attr = 0x0F;
    return menu;
  }
  // Builds a source without a recording for each call, so playback tests must make their own. The
  // mouse is the fixture's and lasts from call to call.
  int Select(MenuRecord& menu, int mode = key_mode::kKeyboard) {
    KeySource source{pc.machine, mouse};
    return SelectMenu(source, menu, mode);
  }
  Mouse mouse{pc.machine};
};

TEST_F(Menus, ABarMenuPutsItsItemsSideBySide) {
  MenuRecord menu = BarMenu();
  const std::string saved = DrawMenu(screen(), menu);
  EXPECT_EQ(menu.drawn, 1);
  EXPECT_EQ(Row(1, 5, 15), "Uno Due Tre");
  // Each item starts one blank after the one before: 5 + 3 + 1 = 9, then 9 + 3 + 1 = 13.
  EXPECT_EQ((std::array{menu.cols[0], menu.cols[1], menu.cols[2]}), (std::array{5, 9, 13}));
  EXPECT_EQ(menu.widths[2], 3);
  EXPECT_EQ(menu.rows[2], 1);
  EXPECT_EQ(Attr(1, 15), 0x70);
  EXPECT_EQ(Attr(1, 16), 0x1E);
  // Two size bytes, then a character and an attribute for each of the 11 cells. It is an ASSERT
  // because the next line indexes into the string.
  ASSERT_EQ(saved.size(), 2u + 2 * 11);
  EXPECT_EQ(saved[2], ' ');  // what was under the bar
}

TEST_F(Menus, ArrowsWrapRoundEnterChoosesAndEscGivesZero) {
  // Items count from 1, which leaves 0 free to mean Esc. The result is also stored in
  // menu.current.
  const struct {
    int start;
    const char* keys;
    int expected;
  } cases[] = {
      {3, "{Right}{Enter}", 1},
      {1, "{Left}{Enter}", 3},
      {1, "{Up}{Down}{Right}{Right}{Enter}", 3},  // a bar menu takes only Left and Right
      {2, "x{Esc}", 0},
  };
  for (const auto& c : cases) {
    MenuRecord menu = BarMenu();
    DrawMenu(screen(), menu);
    menu.current = c.start;
    pc.console.Type(c.keys);
    EXPECT_EQ(Select(menu), c.expected) << c.keys;
    EXPECT_EQ(menu.current, c.expected);
    EXPECT_EQ(pc.console.KeysLeft(), 0u);
    // Column 9 is the first cell of item 2, which the third case passes over and the fourth leaves
    // by Esc.
    EXPECT_EQ(Attr(1, 9), 0x70);  // the highlight is painted back
  }
}

TEST_F(Menus, AClickOnAnItemChoosesItAndBothButtonsCountAsEsc) {
  MenuRecord menu = BarMenu();
  DrawMenu(screen(), menu);
  // Column 10 falls inside Due, which covers columns 9 to 11, so the click chooses item 2.
  pc.console.SetMouse({.present = true, .row = 1, .column = 10, .buttons = 1});
  EXPECT_EQ(Select(menu, key_mode::kKeyboard | key_mode::kMouse), 2);
  pc.console.SetMouse({.present = true, .row = 1, .column = 10, .buttons = 3});
  EXPECT_EQ(Select(menu, key_mode::kKeyboard | key_mode::kMouse), 0);
}

TEST_F(Menus, ARecordedSessionPlaysBackAndItsEndCountsAsEsc) {
  MenuRecord menu = BarMenu();
  DrawMenu(screen(), menu);
  // The length is given because the text holds a zero byte, where a plain literal would be cut
  // off. The first line is the Right arrow, the second Enter, so the choice moves from item 1 to
  // 2.
  pc.home.Write("C/QVT/TASTI.REC", std::string("\"\0M\"\r\n\"\r\"\r\n", 11));
  KeyRecording recording(pc.disks, "TASTI.REC");
  KeySource source{pc.machine, mouse, &recording};
  EXPECT_EQ(SelectMenu(source, menu, key_mode::kPlayback), 2);
  // Both recorded keys were used up by the call before, so playback has nothing left to give.
  EXPECT_EQ(SelectMenu(source, menu, key_mode::kPlayback), 0);
}

TEST_F(Menus, APullDownMenuIsABoxWithItsItemsOneColumnInside) {
  MenuRecord menu;
  menu.kind = 1;
  menu.count = 3;
  menu.rows[0] = 3;
  menu.cols[0] = 10;
  // The empty text takes no row in the box, and the fourth text lies beyond count.
  menu.texts = {"Apri", "Salva", "", "Mai"};
  menu.normal_attr = 0x70;
  const std::string saved = DrawMenu(screen(), menu);
  EXPECT_EQ(Ch(3, 10), 0xDA);
  EXPECT_EQ(Ch(3, 31), 0xBF);
  EXPECT_EQ(Ch(6, 10), 0xC0);  // two items: the third is empty
  EXPECT_EQ(Row(4, 11, 30), "Apri" + std::string(16, ' '));
  // DrawMenu replaces the box corner (3, 10) with the first item's own cell, one row down and one
  // column in.
  EXPECT_EQ((std::array{menu.rows[0], menu.cols[0], menu.widths[0]}), (std::array{4, 11, 20}));
  EXPECT_EQ(menu.rows[1], 5);
  EXPECT_EQ(Attr(4, 20), 0x70);
  EXPECT_EQ(Attr(7, 32), 0x07);  // its shadow
  // The size bytes hold the extent less one: columns 10 to 32 give 22, rows 3 to 7 give 4.
  EXPECT_EQ(saved[0], 22);       // the box and its shadow were saved
  EXPECT_EQ(saved[1], 4);

  DrawMenu(screen(), menu);  // drawn again in the same place
  // The record already held the item's column when it was drawn again; moving it inwards a second
  // time would have given 12.
  EXPECT_EQ(menu.cols[0], 11);
  menu.count = 2;
  // Right is passed over in a pull-down menu, so Down alone moves from item 1 to 2.
  pc.console.Type("{Right}{Down}{Enter}");
  EXPECT_EQ(Select(menu), 2);
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace qvt::scrkit
