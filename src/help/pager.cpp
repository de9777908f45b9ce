// PRDOCQVT: pages through a text file, 21 lines at a time. It keeps 221 lines of the file and
// reads on as the user moves forwards, so that a file of any length can be read through while
// the last 200 lines or so stay reachable backwards; Home starts again from the beginning.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "help/help_programs.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

constexpr int kPlaces = 221;
constexpr int kWindowRows = 21;
constexpr int kFirstWindowRow = 3;
constexpr int kLineWidth = 78;
constexpr int kPageMove = 20;
// One line on moves the window until it starts here; beyond, the buffer moves instead.
constexpr int kLastFreeStart = 198;

constexpr std::uint8_t kWindowColours = Attribute(0, 7);
constexpr std::uint8_t kTitleColours = Attribute(14, 4);
constexpr std::uint8_t kHeadingColours = Attribute(15, 4);

constexpr std::string_view kTitle = " REGIONE DEL KORBAL  -  BOSCANDIA  -  ARVENISCO ";
constexpr std::string_view kHeading =
    "                                 DOCUMENTAZIONE                                 ";
constexpr std::string_view kUsage = "Uso: PRDOCQVT pathname (del file da visualizzare)";
constexpr std::string_view kShellBanner =
    "shell DOS da Q.V.T. - battere EXIT per tornare all'applicazione";

// Before the first place, or a page back that does not fit: a short tone instead of a move.
constexpr int kEdgeToneHertz = 600;
constexpr double kEdgeToneTicks = 0.5;

std::string Fitted(std::string_view line) {
  std::string out(line.substr(0, kLineWidth));
  out.resize(kLineWidth, ' ');
  return out;
}

class Pager {
 public:
  Pager(Machine& machine, std::vector<std::string> document)
      : machine_(machine), document_(std::move(document)) {}

  void Start() {
    TextScreen& screen = machine_.screen();
    screen.SetColors(0, 7);
    screen.ClearPage();
    DrawTitles();
    screen.Put(24, 1, std::string(kColumns, ' '), kTitleColours);
    std::string keys = "   ESC per uscire              Fine/End, Home, Pgup, Pgdn,";
    keys += '\x18';
    keys += ", ";
    keys += '\x19';
    keys += "  per spostarsi   ";
    screen.Put(25, 1, keys, kTitleColours);
    next_line_ = 0;
    for (auto& place : places_) place = Fitted("");
    for (int i = 0; i < kPlaces && next_line_ < document_.size(); ++i) {
      places_[i] = Fitted(document_[next_line_++]);
    }
    window_start_ = 1;
    DrawWindow();
  }

  // Runs until Esc.
  void KeyLoop() {
    for (;;) {
      const Key key = machine_.WaitKey();
      if (key == key::kEsc) break;
      if (key == key::kEnter || key == key::kDown) {
        LineOn();
      } else if (key == key::kUp) {
        LineBack();
      } else if (key == key::kPageDown) {
        PageOn();
      } else if (key == key::kPageUp) {
        PageBack();
      } else if (key == key::kEnd) {
        ToTheEnd();
      } else if (key == key::kHome) {
        Start();
      }
      if (IsExtended(key)) DrawTitles();
    }
    machine_.screen().SetColors(7, 0);
    machine_.screen().ClearPage();
  }

  void OpenShell() {
    TextScreen& screen = machine_.screen();
    screen.SetColors(14, 7);
    screen.ClearPage();
    screen.Locate(1, 1);
    screen.Print(kShellBanner);
    screen.SetColors(7, 0);
    screen.ClearPage();
    machine_.RunShell(std::string(kShellBanner) + "\n");
  }

 private:
  bool DocumentEnded() const { return next_line_ >= document_.size(); }

  std::string NextLine() { return DocumentEnded() ? Fitted("") : Fitted(document_[next_line_++]); }

  void DropFirst(int count) {
    for (int i = 0; i + count < kPlaces; ++i) places_[i] = places_[i + count];
    for (int i = kPlaces - count; i < kPlaces; ++i) places_[i] = NextLine();
  }

  void LineOn() {
    if (window_start_ <= kLastFreeStart) {
      ++window_start_;
    } else if (!DocumentEnded()) {
      DropFirst(1);
    }
    DrawWindow();
  }

  void LineBack() {
    if (window_start_ > 1) {
      --window_start_;
    } else {
      machine_.Tone(kEdgeToneHertz, kEdgeToneTicks);
    }
    DrawWindow();
  }

  void PageOn() {
    if (window_start_ + 2 * kPageMove <= kPlaces) {
      window_start_ += kPageMove;
    } else {
      DropFirst(kPageMove);
    }
    DrawWindow();
  }

  void PageBack() {
    if (window_start_ > kPageMove) {
      window_start_ -= kPageMove;
    } else {
      machine_.Tone(kEdgeToneHertz, kEdgeToneTicks);
    }
    DrawWindow();
  }

  // Pages on until the document has been read through or a key is typed (it stays typed).
  void ToTheEnd() {
    while (!DocumentEnded()) {
      PageOn();
      machine_.CheckTraps();
      if (!machine_.console().PeekKey().empty()) break;
    }
  }

  void DrawTitles() {
    TextScreen& screen = machine_.screen();
    std::string title(kTitle);
    title.resize(kColumns, ' ');
    screen.Put(1, 1, title, kTitleColours);
    screen.Put(2, 1, kHeading, kHeadingColours);
  }

  void DrawWindow() {
    for (int row = 0; row < kWindowRows; ++row) {
      const int place = window_start_ + row;
      const std::string& line = place <= kPlaces ? places_[place - 1] : blank_;
      machine_.screen().Put(kFirstWindowRow + row, 1, " " + line, kWindowColours);
    }
  }

  Machine& machine_;
  std::vector<std::string> document_;
  std::size_t next_line_ = 0;  // the document line that is read next
  std::array<std::string, kPlaces> places_;
  int window_start_ = 1;
  const std::string blank_ = Fitted("");
};

}  // namespace

Next RunTextPager(Machine& machine, std::string_view tail) {
  TextScreen& screen = machine.screen();
  while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
  while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
  if (tail.empty()) {
    screen.Print(kUsage);
    screen.NewLine();
    screen.NewLine();
    return Next::End();
  }
  const std::string path(tail);
  Disks& disks = machine.disks();
  std::error_code error;
  const auto file = disks.ResolveArgument(path);
  if (!std::filesystem::is_regular_file(file, error)) {
    screen.Print("PRDOCQVT: il file " + path + " non si puo' aprire");
    screen.NewLine();
    // Held until a key, or the caller's screen (or the terminal's, by hand) would take the
    // message away before it could be read.
    machine.WaitKey();
    return Next::End(1);
  }
  Pager pager(machine, SplitTextLines(disks.ReadArgument(path)));
  machine.ArmTrap(key::kF10, [&pager] { pager.OpenShell(); });
  // The shell key belongs to this pager only.
  struct Disarm {
    Machine& machine;
    ~Disarm() { machine.DisarmTrap(key::kF10); }
  } disarm{machine};
  pager.Start();
  pager.KeyLoop();
  return Next::End();
}

}  // namespace qvt
