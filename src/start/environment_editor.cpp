// CONFAQVT: the environment editor, entry 1 of the main menu. The user chooses the set type
// for the elaborations with up to nine entity codes, and the plan on which the plot programs
// work, always from the code table. Leaving tests the first entity code against the set type,
// shows the configuration, rewrites the environment file and starts the menu.
#include <optional>
#include <string>
#include <string_view>

#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/menu_legend.h"
#include "lib/records/code_table.h"
#include "lib/records/environment_file.h"
#include "platform/cp437.h"
#include "start/environment_editor_window.h"
#include "start/hub_frame.h"
#include "start/start_programs.h"

namespace qvt {
namespace {

constexpr std::string_view kEnvironmentEntry = "     DEFINIZIONE AMBIENTE PER LE ELABORAZIONI    ";
constexpr std::string_view kPlanEntry = "     CODICE PIANO  cons.-ins./agg.-canc. schede  ";
constexpr std::string_view kEntries[] = {kEnvironmentEntry, kPlanEntry};

constexpr std::string_view kTypeListReturnLine =
    " ESC per ritornare al menù principale          -          Return per confermare "_pc;
constexpr std::string_view kCodesKeyLine =
    " ESC per Uscire - \x18\x19/Pgup/Pgdn per Selez. - Return per Conf. -  Del per Elimin. ";
constexpr std::string_view kPlanKeyLine =
    "   ESC per Uscire    -    \x18/\x19/Pgup/Pgdn  per Selez.     -    Return per Conf.   ";
constexpr std::string_view kWait = " A T T E N D E R E ";
constexpr std::string_view kSlotListHeading =
    " Lista dei codici delle entità scelte per le aggregazioni territoriali "_pc;
constexpr std::string_view kAnyKeyLine =
    "                      Battere un tasto qualsiasi per continuare                 ";
constexpr std::string_view kPlanLabel = "Piano di Assestamento: ";

struct NoticeLine {
  int row;
  std::string_view text;
};
// Shown by ChooseSetType for type 1, each line in its own row from column 12.
constexpr NoticeLine kWholeRegionNotice[] = {
    {13, " Poichè il tipo di ambiente scelto per le elaborazioni è "_pc},
    {14, " «Totale Regione» non è necessario definire alcun codice "_pc},
    {15, " relativo alla definizione dell'ambiente.                "_pc},
    {16, "          (un tasto qualsiasi per continuare)            "_pc},
};

constexpr std::uint8_t kWhiteOnBlack = Attribute(15, 0);
constexpr std::uint8_t kGreyOnBlack = Attribute(7, 0);
constexpr std::uint8_t kBlackOnGrey = Attribute(0, 7);
constexpr std::uint8_t kWhiteOnGrey = Attribute(15, 7);
constexpr std::uint8_t kBlinkingOnGrey = Attribute(31, 7);
constexpr std::uint8_t kBlinkingBlackOnGrey = Attribute(16, 7);

constexpr int kDuplicateTone = 1600;
constexpr int kInconsistentTone = 100;

// Byte 0xCD is the double horizontal line of code page 437.
std::string DoubleRule() { return std::string(kColumns, '\xCD'); }

// Works on environment_, a copy of the environment file read once by Start. The two entries change
// only this copy, and Leave alone writes it back, after the first entity code has passed the test
// of its set type. The methods number slots and types from 1, while the slots are stored from 0.
class EnvironmentEditor {
 public:
  explicit EnvironmentEditor(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  Next Run() {
    Start();
    for (;;) {
      // Drawn anew on every pass, since both entries and the inconsistency screen clear the page.
      DrawMainScreen();
      const Key key = machine_.WaitKey();
      if (key == key::kDown || key == key::kUp) {
        // Swaps 1 and 2, so either arrow moves to the other entry.
        entry_ = 3 - entry_;
      } else if (key == key::kEnter) {
        if (entry_ == 1) ChooseSetType();
        if (entry_ == 2) ChoosePlan();
      } else if (key == key::kEsc && Leave()) {
        // Reached only when Leave has accepted the data and written the file; when it returns
        // false the loop shows the main screen again, with the copy still in memory.
        return Next::Program("MENU0QVT");
      }
    }
  }

 private:
  void Start() {
    machine_.SetScreenMode(0);
    screen_.SetColors(0, 0);
    screen_.SetCursor(false);
    screen_.ClearPage();
    adapter_code_ = ReadAdapterCode(machine_);
    // Comes after ReadAdapterCode because the shell needs the code read there.
    ArmDosShell(machine_, kEnvironmentEditorShell, adapter_code_);
    store_.Close(kCodeTableFile);
    OpenCodeTable(store_);
    environment_ = ReadEnvironmentFile(machine_.disks());
    stored_set_type_ = environment_.set_type;
  }

  // Looked up at each call, so it follows every change of set_type; a reference taken earlier
  // still points to the former type.
  const SetType& Type() const { return SetTypeOf(environment_.set_type); }

  void DrawMainScreen() {
    DrawHubFrame(machine_);
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 15, 11, 65, 14);
    screen_.Put(12, 12, "\x18", kWhiteOnBlack);
    screen_.Put(14, 12, "\x19", kWhiteOnBlack);
    screen_.Put(12, 16, kEnvironmentEntry, kBlackOnGrey);
    screen_.Put(13, 16, kPlanEntry, kBlackOnGrey);
    screen_.Put(25, 1, kSubMenuLegend, kWhiteOnGrey);
    // Painted over the plain entry: entry 1 lies in row 12, entry 2 in row 13. The marker then
    // covers the five leading blanks.
    screen_.Put(11 + entry_, 16, kEntries[entry_ - 1], kWhiteOnGrey);
    screen_.Put(11 + entry_, 16, ">>>  ", kWhiteOnGrey);
  }

  // "Tipo amb. elaboraz. : " with the digit and, from column 29, the label.
  void ShowSetType(int row) {
    screen_.Put(row, 1, "Tipo amb. elaboraz. : " + std::to_string(Type().digit), kGreyOnBlack);
    screen_.Put(row, 29, Type().label, kGreyOnBlack);
  }

  // " 1 º codice tipo amb. : " and the slot's code.
  std::string SlotLine(int slot) const {
    // The conversion to std::string makes the + signs join text; the slot number counts from 1,
    // its place in `slots` from 0.
    return NumberText(slot) + std::string("º codice tipo amb. : "_pc) +
           environment_.slots[slot - 1];
  }
  void ShowSlots(int first_row) {
    // Shows only as many slots as the current type uses, so slot 1 stands in first_row itself and
    // slot 3 two rows below.
    for (int slot = 1; slot <= Type().slots; ++slot) {
      screen_.Put(first_row + slot - 1, 1, SlotLine(slot), kGreyOnBlack);
    }
  }
  // Blanks up to the last slot of the file, not just those the type uses, so no code stays behind
  // unseen. A start beyond the last slot does nothing, which lets callers pass slot + 1 for the
  // last slot too.
  void BlankSlots(int from) {
    for (int slot = from; slot <= kEntitySlots; ++slot) {
      environment_.slots[slot - 1] = std::string(kEntityCodeWidth, ' ');
    }
  }

  // --- Entry 1: the set type, then its entity codes ---

  void ChooseSetType() {
    screen_.SetColors(0, 0);
    screen_.ClearPage();
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 15, 4, 62, 12);
    screen_.Put(7, 12, "\x18", kWhiteOnBlack);
    screen_.Put(9, 12, "\x19", kWhiteOnBlack);
    screen_.Put(17, 25, " Scelta attuale : " + std::to_string(Type().digit), kBlinkingBlackOnGrey);
    screen_.Put(25, 1, kTypeListReturnLine, kBlackOnGrey);
    screen_.Put(1, 15, kEnvironmentEntry, kBlackOnGrey);
    // The bar starts on type 1 whatever the current type is; the current digit is shown in row 17.
    int highlighted = 1;
    auto paint = [&](int type, bool on) {
      const SetType& shown = SetTypeOf(type);
      // Types 1 to 7 fall on rows 5 to 11, inside the box that spans rows 4 to 12.
      screen_.Put(4 + type, 22, NumberText(type) + "= " + std::string(shown.label),
                  on ? kBlackOnGrey : kGreyOnBlack);
    };
    for (int type = 1; type <= 7; ++type) paint(type, false);
    paint(highlighted, true);
    for (;;) {
      const Key key = machine_.WaitKey();
      // Nothing has been changed yet, so Esc keeps the former type and its codes.
      if (key == key::kEsc) return;
      if (key == key::kDown || key == key::kUp) {
        paint(highlighted, false);
        // Keeps the bar within 1 to 7 and wraps it. Down from 7 gives 7 % 7 + 1 = 1; Up from 1
        // gives (1 + 5) % 7 + 1 = 7, and Up from 7 gives 12 % 7 + 1 = 6.
        highlighted = key == key::kDown ? highlighted % 7 + 1 : (highlighted + 5) % 7 + 1;
        paint(highlighted, true);
      } else if (key == key::kEnter) {
        break;
      }
    }
    environment_.set_type = highlighted;
    if (highlighted != stored_set_type_) BlankSlots(1);
    // Type 1 asks for no entity code: the first slot gets a fixed one, the others are blanked, and
    // the notice tells the user why no code window opens.
    if (highlighted == 1) {
      environment_.slots[0] = "00000000";
      BlankSlots(2);
      screen_.SetColors(0, 7);
      screen_.ClearPage();
      machine_.Beep();
      for (const NoticeLine& line : kWholeRegionNotice) {
        screen_.Put(line.row, 12, line.text, kBlackOnGrey);
      }
      machine_.WaitKey();
      return;
    }
    ChooseEntityCodes();
  }

  // Fills the slots one after another until the type has no more, a slot is left blank, or Esc
  // clears go_on_. The codes chosen so far stay in environment_.
  void ChooseEntityCodes() {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    DrawWindowFrame(kCodesKeyLine);
    go_on_ = true;
    const SetType& type = Type();
    // Optional because it is built only in the first pass, once the slot lines are on the screen;
    // the later slots then go on using the same window.
    std::optional<EnvironmentCodeWindow> window;
    for (int slot = 1; slot <= type.slots && go_on_; ++slot) {
      screen_.Put(1, 1, kEnvironmentEntry, kBlackOnGrey);
      ShowSetType(5);
      ShowSlots(7);
      screen_.Put(6 + slot, 1, SlotLine(slot), kBlinkingOnGrey);
      if (slot == 1) window.emplace(machine_, Letter(type.codes));
      ChooseSlot(*window, slot);
      // A blank slot ends the list, so codes never stand behind a gap. Del on slot 3, for example,
      // keeps slots 1 and 2 and blanks everything from 3 on.
      if (IsBlank(environment_.slots[slot - 1])) {
        BlankSlots(slot + 1);
        return;
      }
      // Painted again without blinking, to show that the slot is settled.
      screen_.Put(6 + slot, 1, SlotLine(slot), kWhiteOnGrey);
    }
  }

  // Returns with the slot holding a code that no earlier slot has, with the slot blanked by Del,
  // or on Esc with the slot as it stands.
  void ChooseSlot(EnvironmentCodeWindow& window, int slot) {
    // A reference into environment_, so each assignment below changes the configuration at once.
    std::string& code = environment_.slots[slot - 1];
    for (;;) {
      const Key key = window.NextCommand();
      if (key == key::kEsc) {
        // Esc leaves this slot untouched and drops the ones after it; the cleared flag ends the
        // loop in ChooseEntityCodes.
        go_on_ = false;
        BlankSlots(slot + 1);
        return;
      }
      if (key == key::kDelete) {
        // Only slots from the second on can be emptied; the first must hold a choice, so Del is
        // refused there.
        if (slot > 1) {
          code = std::string(kEntityCodeWidth, ' ');
          return;
        }
        window.Refuse();
        screen_.Put(17, 25, " E` necessario operare almeno una scelta ", kWhiteOnGrey);
        continue;
      }
      if (window.Count() == 0) {  // no code of this type to take
        window.Refuse();
        continue;
      }
      // Any command other than Esc and Del counts as taking the highlighted code. It is stored
      // before the test for duplicates.
      code = window.Highlighted();
      bool repeated = false;
      // Only earlier slots are compared, since the later ones are still to be chosen and may hold
      // former codes. For slot 3 these are slots 1 and 2.
      for (int earlier = 1; earlier < slot; ++earlier) {
        repeated = repeated || environment_.slots[earlier - 1] == code;
      }
      if (!repeated) return;
      machine_.Tone(kDuplicateTone, 0.5);
      // A repeated code is taken out again and the user stays on the same slot; Esc at this point
      // leaves it blank, which ends the list there.
      code = std::string(kEntityCodeWidth, ' ');
    }
  }

  void DrawWindowFrame(std::string_view key_line) {
    DrawBox(machine_, 7, 0, 0, kDoubleLineBox, 2, 18, 79, 24);
    screen_.Put(20, 1, "\x18", kWhiteOnBlack);
    screen_.Put(22, 1, "\x19", kWhiteOnBlack);
    screen_.Put(25, 1, key_line, kBlackOnGrey);
    screen_.Put(19, 30, kWait, kWhiteOnGrey);
  }

  // --- Entry 2: the plan ---

  void ChoosePlan() {
    // An earlier Esc in a code window may have left this false, and then the wait for a key at the
    // end would be skipped.
    go_on_ = true;
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.Put(2, 1, kEnvironmentEntry, kBlackOnGrey);
    ShowSetType(3);
    screen_.Put(4, 1, DoubleRule(), kGreyOnBlack);
    screen_.Put(5, 1, kSlotListHeading, kBlackOnGrey);
    ShowSlots(6);
    DrawWindowFrame(kPlanKeyLine);
    screen_.Put(14, 1, DoubleRule(), kGreyOnBlack);
    screen_.Put(15, 1, kPlanEntry, kBlackOnGrey);
    screen_.Put(16, 2, "Scelta attuale:", kGreyOnBlack);
    screen_.Put(17, 2, std::string(kPlanLabel) + environment_.plan_code, kBlinkingOnGrey);
    EnvironmentCodeWindow window(machine_, Letter(CodeType::kPlan));
    for (;;) {
      const Key key = window.NextCommand();
      // Esc keeps the plan code as it was.
      if (key == key::kEsc) {
        go_on_ = false;
        break;
      }
      if (key == key::kEnter) {
        // An empty window has no code to take, so Enter is refused and the choice goes on.
        if (window.Count() == 0) {
          window.Refuse();
          continue;
        }
        environment_.plan_code = window.Highlighted();
        break;
      }
    }
    screen_.Put(17, 2, std::string(kPlanLabel) + environment_.plan_code, kWhiteOnGrey);
    screen_.Put(25, 1, kAnyKeyLine, kGreyOnBlack);
    // After a choice the new code stays in view until a key is pressed; after Esc the main screen
    // returns at once.
    if (go_on_) machine_.WaitKey();
  }

  // --- Leaving ---

  bool Leave() {
    // Set here as well as in ChooseSetType, because type 1 may have come from the file without
    // entry 1 being used. It must precede the test below, which reads the first slot.
    if (environment_.set_type == 1) {
      environment_.slots[0] = std::string(kWholeRegionCode);
      BlankSlots(2);
    }
    // Each set type brings its own test for the first code. On failure nothing is written, and Run
    // lets the user correct the choice.
    if (!Type().first_code_ok(environment_.slots[0])) {
      ShowInconsistency();
      return false;
    }
    screen_.SetColors(7, 0);
    screen_.SetCursor(false);
    screen_.ClearPage();
    screen_.Put(1, 1,
                "                 C O N F I G U R A Z I O N E    A T T U A L E:                 ",
                kBlinkingOnGrey);
    screen_.Put(25, 1,
                "         U N   T A S T O   Q U A L S I A S I   P E R   C O N T I N U A R E  ",
                Attribute(31, 0));
    screen_.Put(3, 1, kEnvironmentEntry, kBlackOnGrey);
    ShowSetType(5);
    screen_.Put(6, 1, DoubleRule(), kGreyOnBlack);
    screen_.Put(8, 1, kSlotListHeading, kBlackOnGrey);
    ShowSlots(10);
    screen_.Put(19, 1, DoubleRule(), kGreyOnBlack);
    screen_.Put(21, 1, kPlanEntry, kBlackOnGrey);
    screen_.Put(23, 2, std::string(kPlanLabel) + environment_.plan_code, kGreyOnBlack);
    // The one place where the file is written, so choices not followed by a successful Leave are
    // not stored.
    WriteEnvironmentFile(machine_.disks(), environment_);
    machine_.Pause(1);
    return true;
  }

  void ShowInconsistency() {
    screen_.SetColors(0, 0);
    screen_.ClearPage();
    screen_.Put(1, 15, " Dati incoerenti fra: ", kWhiteOnGrey);
    screen_.Put(2, 15, kEnvironmentEntry, kWhiteOnGrey);
    screen_.Put(3, 15, "                       e                         ", kWhiteOnGrey);
    screen_.Put(4, 15, "  CODICI DI AMBIENTE SCELTI PER LE ELABORAZIONI  ", kWhiteOnGrey);
    machine_.Tone(kInconsistentTone, 10);
    ShowSetType(6);
    ShowSlots(8);
    // The first row under the slots: with three of them in rows 8 to 10, the rule goes to row 11
    // and the plan to row 12.
    const int below = 8 + Type().slots;
    screen_.Put(below, 1, DoubleRule(), kGreyOnBlack);
    screen_.Put(below + 1, 1, std::string(kPlanLabel) + environment_.plan_code, kGreyOnBlack);
    screen_.Put(25, 20, " Battere un tasto qualsiasi per continuare ", kWhiteOnGrey);
    machine_.WaitKey();
  }

  static bool IsBlank(std::string_view code) {
    // An empty code counts as blank too, since nothing is found in it.
    return code.find_first_not_of(' ') == std::string_view::npos;
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
  Environment environment_;
  int stored_set_type_ = 1;
  int adapter_code_ = 1;
  // Kept between passes, so the main screen comes back with the entry last used highlighted.
  int entry_ = 1;
  bool go_on_ = true;  // false after Esc in a code window
};

}  // namespace

Next RunEnvironmentEditor(Machine& machine, std::string_view) {
  return EnvironmentEditor(machine).Run();
}

}  // namespace qvt
