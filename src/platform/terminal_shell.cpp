/*
 * Runs the user's shell in a child process, with start files written for the occasion, and waits
 * for it to end. RunUserShell makes a temporary folder, and PrepareStart fills it and returns the
 * arguments and environment that lead the shell to it. The user's own start file is sourced first
 * and the exit aliases follow. The child applies these settings and replaces itself with the
 * shell, while the parent ignores the keyboard's signals and learns through a pipe whether that
 * worked. The folder has to outlast the shell's start, so it is removed after the wait.
 */
#include "platform/terminal_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace qvt {
namespace {

namespace fs = std::filesystem;

// The shells that read a start file we can name, and how each is given ours.
enum class ShellKind { kBash, kZsh, kFish, kPosix };

// The last part of the path decides: "/usr/local/bin/zsh" counts as zsh, while a name such as
// "bash5" matches nothing and is treated as a POSIX shell.
ShellKind KindOf(const std::string& shell) {
  const std::string name = fs::path(shell).filename().string();
  if (name == "bash") return ShellKind::kBash;
  if (name == "zsh") return ShellKind::kZsh;
  if (name == "fish") return ShellKind::kFish;
  return ShellKind::kPosix;  // sh, dash, ksh, mksh, ash: they read $ENV
}

// A single quote cannot stand inside single quotes, so each one closes the text, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// "EXIT", "Exit", "eXIT", ...: every letter case of the word but the one the shell knows.
std::vector<std::string> ExitSpellings() {
  std::vector<std::string> words;
  // Bit i raises letter i, so 5 (binary 0101) gives "ExIt". Starting at 1 leaves out plain "exit".
  for (int bits = 1; bits < 16; ++bits) {
    std::string word = "exit";
    for (int i = 0; i < 4; ++i) {
      if (bits & (1 << i)) word[i] = static_cast<char>(word[i] - 'a' + 'A');
    }
    words.push_back(word);
  }
  return words;
}

std::string AliasLines(bool fish) {
  std::string lines;
  for (const auto& word : ExitSpellings()) {
    lines += fish ? "alias " + word + " exit\n" : "alias " + word + "=exit\n";
  }
  return lines;
}

// The dot command runs the file inside the shell itself, so its settings last; the test skips a
// file that is missing or unreadable.
std::string SourceIfThere(const std::string& path) {
  return "if [ -r " + Quoted(path) + " ]; then . " + Quoted(path) + "; fi\n";
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The start files in `folder`, and the arguments and environment that make the shell read
// them after the user's own.
struct ShellStart {
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
};

ShellStart PrepareStart(const std::string& shell, const fs::path& folder) {
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env ? home_env : "";
  ShellStart start;
  start.arguments.push_back(shell);
  switch (KindOf(shell)) {
    case ShellKind::kBash:
      WriteFile(folder / "bashrc", SourceIfThere(home + "/.bashrc") + AliasLines(false));
      // --rcfile takes the place of ~/.bashrc, which is why the written file sources that one
      // itself. Bash wants its long options before the short -i.
      start.arguments.insert(start.arguments.end(),
                             {"--rcfile", (folder / "bashrc").string(), "-i"});
      break;
    case ShellKind::kZsh: {
      const char* own = std::getenv("ZDOTDIR");
      const std::string dot = own && *own ? own : home;
      WriteFile(folder / ".zshenv", SourceIfThere(dot + "/.zshenv"));
      // Zsh looks for both files in ZDOTDIR, which points to the temporary folder. The last line
      // gives the variable its former state again, so that shells started from this one find the
      // user's files.
      WriteFile(folder / ".zshrc", SourceIfThere(dot + "/.zshrc") + AliasLines(false) +
                                       (own && *own ? "ZDOTDIR=" + Quoted(own) + "\n"
                                                    : std::string("unset ZDOTDIR\n")));
      start.environment.emplace_back("ZDOTDIR", folder.string());
      start.arguments.push_back("-i");
      break;
    }
    case ShellKind::kFish: {
      std::string commands;
      // Fish takes the aliases as one argument, which it runs after its own configuration, so no
      // file is written.
      for (const auto& word : ExitSpellings()) commands += "alias " + word + " exit; ";
      start.arguments.insert(start.arguments.end(), {"--init-command", commands});
      break;
    }
    case ShellKind::kPosix: {
      const char* own = std::getenv("ENV");
      // ENV names a single file, so a file the user already had there is sourced from ours. These
      // shells read it when interactive, hence -i.
      WriteFile(folder / "env.sh",
                (own && *own ? SourceIfThere(own) : std::string()) + AliasLines(false));
      start.environment.emplace_back("ENV", (folder / "env.sh").string());
      start.arguments.push_back("-i");
      break;
    }
  }
  return start;
}

// Ignores the keyboard's signals while the shell has the terminal, as a program that waits
// for a command does; restores them afterwards.
class KeyboardSignalsIgnored {
 public:
  KeyboardSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &ignore, &saved_[i]);
  }
  ~KeyboardSignalsIgnored() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }

 private:
  // SIGTTOU matters for the tcsetpgrp call in RunUserShell: made from a background process group,
  // it would otherwise stop this process.
  static constexpr std::array<int, 4> kSignals = {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU};
  std::array<struct sigaction, 4> saved_{};
};

}  // namespace

bool RunUserShell(const std::string& directory) {
  const char* shell_env = std::getenv("SHELL");
  const std::string shell = shell_env && *shell_env ? shell_env : "/bin/sh";
  std::error_code error;
  if (!fs::is_directory(directory, error)) return false;

  // mkdtemp replaces the six X in place, so the pattern itself becomes the folder's path.
  std::string pattern = (fs::temp_directory_path(error) / "qvt-shell-XXXXXX").string();
  if (error || ::mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path folder = pattern;
  const ShellStart start = PrepareStart(shell, folder);

  int report[2];  // the child writes errno here when it cannot start the shell
  // Close-on-exec makes a successful exec visible: it closes the child's write end, and the parent
  // reads end of file.
  if (::pipe2(report, O_CLOEXEC) != 0) {
    fs::remove_all(folder, error);
    return false;
  }
  bool started = false;
  {
    // Set before the fork, so that no key can interrupt the parent in between, and kept until the
    // terminal has been taken back.
    KeyboardSignalsIgnored keyboard;
    const pid_t child = ::fork();
    if (child == 0) {
      // Ignored signals stay ignored across exec, as does the signal mask, so without these resets
      // the shell would start deaf to Ctrl+C.
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      sigemptyset(&standard.sa_mask);
      for (int s : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGTERM, SIGHUP, SIGWINCH, SIGCONT,
                    SIGPIPE}) {
        sigaction(s, &standard, nullptr);
      }
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      int failure = 0;
      if (::chdir(directory.c_str()) != 0) {
        failure = errno;
      } else {
        for (const auto& [name, value] : start.environment)
          ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& argument : start.arguments)
          argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(shell.c_str(), argv.data());
        failure = errno;
      }
      // Reached when chdir or execv failed. The _exit that follows skips the exit handlers and
      // stream buffers copied from the parent.
      [[maybe_unused]] const ssize_t n = ::write(report[1], &failure, sizeof failure);
      ::_exit(127);
    }
    ::close(report[1]);
    if (child > 0) {
      int failure = 0;
      ssize_t n;
      // The parent has closed its own write end, without which this read would never see end of
      // file.
      do {
        n = ::read(report[0], &failure, sizeof failure);
      } while (n < 0 && errno == EINTR);
      started = n == 0;  // the pipe closed on exec
      int status = 0;
      // A child that failed to start is waited for too, so that it does not remain as a zombie.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      // A shell with job control may leave its own process group in front.
      ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    }
    ::close(report[0]);
  }
  fs::remove_all(folder, error);
  return started;
}

}  // namespace qvt
