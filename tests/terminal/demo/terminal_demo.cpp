// A small program on the terminal console, for the terminal tests and for looking at it by eye:
// a page of coloured text, or with "graphics" (mode 9) or "graphics12" a picture with bars, a
// curve and labels ("graphics-then-text" shows the picture for a moment, then the text). It shows
// the name of each key typed; F10 opens the shell, Esc ends. The second argument is the home to use
// (a temporary one otherwise).
#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/disks.h"
#include "platform/machine.h"
#include "platform/terminal_console.h"

namespace {

namespace fs = std::filesystem;
using namespace qvt;

void TextPage(TextScreen& screen) {
  screen.Put(1, 1, std::string(80, ' '), Attribute(15, 1));
  screen.Put(1, 30, FromUtf8("Prova del terminale"), Attribute(15, 1));
  for (int fg = 0; fg < 16; ++fg) screen.Put(3, 1 + fg * 5, " Ab ", Attribute(fg, 7));
  for (int bg = 0; bg < 8; ++bg) screen.Put(4, 1 + bg * 10, " sfondo ", Attribute(15, bg));
  screen.Put(5, 1, "LAMPEGGIA", Attribute(16 + 14, 4));
  screen.Put(7, 1, FromUtf8("┌────────┐ àèéìòù ç ñ"), Attribute(14, 0));
  screen.Put(8, 1, FromUtf8("│ Bosco  │ ░▒▓█"), Attribute(14, 0));
  screen.Put(9, 1, FromUtf8("└────────┘"), Attribute(14, 0));
  std::string controls;
  for (int b = 0; b < 32; ++b) controls += static_cast<char>(b);
  controls += '\x7f';
  screen.Put(11, 1, controls + "|", Attribute(7, 0));
  screen.Put(24, 1, "F10 shell, Esc fine", Attribute(7, 0));
  screen.Locate(20, 1);
  screen.Print("Tasto: ");
}

void Picture(Machine& machine, int mode) {
  machine.SetScreenMode(mode);
  Graphics& g = machine.graphics();
  g.SetWindow(0, 0, 100, 100);
  g.Box(0, 0, 100, 100, 15);
  g.Line(10, 10, 95, 10, 15);  // axes
  g.Line(10, 10, 10, 92, 15);
  const int heights[] = {30, 55, 80, 45};
  const int colours[] = {4, 2, 1, 14};
  for (int i = 0; i < 4; ++i) {
    const double x = 18 + i * 18;
    g.FilledBox(x, 10, x + 10, heights[i], colours[i]);
  }
  double px = 10, py = 50;
  for (int i = 1; i <= 85; ++i) {  // a curve over the bars
    const double x = 10 + i, y = 50 + 35 * std::sin(i / 12.0);
    g.Line(px, py, x, y, 11);
    px = x, py = y;
  }
  g.Box(60, 60, 90, 90, 13, 0xF0F0);
  TextScreen& screen = machine.screen();
  screen.Put(2, 30, "Provvigione per classe", Attribute(15, 0));
  screen.Put(23, 10, "I     II    III   IV", Attribute(14, 0));
  screen.Put(12, 3, "m3", Attribute(10, 0));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "text";
  fs::path home =
      argc > 2 ? fs::path(argv[2])
               : fs::temp_directory_path() / ("qvt-demo-" + std::to_string(std::random_device{}()));
  fs::create_directories(home / "C" / "QVT");
  auto console = MakeTerminalConsole();
  if (!console) {
    std::cerr << "no terminal\n";
    return 2;
  }
  Disks disks(home);
  Machine machine(*console, disks, Machine::Options{});
  if (what == "graphics") {
    Picture(machine, 9);
  } else if (what == "graphics12") {
    Picture(machine, 12);
  } else if (what == "graphics-then-text") {  // the picture for a moment, then the text page
    Picture(machine, 9);
    machine.Pause(1.5);
    machine.SetScreenMode(0);
    machine.screen().ClearPage();
    TextPage(machine.screen());
  } else {
    TextPage(machine.screen());
  }
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEsc) break;
    if (key == key::kF10) machine.RunShell(FromUtf8("Digitare EXIT per tornare a Q.V.T."));
    machine.screen().Put(20, 8, std::string(30, ' '), Attribute(7, 0));
    machine.screen().Put(20, 8, KeyName(key) + ".", Attribute(15, 0));
  }
  return 0;
}
