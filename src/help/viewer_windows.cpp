/*
 * Draws the manual viewer's fixed screen, puts manual records into its text window and turns a
 * click on the button row into a key. The viewer calls DrawViewerScreen once, with the text from
 * ItalianDate, before it shows a record, because that call clears the page. ShowRecord then fills
 * single rows inside the frame. The link colour it leaves there carries meaning: the viewer reads
 * it back from the screen to find the words of a link.
 */
#include "help/viewer_windows.h"

#include <array>
#include <ctime>

#include "lib/scrkit/screen_areas.h"
#include "lib/scrkit/text_routines.h"
#include "platform/cp437.h"

namespace qvt::help {
namespace {

// Line-drawing characters of code page 437 that the frame uses.
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleVertical = '\xBA';
constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kDoubleDownTee = '\xCB';
constexpr char kDoubleUpTee = '\xCA';
// The tees are named for the side their arm points to: this one stands on the left edge and opens
// to the right.
constexpr char kDoubleRightTee = '\xCC';
constexpr char kDoubleLeftTee = '\xB9';

constexpr int kTitleBoxWidth = 17;
constexpr int kButtons = 10;
constexpr int kButtonWidth = 8;
constexpr std::string_view kRegion = "REGIONE DEL KORBAL - BOSCANDIA";
constexpr std::string_view kHelpTitle = "  Help  Q.V.T. ";

// The labels, four characters a button.
std::string ButtonLabels() {
  // The pieces must add up to 40 characters, as button k takes the four from 4 * k: k = 2 takes 8
  // to 11, the up arrow with its blanks. The order is that of the keys in ButtonKey.
  std::string labels = "PgUpPgDn ";
  labels += '\x18';
  labels += "   ";
  labels += '\x19';
  labels += "   ->  <-  <";
  labels += '\xD9';
  labels += "  <= HOMEESC ";
  return labels;
}

void Paint(TextScreen& screen, int row1, int col1, int row2, int col2, const ViewerColours& c) {
  scrkit::PaintArea(screen, row1, col1, row2, col2, c.frame, c.window);
}

std::string Line(char first, int inner, char fill, char last) {
  return std::string(1, first) + std::string(static_cast<std::size_t>(inner), fill) + last;
}

}  // namespace

void DrawViewerScreen(Machine& machine, const ViewerGeometry& g, const ViewerColours& colours,
                      const std::string& date) {
  TextScreen& screen = machine.screen();
  screen.ClearPage();
  const int w = g.columns;
  const int h = g.rows;
  const int inner = kTitleBoxWidth - 2;
  // With 80 columns the right box covers 64 to 80 and the middle 18 to 63.
  const int right_box = w - kTitleBoxWidth + 1;
  scrkit::WriteVideoText(screen, 1, 1,
                         Line(kDoubleTopLeft, inner, kDoubleHorizontal, kDoubleDownTee));
  scrkit::WriteVideoText(screen, 2, 1, Line(kDoubleVertical, inner, ' ', kDoubleVertical));
  scrkit::WriteVideoText(screen, 3, 1,
                         Line(kDoubleRightTee, inner, kDoubleHorizontal, kDoubleUpTee));
  scrkit::WriteVideoText(screen, 2, 4, date);
  scrkit::WriteVideoText(screen, 1, right_box,
                         Line(kDoubleDownTee, inner, kDoubleHorizontal, kDoubleTopRight));
  scrkit::WriteVideoText(
      screen, 2, right_box,
      std::string(1, kDoubleVertical) + std::string(kHelpTitle) + kDoubleVertical);
  scrkit::WriteVideoText(screen, 3, right_box,
                         Line(kDoubleUpTee, inner, kDoubleHorizontal, kDoubleLeftTee));
  // The width must be at least 34, or this count goes negative and the string constructor takes it
  // as a huge size.
  const int middle = w - 2 * kTitleBoxWidth;
  scrkit::WriteVideoText(screen, 1, kTitleBoxWidth + 1, std::string(middle, kDoubleHorizontal));
  scrkit::WriteVideoText(screen, 2, kTitleBoxWidth + 1, scrkit::CenterText(kRegion, middle));
  scrkit::WriteVideoText(screen, 3, kTitleBoxWidth + 1, std::string(middle, kDoubleHorizontal));
  for (int row = g.top(); row <= g.bottom(); ++row) {
    scrkit::WriteVideoText(screen, row, 1, std::string(1, kDoubleVertical));
    scrkit::WriteVideoText(screen, row, w, std::string(1, kDoubleVertical));
  }
  scrkit::WriteVideoText(screen, h - 3, 1,
                         Line(kDoubleBottomLeft, w - 2, kDoubleHorizontal, kDoubleBottomRight));
  const std::string labels = ButtonLabels();
  for (int k = 0; k < kButtons; ++k) {
    const int col = kButtonWidth * k + 1;
    scrkit::WriteVideoText(screen, h - 2, col, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xB7");
    scrkit::WriteVideoText(screen, h - 1, col, "\xB3      \xBA");
    scrkit::WriteVideoText(screen, h, col, "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    // The label sits one blank inside the button's six free cells.
    scrkit::WriteVideoText(screen, h - 1, col + 2, labels.substr(4 * k, 4));
  }
  Paint(screen, 1, 1, 3, kTitleBoxWidth, colours);
  Paint(screen, 1, kTitleBoxWidth + 1, 3, w - kTitleBoxWidth, colours);
  Paint(screen, 1, right_box, 3, w, colours);
  // Row 3 closes the title boxes and also opens the text frame, so it is painted a second time
  // here.
  Paint(screen, 3, 1, h - 3, w, colours);
  for (int k = 0; k < kButtons; ++k) {
    Paint(screen, h - 2, kButtonWidth * k + 1, h, kButtonWidth * (k + 1), colours);
  }
}

void ShowRecord(Machine& machine, const ViewerGeometry& g, int row, const ManualRecord& record,
                int link_colour) {
  TextScreen& screen = machine.screen();
  // The text is cut to the window but not padded, so the row has to be blank beforehand; ShowPage
  // fills the window with blanks first.
  scrkit::WriteVideoText(screen, row, g.left(), record.text.substr(0, kTextWidth));
  for (const auto& link : record.links) {
    // Link positions count from 1 within the text: with a left edge of 2, a link from 5 to 8
    // covers columns 6 to 9.
    const int first = link.start + g.left() - 1;
    const int last = link.end + g.left() - 1;
    // A link that leaves the window ends the loop, so the links after it stay unpainted too.
    if (first < g.left() || last > g.right()) break;
    if (first > last) continue;
    int r1 = row, c1 = first, r2 = row, c2 = last;
    scrkit::PaintArea(screen, r1, c1, r2, c2, link_colour, link_colour);
  }
}

Key ButtonKey(int column) {
  static const std::array<Key, kButtons> kKeys = {
      key::kPageUp, key::kPageDown, key::kUp,        key::kDown, key::kRight,
      key::kLeft,   key::kEnter,    key::kBackspace, key::kHome, key::kEsc,
  };
  const int button = (column - 1) / kButtonWidth;
  // Column 8 gives button 0, column 9 button 1, and column 81 none. Column 0 needs its own test,
  // since -1 / 8 rounds to 0. The empty key makes the viewer do nothing.
  if (column < 1 || button >= kButtons) return {};
  return kKeys[static_cast<std::size_t>(button)];
}

std::string ItalianDate() {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // Without a local time the date is empty and its place in the left box stays blank.
  if (local == nullptr) return {};
  char day[3];
  std::snprintf(day, sizeof day, "%02d", local->tm_mday);
  return std::string(day) + " " + std::string(kMonths[static_cast<std::size_t>(local->tm_mon)]) +
         " " + std::to_string(local->tm_year + 1900);
}

}  // namespace qvt::help
