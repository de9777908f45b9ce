// The console of a real terminal. Output goes through ncursesw, which sends only what changed;
// input is read from the terminal directly and decoded here, so that Esc acts at once and the
// sequences of every common terminal are known. Signal handlers restore the terminal with
// nothing but async-signal-safe calls, so a Ctrl+C in the middle of a long run leaves a sane
// terminal.
#include "platform/terminal_console.h"

// The project's headers come before curses, whose macros would change their names.
#include "platform/cp437.h"
#include "platform/line_console.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_picture.h"
#include "platform/terminal_shell.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace qvt {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kRoomMessage = "Allargare la finestra ad almeno 80 x 25";
// Asks the terminal to read UTF-8 (ISO 2022 DOCS). A terminal started under a locale that is
// not UTF-8, as xterm under LANG=C, would otherwise show every line character as two or three
// Latin-1 letters; one that reads UTF-8 already, or knows no such switch, is unchanged.
constexpr std::string_view kSelectUtf8 = "\x1b%G";
// How long the rest of an escape sequence may take to arrive before a lone Esc is the Esc key.
constexpr int kSequenceWaitMs = 50;  // unnoticed by a person, long enough for a loaded machine
// Redraws at most this often; a sixel picture is heavy, so it is redrawn less often.
constexpr double kTextFrame = 1.0 / 60;
constexpr double kSixelFrame = 1.0 / 10;

// --- What the signal handlers share with the console (one terminal per process) ---
// Filled once when the console starts and read only by the handlers afterwards.
struct SignalState {
  termios shell_modes{};    // the terminal as the user had it
  termios program_modes{};  // the terminal as the console runs it
  char restore[256]{};      // leaves the full screen: mouse off, colours off, cursor on
  std::size_t restore_length = 0;
  char enter[256]{};  // enters it again after a suspend
  std::size_t enter_length = 0;
  int wake_read = -1;  // a byte here wakes a waiting console: resized or continued
  int wake_write = -1;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
};
SignalState g_signals;

// Mouse reports of presses, releases and drags, in the form that has no column limit.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

constexpr std::array<int, 4> kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void WriteAll(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_signals.wake_write, &byte, 1);
}

void RestoreTerminal() {
  WriteAll(g_signals.restore, g_signals.restore_length);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_signals.shell_modes);
}

void OnEndSignal(int signal_number) {
  if (g_signals.active) RestoreTerminal();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);  // delivered when the handler returns: the conventional end
}

void OnSuspend(int) {
  const int saved_errno = errno;
  if (g_signals.active) RestoreTerminal();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here until the shell continues the process
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  struct sigaction again {};
  again.sa_handler = OnSuspend;
  sigemptyset(&again.sa_mask);
  ::sigaction(SIGTSTP, &again, nullptr);
  if (g_signals.active) {
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_signals.program_modes);
    WriteAll(g_signals.enter, g_signals.enter_length);
    g_signals.continued = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  g_signals.resized = 1;
  Wake();
  errno = saved_errno;
}

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

void Append(char* buffer, std::size_t& length, std::size_t size, const char* text) {
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(text);
  if (length + n >= size) return;
  std::memcpy(buffer + length, text, n);
  length += n;
}

// The terminal's sequences for the handlers, taken from its description.
void PrepareSignalTexts(bool select_utf8) {
  char* const cap_sgr0 = tigetstr(const_cast<char*>("sgr0"));
  char* const cap_cnorm = tigetstr(const_cast<char*>("cnorm"));
  char* const cap_rmcup = tigetstr(const_cast<char*>("rmcup"));
  char* const cap_smcup = tigetstr(const_cast<char*>("smcup"));
  auto& s = g_signals;
  s.restore_length = 0;
  Append(s.restore, s.restore_length, sizeof s.restore, "\x18");  // ends a sequence cut short
  Append(s.restore, s.restore_length, sizeof s.restore, kMouseOff.data());
  Append(s.restore, s.restore_length, sizeof s.restore, cap_sgr0);
  Append(s.restore, s.restore_length, sizeof s.restore, cap_cnorm);
  Append(s.restore, s.restore_length, sizeof s.restore, cap_rmcup);
  s.enter_length = 0;
  if (select_utf8) Append(s.enter, s.enter_length, sizeof s.enter, kSelectUtf8.data());
  Append(s.enter, s.enter_length, sizeof s.enter, cap_smcup);
  Append(s.enter, s.enter_length, sizeof s.enter, kMouseOn.data());
}

// A locale whose characters are UTF-8, for wide-character output whatever the user's locale.
// Only the character type is changed: numbers keep the program's own form. True when the
// user's own locale was UTF-8 already.
bool ChooseUtf8Locale() {
  ::setlocale(LC_CTYPE, "");
  auto utf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  if (utf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"}) {
    if (::setlocale(LC_CTYPE, name) != nullptr && utf8()) return false;
  }
  return false;
}

// The curses colour for a PC colour: the PC counts blue before red.
constexpr std::array<short, 8> kCursesOfPc = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

double ClockNow() { return LineConsole{}.Clock(); }  // the PC's clock is the same on both

class TerminalConsole : public Console {
 public:
  static std::unique_ptr<Console> Start();
  ~TerminalConsole() override;

  void Show(const Display& display) override;
  Key ReadKey(double timeout_seconds) override;
  Key PeekKey() override;
  bool WaitForKey(double timeout_seconds) override;
  void Tone(int hertz, double ticks) override;
  double Clock() override { return ClockNow(); }
  AdapterModes Modes() const override { return VgaModes(); }
  MouseState Mouse() override;
  void SetMouseVisible(bool) override {}  // the terminal keeps its own pointer
  bool RunShell(const std::string& directory, std::string_view banner) override;

 private:
  TerminalConsole() = default;
  void QueryTerminal();
  // Reads what the terminal has sent, waiting up to `timeout_seconds` (< 0: no limit) for a
  // key; true when one is there.
  bool Fill(double timeout_seconds);
  void ReadInput();
  void HandleWakeups();
  bool RoomEnough() const { return LINES >= kRows && COLS >= kColumns; }
  void AskForRoom();
  void Draw(bool full);
  void DrawText(const Page& page, bool full);
  void DrawBlocks(const TextScreen& text, const Graphics& graphics);
  void DrawSixel(const TextScreen& text, const Graphics& graphics);
  void PlaceCursor(const TextScreen& text);
  short PairFor(int foreground, int background);
  void PutCell(int row, int column, char32_t glyph, int foreground, int background, bool blink);

  TerminalKeyDecoder decoder_;
  bool sixel_ = false;
  int cell_width_ = 10;  // terminal pixels of a cell, when the terminal says
  int cell_height_ = 20;
  bool colours16_ = false;
  std::array<short, 256> pairs_{};  // curses pair of each foreground + 16 * background
  short next_pair_ = 1;

  // What was drawn last, so that Show is cheap when nothing changed.
  const TextScreen* text_ = nullptr;
  const Graphics* graphics_ = nullptr;
  bool drawn_ = false;
  bool pending_ = false;  // a change not drawn yet because the last frame was too recent
  bool full_redraw_ = true;
  std::uint64_t text_generation_ = 0;
  std::uint64_t graphics_generation_ = 0;
  int drawn_page_ = -1;
  int drawn_mode_ = -1;
  Page shadow_{};
  SteadyClock::time_point last_frame_{};
  int cursor_visibility_ = -1;
  SteadyClock::time_point tone_end_{};
};

std::unique_ptr<Console> TerminalConsole::Start() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
  const bool select_utf8 = !ChooseUtf8Locale();
  if (::tcgetattr(STDIN_FILENO, &g_signals.shell_modes) != 0) return nullptr;
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  g_signals.wake_read = wake[0];
  g_signals.wake_write = wake[1];
  // Our handlers are in place before curses starts, so that it keeps its own out.
  for (int s : kEndSignals) Handle(s, OnEndSignal);
  Handle(SIGTSTP, OnSuspend);
  Handle(SIGWINCH, OnResize);

  SCREEN* screen = nullptr;
  const char* term = std::getenv("TERM");
  for (const char* name : {term, "xterm-256color", "vt100"}) {
    if (name == nullptr || *name == '\0') continue;
    screen = newterm(name, stdout, stdin);
    if (screen != nullptr) break;
  }
  if (screen == nullptr) {
    for (int s : kEndSignals) Handle(s, SIG_DFL);
    Handle(SIGTSTP, SIG_DFL);
    Handle(SIGWINCH, SIG_DFL);
    return nullptr;
  }
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  typeahead(-1);  // curses must not stop drawing to look at the keyboard: we read it ourselves
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Ctrl+S and Ctrl+Q are keys, not flow control.
  termios modes{};
  ::tcgetattr(STDIN_FILENO, &modes);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
  def_prog_mode();
  g_signals.program_modes = modes;

  std::unique_ptr<TerminalConsole> console(new TerminalConsole);
  if (has_colors()) {
    start_color();
    console->colours16_ = COLORS >= 16;
  }
  PrepareSignalTexts(select_utf8);
  g_signals.active = 1;
  if (select_utf8) WriteAll(kSelectUtf8.data(), kSelectUtf8.size());
  erase();
  refresh();
  WriteAll(kMouseOn.data(), kMouseOn.size());
  console->QueryTerminal();
  return console;
}

TerminalConsole::~TerminalConsole() {
  g_signals.active = 0;
  WriteAll(kMouseOff.data(), kMouseOff.size());
  curs_set(1);
  endwin();
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_signals.shell_modes);
  for (int s : kEndSignals) Handle(s, SIG_DFL);
  Handle(SIGTSTP, SIG_DFL);
  Handle(SIGWINCH, SIG_DFL);
}

// Asks the terminal for its cell size and its attributes (DA1); attribute 4 is sixel. A
// terminal that does not answer is given a moment, no more.
void TerminalConsole::QueryTerminal() {
  WriteAll("\x1b[16t\x1b[c", 9);
  std::string reply;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(300);
  std::size_t da = std::string::npos;
  while (SteadyClock::now() < deadline) {
    const int wait = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
            .count());
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, std::max(wait, 0)) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
    da = reply.find("\x1b[?");
    if (da != std::string::npos && reply.find('c', da) != std::string::npos) break;
  }
  // "ESC [ 6 ; height ; width t": the cell in pixels.
  const std::size_t size = reply.find("\x1b[6;");
  if (size != std::string::npos) {
    int height = 0, width = 0;
    if (std::sscanf(reply.c_str() + size, "\x1b[6;%d;%dt", &height, &width) == 2 && height > 0 &&
        width > 0) {
      cell_width_ = width;
      cell_height_ = height;
    }
  }
  if (da != std::string::npos) {
    const std::size_t end = reply.find('c', da);
    const std::string attributes = ";" + reply.substr(da + 3, end - da - 3) + ";";
    sixel_ = attributes.find(";4;") != std::string::npos;
  }
  // Keys typed meanwhile are kept; the replies themselves decode to no key, and so does a late
  // one.
  decoder_.Feed(reply);
}

short TerminalConsole::PairFor(int foreground, int background) {
  // Without 16 colours the bright half is drawn bold in the dark colour.
  if (!colours16_) foreground &= 7, background &= 7;
  short& pair = pairs_[static_cast<std::size_t>(foreground + 16 * background)];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    auto curses_colour = [&](int pc) {
      return static_cast<short>(kCursesOfPc[pc & 7] + (pc >= 8 ? 8 : 0));
    };
    init_pair(next_pair_, curses_colour(foreground), curses_colour(background));
    pair = next_pair_++;
  }
  return pair;
}

void TerminalConsole::PutCell(int row, int column, char32_t glyph, int foreground, int background,
                              bool blink) {
  attr_t attributes = blink ? A_BLINK : A_NORMAL;
  if (!colours16_ && foreground >= 8) attributes |= A_BOLD;
  short pair = 0;
  if (has_colors()) {
    pair = PairFor(foreground, background);
  } else if (background != 0) {
    attributes |= A_REVERSE;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
  cchar_t cell;
  setcchar(&cell, text, attributes, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &cell);
}

void TerminalConsole::Show(const Display& display) {
  text_ = &display.text;
  graphics_ = &display.graphics;
  HandleWakeups();
  const bool graphics = display.graphics.InGraphics();
  const bool changed = !drawn_ || full_redraw_ || display.text.Generation() != text_generation_ ||
                       display.text.VisiblePage() != drawn_page_ ||
                       display.graphics.Mode().number != drawn_mode_ ||
                       (graphics && display.graphics.Generation() != graphics_generation_);
  if (!changed) return;
  const double frame = graphics && sixel_ ? kSixelFrame : kTextFrame;
  if (drawn_ && !full_redraw_ && display.graphics.Mode().number == drawn_mode_ &&
      Seconds(SteadyClock::now() - last_frame_).count() < frame) {
    pending_ = true;  // drawn before the next wait
    return;
  }
  Draw(full_redraw_);
}

void TerminalConsole::Draw(bool full) {
  if (text_ == nullptr) return;
  if (!RoomEnough()) AskForRoom();
  const TextScreen& text = *text_;
  const Graphics& graphics = *graphics_;
  const int mode = graphics.Mode().number;
  if (mode != drawn_mode_) full = true;
  if (full) {
    clearok(curscr, TRUE);
    erase();
    cursor_visibility_ = -1;
  }
  if (graphics.InGraphics()) {
    if (sixel_) {
      DrawSixel(text, graphics);
    } else {
      DrawBlocks(text, graphics);
    }
  } else {
    DrawText(text.PageCells(text.VisiblePage()), full || drawn_mode_ != 0);
    PlaceCursor(text);
    refresh();
  }
  drawn_ = true;
  pending_ = false;
  full_redraw_ = false;
  text_generation_ = text.Generation();
  graphics_generation_ = graphics.Generation();
  drawn_page_ = text.VisiblePage();
  drawn_mode_ = mode;
  last_frame_ = SteadyClock::now();
}

void TerminalConsole::DrawText(const Page& page, bool full) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t i = static_cast<std::size_t>((row - 1) * kColumns + column - 1);
      const Cell& cell = page[i];
      if (!full && cell == shadow_[i]) continue;
      shadow_[i] = cell;
      PutCell(row, column, kCp437ToUnicode[cell.ch], cell.attr & 0x0F, (cell.attr >> 4) & 0x07,
              (cell.attr & 0x80) != 0);
    }
  }
}

void TerminalConsole::PlaceCursor(const TextScreen& text) {
  const CursorShape& shape = text.Cursor();
  // A cursor that fills most of the cell is the block cursor.
  const int visibility = !shape.visible ? 0 : shape.stop_line - shape.start_line >= 3 ? 2 : 1;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
  const int page = text.VisiblePage();
  move(text.PageCursorRow(page) - 1, text.PageCursorColumn(page) - 1);
}

// A cell of text written in a graphics mode stands over the pixels; a blank one lets them show.
bool TextOverPixels(const Cell& cell) { return cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF; }

void TerminalConsole::DrawBlocks(const TextScreen& text, const Graphics& graphics) {
  const Page& page = text.PageCells(text.VisiblePage());
  const int rows = std::min(GraphicsRows(graphics.Mode()), LINES);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (row <= kRows) {
        const Cell& cell = page[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
        if (TextOverPixels(cell)) {
          PutCell(row, column, kCp437ToUnicode[cell.ch], cell.attr & 0x0F, (cell.attr >> 4) & 0x07,
                  (cell.attr & 0x80) != 0);
          continue;
        }
      }
      BlockCell block = BlockCellAt(graphics, row, column);
      if (!colours16_ && block.background >= 8 && (block.foreground < 8 || block.glyph == U' ')) {
        block = Inverted(block);
      }
      PutCell(row, column, block.glyph, block.foreground, block.background, false);
    }
  }
  curs_set(0);
  cursor_visibility_ = 0;
  refresh();
}

void TerminalConsole::DrawSixel(const TextScreen& text, const Graphics& graphics) {
  curs_set(0);
  cursor_visibility_ = 0;
  refresh();  // curses has cleared what it showed; the picture goes over that
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_col > 0 &&
      size.ws_ypixel > 0 && size.ws_row > 0) {
    cell_width_ = size.ws_xpixel / size.ws_col;
    cell_height_ = size.ws_ypixel / size.ws_row;
  }
  const int rows = std::min(GraphicsRows(graphics.Mode()), LINES);
  // Sixel display mode: the picture starts at the top left and never scrolls the screen.
  std::string out = "\x1b[?80h\x1b[H";
  out += SixelImage(graphics, rows, cell_width_, cell_height_);
  out += "\x1b[?80l";
  // The text cells, written over the picture in their colours.
  const Page& page = text.PageCells(text.VisiblePage());
  for (int row = 1; row <= std::min(rows, kRows); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = page[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
      if (!TextOverPixels(cell)) continue;
      const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
      out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H\x1b[0;" +
             std::to_string((fg >= 8 ? 90 : 30) + kCursesOfPc[fg & 7]) + ";" +
             std::to_string(40 + kCursesOfPc[bg]) + ((cell.attr & 0x80) ? ";5m" : "m");
      out += ToUtf8(std::string(1, static_cast<char>(cell.ch)));
    }
  }
  out += "\x1b[0m";
  WriteAll(out.data(), out.size());
  // Curses no longer knows what the screen shows: a return to text draws everything.
  clearok(curscr, TRUE);
}

void TerminalConsole::AskForRoom() {
  while (!RoomEnough()) {
    erase();
    const std::string now = "(ora " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
    const int message_length = static_cast<int>(std::strlen(kRoomMessage));
    curs_set(0);
    cursor_visibility_ = 0;
    mvaddnstr(LINES / 2 - 1, std::max(0, (COLS - message_length) / 2), kRoomMessage, COLS);
    mvaddnstr(LINES / 2, std::max(0, (COLS - static_cast<int>(now.size())) / 2), now.c_str(), COLS);
    refresh();
    // Keys typed while the program cannot be seen are dropped.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_signals.wake_read, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      ReadInput();
      decoder_.keys().clear();
    }
    HandleWakeups();
  }
  full_redraw_ = true;
  clearok(curscr, TRUE);
  erase();
}

void TerminalConsole::HandleWakeups() {
  char buffer[64];
  while (::read(g_signals.wake_read, buffer, sizeof buffer) > 0) {
  }
  if (g_signals.resized) {
    g_signals.resized = 0;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    full_redraw_ = true;
  }
  if (g_signals.continued) {
    g_signals.continued = 0;
    full_redraw_ = true;
  }
}

void TerminalConsole::ReadInput() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0 || errno != EAGAIN) {
      ::raise(SIGHUP);  // the terminal has gone: end as a hang-up does
    }
    return;
  }
}

bool TerminalConsole::Fill(double timeout_seconds) {
  const auto start = SteadyClock::now();
  for (;;) {
    if (!decoder_.keys().empty()) return true;
    int wait = -1;
    if (timeout_seconds >= 0) {
      const double left = timeout_seconds - Seconds(SteadyClock::now() - start).count();
      wait = left <= 0 ? 0 : static_cast<int>(left * 1000 + 0.999);
    }
    if (decoder_.Incomplete()) wait = kSequenceWaitMs;
    if (wait != 0 && (pending_ || full_redraw_) && text_ != nullptr) Draw(full_redraw_);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_signals.wake_read, POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) {
        HandleWakeups();
        continue;
      }
      return false;
    }
    if (fds[1].revents & POLLIN) HandleWakeups();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ReadInput();
    if (ready == 0) {
      if (decoder_.Incomplete()) {
        decoder_.Settle();
        continue;
      }
      if (timeout_seconds >= 0 && Seconds(SteadyClock::now() - start).count() >= timeout_seconds) {
        return false;
      }
    }
  }
}

Key TerminalConsole::ReadKey(double timeout_seconds) {
  if (!Fill(timeout_seconds)) return {};
  Key key = std::move(decoder_.keys().front());
  decoder_.keys().pop_front();
  return key;
}

Key TerminalConsole::PeekKey() { return Fill(0) ? decoder_.keys().front() : Key(); }

bool TerminalConsole::WaitForKey(double timeout_seconds) { return Fill(timeout_seconds); }

MouseState TerminalConsole::Mouse() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) ReadInput();
  return decoder_.ReadMouse();
}

// A terminal can only beep. A tone waits for the one before it to end, so that a sequence of
// tones keeps its length; frequencies above hearing are the PC's silences.
void TerminalConsole::Tone(int hertz, double ticks) {
  if (hertz > 0) {
    const auto now = SteadyClock::now();
    if (tone_end_ > now) {
      const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(tone_end_ - now);
      timespec pause{static_cast<time_t>(wait.count() / 1000000000),
                     static_cast<long>(wait.count() % 1000000000)};
      while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
      }
    }
    tone_end_ = SteadyClock::now() +
                std::chrono::duration_cast<SteadyClock::duration>(Seconds(ticks / 18.2));
    if (hertz >= 20000) return;
  }
  beep();
}

bool TerminalConsole::RunShell(const std::string& directory, std::string_view banner) {
  if (pending_ || full_redraw_) Draw(full_redraw_);
  g_signals.active = 0;
  WriteAll(kMouseOff.data(), kMouseOff.size());
  def_prog_mode();
  endwin();
  // The banner on a cleared terminal, then the shell below it.
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  std::size_t start = 0;
  while (start <= banner.size()) {
    std::size_t end = banner.find('\n', start);
    if (end == std::string_view::npos) end = banner.size();
    std::string_view line = banner.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() || end < banner.size()) out += ToUtf8(line) + "\r\n";
    start = end + 1;
  }
  WriteAll(out.data(), out.size());
  const bool ran = RunUserShell(directory);
  ::tcgetattr(STDIN_FILENO, &g_signals.shell_modes);  // the user may have changed it there
  reset_prog_mode();
  g_signals.active = 1;
  WriteAll(g_signals.enter, g_signals.enter_length);
  g_signals.resized = 1;  // the window may have changed meanwhile
  HandleWakeups();
  decoder_ = TerminalKeyDecoder{};
  Draw(true);
  return ran;
}

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole() { return TerminalConsole::Start(); }

}  // namespace qvt
