// The console of the line tools when they run without a terminal (or are started by hand):
// what they print goes to standard output as plain lines, and keys come from standard input.
#pragma once

#include "platform/console.h"

namespace qvt {

class LineConsole : public Console {
 public:
  void Show(const Display&) override {}
  Key ReadKey(double timeout_seconds) override;
  Key PeekKey() override;
  bool WaitForKey(double timeout_seconds) override;
  void Tone(int, double) override {}
  double Clock() override;
  AdapterModes Modes() const override { return {}; }
  MouseState Mouse() override { return {}; }
  void SetMouseVisible(bool) override {}
  bool RunShell(const std::string&, std::string_view) override { return false; }
  bool Interactive() const override { return false; }

 private:
  bool Fill(double timeout_seconds);
  std::string pending_;
  bool at_end_ = false;
};

}  // namespace qvt
