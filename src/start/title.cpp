// LOGOQVT: the first program of the system. It probes the video adapter once, records it for
// every later program, shows the title for a few seconds and starts the menu.
#include <array>
#include <string>

#include "lib/qvtlib/adapter_file.h"
#include "platform/cp437.h"
#include "start/start_programs.h"
#include "start/title_picture.h"

namespace qvt {
namespace {

constexpr int kPictureMode = 2;          // 640 x 200 in two colours
constexpr int kHerculesPictureMode = 3;  // 720 x 348
constexpr double kUnsupportedPause = 11;
constexpr double kTitlePause = 5;

struct TitleLine {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array kTextTitle = {
    TitleLine{3, 20, "REGIONE DEL KORBAL"_pc},
    TitleLine{5, 20, "ASSESSORATO DELLA CAMPELLIA"_pc},
    TitleLine{7, 20, "SEGRETERIA GENERALE DI TERZANO"_pc},
    TitleLine{11, 20, "DIPARTIMENTO FORESTE DI BOSCANDIA"_pc},
    TitleLine{13, 20, "SERVIZIO FORESTALE DI DORMELLO"_pc},
    TitleLine{18, 10, " A R V E N I S C O"_pc},
};

bool Supported(int code) {
  return code == kVgaAdapter || code == kEgaAdapter || code == kOlivettiAdapter ||
         code == kCgaAdapter;
}

std::string AdapterName(int code) {
  if (code < kCgaAdapter) return "MDPA";
  if (code == kHerculesAdapter) return "HERCULES";
  return "";
}

void ReportUnsupportedAdapter(Machine& machine, int code) {
  TextScreen& screen = machine.screen();
  machine.Beep();
  screen.NewLine();
  screen.Print("In questo PC è montata una scheda video diversa da CGA, EGA o VGA, pertanto è"_pc);
  screen.NewLine();
  screen.Print("necessario richiedere una versione apposita specificando, nella richiesta,"_pc);
  screen.NewLine();
  // A number printed in a line: a blank for the sign, the digits, a blank.
  screen.Print("la modalità: "_pc);
  screen.Print(" " + std::to_string(code) + " " + " (" + AdapterName(code) + ")");
  screen.NewLine();
  machine.Pause(kUnsupportedPause);
}

void ShowTextTitle(Machine& machine) {
  machine.SetScreenMode(0);
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.SetBorder(7);
  screen.ClearPage();
  for (const auto& line : kTextTitle) {
    screen.Locate(line.row, line.column);
    screen.Print(line.text);
  }
}

void ShowTitle(Machine& machine, int code) {
  const bool picture =
      code >= kCgaAdapter &&
      ((machine.SetScreenMode(kPictureMode) && LoadTitlePicture(machine, kTitlePictureFile)) ||
       (machine.SetScreenMode(kHerculesPictureMode) &&
        LoadTitlePicture(machine, kTitlePictureFile)));
  if (!picture) ShowTextTitle(machine);
  machine.screen().Locate(25, 1);
  machine.screen().Print(" Versione 2000");
}

}  // namespace

Next RunTitle(Machine& machine, std::string_view) {
  const int code = ProbeVideoAdapter(machine);
  if (!Supported(code)) ReportUnsupportedAdapter(machine, code);
  WriteAdapterCode(machine, code);  // replaces an earlier file only once the new one is complete
  ShowTitle(machine, code);
  machine.Pause(kTitlePause);
  machine.SetScreenMode(0);
  TextScreen& screen = machine.screen();
  screen.SetColors(0, 7);
  screen.SetBorder(0);
  screen.ClearPage();
  machine.CloseAllFiles();
  return Next::Program("MENU0QVT");
}

}  // namespace qvt
