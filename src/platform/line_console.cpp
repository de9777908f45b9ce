/*
 * Serves keys from a buffer that Fill tops up from standard input, so one read of a whole line
 * feeds many ReadKey calls.
 */
#include "platform/line_console.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace qvt {

bool LineConsole::Fill(double timeout_seconds) {
  if (!pending_.empty()) return true;
  if (at_end_) return false;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  // Any negative timeout waits without limit; 0.5 becomes 500 milliseconds.
  const int wait = timeout_seconds < 0 ? -1 : static_cast<int>(timeout_seconds * 1000);
  if (::poll(&fd, 1, wait) <= 0) return false;
  char buffer[256];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) {
    at_end_ = true;
    return false;
  }
  // A line end becomes the text of the Enter key.
  for (ssize_t i = 0; i < n; ++i) pending_ += buffer[i] == '\n' ? '\r' : buffer[i];
  return true;
}

Key LineConsole::ReadKey(double timeout_seconds) {
  // Once input has ended, every read gives Esc; an empty key would keep Machine::WaitKey looping
  // forever.
  if (!Fill(timeout_seconds)) return at_end_ ? Key("\x1b") : Key();
  Key key(1, pending_[0]);
  pending_.erase(0, 1);
  return key;
}

Key LineConsole::PeekKey() { return Fill(0) ? Key(1, pending_[0]) : Key(); }

bool LineConsole::WaitForKey(double timeout_seconds) { return Fill(timeout_seconds); }

double LineConsole::Clock() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const double fraction =
      std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
  // Seconds since local midnight: half a second past 01:02:03 gives 3723.5. The value drops back
  // to 0 at midnight.
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction;
}

}  // namespace qvt
