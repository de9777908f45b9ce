// The plot key check of the first mask and the browse through the stored plots of the plan,
// for both entry programs: each edits and browses its own kind of plot.
#include <optional>

#include "entry/plot_entry.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_facts.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

using namespace plot;

// This column lies in row 1, where the own mark, the other kind's mark and the first or last
// record notice overwrite one another; the last one written is what shows.
constexpr int kBrowseMarkColumn = 63;
constexpr int kBrowseMessageColumn = 51;

void ShowBrowsePrompt(PlotEntry& e) {
  TextScreen& screen = e.machine.screen();
  screen.Put(25, 1,
             "  CONSULTAZIONE: un tasto qualsiasi per continuare / battere ESC per terminare  ",
             Attribute(14, 4));
  screen.Put(1, kBrowseMarkColumn, e.kind.own_mark, Attribute(14, 2));
  screen.SetCursor(false);
}

}  // namespace

// The coppice program owns the coppice plots and the other program owns all the rest, so a plot
// belongs to exactly one of the two.
bool PlotEntry::IsOwnKind(const PlotRecord& plot) const { return IsCoppice(plot) == kind.coppice; }

// A plot of the other kind is shown on the first mask (the program's mask file follows the
// record), marked as such.
void PlotEntry::ShowBrowsedRecord() {
  const bool other = !IsOwnKind(record());
  // The switch to mask 1 must come before ShowMask, since the browse may be standing on a later
  // mask when it steps onto a plot of the other kind.
  if (other) engine->mask = 1;
  engine->ShowMask();
  ShowBrowsePrompt(*this);
  // ShowBrowsePrompt has just written the own mark at this position, so the other kind's mark has
  // to come after it.
  if (other) {
    machine.Tone(150, 5);
    machine.screen().Put(1, kBrowseMarkColumn, kind.other_mark, Attribute(14, 3));
  }
  engine->ShowMaskValues();
  machine.screen().SetCursor(false);
}

// Looks up the typed key and leaves one of three results: a new record for an unknown key, the
// stored record for an own plot, or a cleared plot number with the cursor back on PAR1 for a plot
// of the other kind. The first two end with the sub-plot field current again.
void PlotEntry::CheckPlotKey() {
  IndexedTableStore& store = machine.store();
  const std::string key = record().PlanCode() + record().PlotNumber();
  const int subplot_field = engine->current;
  // An unchanged key is not read again, because retrieving the stored record would overwrite
  // values entered since; a freshly shown mask or an unloaded record forces the check.
  if (key == last_plot_key && !engine->mask_shown && engine->record_loaded) return;
  record_exists = false;
  store.SeekEqual(kPlotTableFile, record().KeyColumns());
  const bool found = !store.AtEnd(kPlotTableFile);
  // The typed record is copied before record() is replaced, so the refusal below can still restore
  // the values in hand.
  PlotRecord typed = record();
  // With the key columns copied in, assigning the blank template gives an empty record that still
  // carries the typed key.
  for (const Column c : {PIAS, UNDS, REVP, PAR1, PAR2, SUBP}) {
    blank_template.SetText(c(1), typed.Text(c(1)));
  }
  if (!found) {
    if (kind.new_plot_keeps_values) {
      record().SetText(UNDS, "_");
    } else {
      record() = blank_template;
    }
    stored_method = 0;
    engine->ShowMask();
    ShowPlanCode(4, 31);
    machine.screen().Put(4, 74, record().PlotNumber(), Attribute(0, 7));
    machine.screen().SetColors(15, 0);
  } else {
    record() = PlotRecord(store.Retrieve(kPlotTableFile));
    record_exists = true;
    stored_method = SurveyMethod(record());
    if (!IsOwnKind(record())) {
      // A plot of the other kind is not edited here: the plot number is asked again.
      machine.Tone(kMissTone, 2);
      engine->StatusLine(kind.refused_message, 31, 2);
      machine.Pause(3);
      machine.screen().SetColors(15, 0);
      engine->code_found = 2;
      remembered_plot = "     ";
      engine->record_loaded = false;
      // Only the plot part of the key is blanked; the template keeps the plan columns set above,
      // so the plan need not be typed again.
      blank_template.SetText(PAR1, " ");
      blank_template.SetText(PAR2, "   ");
      blank_template.SetText(SUBP, " ");
      if (kind.new_plot_keeps_values) {
        // The values in hand stay; only the refused plot number goes.
        record() = typed;
        for (const Column c : {PAR1, PAR2, SUBP}) record().SetText(c(1), "");
      } else {
        record() = blank_template;
      }
      engine->ShowMask();
      ShowPlanCode(4, 31);
      // An empty last key matches no typed key, so the same refused number is checked again if it
      // is repeated.
      last_plot_key.clear();
      engine->current = engine->FieldOf("PAR1");
      return;
    }
    engine->ShowMaskValues();
  }
  // Together with the loaded flag this enables the early return above for the next pass with the
  // same key.
  engine->mask_shown = false;
  engine->record_loaded = true;
  // The key is accepted: the flags that showing the record left are those of its last field.
  engine->value_accepted = true;
  engine->code_found = 1;
  // Showing the record may have moved the engine to other fields, so the sub-plot field, its
  // definition and its value are put back before the calling rule goes on.
  engine->current = subplot_field;
  engine->LoadField(subplot_field);
  value() = std::string(record().Text(SUBP));
}

// Seeks to the start of the plan and walks forward to the first plot of the own kind, leaving the
// table there so that StepInPlan can move on from it.
std::optional<PlotRecord> PlotEntry::FirstOwnPlot(const std::string& plan) {
  IndexedTableStore& store = machine.store();
  PlotRecord probe = record();
  probe.SetText(PIAS, plan.substr(0, 3));
  // The fourth character of the plan code is skipped: "012_3" gives PIAS "012" and REVP "3", while
  // a code of four characters or fewer gives a blank REVP.
  probe.SetText(REVP, plan.size() > 4 ? plan.substr(4, 1) : " ");
  // A zero byte sorts before any printable plot number, so the seek lands on the plan's first
  // plot.
  store.SeekGreater(kPlotTableFile, {std::string(probe.Text(PIAS)), std::string(probe.Text(REVP)),
                                     std::string(1, '\0')});
  machine.screen().Put(kStatusRow, kBrowseMessageColumn, "    A T T E N D E R E !   ",
                       Attribute(31, 1));
  while (!store.AtEnd(kPlotTableFile)) {
    PlotRecord candidate(store.Retrieve(kPlotTableFile));
    if (candidate.PlanCode() != plan) break;  // past the plan: it has no plot of this kind
    if (IsOwnKind(candidate)) return candidate;
    store.MoveNext(kPlotTableFile);
  }
  return std::nullopt;
}

// Steps over plots of both kinds: only the plan's limits stop it, and ShowBrowsedRecord marks the
// foreign ones.
void PlotEntry::StepInPlan(const std::string& plan, bool forward,
                           const std::vector<std::string>& here) {
  IndexedTableStore& store = machine.store();
  if (forward) {
    store.MoveNext(kPlotTableFile);
  } else {
    store.MovePrevious(kPlotTableFile);
  }
  const bool outside = forward ? store.AtEnd(kPlotTableFile) : store.AtBegin(kPlotTableFile);
  // The table's end or beginning is tested first, so that no row is retrieved when the table
  // stands on none.
  if (outside || PlotRecord(store.Retrieve(kPlotTableFile)).PlanCode() != plan) {
    machine.Beep();
    machine.screen().Put(1, kBrowseMarkColumn,
                         forward ? "  ULTIMO RECORD   " : "  PRIMO RECORD    ", Attribute(14, 4));
    machine.Pause(1);
    // The failed step has moved the table off the displayed plot; seeking its key puts both back
    // in step for the next key press.
    store.SeekEqual(kPlotTableFile, here);
    return;
  }
  record() = PlotRecord(store.Retrieve(kPlotTableFile));
  ShowBrowsedRecord();
}

void PlotEntry::TurnBrowsedMask(const Key& key) {
  // A plot of the other kind has no further masks here, so its target is 0 and the key only sounds
  // a tone.
  const int target = IsOwnKind(record()) ? BrowseTarget(key) : 0;
  if (target == 0) {
    machine.Tone(key == key::kPageUp || key == key::kPageDown ? 600 : kMissTone, 1);
  } else {
    engine->GoToMask(target);
    ShowBrowsePrompt(*this);
  }
}

// Back to a new record of the configured plan, on its plot number.
void PlotEntry::EndBrowse(const std::string& plan) {
  engine->browsing = false;
  engine->end_allowed = false;
  engine->mask = 1;
  engine->ShowMask();
  record().SetText(PIAS, plan.substr(0, 3));
  record().SetText(UNDS, "_");
  record().SetText(REVP, plan.size() > 4 ? plan.substr(4, 1) : " ");
  ShowPlanCode(4, 31);
  // The plan is already filled in, so the cursor skips the first two fields of the mask.
  engine->current = engine->First() + 2;
  machine.screen().SetCursor(true);
}

void PlotEntry::BrowsePlots() {
  TextScreen& screen = machine.screen();
  const std::string plan = configured_plan.substr(0, 5);
  record_exists = false;
  remembered_plot = "     ";
  engine->browsing = true;
  // The search uses record() only as a probe copy, so a plan without own plots leaves the record
  // in hand unchanged.
  const std::optional<PlotRecord> shown = FirstOwnPlot(plan);
  if (!shown) {
    machine.Beep();
    screen.Put(kStatusRow, kBrowseMessageColumn, kind.empty_plan, Attribute(31, 2));
    machine.Pause(1);
    screen.SetColors(15, 0);
    engine->browsing = false;
    engine->end_allowed = false;
    screen.SetCursor(true);
    return;
  }
  // The 26 blanks cover exactly the 26 characters of the waiting message, columns 51 to 76.
  screen.Put(kStatusRow, kBrowseMessageColumn, std::string(26, ' '), Attribute(7, 4));
  machine.Tone(kMissTone, 0.5);
  record() = *shown;
  engine->mask = 1;
  ShowBrowsedRecord();
  for (;;) {
    machine.DiscardKeys(15);
    const Key key = machine.WaitKey();
    // The key is taken before the step, because StepInPlan replaces record() and needs the old key
    // to return to at either end of the plan.
    const std::vector<std::string> here = record().KeyColumns();
    if (key == key::kEsc) break;
    if (key == key::kUp || key == key::kLeft) {
      StepInPlan(plan, false, here);
    } else if (key == key::kHome || key == key::kEnd || key == key::kPageUp ||
               key == key::kPageDown) {
      TurnBrowsedMask(key);
    } else {
      // Any key not named above moves forward, as the prompt promises.
      StepInPlan(plan, true, here);
    }
  }
  EndBrowse(plan);
}

}  // namespace qvt
