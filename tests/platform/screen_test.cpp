#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace qvt {
namespace {

TEST(TextScreen, PrintWrapsAtColumn80AndScrollsThePrintZone) {
  TextScreen screen;
  screen.SetPrintZone(2, 4);
  screen.Print("first");
  screen.NewLine();
  screen.Print(std::string(80, 'x'));  // fills row 3 exactly: no blank line follows
  screen.Print("y");                   // wraps to row 4
  screen.NewLine();                    // past the zone's last row: the zone scrolls
  EXPECT_EQ(screen.RowText(0, 2), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(0, 3).substr(0, 2), "y ");
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.RowText(0, 1), std::string(80, ' '));  // outside the zone
}

TEST(TextScreen, ColoursZonesAndPages) {
  TextScreen screen;
  screen.SetColors(14 + 16, 4);  // blinking yellow on red
  screen.Print("a");
  EXPECT_EQ(screen.At(0, 1, 1).attr, 0xCE);
  screen.NextZone();
  screen.Print("b");
  EXPECT_EQ(screen.At(0, 1, 15).ch, 'b');
  screen.CopyPage(0, 3);
  screen.SetActivePage(2);
  screen.ClearPage();
  EXPECT_EQ(screen.At(3, 1, 15).ch, 'b');
  EXPECT_EQ(screen.At(0, 1, 1).ch, 'a');
}

TEST(Graphics, StyledLinesWindowsAndModesTheAdapterLacks) {
  Graphics graphics;
  EXPECT_FALSE(graphics.SetMode(12, ModesOfAdapter(2)));  // a CGA has no 640 x 480
  ASSERT_TRUE(graphics.SetMode(2, ModesOfAdapter(2)));
  graphics.Line(0, 0, 15, 0, 1, 0xF0F0);  // four on, four off
  EXPECT_EQ(graphics.PixelAt(3, 0), 1);
  EXPECT_EQ(graphics.PixelAt(4, 0), 0);
  EXPECT_EQ(graphics.PixelAt(8, 0), 1);
  graphics.SetWindow(0, 0, 100, 100);  // y grows upwards
  graphics.Point(0, 0, 1);
  EXPECT_EQ(graphics.PixelAt(0, 199), 1);
  graphics.FilledBox(50, 50, 100, 100, 1);
  EXPECT_EQ(graphics.PixelAt(639, 0), 1);
  EXPECT_EQ(graphics.PixelAt(100, 150), 0);
}

}  // namespace
}  // namespace qvt
