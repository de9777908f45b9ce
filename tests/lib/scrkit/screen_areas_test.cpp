/*
 * Checks the routines that save, restore, scroll, paint and fill rectangles of the text screen,
 * then the direct writing of text and the reading of the video mode. FillRows gives each row its
 * own letter, so any cell tells which row its content came from after a move. Corners are passed
 * as variables, because a call may exchange reversed ones in place and later calls then see them
 * in order. Rows and columns count from 1 here, except in ComputeCellOffset.
 */
#include "lib/scrkit/screen_areas.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

using testing::TestPc;

class ScreenAreas : public ::testing::Test {
 protected:
  // Row r holds the letter 'A' + r - 1 in every column, in attribute 0x1F.
  void FillRows() {
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kColumns; ++col) {
        Cell& cell = screen().At(0, row, col);
        // Row 1 gets A and row 25 gets Y, so an expected letter can be worked out from its row
        // number.
        cell.ch = static_cast<std::uint8_t>('A' + row - 1);
        cell.attr = 0x1F;
      }
    }
  }
  TextScreen& screen() { return pc.machine.screen(); }
  char Ch(int row, int col) { return static_cast<char>(screen().At(0, row, col).ch); }
  int Attr(int row, int col) { return screen().At(0, row, col).attr; }

  TestPc pc{637, false};
};

TEST_F(ScreenAreas, SavedAreasHoldTheirSizeAndCellsAndReverseCornersAreExchanged) {
  FillRows();
  int row1 = 5, col1 = 10, row2 = 7, col2 = 19;
  std::string buffer;
  SaveArea(screen(), row1, col1, row2, col2, buffer);
  // Two size bytes plus 3 rows x 10 columns x 2 bytes. The size bytes hold the extents less one,
  // columns first: 9 and 2.
  ASSERT_EQ(buffer.size(), 62u);
  EXPECT_EQ(buffer[0], 9);
  EXPECT_EQ(buffer[1], 2);
  EXPECT_EQ(buffer[2], 'E');
  EXPECT_EQ(static_cast<unsigned char>(buffer[3]), 0x1F);
  // The last of the 30 cells starts at 2 + 29 x 2 = 60, and G is the letter of row 7.
  EXPECT_EQ(buffer[60], 'G');

  int r1 = 7, c1 = 19, r2 = 5, c2 = 10;
  std::string reversed;
  SaveArea(screen(), r1, c1, r2, c2, reversed);
  EXPECT_EQ(reversed, buffer);
  EXPECT_EQ((std::array{r1, c1, r2, c2}), (std::array{5, 10, 7, 19}));

  // AreaBuffer makes a buffer of the size SaveArea would fill, with its cells still zero.
  const std::string empty = AreaBuffer(r1, c1, r2, c2);
  EXPECT_EQ(empty.size(), 62u);
  EXPECT_EQ(empty.substr(2), std::string(60, '\0'));

  int row = 20, col = 1;
  // Only the top left corner is given; the extent comes from the buffer's size bytes.
  RestoreArea(screen(), row, col, buffer);
  EXPECT_EQ(Ch(20, 1), 'E');
  EXPECT_EQ(Ch(22, 10), 'G');
  EXPECT_EQ(Ch(22, 11), 'V');  // beyond the saved width the row is as it was
}

TEST_F(ScreenAreas, ARestoredAreaPartlyOffTheScreenWritesOnlyItsVisibleCells) {
  FillRows();
  int row1 = 1, col1 = 1, row2 = 2, col2 = 2;
  std::string buffer;
  SaveArea(screen(), row1, col1, row2, col2, buffer);
  // Just one cell of the saved two by two lands on the screen. The neighbours checked below must
  // keep their own row's letter.
  int row = 25, col = 80;
  RestoreArea(screen(), row, col, buffer);
  EXPECT_EQ(Ch(25, 80), 'A');
  EXPECT_EQ(Ch(25, 79), 'Y');  // nothing wraps round onto the screen's edge
  EXPECT_EQ(Ch(24, 80), 'X');
}

TEST_F(ScreenAreas, ScrollingKeepsTheShiftedContentAndBlanksWhatIsUncovered) {
  FillRows();
  int row1 = 5, col1 = 1, row2 = 10, col2 = 80;
  ScrollArea(screen(), row1, col1, row2, col2, 1, 0, 0x70);
  // 'A' + row is the letter of the row below, so a positive shift moves the content up.
  for (int row = 5; row <= 9; ++row) EXPECT_EQ(Ch(row, 40), 'A' + row) << row;
  EXPECT_EQ(Ch(10, 1), ' ');
  EXPECT_EQ(Attr(10, 80), 0x70);
  EXPECT_EQ(Attr(9, 80), 0x1F);
  EXPECT_EQ(Ch(11, 1), 'K');

  // Down by two and right by three on rows 12-15, columns 20-29.
  FillRows();
  screen().At(0, 12, 20).ch = '*';
  // The corners are reversed here as well, and negative shifts move down and to the right: the
  // star goes from (12, 20) to (14, 23).
  row1 = 15, col1 = 29, row2 = 12, col2 = 20;
  ScrollArea(screen(), row1, col1, row2, col2, -2, -3, 0x07);
  EXPECT_EQ(Ch(14, 23), '*');
  EXPECT_EQ(Ch(15, 29), 'M');  // row 13, column 26 came here
  EXPECT_EQ(Ch(13, 25), ' ');  // uncovered rows 12 and 13
  EXPECT_EQ(Ch(15, 22), ' ');  // uncovered columns 20 to 22
  EXPECT_EQ(Ch(15, 30), 'O');  // outside the rectangle
}

TEST_F(ScreenAreas, AZeroShiftOrOneAsLargeAsTheRectangleBlanksItWhole) {
  // The rectangle has 4 rows and 10 columns, so a shift of that size or more in either direction
  // pushes everything out. A shift of 0, 0 does not mean "leave alone": it clears the rectangle.
  const struct { int rows, cols; } shifts[] = {{0, 0}, {4, 0}, {-4, 0}, {0, 10}, {1, -10}, {7, 7}};
  for (const auto& shift : shifts) {
    FillRows();
    int row1 = 3, col1 = 11, row2 = 6, col2 = 20;
    ScrollArea(screen(), row1, col1, row2, col2, shift.rows, shift.cols, 0x4E);
    int r1 = 3, c1 = 11, r2 = 6, c2 = 20;
    EXPECT_EQ(AreaText(screen(), r1, c1, r2, c2), std::string(40, ' '))
        << shift.rows << "," << shift.cols;
    EXPECT_EQ(Attr(6, 20), 0x4E);
    // The cells just above and just right of the rectangle must keep their letters.
    EXPECT_EQ(Ch(2, 11), 'B');
    EXPECT_EQ(Ch(3, 21), 'C');
  }
}

TEST_F(ScreenAreas, PaintingUsesTheInnerAttributeOnlyInsideAThreeByThreeRectangle) {
  FillRows();
  // Two rows leave no inside, so the outer attribute covers everything.
  int row1 = 2, col1 = 2, row2 = 3, col2 = 10;
  PaintArea(screen(), row1, col1, row2, col2, 0x20, 0x30);
  EXPECT_EQ(Attr(2, 5), 0x20);
  EXPECT_EQ(Attr(3, 5), 0x20);

  // In a three by three rectangle the one inner cell is (11, 11).
  row1 = 10, col1 = 10, row2 = 12, col2 = 12;
  PaintArea(screen(), row1, col1, row2, col2, 0x20, 0x30);
  EXPECT_EQ(Attr(11, 11), 0x30);
  EXPECT_EQ(Attr(10, 11), 0x20);
  EXPECT_EQ(Attr(11, 12), 0x20);
  EXPECT_EQ(Ch(11, 11), 'K');  // characters stay
}

TEST_F(ScreenAreas, FillingWritesTheFirstCharacterAndKeepsTheAttributes) {
  FillRows();
  int row1 = 4, col1 = 4, row2 = 5, col2 = 6;
  FillAreaChars(screen(), row1, col1, row2, col2, "ab");
  EXPECT_EQ(AreaText(screen(), row1, col1, row2, col2), "aaaaaa");
  EXPECT_EQ(Attr(5, 6), 0x1F);
  // An empty string offers no character to fill with, so the area keeps its letters.
  FillAreaChars(screen(), row1, col1, row2, col2, "");
  EXPECT_EQ(AreaText(screen(), row1, col1, row2, col2), "aaaaaa");
}

TEST_F(ScreenAreas, VideoTextGoesOnAtTheNextRowAndStopsAtTheEndOfTheScreen) {
  FillRows();
  WriteVideoText(screen(), 1, 79, "xyz");
  EXPECT_EQ(Ch(1, 79), 'x');
  EXPECT_EQ(Ch(1, 80), 'y');
  EXPECT_EQ(Ch(2, 1), 'z');
  EXPECT_EQ(Attr(2, 1), 0x1F);
  // The p takes the last cell of the screen; the q is dropped and does not wrap to the top left.
  WriteVideoText(screen(), 25, 80, "pq");
  EXPECT_EQ(Ch(25, 80), 'p');
  EXPECT_EQ(Ch(1, 1), 'A');
}

TEST(VideoMode, AMonochromeAdapterAddressesSegmentB000) {
  const struct {
    int adapter;
    int mode;
    std::uint16_t segment;
  } cases[] = {{637, 3, 0xB800}, {2, 3, 0xB800}, {1, 7, 0xB000}, {3, 7, 0xB000}};
  for (const auto& c : cases) {
    TestPc pc(c.adapter, false);
    const VideoMode video = ReadVideoMode(pc.machine);
    EXPECT_EQ(video.mode, c.mode) << c.adapter;
    EXPECT_EQ(video.segment, c.segment) << c.adapter;
    // In bytes: 80 columns of a character and an attribute.
    EXPECT_EQ(video.row_width, 160);
  }
  // Row and column count from 0 here: 24 x 160 + 79 x 2 = 3998, the last cell of the page.
  EXPECT_EQ(ComputeCellOffset(24, 79), 3998);
}

}  // namespace
}  // namespace qvt::scrkit
