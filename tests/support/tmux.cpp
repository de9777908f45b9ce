/*
 * Runs a command in a tmux session of its own and works it through the tmux command line. The
 * constructor writes a configuration and starts a detached session on a private socket. Keys,
 * resizing and captures then go through one helper, which returns tmux's output as text, and the
 * destructor kills the server and removes the folder.
 */
#include "support/tmux.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace qvt::testing {

namespace fs = std::filesystem;

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: a'b becomes 'a'\''b'.
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool TmuxTerminal::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxTerminal::TmuxTerminal(const std::string& command, int columns, int rows,
                           const std::map<std::string, std::string>& environment) {
  std::random_device random;
  folder_ = fs::temp_directory_path() / ("qvt-tmux-" + std::to_string(random()));
  fs::create_directories(folder_);
  socket_ = (folder_ / "socket").string();
  // tmux's own terminal type inside, where the system has it.
  const bool own_type = fs::exists("/usr/share/terminfo/t/tmux-256color") ||
                        fs::exists("/lib/terminfo/t/tmux-256color");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // tmux reads it. remain-on-exit keeps the last screen readable after the command ends, and
  // escape-time 0 passes on a lone Escape without delay.
  std::ofstream(folder_ / "tmux.conf")
      << "set -g default-terminal " << (own_type ? "tmux-256color" : "screen-256color") << "\n"
      << "set -g remain-on-exit on\nset -g status off\nset -g escape-time 0\n";
  // env -i keeps the caller's settings out of the session; PATH is handed on so that tmux and the
  // commands are found.
  std::string env = "env -i PATH=" + ShellQuoted(std::getenv("PATH") ? std::getenv("PATH") : "") +
                    " HOME=" + ShellQuoted(folder_.string()) +
                    " TERM=xterm-256color LANG=C SHELL=/bin/sh";
  for (const auto& [name, value] : environment) env += " " + name + "=" + ShellQuoted(value);
  // -u: the server speaks UTF-8 whatever the locale; the pane gets LANG=C.
  std::system((env + " tmux -u -S " + ShellQuoted(socket_) + " -f " +
               ShellQuoted((folder_ / "tmux.conf").string()) + " new-session -d -x " +
               std::to_string(columns) + " -y " + std::to_string(rows) + " " +
               ShellQuoted(command) + " >/dev/null 2>&1")
                  .c_str());
}

TmuxTerminal::~TmuxTerminal() {
  // The server goes first, while the socket that reaches it still exists.
  std::system(("tmux -S " + ShellQuoted(socket_) + " kill-server >/dev/null 2>&1").c_str());
  std::error_code error;
  fs::remove_all(folder_, error);
}

std::string TmuxTerminal::Tmux(const std::string& arguments) const {
  // Each call overwrites this file, so calls on one terminal must not overlap. When tmux fails,
  // its message is dropped and the result is normally empty.
  const fs::path out = folder_ / "out";
  std::system(("tmux -S " + ShellQuoted(socket_) + " " + arguments + " >" +
               ShellQuoted(out.string()) + " 2>/dev/null")
                  .c_str());
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void TmuxTerminal::SendKeys(const std::vector<std::string>& keys) const {
  for (const auto& key : keys) Tmux("send-keys " + ShellQuoted(key));
}

void TmuxTerminal::Type(const std::string& text) const {
  // -l sends plain characters; without it a text such as Enter would be taken for the key.
  Tmux("send-keys -l " + ShellQuoted(text));
}

void TmuxTerminal::Resize(int columns, int rows) const {
  Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string TmuxTerminal::Screen() const { return Tmux("capture-pane -p"); }

std::string TmuxTerminal::ScreenWithColours() const { return Tmux("capture-pane -p -e"); }

bool TmuxTerminal::WaitFor(const std::string& text, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  // Text already on the screen counts at once, so a caller should wait for something that only the
  // next state shows.
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

std::string TmuxTerminal::Format(const std::string& format) const {
  std::string value = Tmux("display-message -p " + ShellQuoted(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

}  // namespace qvt::testing
