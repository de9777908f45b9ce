/*
 * Runs the tally masks F3 and F4 on a local copy of the shared plot block. RunTallySheet unpacks
 * the block, ties sheet and engine together, then either takes the estimate path or hands control
 * to the engine, which calls back into the sheet for keys and field rules. Counts, volumes and
 * stand values all gather in block.record, and volumes have to be worked out before the stand
 * values that rest on them. HandBack copies the block into shared memory before the program is
 * left, so values not yet saved in the plot table still reach the entry.
 */
#include "entry/tally_sheet.h"

#include "lib/histograms/histogram_pages.h"
#include "lib/masks/entry_keys.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "lib/stand/stand_values.h"
#include "lib/stand/tally_totals.h"
#include "lib/stand/tally_volumes.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

namespace tally_mask {
inline constexpr int kBack = 2;  // the entry's stand mask, before the tally
inline constexpr int kTally = kTallyMask;
inline constexpr int kCubedTally = kCubedTallyMask;
inline constexpr int kForward = 5;  // the entry's stand values, after it
}  // namespace tally_mask

constexpr std::string_view kRefusal =
    "        Programma attivabile solamente (con dati in COMMON) da Gescfqvt";
constexpr std::string_view kWait = "                 A T T E N D E R E   ! ! !";
constexpr std::string_view kEndQuestion =
    "  PgUp per masch. prec.  -  RETURN per PIEDILISTA CUBATO  ";
constexpr std::string_view kSaving = "           SALVATAGGIO DATI PIEDILISTA SU DISCO           ";
constexpr std::string_view kAfterSave =
    " PgUp per piedilista - Un tasto qualsiasi per continuare  ";
constexpr std::string_view kOverflowFirst =
    " M A S S E    C A L C O L A T E    D I    V A L O R E    T R O P P O   A L T O ";
constexpr std::string_view kOverflowSecond =
    "  E`   N E C E S S A R I O    M O D I F I C A R E   I L   P I E D I L I S T A  ";
constexpr std::array<std::string_view, 5> kNoGraphics = {
    "  In questo PC \x8A montata una scheda video diversa da CGA, EGA, VGA, Olivetti ",
    "       oppure Hercules, pertanto non viene visualizzata la parte grafica ",
    "",
    "               Battere un tasto qualsiasi per continuare ",
    "               (o PgUp per tornare al Piedilista cubato) ",
};

constexpr AbandonStyle kTallyAbandon{
    .loaded_warning = "   Se abbandoni perdi le variazioni a questo Piedilista ",
    .new_warning = "   Se abbandoni perdi le variazioni a questo Piedilista ",
    .question = "                Conferma  abbandono  ?  (S/N) ",
    .close_files = false,
};

constexpr EntryKeyStyle kTallyKeys{.fixed_topic = "PIEDILISTA", .fixed_code_list = "INDICE"};

constexpr int kStartTone = 800;

}  // namespace

std::string TallySheet::MaskScreenPath() {
  return engine->mask == tally_mask::kCubedTally ? "DATIQVT\\MASC-F4.MAS" : "DATIQVT\\MASC-F3.MAS";
}

// The 12 skips the heading fields that stand before the counts; CubedCount in the rules uses the
// same offset. With a first field of 40, the first cell is 52, NA(2, 3) is 52 + 16 + 2 = 70 and
// the last cell is 147.
int TallySheet::FirstCell() const { return block.first_field[tally_mask::kTally - 1] + 12; }

// The flags are set to accepted before the rule runs, so a rule can still overrule them. A field
// whose code is not in the table stays accepted with its value untouched.
void TallySheet::StoreAndCheck() {
  record().SetText(UNDS, "_");
  engine->code_found = 1;
  engine->value_accepted = true;
  const auto rules = TallyMaskRules();
  const std::string code = field().Code();
  for (const TallyRule& named : rules) {
    if (named.code == code) {
      named.rule(*this);
      return;
    }
  }
}

// An empty mark means no substitute here: volumes draw their own underscores in ShowVolume, and
// blank species get theirs in SpeciesCode.
std::string_view TallySheet::ZeroMark(const FieldDefinition& field) {
  const std::string code = field.Code();
  if (code == "NA") return "____";
  if (code == "NATS" || code == "NATP") return "______";
  if (code == "NACD") return "_____";
  return {};
}

void TallySheet::Abandon() { ConfirmAbandon(*engine, kTallyAbandon); }

// Both mask numbers have to change together: Histograms reads the one in the block, while the
// screen path and the count rule read the engine's. The cursor is set last, since engine->current
// also tells the rules which field is being shown.
void TallySheet::ShowTally(int cell) {
  block.current_mask = tally_mask::kTally;
  engine->mask = tally_mask::kTally;
  engine->ShowMask();
  engine->ShowMaskValues();
  engine->current = cell;
}

// The keys of the tally: Enter and Down go down the classes of a species and on to the next
// species, Left and Right across the species in the same class.
bool TallySheet::OnKey() {
  const Key key = engine->key;
  // The engine may already have stepped to the next field, so the cell where the key was typed is
  // one back. Enter on cell 60 can arrive with current at 61, and the moves below must start from
  // 60.
  const int cell = engine->Advanced() ? engine->current - 1 : engine->current;
  const int first = FirstCell();
  const int last = LastCell();
  TextScreen& screen = machine.screen();
  if (cell == last) {
    // The last cell ends the sheet on Enter; it leaves only up or left.
    if (key == key::kEnter) {
      machine.Beep();
      EndOfSheet();
    } else if (key == key::kLeft) {
      engine->current = last - kDiameterClasses;
    } else if (key == key::kUp) {
      engine->current = last - 1;
    } else if (key == key::kEsc) {
      Abandon();
    } else {
      // PgUp, PgDn, Home and End are refused here as well, though they work from every other cell.
      // Setting current again undoes a step the engine may have taken past the sheet.
      engine->Tone();
      engine->current = last;
    }
    return true;
  }
  if (key == key::kUp) {
    if (cell == first) {
      machine.Beep();
      engine->current = first;
    } else {
      engine->current = cell - 1;
    }
  } else if (key == key::kLeft) {
    // Within the first species there is no column to the left, so Left steps back one class
    // instead, and beeps on the very first cell.
    if (cell >= first + kDiameterClasses) {
      engine->current = cell - kDiameterClasses;
    } else if (cell == first) {
      machine.Beep();
      engine->current = first;
    } else {
      engine->current = cell - 1;
    }
  } else if (key == key::kRight) {
    // The bound is the first cell of the last species. With cells 52 to 147 it is 132: from 131
    // Right jumps to 147, from 132 it only steps down to 133.
    engine->current = cell < last - kDiameterClasses + 1 ? cell + kDiameterClasses : cell + 1;
  } else if (key == key::kPageUp) {
    BackToStandMask();
  } else if (key == key::kPageDown) {
    engine->current = last;
  } else if (key == key::kHome) {
    machine.Beep();
    ShowTally(first);
  } else if (key == key::kEnd) {
    // The cubed tally and the stand values rest on the totals of the counts as they stand.
    SortSpecies(record());
    CubedTally();
  } else if (key == key::kEsc) {
    Abandon();
  }
  // Keys without a branch above, Enter among them, keep the position the engine has already
  // chosen.
  screen.SetColors(15, 0);
  return true;
}

void TallySheet::EndOfSheet() {
  TextScreen& screen = machine.screen();
  SortSpecies(record());
  // Sorting may have moved counts to other ranks, so the sheet is drawn again before the question.
  ShowTally(FirstCell());
  engine->StatusLine(kEndQuestion, 15, 4);
  screen.SetCursor(false);
  screen.SetColors(15, 0);
  const Key answer = machine.WaitKey();
  screen.SetCursor(true);
  const int first = FirstCell();
  if (answer == key::kEnter) {
    CubedTally();
  } else if (answer == key::kPageUp) {
    BackToStandMask();
  } else if (answer == key::kPageDown) {
    ClearRanksWithoutShare(record());
    CubedTally();
  } else if (answer == key::kUp || answer == key::kLeft) {
    engine->current = LastCell();
  } else if (answer == key::kHome) {
    ShowTally(first);
  } else if (answer == key::kEnd) {
    // Straight to the stand values, which stay in the block for the entry to store with the
    // plot; they rest on the volumes of the counts as they stand, not on older ones.
    if (!VolumesFit()) return;
    StandValues(record(), block.models);
    // ShowTally above left the block on mask F3, so only the cumulative page is shown and this
    // call ends in HandBack without returning.
    Histograms();
  } else if (answer == key::kEsc) {
    Abandon();
    engine->current = LastCell();
  } else {
    // Other keys act as if pressed on the first cell: Right goes to the second species, the rest
    // to the second class.
    engine->current = answer == key::kRight ? first + kDiameterClasses : first + 1;
  }
}

void TallySheet::CubedTally() {
  TextScreen& screen = machine.screen();
  for (;;) {
    block.current_mask = tally_mask::kCubedTally;
    engine->mask = tally_mask::kCubedTally;
    engine->ShowMask();
    // Worked out on every pass, before the values are shown. An overflow leaves the loop before
    // stand values or the save, so oversized volumes are not written to the plot table from here.
    const VolumeOverflow overflow = TallyVolumes(record(), block.volumes, rows);
    engine->ShowMaskValues();
    if (overflow.Any()) {
      OverflowMessages();
      return;
    }
    StandValues(record(), block.models);
    engine->StatusLine(kSaving, 15, 1);
    // The save comes before the question, so going back with PgUp does not undo it.
    UpdatePlotRecord();
    screen.SetCursor(false);
    machine.Pause(1);
    engine->StatusLine(kAfterSave, 31, 4);
    machine.Tone(kMissTone, 2);
    const Key answer = machine.WaitKey();
    screen.SetCursor(true);
    if (answer == key::kPageUp || answer == key::kHome) {
      ShowTally(FirstCell());
      return;
    }
    Histograms();  // back here: the cubed tally again, and its save
  }
}

void TallySheet::OverflowMessages() {
  machine.Beep();
  engine->MessageLine(kOverflowFirst);
  machine.WaitKey();
  machine.Beep();
  engine->MessageLine(kOverflowSecond);
  machine.WaitKey();
  ShowTally(FirstCell());
}

// More than a test: it writes the volumes into the record as it checks them.
bool TallySheet::VolumesFit() {
  if (!TallyVolumes(record(), block.volumes, rows).Any()) return true;
  OverflowMessages();
  return false;
}

void TallySheet::Histograms() {
  const int adapter = block.adapter_code;
  // The mask in the block decides the pages: from F3 only the cumulative page, from F4 the basal
  // area page first. With curve_only set, no key returns to the caller.
  const bool curve_only = block.current_mask == tally_mask::kTally;
  TextScreen& screen = machine.screen();
  if (HistogramModeOf(adapter) == 0) {
    machine.Beep();
    for (const std::string_view line : kNoGraphics) {
      screen.Print(line);
      screen.NewLine();
    }
    machine.DiscardKeys(15);
    const Key key = machine.WaitKey();
    // No page has been drawn on this path, so it returns without LeaveHistograms, which the other
    // exits call first.
    if (key == key::kPageUp && !curve_only) return;
    HandBack(tally_mask::kForward);
  }
  bool first_page = !curve_only;
  for (;;) {
    if (first_page) {
      DrawBasalAreaPage(machine, record(), adapter);
      machine.DiscardKeys(15);
      const Key key = machine.WaitKey();
      if (key == key::kPageUp || key == key::kHome) {
        LeaveHistograms(machine);
        return;
      }
    }
    DrawCumulativePage(machine, record(), adapter, curve_only);
    machine.DiscardKeys(15);
    const Key key = machine.WaitKey();
    if (key == key::kPageUp && !curve_only) {
      first_page = true;
      continue;
    }
    LeaveHistograms(machine);
    HandBack(tally_mask::kForward);
  }
}

void TallySheet::Estimate() {
  engine->StatusLine(kWait, 31, 4);
  machine.screen().SetColors(15, 0);
  StandValues(record(), block.models);
  UpdatePlotRecord();
  Histograms();
  // Reached only if Histograms returns, which it can do when the block came in with a mask other
  // than F3.
  HandBack(tally_mask::kForward);
}

void TallySheet::BackToStandMask() {
  SortSpecies(record());
  UpdatePlotRecord();
  HandBack(tally_mask::kBack);
}

// The sheet works on a copy, so the block has to be written back before Leave; a change made after
// that line would be lost to the entry.
void TallySheet::HandBack(int mask) {
  block.current_mask = static_cast<std::int16_t>(mask);
  machine.screen().SetColors(15, 0);
  machine.SharedBlock() = BlockBytes(block);
  // The plot table stays open for the entry.
  machine.Leave(Next::Program(std::string(kHighForestProgram)));
}

void TallySheet::UpdatePlotRecord() {
  IndexedTableStore& store = machine.store();
  // The seek also places the store on the row that Update then overwrites, so no other seek may
  // come between them.
  store.SeekEqual(kPlotTableFile, record().KeyColumns());
  // The entry stores the plot before it hands it over; should it be gone, it is stored anew
  // rather than lost.
  if (store.AtEnd(kPlotTableFile)) {
    store.Insert(kPlotTableFile, record().Bytes());
  } else {
    store.Update(kPlotTableFile, record().Bytes());
  }
}

void TallySheet::ReloadPlotRecord() {
  IndexedTableStore& store = machine.store();
  store.SeekEqual(kPlotTableFile, record().KeyColumns());
  engine->record_loaded = !store.AtEnd(kPlotTableFile);
  if (engine->record_loaded) {
    block.record = PlotRecord(store.Retrieve(kPlotTableFile));
    return;
  }
  // The key is copied into a fresh record before the old one is replaced, because record() refers
  // to the very block.record being overwritten.
  PlotRecord empty;
  for (const Column column : {PIAS, REVP, PAR1, PAR2, SUBP}) {
    empty.SetText(column, record().Text(column));
  }
  block.record = empty;
}

Next RunTallySheet(Machine& machine, std::string_view /*tail*/) {
  PlotEntryBlock block = BlockFromBytes(machine.SharedBlock());
  TextScreen& screen = machine.screen();
  // A zero mask means that no plot was handed over, so the program refuses and goes to the entry
  // program.
  if (block.current_mask == 0) {
    screen.SetColors(7, 0);
    screen.ClearPage();
    screen.Print(kRefusal);
    screen.NewLine();
    screen.NewLine();
    machine.CloseAllFiles();
    return Next::Program(std::string(kHighForestProgram));
  }
  if (!machine.store().IsOpen(kPlotTableFile)) OpenPlotTable(machine);
  const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine.disks());
  TallySheet sheet(machine, block);
  MaskEngine engine(machine, fields, MaskRangesOf(block), sheet);
  // The engine needs the sheet to be built, so the sheet gets its pointer only afterwards; nearly
  // all its methods use it and must not be called earlier.
  sheet.engine = &engine;
  engine.mask = tally_mask::kTally;
  // Estimate does not return, so all that follows serves tallied plots only. It works on the
  // record as handed over, before any reload from the table.
  if (SurveyMethod(block.record) == survey::kEstimate) sheet.Estimate();

  screen.SetColors(15, 0);
  screen.ClearPage();
  // Needed by TallyVolumes, so it has to be set before CubedTally can run.
  sheet.rows = VolumeRowsOf(block.record);
  const bool cubed = block.current_mask == tally_mask::kCubedTally;
  engine.mask = cubed ? tally_mask::kCubedTally : tally_mask::kTally;
  // Any mask but F4 becomes F3: a block arriving with 2 is set to 3, which Histograms later relies
  // on.
  block.current_mask = static_cast<std::int16_t>(engine.mask);
  engine.ShowMask();
  engine.StatusLine(kWait, 31, 4);
  screen.SetColors(15, 0);
  screen.SetCursorLines(0, 8);  // a block: the counts are typed over the underscores
  screen.SetCursor(true);
  ArmEntryKeys(engine, kTallyKeys, block.adapter_code);
  block.adapter_code = static_cast<std::int16_t>(ReadAdapterCode(machine));
  sheet.ReloadPlotRecord();
  if (!engine.record_loaded) {
    // With no stored plot the field values are not shown, so the plan code and plot number are put
    // into the heading directly.
    engine.ShowMask();
    screen.Put(4, 31, block.record.PlanCode(), Attribute(0, 7));
    screen.Put(4, 74, block.record.PlotNumber(), Attribute(15, 0));
  } else if (cubed) {
    sheet.CubedTally();  // back on the tally when the user asks for it
  } else {
    engine.ShowMaskValues();
  }
  engine.current = sheet.FirstCell();
  machine.Tone(kStartTone, 2);
  engine.Run();
}

}  // namespace qvt
