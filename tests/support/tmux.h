// A real terminal for tests: a tmux server of its own, on a private socket, running one
// command in a window of a chosen size. Keys are sent by their tmux names ("F10", "C-c", "M-1")
// and the screen is read back as text, or with its colours as escape sequences. The server
// starts with a bare environment (LANG=C, a home of its own), so that the host's locale and
// start files do not matter.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qvt::testing {

class TmuxTerminal {
 public:
  // False when tmux is not installed: the tests skip.
  static bool Available();

  // Starts `command` (a shell command line) with `environment` added to the bare one.
  TmuxTerminal(const std::string& command, int columns, int rows,
               const std::map<std::string, std::string>& environment = {});
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // A folder of this terminal's own, removed at the end: the HOME of the command.
  const std::filesystem::path& folder() const { return folder_; }

  void SendKeys(const std::vector<std::string>& keys) const;
  // Text typed as it stands (UTF-8).
  void Type(const std::string& text) const;
  void Resize(int columns, int rows) const;

  std::string Screen() const;
  // The screen with its colours and attributes as SGR sequences.
  std::string ScreenWithColours() const;
  // Waits until the screen shows `text`; false when it did not within `seconds`.
  bool WaitFor(const std::string& text, double seconds = 5) const;
  // A tmux format of the pane ("#{pane_pid}", "#{pane_dead}").
  std::string Format(const std::string& format) const;

 private:
  // Runs a tmux command on this server; its standard output.
  std::string Tmux(const std::string& arguments) const;

  std::filesystem::path folder_;
  std::string socket_;
};

// A shell word for `text`, in single quotes.
std::string ShellQuoted(const std::string& text);

}  // namespace qvt::testing
