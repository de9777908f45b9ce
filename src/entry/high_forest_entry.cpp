/*
 * Takes a high-forest or unwooded plot through its masks, from the plot key to the cutting plan,
 * and saves it. The entry object answers the mask engine's calls: it adapts each field to the
 * plot, runs the rule found under the field's code, and picks the mask or field to go to next.
 * Most of these choices turn on the survey method, read from the record in hand. A tallied plot
 * leaves for the tally sheet in the middle of its route; the shared block carries the record,
 * tables and mask number across, and the program resumes from it.
 */
#include "entry/high_forest_entry.h"

#include <algorithm>

#include "lib/masks/entry_keys.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/records/environment_file.h"
#include "lib/records/mask_screen.h"
#include "lib/records/plot_table.h"
#include "lib/scrkit/text_mode.h"
#include "lib/stand/stand_facts.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

constexpr std::string_view kStartScreen = "DATIQVT\\MASC-F.MAS";
constexpr std::string_view kComputedHelp =
    "            CAMPO CALCOLATO AUTOMATICAMENTE             ";
// "≤" is byte F3 of code page 437.
constexpr std::string_view kStaturesHelp =
    "Statura Attuale \xF3 Statura Colturale \xF3 Statura Attuale+2 ";
constexpr std::string_view kNoDiameterHelp =
    "             Diametro max. attuale = 00                 ";

// The masks of the program: the first is the coppice form for a coppice record.
std::string MaskFile(int mask, int method) {
  // Mask 1 with method 5 gives MASC-C1; any later mask keeps its F form whatever the method, so
  // mask 5 gives MASC-F5.
  if (mask == hf_mask::kPlot && method >= 5) return "DATIQVT\\MASC-C1.MAS";
  return "DATIQVT\\MASC-F" + std::to_string(mask) + ".MAS";
}

constexpr PlotKindStyle kHighForestKind{
    .coppice = false,
    .refused_message = "          Particella già esistente di tipo CEDUO          "_pc,
    .own_mark = "FUSTAIA/INC./PRAT.",
    .other_mark = "    C E D U O     ",
    .empty_plan = " PIANO di ASS. senza FUST.",
    .new_plot_keeps_values = false,
};

std::span<const NamedRule> RulesOf(int mask) {
  switch (mask) {
    case 1:
      return MaskF1Rules();
    case 2:
      return MaskF2Rules();
    case 3:
      return MaskF3Rules();
    case 4:
      return MaskF4Rules();
    case 5:
      return MaskF5Rules();
    default:
      return MaskF6Rules();
  }
}

void MakeComputed(FieldDefinition& field) { field.SetText(definition::kComputedFlag, " C"); }

}  // namespace

// The base is built before the members, so it takes the record from the parameter `block`, which
// hides the member of the same name here.
HighForestEntry::HighForestEntry(Machine& machine, PlotEntryBlock& block,
                                 const FieldDefinitionFile& fields)
    : PlotEntry(machine, block.record, fields, kHighForestKind), block(block) {}

std::string HighForestEntry::MaskScreenPath() {
  return MaskFile(engine->mask, SurveyMethod(record()));
}

// Even-aged and uneven-aged stands swap roles: with a survey, an even-aged plot has SCOL computed,
// an uneven-aged one ETMN. The branches exclude each other, so one field gets at most one of these
// changes.
void HighForestEntry::SetUpField(FieldDefinition& field) {
  const int survey = SurveyMethod(record());
  const bool tallied_or_estimated = survey < survey::kNone;
  const bool even_aged = IsEvenAged(record());
  const std::string code = field.Code();
  if (code == "ETMN" && tallied_or_estimated && !even_aged) {
    field.SetText(definition::kHelpLine, kComputedHelp);
    MakeComputed(field);
  } else if (code == "SCOL" && tallied_or_estimated) {
    if (even_aged) {
      MakeComputed(field);
      field.SetText(definition::kHelpLine, kComputedHelp);
    } else {
      field.SetText(definition::kHelpLine, kStaturesHelp);
    }
  } else if (code == "DMAT" && survey == survey::kNone) {
    field.SetText(definition::kHelpLine, kNoDiameterHelp);
    // Without a survey the diameter is 00, so the lower limit must come down to 0 for that value
    // to pass.
    field.SetRight(definition::kMinValue, "0");
  } else if (code == "PROF" && survey == survey::kEstimate) {
    MakeComputed(field);
  } else if (code == "PER" && (IsTallied(record()) || survey == survey::kNone)) {
    MakeComputed(field);  // the tally sheet works the shares out, or there are none
  } else if ((code == "TIF1" || code == "TIF2" || code == "SPE") && survey == survey::kNone &&
             engine->mask == hf_mask::kPlot) {
    // The mask is part of the test because these codes are to be closed on the first mask only.
    MakeComputed(field);
  }
}

void HighForestEntry::EnterField() {
  PlotEntry::EnterField();
  if (field().Code() == "SCOL" && SurveyMethod(record()) < survey::kNone && IsEvenAged(record())) {
    // Done after the base's own entry step, so the record holds 00 for the computed SCOL and no
    // earlier figure remains in it.
    record().SetText(SCOL, "00");
  }
}

void HighForestEntry::StoreAndCheck() {
  BeginStep();
  const std::string code = field().Code();
  RunRule(RulesOf(engine->mask), code, *this);
  // The mask is read after the rule has run, so a rule that changes the mask decides whether the
  // key is echoed.
  if (engine->mask > hf_mask::kPlot) EchoPlotKey();
}

bool HighForestEntry::LeaveMaskForward() {
  const int survey = SurveyMethod(record());
  if (engine->mask == hf_mask::kStand && IsTallied(record())) {
    HandOverToTallySheet(hf_mask::kTally);
  }
  // Methods beyond the relascope have no tally, so kStand leads straight to kStandValues, as
  // BrowseTarget does for Page Down.
  if (engine->mask == hf_mask::kStand && survey > survey::kRelascope) {
    engine->GoToMask(hf_mask::kStandValues);
  } else {
    engine->GoToMask(engine->mask + 1);
  }
  return true;
}

// The reverse of LeaveMaskForward. From kStandValues a plot without a tally goes back to kStand; a
// tallied one returns to the tally sheet during entry, but while browsing just steps to the mask
// before. The typed value is cleared so that it doesn't follow the cursor to another field.
bool HighForestEntry::PreviousMask() {
  const int mask = engine->mask;
  if (mask < hf_mask::kStand) return true;
  if (mask == hf_mask::kStandValues && !IsTallied(record())) {
    engine->GoToMask(hf_mask::kStand);
  } else if (mask == hf_mask::kStandValues && !Browsing()) {
    HandOverToTallySheet(hf_mask::kCubedTally);
  } else {
    engine->GoToMask(mask - 1);
  }
  value().clear();
  return true;
}

// Returns a field record number. Records follow the order of entry, so the usual answer is `here -
// 1`; the cases above it jump over series that were not asked. The survey test on ACCI comes
// first: a DISE plot beyond the relascope goes to DIS2, not to STd 7.
int HighForestEntry::BackTarget(int here) {
  if (engine->mask == hf_mask::kPlot && here == engine->First() + 1) {
    machine.Beep();  // back from the revision to the plan number
    return engine->First();
  }
  const FieldDefinition& at = fields.Record(here);
  const std::string code = at.Code();
  const int survey = SurveyMethod(record());
  const std::string_view structure = record().Text(FRST);
  // Back over the structural series that do not apply to the plot.
  if (code == "ACCI" && survey > survey::kRelascope) return engine->FieldOf("DIS2");
  if (code == "ACCI" && (structure.starts_with("DISE") || structure.starts_with("CONF"))) {
    return engine->FieldOf("STd", 7);
  }
  if (code == "NTc" && at.FirstSubscript() == 1 && IsEvenAged(record())) {
    return engine->FieldOf("DIS2");
  }
  // Back over the estimated stock, which is computed or does not apply.
  if (code == "INCR") return engine->FieldOf("PROU");
  // The first felling year is the first field of the plan.
  if (code == "AUFU" && at.FirstSubscript() == 1) return here;
  return here - 1;
}

void HighForestEntry::Abandon() { ConfirmAbandon(*engine); }

// 0 means the key leads nowhere: Home or Page Up on the first mask, End or Page Down on the last.
int HighForestEntry::BrowseTarget(const Key& key) {
  const int mask = engine->mask;
  const int survey = SurveyMethod(record());
  if (key == key::kHome && mask != hf_mask::kPlot) return hf_mask::kPlot;
  if (key == key::kEnd && mask != hf_mask::kCuttingPlan) return hf_mask::kCuttingPlan;
  if (key == key::kPageUp && mask != hf_mask::kPlot) {
    return mask == hf_mask::kStandValues && survey > survey::kRelascope ? hf_mask::kStand
                                                                        : mask - 1;
  }
  if (key == key::kPageDown && mask != hf_mask::kCuttingPlan) {
    return mask == hf_mask::kStand && survey > survey::kRelascope ? hf_mask::kStandValues
                                                                  : mask + 1;
  }
  return 0;
}

int HighForestEntry::CursorOffset() {
  switch (engine->mask) {
    case hf_mask::kPlot:
      return 2;  // the plot number, after the plan code
    case hf_mask::kStand:
      return 5;  // after the plot identification it repeats
    default:
      return 0;
  }
}

std::string_view HighForestEntry::ZeroMark(const FieldDefinition& field) {
  if (engine->mask != hf_mask::kTally && engine->mask != hf_mask::kCubedTally) return {};
  const std::string code = field.Code();
  if (code == "NA") return "____";
  if (code == "NATS") return "______";
  if (code == "NACD") return "_____";
  return {};
}

// The plan is shown again before the question. Rules can raise data_incomplete in display mode, as
// Amount on mask F6 does for a figure it doesn't accept.
void HighForestEntry::EndOfRecord() {
  machine.Beep();
  engine->mask = hf_mask::kCuttingPlan;
  engine->ShowMaskValues();
  engine->StatusLine("            SALVATAGGIO SCHEDA SU DISCO ?  (S/N)          ", 31, 1);
  machine.DiscardKeys(100);
  const Key answer = Upper(machine.WaitKey());
  // Tested before the answer, so even "S" saves nothing while data are missing. The flag is then
  // cleared, and the next attempt is judged afresh.
  if (engine->data_incomplete) {
    machine.Tone(kMissTone, 2);
    engine->StatusLine("                INSERTIMENTO DATI INCOMPLETO              ", 30, 4);
    machine.Pause(1);
    engine->current = engine->First();
    engine->data_incomplete = false;
  } else if (answer == "S") {
    // Save must come before the mask changes: it prepares the next plot only while the mask is
    // still kCuttingPlan.
    Save();
    engine->mask = hf_mask::kPlot;
    engine->current = engine->First();
  } else {
    engine->current = engine->First();
  }
  machine.screen().SetColors(15, 0);
  engine->key.clear();
  // The mask is kPlot here only after a save, so the record is blanked only once it has been
  // written; otherwise the plot stays in hand.
  if (engine->mask == hf_mask::kPlot) {
    record() = blank_template;
    engine->record_loaded = false;
    engine->ShowMask();
  }
}

// --- Vocabulary ---

void HighForestEntry::Save() {
  SavePlotRecord(machine.store(), record(), blank_template);
  engine->record_loaded = false;
  // A save on an earlier mask leaves the record as it is. HandOverToTallySheet relies on this,
  // since it copies the block, record included, after saving.
  if (engine->mask == hf_mask::kCuttingPlan) {
    PrepareNextPlot(record(), configured_plan);
    remembered_plot = "     ";
    engine->end_allowed = false;
  }
}

void HighForestEntry::HandOverToTallySheet(int tally_mask) {
  // Set before the block is turned into bytes, or the other program would receive the old mask
  // number.
  block.current_mask = static_cast<std::int16_t>(tally_mask);
  Save();
  machine.SharedBlock() = BlockBytes(block);
  // The plot table and the code table stay open for the tally sheet.
  machine.Leave(Next::Program(std::string(kTallySheetProgram)));
}

void HighForestEntry::PageKeys(const Key& leaving_key) {
  value().clear();
  if (Browsing()) return;
  // A plot without a survey can be saved from any page key. Any answer but "S" takes back the
  // advance and drops the key, so the cursor stays on its field.
  if (method == survey::kNone && !DisplayOnly()) {
    engine->StatusLine("                  SALVATAGGIO DATI       (S/N)            ", 14, 4);
    machine.Beep();
    const Key answer = Upper(machine.WaitKey());
    if (answer != "S") {
      engine->UndoAdvance();
      engine->key.clear();
      return;
    }
    engine->StatusLine("              SALVATAGGIO DATI SU DISCO                   ", 15, 1);
    Save();
    machine.Pause(1);
    value().clear();
    engine->mask = hf_mask::kPlot;
    engine->GoToMask(hf_mask::kPlot);
    ShowPlanCode(4, 31);
    // Two fields on is the plot number, the same place CursorOffset gives for this mask.
    engine->current = engine->First() + 2;
    engine->key.clear();
    return;
  }
  if (leaving_key == key::kPageUp) {
    PreviousMask();
    if (engine->mask != hf_mask::kCubedTally) engine->key = key::kEnter;
  } else if (leaving_key == key::kPageDown) {
    // Starts as the present mask, so Page Down on the cutting plan shows that mask again. kStand
    // is kept out of the plain step because its way on depends on the method.
    int target = engine->mask;
    if (engine->mask == hf_mask::kStand && method == survey::kNone) {
      target = hf_mask::kStandValues;
    } else if (engine->mask < hf_mask::kCuttingPlan && engine->mask != hf_mask::kStand) {
      target = engine->mask + 1;
    }
    if (method < survey::kNone && engine->mask == hf_mask::kStand && engine->value_accepted) {
      HandOverToTallySheet(hf_mask::kTally);
    }
    engine->GoToMask(target);
  } else if (leaving_key == key::kHome) {
    engine->GoToMask(hf_mask::kPlot);
  } else if (leaving_key == key::kEnd && engine->mask == hf_mask::kCuttingPlan) {
    engine->StatusLine("           SALVATAGGIO DATI PIEDILISTA SU DISCO           ", 15, 1);
    // End saves only on the last mask, so this Save also prepares the next plot.
    Save();
    machine.Pause(2);
    engine->StatusLine("        Battere un tasto qualsiasi per continuare         ", 31, 4);
    machine.WaitKey();
    engine->GoToMask(hf_mask::kPlot);
  }
}

// --- The program ---

Next RunHighForestEntry(Machine& machine, std::string_view /*tail*/) {
  PlotEntryBlock block = BlockFromBytes(machine.SharedBlock());
  // A mask number from 1 to kHighForestMasks marks a return from the tally sheet; any other value,
  // such as 0, means a fresh start with an empty block.
  const bool resume = block.current_mask >= 1 && block.current_mask <= kHighForestMasks;
  TextScreen& screen = machine.screen();
  if (!resume) {
    block = PlotEntryBlock{};
    StartTextScreen(machine, 15, 0);
    screen.Locate(1, 1);
    if (machine.disks().Exists(kStartScreen)) LoadMaskScreen(machine, kStartScreen);
    block.heights = ReadHeightTables(machine.disks());
    block.volumes = ReadVolumeTables(machine.disks());
    block.models = ReadModelTables(machine.disks());
  }
  // On a return the table is normally still open, and is opened only if it isn't.
  if (!resume || !machine.store().IsOpen(kPlotTableFile)) OpenPlotTable(machine);
  const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine.disks());
  if (!resume) {
    // Field ranges and adapter code are read once and travel in the block; the field definitions
    // do not, and are read on each start.
    const auto headers = fields.MaskHeaders();
    for (int m = 0; m < kHighForestMasks; ++m) {
      block.first_field[m] = static_cast<std::int16_t>(headers[m].first);
      block.last_field[m] = static_cast<std::int16_t>(headers[m].last);
    }
    block.adapter_code = static_cast<std::int16_t>(ReadAdapterCode(machine));
  }

  HighForestEntry entry(machine, block, fields);
  MaskEngine engine(machine, fields, MaskRangesOf(block), entry);
  // The entry and the engine need each other: the engine is built on the entry, then the entry
  // gets its pointer. Nothing that reaches the entry's overrides may run before this line.
  entry.engine = &engine;
  engine.end_from_mask = hf_mask::kStandValues;
  engine.blank_comma_last_mask = hf_mask::kCubedTally;
  if (resume) {
    engine.record_loaded = true;
    engine.mask = block.current_mask;
    entry.configured_plan = entry.record().PlanCode();
    // The template is new on a return, so plan and revision are copied from the plot in hand. On a
    // fresh start it is a copy of the whole record, taken after the configured plan is read.
    entry.blank_template.SetText(PIAS, entry.record().Text(PIAS));
    entry.blank_template.SetText(REVP, entry.record().Text(REVP));
    engine.ShowMask();
    engine.ShowMaskValues();
    engine.current = engine.First();
  } else {
    entry.configured_plan = ReadConfiguredPlan(machine.disks(), entry.record()).value_or("");
    entry.blank_template = entry.record();
  }
  ArmEntryKeys(engine, EntryKeyStyle{}, block.adapter_code);
  if (!resume) engine.ShowMask();
  engine.key.clear();
  entry.record().SetText(UNDS, "_");
  engine.Run();
}

}  // namespace qvt
