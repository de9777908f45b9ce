// TOMOVIS: the manual viewer. It opens a manual at the page of a topic, lets the user scroll,
// follow links (the words shown in the link colour), go back through the pages left and open
// a DOS shell, and on Esc gives the caller its screen back as it was. Keys and the mouse both
// work: a click in the text acts on the cell under it, a click on a button as its key.
#include <deque>
#include <string>

#include "help/help_programs.h"
#include "help/manual_files.h"
#include "help/viewer_command.h"
#include "help/viewer_windows.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/scrkit/key_input.h"
#include "lib/scrkit/screen_areas.h"
#include "lib/scrkit/text_routines.h"

namespace qvt {
namespace {

using help::ViewerColours;
using help::ViewerGeometry;

// The caller's screen waits on this page while the viewer runs.
constexpr int kCallerPage = 3;
// Pages that Backspace can go back to.
constexpr std::size_t kHistoryDepth = 40;
// A new page, as against a step back through the history.
constexpr int kPreviousPage = -1;

constexpr std::string_view kAcceptedKeys = "\b\r\x1b";
const std::string kAcceptedExtendedKeys = {
    static_cast<char>(scan::kHome),    static_cast<char>(scan::kUp),
    static_cast<char>(scan::kPageUp),  static_cast<char>(scan::kLeft),
    static_cast<char>(scan::kRight),   static_cast<char>(scan::kDown),
    static_cast<char>(scan::kPageDown)};
constexpr char kLeftButtonAlone = '1';

class Viewer {
 public:
  Viewer(Machine& machine, const help::HelpCommand& command)
      : machine_(machine),
        mouse_(machine),
        colours_{command.frame(), command.window(), command.link()} {
    geometry_.rows = scrkit::ScreenInfo(machine, "H");
    geometry_.columns = scrkit::ScreenInfo(machine, "W");
    help::DrawViewerScreen(machine, geometry_, colours_, help::ItalianDate());
    manual_ = help::Manual::Open(machine.disks(), command.manual);
    mouse_.Reset();
    mouse_.Border(geometry_.top(), geometry_.left(), geometry_.rows, geometry_.right());
    const int found = manual_.Lookup(command.topic);
    ShowPage(found > 0 ? found : 1);
    column_ = geometry_.left();
  }

  // Until Esc or the last button.
  void KeyLoop() {
    scrkit::KeySource source{machine_, mouse_};
    TextScreen& screen = machine_.screen();
    for (;;) {
      screen.Locate(row_, column_);
      screen.SetCursor(true);
      Key key = scrkit::GetKey(source, kAcceptedKeys, kAcceptedExtendedKeys,
                               scrkit::key_mode::kKeyboard | scrkit::key_mode::kMouse);
      screen.SetCursor(false);
      if (IsMouseKey(key)) key = ClickKey(key);
      if (key == key::kEsc) return;
      Act(key);
    }
  }

 private:
  // A left click in the text moves the cursor there and follows the link; below the text it
  // presses a button. Other buttons and places do nothing.
  Key ClickKey(const Key& click) {
    if (click[0] != kLeftButtonAlone) return {};
    const int row = std::stoi(click.substr(1, 3));
    const int column = std::stoi(click.substr(4, 3));
    if (row >= geometry_.top() && row <= geometry_.bottom()) {
      row_ = row;
      column_ = std::clamp(column, geometry_.left(), geometry_.right());
      return key::kEnter;
    }
    if (row > geometry_.bottom()) return help::ButtonKey(column);
    return {};
  }

  void Act(const Key& key) {
    const int height = geometry_.height();
    if (key == key::kUp) {
      MoveCursor(-1);
    } else if (key == key::kDown) {
      MoveCursor(1);
    } else if (key == key::kPageUp) {
      MoveCursor(-height);
    } else if (key == key::kPageDown) {
      MoveCursor(height);
    } else if (key == key::kLeft) {
      column_ = std::max(geometry_.left(), column_ - 1);
    } else if (key == key::kRight) {
      column_ = std::min(geometry_.right(), column_ + 1);
    } else if (key == key::kEnter) {
      FollowLink();
    } else if (key == key::kBackspace) {
      ShowPage(kPreviousPage);
    } else if (key == key::kHome) {
      ShowPage(1);
    }
  }

  // Moves the cursor; past the window's edge it stays on the edge row and the text scrolls by
  // the rows moved.
  void MoveCursor(int rows) {
    row_ += rows;
    if (row_ < geometry_.top()) {
      row_ = geometry_.top();
      Scroll(rows);
    } else if (row_ > geometry_.bottom()) {
      row_ = geometry_.bottom();
      Scroll(rows);
    }
  }

  void Scroll(int lines) {
    TextScreen& screen = machine_.screen();
    const int height = geometry_.height();
    int top = geometry_.top(), left = geometry_.left();
    int bottom = geometry_.bottom(), right = geometry_.right();
    for (int i = 0; i < lines && top_record_ + height <= manual_.RecordCount(); ++i) {
      ++top_record_;
      scrkit::ScrollArea(screen, top, left, bottom, right, 1, 0, colours_.window);
      help::ShowRecord(machine_, geometry_, bottom, manual_.Record(top_record_ + height - 1),
                       colours_.link);
    }
    for (int i = 0; i < -lines && top_record_ >= 2; ++i) {
      --top_record_;
      scrkit::ScrollArea(screen, top, left, bottom, right, -1, 0, colours_.window);
      help::ShowRecord(machine_, geometry_, top, manual_.Record(top_record_), colours_.link);
    }
  }

  // The run of link-coloured cells under the cursor, read back from the screen, is the topic.
  void FollowLink() {
    TextScreen& screen = machine_.screen();
    const auto is_link = [&](int column) {
      return screen.At(0, row_, column).attr == colours_.link;
    };
    if (!is_link(column_)) return;
    int first = column_;
    int last = column_;
    while (first > geometry_.left() && is_link(first - 1)) --first;
    while (last < geometry_.right() && is_link(last + 1)) ++last;
    int r1 = row_, r2 = row_;
    const int found = manual_.Lookup(scrkit::AreaText(screen, r1, first, r2, last));
    if (found > 0) ShowPage(found);
  }

  // A new page for a record, or with kPreviousPage the page on top of the history.
  void ShowPage(int record) {
    if (record > 0) {
      if (history_.size() == kHistoryDepth) history_.pop_front();
      if (current_page_ > 0) history_.push_back(current_page_);
      current_page_ = record;
    } else if (!history_.empty()) {
      current_page_ = history_.back();
      history_.pop_back();
    }
    TextScreen& screen = machine_.screen();
    int top = geometry_.top(), left = geometry_.left();
    int bottom = geometry_.bottom(), right = geometry_.right();
    scrkit::FillAreaChars(screen, top, left, bottom, right, " ");
    scrkit::PaintArea(screen, top, left, bottom, right, colours_.window, colours_.window);
    top_record_ = current_page_;
    for (int i = 0; i < geometry_.height() && top_record_ + i <= manual_.RecordCount(); ++i) {
      help::ShowRecord(machine_, geometry_, geometry_.top() + i, manual_.Record(top_record_ + i),
                       colours_.link);
    }
    row_ = geometry_.top();
  }

  Machine& machine_;
  scrkit::Mouse mouse_;
  ViewerColours colours_;
  ViewerGeometry geometry_;
  help::Manual manual_;
  std::deque<int> history_;
  int current_page_ = 0;
  int top_record_ = 0;
  int row_ = 4;
  int column_ = 2;
};

// The caller's screen, kept on a spare page while the viewer runs, and given back at the end
// however the viewer ends.
class CallerScreen {
 public:
  explicit CallerScreen(TextScreen& screen)
      : screen_(screen),
        row_(screen.PageCursorRow(0)),
        column_(screen.PageCursorColumn(0)),
        active_(screen.ActivePage()),
        visible_(screen.VisiblePage()),
        cursor_(screen.Cursor()),
        foreground_(screen.Foreground()),
        background_(screen.Background()) {
    screen.CopyPage(0, kCallerPage);
    screen.SetActivePage(0);
    screen.SetVisiblePage(0);
  }
  ~CallerScreen() {
    screen_.CopyPage(kCallerPage, 0);
    screen_.SetActivePage(0);
    screen_.Locate(row_, column_);
    screen_.SetActivePage(active_);
    screen_.SetVisiblePage(visible_);
    screen_.SetCursor(cursor_.visible);
    screen_.SetCursorLines(cursor_.start_line, cursor_.stop_line);
    screen_.SetColors(foreground_, background_);
  }
  CallerScreen(const CallerScreen&) = delete;
  CallerScreen& operator=(const CallerScreen&) = delete;

 private:
  TextScreen& screen_;
  int row_;
  int column_;
  int active_;
  int visible_;
  CursorShape cursor_;
  int foreground_;
  int background_;
};

// The shell key of the viewer, for its run only.
class ShellKey {
 public:
  explicit ShellKey(Machine& machine) : machine_(machine) {
    machine.ArmTrap(key::kF12,
                    [&machine] { OpenDosShell(machine, kAlwaysPageTwoShell, kNoAdapterCode); });
  }
  ~ShellKey() { machine_.DisarmTrap(key::kF12); }
  ShellKey(const ShellKey&) = delete;
  ShellKey& operator=(const ShellKey&) = delete;

 private:
  Machine& machine_;
};

}  // namespace

Next RunManualViewer(Machine& machine, std::string_view tail) {
  CallerScreen caller(machine.screen());
  ShellKey shell(machine);
  Viewer viewer(machine, help::ParseHelpCommand(tail));
  viewer.KeyLoop();
  return Next::End();
}

}  // namespace qvt
