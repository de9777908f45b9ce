/*
 * Runs the data entry of coppice plots, steering a shared mask engine through five masks numbered
 * C1 to C5. RunCoppiceEntry opens the plot table, joins a CoppiceEntry to the engine and lets the
 * engine run. The engine and the entry share the current field, the last key and the record in
 * hand; the rules of the mask check each value and store it. The form of the coppice decides the
 * route: a regular one passes through all five masks, one to convert through C1, C3 and C5, and
 * one left to itself takes the same three but enters C3 at its ageing data and C5 at the works.
 */
#include "entry/coppice_entry.h"

#include <algorithm>

#include "lib/masks/entry_keys.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "lib/stand/coppice_totals.h"
#include "lib/stand/stand_facts.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr PlotKindStyle kCoppiceKind{
    .coppice = true,
    .refused_message = "    Particella già esistente di tipo FUSTAIA o INCOLTO    "_pc,
    .own_mark = "      CEDUO       ",
    .other_mark = "FUSTAIA/INC./PRAT.",
    .empty_plan = " PIANO di ASS. senza CEDUO",
    .new_plot_keeps_values = true,
};

struct ScreenLine {
  int row;
  int column;
  std::string_view text;
};
constexpr ScreenLine kStartScreen[] = {
    {1, 20, " REGIONE DEL KORBAL - BOSCANDIA"},
    {2, 14, " DORMELLO - Q.V.T. "},
    {10, 13, " FORMA DI GOVERNO nuove particelle da inserire: CEDUO "},
    {15, 34, "Attendere  ! ! !"},
};

// Any mask number not named here falls to the C5 rules, so a new mask needs its own case.
std::span<const CoppiceRule> RulesOf(int mask) {
  switch (mask) {
    case cc_mask::kPlot:
      return MaskC1Rules();
    case cc_mask::kRegularCuts:
      return MaskC2Rules();
    case cc_mask::kConversionCuts:
      return MaskC3Rules();
    case cc_mask::kRegularPlan:
      return MaskC4Rules();
    default:
      return MaskC5Rules();
  }
}

// The flag goes into the definition handed to SetUpField, and it is how a field is passed over by
// the cursor.
void MakeComputed(FieldDefinition& field) { field.SetText(definition::kComputedFlag, " C"); }

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool IsRegular(int form) { return form == coppice::kRegular; }
bool IsConversion(int form) { return form == coppice::kToConvert; }
// Left to natural evolution or ageing: no cuts, the ageing data instead.
bool IsLeft(int form) { return !IsRegular(form) && !IsConversion(form); }

}  // namespace

CoppiceEntry::CoppiceEntry(Machine& machine, const FieldDefinitionFile& fields)
    : PlotEntry(machine, plot, fields, kCoppiceKind) {}

int CoppiceEntry::CutCount() const { return qvt::CutCount(record()); }
int CoppiceEntry::SurveyYearNow() const { return SurveyYear(record()); }

std::string CoppiceEntry::MaskScreenPath() {
  const int survey = SurveyMethod(record());
  if (engine->mask == cc_mask::kPlot) {
    // A plot of another kind met in the browse is shown on its own form.
    return survey != survey::kCoppice && survey != 0 ? "DATIQVT\\MASC-F1.MAS"
                                                     : "DATIQVT\\MASC-C1.MAS";
  }
  // The mask's number is the digit in the file name, so the cc_mask values and the screen files
  // must keep the same numbering.
  return "DATIQVT\\MASC-C" + std::to_string(engine->mask) + ".MAS";
}

// Fields that the record in hand does not use are passed over: cuts beyond the count, the
// cuts of another form, the ageing data of a coppice that is cut, the one cut that the
// plot's own surfaces give, and the coppice mass that the cuts give.
void CoppiceEntry::SetUpField(FieldDefinition& field) {
  const std::string code = field.Code();
  // A field without a subscript counts as cut 1 here; cut_field below tells it apart from a real
  // first cut.
  const int k = std::max(1, field.FirstSubscript());
  const int count = CutCount();
  const int mask = engine->mask;
  const bool cut_field = field.FirstSubscript() > 0 && mask > cc_mask::kPlot;
  // This condition must match CoppiceMassField, which computes the mass below kNaturalEvolution
  // and lets it be typed from there on.
  if (code == "MCEQ" && form < coppice::kNaturalEvolution) MakeComputed(field);
  if (code == "TAC") field.SetRight(definition::kFieldWidth, "1");  // the letter is typed
  // Pairs with CutSurface, which copies the plot's own surface when there is one cut. With a count
  // of 2 the surfaces of both cuts are typed and must add up to the plot's.
  if (IsOneOf(code, {"STP", "SIP", "SBP", "SPP"}) && count == 1 && k == 1) MakeComputed(field);
  if (mask == cc_mask::kConversionCuts) {
    if (!IsConversion(form) && (cut_field || code == "CIDP")) MakeComputed(field);
    if (!IsLeft(form) && IsOneOf(code, {"DECI", "ETCI", "NMCI", "DMCI", "NCCI", "DCCI"})) {
      MakeComputed(field);
    }
  }
  // With a count of 2, the fields with subscript 3 and above are passed over and those of cuts 1
  // and 2 stay open.
  if (mask == cc_mask::kRegularPlan && cut_field && k > count) MakeComputed(field);
  if (mask == cc_mask::kConversionPlan && cut_field && (!IsConversion(form) || k > count)) {
    MakeComputed(field);
  }
}

void CoppiceEntry::EnterField() {
  PlotEntry::EnterField();
  // CutCountField blanks the columns of the removed cuts and sets the flag; the redraw waits until
  // the cursor enters a cut's STP. Clearing the flag first makes it happen once per change.
  if (field().Code() == "STP" && cut_count_changed) {
    // The cuts that a smaller count removed disappear from the screen.
    cut_count_changed = false;
    // The position is kept across the redraw and its field loaded again, so that typing goes on in
    // the same STP.
    const int here = engine->current;
    engine->ShowMaskValues();
    engine->current = here;
    engine->LoadField(here);
  }
}

void CoppiceEntry::StoreAndCheck() {
  BeginStep();
  // While values are only being displayed the last key is ignored, so the rules still run for each
  // field drawn.
  if (IsUpOrLeft(engine->key) && !DisplayOnly()) {
    // Moving back stores nothing: the field shows what it holds.
    value() = std::string(record().Text(ColumnField()));
    Accept(*this);
    return;
  }
  if (engine->mask > cc_mask::kPlot) EchoPlotKey();
  // The cut count belongs with the cuts but has no subscript, so it is named separately.
  const bool cut_field = field().FirstSubscript() > 0 || field().Code() == "CIDP";
  // C2 and C3 share the columns of the cuts, so running the C3 rules on a regular coppice could
  // alter what was typed on C2: ConversionConifers, for one, puts 000 in NCP when COC is zero.
  if (engine->mask == cc_mask::kConversionCuts && cut_field && form != coppice::kToConvert) {
    // The cuts of a regular coppice are only shown here; a coppice left to itself has none.
    Fetch(ColumnField());
    return;
  }
  RunRule(RulesOf(engine->mask), field().Code(), *this);
}

// Returns true when the key has been dealt with here and false to leave it to the engine.
// PlotEntry has the first say.
bool CoppiceEntry::OnKey() {
  if (PlotEntry::OnKey()) return true;
  const Key& key = engine->key;
  if (key == key::kEnd && engine->end_allowed) {
    if (engine->mask != cc_mask::kCount) value().clear();
    engine->GoToMask(cc_mask::kCount);
    // Last() is read after GoToMask so that it answers for the mask just opened.
    engine->current = engine->Last();
    return true;
  }
  // Past the last field only Enter leads on; any other key brings the cursor back.
  const bool onward = key == key::kEnter || key == key::kRight || key == key::kDown ||
                      IsUpOrLeft(key) || key == key::kEsc || key == key::kHome;
  // A position past Last() means the mask is finished, the state EndOfMask leaves behind with
  // Enter as the key. Arrows, Esc and Home are let through as well; a letter, for instance, sounds
  // the tone and returns to the last field.
  if (engine->current > engine->Last() && !onward) {
    machine.Tone(kMissTone, 0.5);
    engine->current = engine->Last();
    return true;
  }
  return false;
}

// The second argument of GoToMask picks where in the mask entry begins. The result is true on
// every path, even when the mask stays.
bool CoppiceEntry::LeaveMaskForward() {
  switch (engine->mask) {
    case cc_mask::kPlot:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kRegularCuts);
      } else {
        engine->GoToMask(cc_mask::kConversionCuts, IsConversion(form) ? 0 : cc_mask::kAgeingData);
      }
      return true;
    case cc_mask::kRegularCuts:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kConversionCuts, cc_mask::kSpecialInfo);
        return true;
      }
      // C2 is for regular coppices only: with another form the tone sounds and the cursor stays on
      // the last field.
      break;
    case cc_mask::kConversionCuts:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kRegularPlan);
      } else {
        engine->GoToMask(cc_mask::kConversionPlan, IsConversion(form) ? 0 : cc_mask::kWorks);
      }
      return true;
    default:
      engine->GoToMask(cc_mask::kConversionPlan, cc_mask::kWorks);
      return true;
  }
  machine.Tone(kMissTone, 0.5);
  engine->current = engine->Last();
  return true;
}

bool CoppiceEntry::PreviousMask() {
  // A refused value holds the cursor on its mask until it is put right.
  if (!engine->value_accepted) return true;
  const int mask = engine->mask;
  switch (mask) {
    case cc_mask::kRegularCuts:
      engine->GoToMask(cc_mask::kPlot, cc_mask::kAfterKey);
      break;
    case cc_mask::kConversionCuts:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kRegularCuts);
      } else {
        engine->GoToMask(cc_mask::kPlot, cc_mask::kAfterKey);
      }
      break;
    case cc_mask::kRegularPlan:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kConversionCuts, cc_mask::kSpecialInfo);
      } else {
        engine->GoToMask(mask);  // shown again
      }
      break;
    case cc_mask::kConversionPlan:
      if (IsRegular(form)) {
        engine->GoToMask(cc_mask::kRegularPlan);
      } else if (IsConversion(form)) {
        engine->GoToMask(cc_mask::kConversionCuts);
      } else {
        engine->GoToMask(cc_mask::kConversionCuts, cc_mask::kAgeingData);
      }
      break;
    default:
      return true;
  }
  value().clear();
  return true;
}

// Returns the mask to show for a browsing key, 0 when the key leads nowhere, or the present mask
// to show it again. The routes depend on the form as in LeaveMaskForward and PreviousMask.
int CoppiceEntry::BrowseTarget(const Key& key) {
  const int mask = engine->mask;
  if (key == key::kHome) return mask != cc_mask::kPlot ? cc_mask::kPlot : 0;
  if (key == key::kEnd) return mask != cc_mask::kCount ? cc_mask::kCount : 0;
  if (key == key::kPageUp) {
    switch (mask) {
      case cc_mask::kRegularCuts:
        return cc_mask::kPlot;
      case cc_mask::kConversionCuts:
        return IsRegular(form) ? cc_mask::kRegularCuts : cc_mask::kPlot;
      case cc_mask::kRegularPlan:
        return IsRegular(form) ? cc_mask::kConversionCuts : mask;
      case cc_mask::kConversionPlan:
        return IsRegular(form) ? cc_mask::kRegularPlan : cc_mask::kConversionCuts;
      default:
        return 0;
    }
  }
  if (key == key::kPageDown) {
    switch (mask) {
      case cc_mask::kPlot:
        return IsRegular(form) ? cc_mask::kRegularCuts : cc_mask::kConversionCuts;
      case cc_mask::kRegularCuts:
        return IsRegular(form) ? cc_mask::kConversionCuts : mask;
      case cc_mask::kConversionCuts:
        if (IsRegular(form)) return cc_mask::kRegularPlan;
        // Browsing keeps a coppice left to itself on C3, while LeaveMaskForward takes it on to the
        // works of C5.
        return IsConversion(form) ? cc_mask::kConversionPlan : mask;
      case cc_mask::kRegularPlan:
        return cc_mask::kConversionPlan;
      default:
        return 0;
    }
  }
  return 0;
}

// Returns the field that a step back leads to; returning here keeps the cursor in place. The
// special cases jump over fields that the form or the cut count leaves unused.
int CoppiceEntry::BackTarget(int here) {
  const FieldDefinition& at = fields.Record(here);
  const std::string code = at.Code();
  const int mask = engine->mask;
  const int count = CutCount();
  if (mask > cc_mask::kPlot && here == engine->First() + cc_mask::kFirstCut) {
    machine.Beep();  // the first field of the mask's own data
    return here;
  }
  // The clamp keeps the subscript on an existing conversion cut: a count of 0 gives cut 1 and a
  // count of 3 gives cut 2.
  const int last_conversion_cut = std::clamp(count, 1, coppice::kConversionCuts);
  if (code == "DECI") {
    if (IsConversion(form)) return engine->FieldOf("DCP", last_conversion_cut);
    engine->Tone();
    return here;
  }
  // For a conversion this reverses the jump that ConifersDiameter makes from the last cut to ACCI.
  // A regular coppice enters C3 at the special information, so there is nothing to go back to.
  if (code == "ACCI") {
    if (IsRegular(form)) {
      engine->Tone();
      return here;
    }
    if (IsConversion(form)) return engine->FieldOf("DCP", last_conversion_cut);
    return here - 1;
  }
  if (code == "AOPM") {
    if (IsConversion(form)) return engine->FieldOf("MCC", last_conversion_cut);
    machine.Beep();
    return here;
  }
  return here - 1;
}

void CoppiceEntry::Abandon() { ConfirmAbandon(*engine); }

// A species rank without a share shows blanks, not zeros.
std::string_view CoppiceEntry::ZeroMark(const FieldDefinition& field) {
  return field.Code() == "PER" ? "   " : std::string_view{};
}

// The first mask opens past the plot's key, the same place PreviousMask returns to.
int CoppiceEntry::CursorOffset() { return engine->mask == cc_mask::kPlot ? cc_mask::kAfterKey : 0; }

char CoppiceEntry::CodeTypeOf(std::string_view field_code, int element) {
  // The dominant species of a coppice is a coppice species.
  if (Trim(field_code) == "SPE" && element == 1) return Letter(CodeType::kCoppiceSpecies);
  return PlotEntry::CodeTypeOf(field_code, element);
}

// Called by the rule of a mask's last field once its value is accepted. The value is drawn before
// the wait, so it is on screen while the message stands.
void CoppiceEntry::EndOfMask(std::string_view message, int back_to) {
  machine.Beep();
  engine->DisplayFieldValue();
  engine->StatusLine(message, 30, 4);
  machine.screen().SetColors(0, 7);
  const Key answer = machine.WaitKey();
  machine.screen().SetColors(15, 0);
  Accept(*this);
  // Up or Left goes back to back_to, with the key cleared so that it does not move the cursor a
  // second time. Any other key is turned into Enter past the last field, which OnKey lets through.
  if (IsUpOrLeft(answer)) {
    engine->current = back_to;
    engine->key.clear();
  } else {
    engine->current = engine->Last() + 1;
    engine->key = key::kEnter;
  }
}

void CoppiceEntry::AskToSave() {
  engine->StatusLine("                  SALVATAGGIO DATI ?     (S/N)            ", 14, 4);
  machine.Beep();
  const Key answer = Upper(machine.WaitKey());
  machine.screen().SetColors(15, 0);
  // Only S saves; any other answer takes back the advance and leaves the record in hand for more
  // changes.
  if (answer != "S") {
    engine->UndoAdvance();
    engine->key.clear();
    return;
  }
  engine->StatusLine("              SALVATAGGIO DATI SU DISCO                   ", 15, 1);
  // The save must come before PrepareNextPlot, which works on the same record.
  SavePlotRecord(machine.store(), record(), blank_template);
  // The saved plot's values stay as the defaults of the next one.
  PrepareNextPlot(record(), configured_plan);
  engine->record_loaded = false;
  // End stops working in OnKey until end_allowed is set again.
  engine->end_allowed = false;
  remembered_plot = "     ";
  last_plot_key.clear();
  value().clear();
  engine->GoToMask(cc_mask::kPlot);
  engine->current = engine->First();
  ShowPlanCode(4, 31);
  machine.screen().SetCursor(true);
}

Next RunCoppiceEntry(Machine& machine, std::string_view /*tail*/) {
  TextScreen& screen = machine.screen();
  StartTextScreen(machine, 15, 0);
  screen.Locate(1, 1);
  screen.SetColors(0, 6);
  screen.ClearPage();
  DrawBox(machine, 15, 6, 0, 2, 1, 2, 80, 24);
  for (const ScreenLine& line : kStartScreen) {
    screen.Put(line.row, line.column, line.text, Attribute(15, 6));
  }
  screen.Put(22, 23, "CARICAMENTO INDICI E TABELLE IN CORSO", Attribute(31, 6));
  screen.SetColors(15, 0);

  OpenPlotTable(machine);
  const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine.disks());
  const auto headers = fields.MaskHeaders();
  // The header table must hold at least 6 + kCount entries: C1 takes headers[6], C2 headers[7] and
  // so on.
  std::vector<MaskRange> ranges;
  // The coppice masks follow the six high-forest ones among the mask headers.
  for (int m = 0; m < cc_mask::kCount; ++m) ranges.push_back(headers[6 + m]);

  CoppiceEntry entry(machine, fields);
  MaskEngine engine(machine, fields, ranges, entry);
  // The engine takes the entry in its constructor and the entry needs the engine in nearly every
  // method, so this link must be made before the first mask is shown.
  entry.engine = &engine;
  engine.end_from_mask = cc_mask::kCount;
  engine.underscores_when_empty = true;
  engine.cursor_on_last_field = true;  // the mass of the works is typed where the cursor is
  entry.configured_plan = ReadConfiguredPlan(machine.disks(), entry.record()).value_or("");
  // The template is a copy taken at this point: the underscore put in UNDS below goes into the
  // record alone. AskToSave hands the template to SavePlotRecord.
  entry.blank_template = entry.record();
  const int adapter_code = ReadAdapterCode(machine);
  constexpr EntryKeyStyle kKeys{
      .fixed_topic = "", .fixed_code_list = "", .code_type_of = nullptr, .volume_tables = false};
  ArmEntryKeys(engine, kKeys, adapter_code);
  engine.ShowMask();
  engine.key.clear();
  entry.record().SetText(UNDS, "_");
  engine.Run();
}

}  // namespace qvt
