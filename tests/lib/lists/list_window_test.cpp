#include "lib/lists/list_window.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace qvt {
namespace {

constexpr ListWindowStyle kPlans{};  // 21 lines, pages of 20
constexpr ListWindowStyle kPlots{
    .first_row = 5, .lines = 18, .page_down_step = 17, .page_up_step = 18};

TEST(ListWindow, OpensWithTheInitialRowWhereTheUserCanSeeIt) {
  struct Case {
    int count, initial;
    ListPosition expected;
  };
  const Case cases[] = {
      {15, 13, {13, 1, 13}},                           // all on one page
      {40, 11, {11, 1, 11}},  {40, 29, {29, 18, 12}},  // N - 11: the row below the middle
      {40, 30, {30, 20, 11}},                          // among the last rows: the last full page
      {40, 40, {40, 20, 21}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpeningPosition(kPlans, c.count, c.initial), c.expected) << c.initial;
  }
}

TEST(ListWindow, MovesFollowTheirRulesAndStopAtTheEnds) {
  struct Case {
    const ListWindowStyle* style;
    int count;
    ListPosition from;
    Key key;
    bool moved;
    ListPosition to;
  };
  const Case cases[] = {
      {&kPlans, 20, {1, 1, 1}, key::kPageDown, true, {20, 1, 20}},
      {&kPlans, 50, {1, 1, 1}, key::kPageDown, true, {21, 21, 1}},
      {&kPlans, 30, {5, 1, 5}, key::kPageDown, true, {25, 10, 16}},  // top held at N - 20
      {&kPlans, 30, {30, 10, 21}, key::kPageDown, false, {30, 10, 21}},
      {&kPlans, 50, {30, 25, 6}, key::kPageUp, true, {10, 5, 6}},
      {&kPlans, 50, {25, 10, 16}, key::kPageUp, true, {16, 1, 16}},  // the cursor keeps its line
      {&kPlans, 50, {8, 1, 8}, key::kPageUp, true, {1, 1, 1}},
      {&kPlans, 50, {21, 1, 21}, key::kDown, true, {22, 2, 21}},
      {&kPlans, 50, {1, 1, 1}, key::kUp, false, {1, 1, 1}},
      {&kPlans, 50, {3, 1, 3}, key::kEnd, true, {50, 30, 21}},
      {&kPlans, 5, {3, 1, 3}, key::kEnd, true, {5, 1, 5}},
      {&kPlans, 5, {3, 1, 3}, key::kHome, true, {1, 1, 1}},
      {&kPlots, 18, {1, 1, 1}, key::kPageDown, true, {18, 1, 18}},
      {&kPlots, 40, {1, 1, 1}, key::kPageDown, true, {18, 18, 1}},
      {&kPlots, 40, {18, 18, 1}, key::kPageUp, true, {1, 1, 1}},
      {&kPlots, 0, {1, 1, 1}, key::kDown, false, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    ListPosition position = c.from;
    EXPECT_EQ(MoveInList(*c.style, c.count, c.key, position), c.moved)
        << KeyName(c.key) << " from " << c.from.current;
    EXPECT_EQ(position, c.to) << KeyName(c.key) << " from " << c.from.current;
  }
}

TEST(ListWindow, DrawsTheScrollMarkAndSignalsAtTheEnd) {
  testing::TestPc pc(637, false);
  ListWindow window(pc.machine, kPlans, 41, OpeningPosition(kPlans, 41, 21));
  int current_drawn_at = 0;
  pc.console.Type("{Home}{Up}{Enter}");
  const Key end = window.Run([&](int row, int screen_row, bool current) {
    if (current) current_drawn_at = screen_row * 100 + row;
  });
  EXPECT_EQ(end, key::kEnter);
  EXPECT_EQ(current_drawn_at, 301);
  EXPECT_EQ(pc.console.Tones().size(), 1u);
  EXPECT_EQ(pc.machine.screen().At(0, 3, 3).ch, 25);  // arrow down on the first row
  EXPECT_EQ(ScrollMarkLine(kPlans, 41, 21), 11);
  EXPECT_EQ(ScrollMarkLine(kPlans, 1, 1), 1);
}

}  // namespace
}  // namespace qvt
