#include "elab/selection_mask.h"

#include <algorithm>
#include <array>

#include "lib/masks/entry_keys.h"
#include "lib/masks/mask_field_editor.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/environment_file.h"
#include "lib/records/mask_screen.h"
#include "lib/records/menu_choice.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kTablesChoice = 8;
constexpr std::uint8_t kValueColours = Attribute(0, 7);

// The territorial set of the environment, set types 1 to 7, as the selection record names it.
constexpr std::array<std::string_view, 7> kScopeNames = {"Reg.", "Prov", "C.M.", "Com.",
                                                         "U.I.", "Bac.", "P.A."};

struct TitleText {
  int row;
  int column;
  std::string_view text;
};
constexpr TitleText kRegionTitle{1, 16, " REGIONE DEL KORBAL - SELVORIA"};
constexpr TitleText kOfficeTitle{2, 14, " DORMELLO - Q.V.T. "};
constexpr TitleText kTablesTitle{
    13, 9, " Tabulati riassuntivi ed estrazione dati parziali di particelle "};
constexpr TitleText kSummariesTitle{13, 15, " Elaborazione e Riepilogo di PIANI di ASSESTAMENTO "};
// On the mask of the tables the tally choice is covered and the heading says what follows.
constexpr TitleText kTablesHeading{2, 20,
                                   "Tabulati riass. ed estrazione dati parziali di particelle "};
constexpr TitleText kTallyChoiceCover{23, 58, "                      "};

constexpr std::string_view kKeyLine =
    " ESC per uscire      Pgup Pgdn \x1b \x18 \x19 \x1a  per spostarsi     RETURN per confermare ";
constexpr std::string_view kReuseQuestion =
    " Si vuole utilizzare lo stesso tipo di selezione precedente (S/N) ? ";
constexpr std::array<std::string_view, 4> kNoPlotDatabase = {
    "il database DATIQVT/DATITQVT.MDB non esiste:",
    "l'elaborazione di dati inesistenti non è possibile"_pc, "",
    "Battere un tasto qualsiasi per finire"};

// The fields whose entry is a code or key word of three characters, kept as typed with its
// blanks; the structure and the function take their key word in three of their twelve cells.
bool ThreeCharacterEntry(std::string_view code) {
  return code == "TIPF" || code == "SPDO" || code == "SPCO" || code == "FRST" || code == "FUNZ";
}
bool KeyWordEntry(std::string_view code) { return code == "FRST" || code == "FUNZ"; }

void Put(Machine& machine, const TitleText& title, std::uint8_t colours) {
  machine.screen().Put(title.row, title.column, title.text, colours);
}

void TitleScreen(Machine& machine, bool tables) {
  const int foreground = tables ? 1 : 0;
  DrawBox(machine, foreground, 7, 0, kDoubleLineBox, 1, 2, 80, 24);
  const std::uint8_t colours = Attribute(foreground, 7);
  Put(machine, kRegionTitle, colours);
  Put(machine, kOfficeTitle, colours);
  Put(machine, tables ? kTablesTitle : kSummariesTitle, colours);
  machine.Pause(2);
  machine.screen().SetColors(15, 0);
}

[[noreturn]] void NoPlotDatabase(Machine& machine) {
  TextScreen& screen = machine.screen();
  screen.SetColors(7, 0);
  screen.ClearPage();
  screen.Locate(1, 1);
  machine.Tone(kMissTone, 10);
  for (std::string_view line : kNoPlotDatabase) {
    screen.Print(line);
    screen.NewLine();
  }
  machine.WaitKey();
  // The function ends here, without the menu: there is nothing to elaborate.
  machine.CloseAllFiles();
  machine.Leave(Next::End(1));
}

// Asks until the answer is S or N; true for S.
bool ReuseAnswered(Machine& machine) {
  TextScreen& screen = machine.screen();
  for (;;) {
    screen.ClearPage();
    machine.Beep();
    screen.SetCursor(true);
    screen.Locate(13, 6);
    screen.Print(kReuseQuestion);
    machine.DiscardKeys(15);
    const Key answer = Upper(machine.WaitKey());
    if (answer.size() == 1) screen.Print(answer);
    screen.SetCursor(false);
    machine.Pause(1);
    if (answer == "S") return true;
    if (answer == "N") return false;
  }
}

}  // namespace

SelectionMask::SelectionMask(Machine& machine, const FieldDefinitionFile& fields, bool tables)
    : machine(machine), fields(fields), tables(tables) {}

SelectionField SelectionMask::Target() const {
  const FieldDefinition& f = engine->field;
  const std::string code = f.Code();
  if (code == selection::TIPA.name) {
    const int slot = std::clamp(f.FirstSubscript(), 1, kScopeSlots);
    return {selection::TIPA.name, selection::TIPA.offset + (slot - 1) * kScopeCodeWidth,
            kScopeCodeWidth};
  }
  for (const SelectionField& s : selection::kFields) {
    if (s.name == code) return s;
  }
  return selection::EEPI;
}

std::string SelectionMask::Stored(const SelectionField& field) const {
  return std::string(selection.Text(field));
}

void SelectionMask::TakeOrStore(Control control) {
  std::string& v = value();
  const SelectionField target = Target();
  if (Trim(v).empty()) {
    v = Stored(target);
  } else {
    selection.SetText(target, v);
  }
  if (!v.empty()) {
    const auto first = static_cast<unsigned char>(v[0]);
    if (control == Control::kAny && first < 32) v = " ";
    if (control == Control::kBinaryZero && first == 0) {
      v = target.width > 1 && field().Code() != "EGMI" && field().Code() != "EGMA"
              ? std::string(target.width, ' ')
              : " ";
    }
  }
  engine->value_accepted = true;
}

void SelectionMask::ShowBlank() {
  value().assign(Target().width, ' ');
  // A field of digits would show zeros in the display step; a cleared criterion shows blanks.
  field().SetText(definition::kInputKind, "  ");
  machine.screen().Put(field().Row(), field().Column(), value(), kValueColours);
}

void SelectionMask::ShowAt(std::string_view code, std::string_view text) {
  const int number = engine->FieldOf(code);
  if (number == 0) return;
  const FieldDefinition& at = fields.Record(number);
  machine.screen().Put(at.Row(), at.Column(), text, kValueColours);
}

void SelectionMask::SendCursorTo(std::string_view code) {
  const int target = engine->FieldOf(code);
  if (target == 0) return;
  engine->current = target - 1;
  engine->value_accepted = true;
}

void SelectionMask::Tone(double ticks) {
  if (!Redisplay()) machine.Tone(kMissTone, ticks);
}

double SelectionMask::ValueNumber() const { return Val(engine->value); }

void SelectionMask::AfterStatusLine() {
  TextScreen& screen = machine.screen();
  screen.SetCursor(true);
  screen.Locate(std::max(1, field().Row()), std::max(1, field().Column()));
}

bool SelectionMask::BeforeStep() {
  const std::string code = field().Code();
  if (!IsPrintable(engine->key) || !ThreeCharacterEntry(code)) return false;
  FieldDefinition entry = field();
  if (KeyWordEntry(code)) entry.SetRight(definition::kFieldWidth, "3");
  value() = EditMaskField(machine, entry, engine->key);
  value().resize(3, ' ');  // the entry as it stands, blanks included
  engine->key.clear();
  return false;
}

void SelectionMask::StoreAndCheck() {
  engine->code_found = 1;
  if (IsUpOrLeft(engine->key)) {
    // Moving back checks nothing; OnKey moves the cursor.
    engine->value_accepted = false;
    return;
  }
  engine->value_accepted = true;
  const std::string code = field().Code();
  for (const NamedCheck& named : SelectionChecks()) {
    if (named.code == code) {
      named.check(*this);
      return;
    }
  }
}

bool SelectionMask::OnKey() {
  const Key& key = engine->key;
  if (key == key::kEsc) return false;  // the engine asks to confirm the abandon
  if (static_cast<int>(value().size()) > field().Width()) value().clear();
  if (IsUpOrLeft(key)) {
    if (engine->current <= engine->First()) {
      machine.Beep();
      engine->current = engine->First();
    } else {
      --engine->current;
    }
    return true;
  }
  if (MaskEnded()) EndMask();
  // Every other key has checked the field and moved on when it was accepted.
  return true;
}

void SelectionMask::Abandon() {
  const int at = engine->current;
  ConfirmAbandon(*engine);  // "S" leaves for the menu; the selection file stays as it was
  engine->current = std::max(engine->First(), at - 1);
}

bool SelectionMask::MaskEnded() const {
  if (engine->current > engine->Last()) return true;
  return tables && fields.Record(engine->current).Code() == selection::EEPI.name;
}

void SelectionMask::EndMask() {
  WriteSelectionRecord(machine.disks(), selection);
  machine.CloseAllFiles();
  // The menu choice stays in the shared block for the selection run.
  machine.Leave(Next::Program(std::string(kSelectionRunProgram)));
}

Next RunSelectionMask(Machine& machine, std::string_view /*tail*/) {
  const bool tables = MenuChoice(machine) == kTablesChoice;
  TextScreen& screen = machine.screen();
  StartTextScreen(machine, 0, 7);
  const int adapter_code = ReadAdapterCode(machine);

  // The territory of the working environment: its set type and the first seven characters of
  // each entity code.
  const Environment environment = ReadEnvironmentFile(machine.disks());
  const std::string_view scope = kScopeNames.at(std::clamp(environment.set_type, 1, 7) - 1);
  std::array<std::string, kScopeSlots> slots;
  for (int k = 0; k < kScopeSlots; ++k) {
    slots[k] = environment.slots[k].substr(0, kScopeCodeWidth);
  }

  TitleScreen(machine, tables);
  // Files that the selection run may have left open.
  machine.CloseAllFiles();
  if (FileExists(machine, kPlotDatabase) == 0) NoPlotDatabase(machine);
  OpenPlotTable(machine);
  const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine.disks());
  const MaskRange range = fields.Range(" SR");

  SelectionMask mask(machine, fields, tables);
  MaskEngine engine(machine, fields, {range}, mask);
  mask.engine = &engine;
  ArmEntryKeys(engine,
               EntryKeyStyle{.fixed_topic = "x", .fixed_code_list = "x", .volume_tables = false},
               adapter_code);

  const bool earlier_selection = FileExists(machine, kSelectionFile) == 1;
  if (earlier_selection && ReuseAnswered(machine)) {
    // The criteria come back; the territory is always the environment's.
    mask.selection = ReadSelectionRecord(machine.disks()).value_or(SelectionRecord());
    engine.ShowMask();
    mask.selection.SetText(selection::ScopeType, scope);
    engine.ShowMaskValues();
  } else {
    engine.ShowMask();
  }
  mask.selection.SetText(selection::ScopeType, scope);

  screen.SetColors(15, 0);
  screen.Put(4, 3, scope, screen.CurrentAttribute());
  for (int k = 1; k <= kScopeSlots; ++k) {
    const FieldDefinition& code_field = fields.Record(range.first + k - 1);
    screen.Put(code_field.Row(), code_field.Column(), slots[k - 1], kValueColours);
    mask.selection.SetScopeCode(k, slots[k - 1]);
  }
  // The cursor starts on the first criterion, after the nine entity codes.
  engine.current = range.first + kScopeSlots;
  screen.SetColors(15, 0);
  screen.Put(kMessageRow, 1, kKeyLine, Attribute(15, 0));
  if (tables) {
    Put(machine, kTablesHeading, Attribute(15, 0));
    Put(machine, kTallyChoiceCover, Attribute(15, 0));
  }
  engine.key.clear();
  engine.Run();
}

}  // namespace qvt
