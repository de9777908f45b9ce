/*
 * Shows a chosen plot mask by mask and lets the keys move through its masks and to the
 * neighbouring plots. View seeks the plot, then loops over keys; Display loads a mask and prints
 * its fields, and on two masks the printing stops at a wait from which PgDn can open the
 * histograms, whose last key picks the next mask. Neighbouring plots are found by moving the
 * table's own cursor, which AfterShow normally leaves one record past the plot shown, so a newly
 * read plot must pass through AfterShow before the next Up or Down.
 */
#include "browse/record_view.h"

#include <algorithm>
#include <array>

#include "lib/histograms/histogram_pages.h"
#include "lib/masks/record_view_fields.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/records/mask_screen.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

// The sequences of masks, by the plot's survey and structure.
constexpr std::array kTallied = {1, 2, 3, 4, 5, 6};
constexpr std::array kEstimated = {1, 2, 5, 6};
constexpr std::array kUnsurveyed = {1, 2};
constexpr std::array kRegularCoppice = {7, 8, 9, 10, 11};
constexpr std::array kOtherCoppice = {7, 9, 11};

constexpr int kTalliedMask = 4;   // the cubed tally, whose wait opens the histograms
constexpr int kEstimateMask = 2;  // the stand mask, whose wait does so for an estimate
constexpr int kStandValuesMask = 5;

constexpr int kMissTone = 300;
constexpr std::string_view kFoundPrompt =
    " CONSULTAZIONE:   Un tasto  per continuare   /   ESC per tornare alla SCELTA  ";
constexpr std::string_view kMissingPrompt =
    " CONSULTAZIONE:        PIANO VUOTO           /   ESC per tornare alla SCELTA  ";
constexpr std::string_view kBottomLine =
    " PgUp PgDn per camb. maschera  /  frecce per camb. particella  /  ESC per LISTA ";
constexpr std::string_view kFirstRecord = " PRIMO RECORD ";
constexpr std::string_view kLastRecord = " ULTIMO RECORD ";

// The method of the increment, written behind the field before the potential stature.
constexpr std::array<std::string_view, 5> kMethodTexts = {"  Stimato", "  Schneider", "  Controllo",
                                                          "  Susmel", "  Altro"};

constexpr std::string_view kNoGraphics[] = {
    "In questo PC è montata una scheda video diversa da CGA, EGA o VGA"_pc,
    "      pertanto non viene visualizzata la parte grafica",
    "",
    "        Battere un tasto qualsiasi per continuare",
    "        (o PgUp per tornare al Piedilista cubato)",
};

bool Holds(std::span<const int> masks, int mask) {
  return std::find(masks.begin(), masks.end(), mask) != masks.end();
}

bool Estimated(const PlotRecord& plot) { return plot.Text(RIL1(1)) == "3"; }
bool Tallied(const PlotRecord& plot) {
  return plot.Text(RIL1(1)) == "1" || plot.Text(RIL1(1)) == "2";
}
bool GraphicsAdapter(int code) {
  return code == kVgaAdapter || code == kEgaAdapter || code == kCgaAdapter;
}

}  // namespace

MaskSequence MaskSequenceOf(const PlotRecord& plot) {
  const std::string_view survey = plot.Text(RIL1(1));
  if (Tallied(plot)) return {1, kTallied};
  if (survey == "3") return {2, kEstimated};
  if (survey != "5") return {3, kUnsurveyed};
  const std::string_view structure = plot.Text(FRST(1));
  // The field is compared with its trailing blanks, so a text trimmed or padded to another width
  // falls through to type 6.
  if (structure == "A REGIME          ") return {4, kRegularCoppice};
  if (structure == "DA CONVERTIRE     ") return {5, kOtherCoppice};
  return {6, kOtherCoppice};
}

// ranges is indexed by mask number minus one, and the coppice sequences go up to mask 11, so it
// must hold 11 entries. pending_ starts as Enter, so that the first plot can open without a wait
// at the prompt.
RecordView::RecordView(Machine& machine, const FieldDefinitionFile& fields,
                       std::span<const MaskRange> ranges)
    : machine_(machine), fields_(fields), ranges_(ranges), pending_(key::kEnter) {}

void RecordView::View(const PlotList& list, int row, ListPosition& position) {
  TextScreen& screen = machine_.screen();
  IndexedTableStore& store = machine_.store();
  const auto restore_frame_line = [&] {
    screen.Put(25, 2, std::string(78, '\xC4'), Attribute(7, 0));
  };
  machine_.Beep();
  if (row == 0) {
    restore_frame_line();
    return;
  }
  // A plot that is gone (the list and the table disagree) is said to be so, and nothing is shown
  // in its place: the record last read belongs to another plot.
  if (!SeekPlot(store, list, list.rows[row - 1])) {
    screen.Put(25, 2, kMissingPrompt, Attribute(15, 4));
    machine_.WaitKey();
    restore_frame_line();
    return;
  }
  screen.SetCursor(false);
  screen.Put(25, 2, kFoundPrompt, Attribute(15, 4));
  // An Enter still held in pending_, from the constructor or an earlier wait, skips this wait;
  // otherwise the key read here replaces it, and Esc returns to the list.
  if (pending_ != key::kEnter) pending_ = Upper(machine_.WaitKey());
  if (pending_ == key::kEsc) {
    restore_frame_line();
    return;
  }
  record_ = PlotRecord(store.Retrieve(kPlotTableFile));
  mask_ = record_.Value(RIL1(1)) == 5 ? kFirstCoppiceMask : 1;
  SetMaskSequence();

  const int count = list.Count();
  // Whatever key answered the prompt shows the chosen plot: the view has not moved yet.
  Key key = key::kEnter;
  for (;;) {
    // key_ keeps the key while the mask is drawn: a tally mask reached with PgUp sees it in
    // ShowHistograms and does not open the pages on PgDn.
    key_ = key;
    if (key == key::kEsc) return;
    if (key == key::kEnter || key == key::kDown) {
      if (key == key::kDown && !MoveInList(kPlotListWindow, count, key, position)) {
        machine_.Beep();
      }
      // No move of the table is needed, since AfterShow already stepped to the next plot, or back
      // onto the last one, which is then shown again.
      Retrieve();
      SetMaskSequence();
      Display(mask_);
      AfterShow();
    } else if (key == key::kUp) {
      if (!MoveInList(kPlotListWindow, count, key, position)) machine_.Beep();
      // With plot 3 on show the cursor rests on 4, so Up steps back twice to reach 2. After the
      // last plot it rests on that plot itself and one step is enough. From plot 1 the second step
      // falls off the start, so MoveNext brings it back and the first plot is shown again.
      store.MovePrevious(kPlotTableFile);
      if (!on_shown_) store.MovePrevious(kPlotTableFile);
      on_shown_ = false;
      at_first_ = store.AtBegin(kPlotTableFile);
      if (at_first_) store.MoveNext(kPlotTableFile);
      Retrieve();
      SetMaskSequence();
      Display(mask_);
      AfterShow();
    } else if (key == key::kHome || key == key::kEnd) {
      const int target = key == key::kHome ? sequence_.masks.front() : sequence_.masks.back();
      if (mask_ == target) {
        machine_.Tone(kMissTone, 1);
      } else {
        Display(target);
      }
    } else if (key == key::kPageDown || key == key::kPageUp) {
      SetMaskSequence();
      const int at = Position();
      const int to = at + (key == key::kPageDown ? 1 : -1);
      if (at < 0) {
        Display(sequence_.masks.front());
      } else if (to < 0 || to >= static_cast<int>(sequence_.masks.size())) {
        machine_.Tone(kMissTone, 2);
      } else {
        Display(sequence_.masks[to]);
      }
    }
    key_.clear();
    // PgUp at the wait of an estimate's stand mask goes back a mask once the mask is shown.
    if (mask_ == kEstimateMask && Estimated(record_) && wait_key_ == key::kPageUp) {
      wait_key_.clear();
      const int at = Position();
      if (at > 0) Display(sequence_.masks[at - 1]);
    }
    BottomLine();
    machine_.DiscardKeys(15);
    key = machine_.WaitKey();
  }
}

void RecordView::Retrieve() {
  IndexedTableStore& store = machine_.store();
  if (store.AtEnd(kPlotTableFile) || store.AtBegin(kPlotTableFile)) return;
  record_ = PlotRecord(store.Retrieve(kPlotTableFile));
}

void RecordView::SetMaskSequence() {
  const MaskSequence next = MaskSequenceOf(record_);
  // The mask is kept when both sequences have it: from a tallied plot to an estimate, mask 5 stays
  // 5, but mask 3 is not in the estimate's sequence and becomes 1.
  if (next.type != sequence_type_ &&
      (!Holds(next.masks, mask_) || !Holds(sequence_.masks, mask_))) {
    mask_ = next.masks.front();
  }
  sequence_ = next;
  sequence_type_ = next.type;
}

int RecordView::Position() const {
  const auto at = std::find(sequence_.masks.begin(), sequence_.masks.end(), mask_);
  return at == sequence_.masks.end() ? -1 : static_cast<int>(at - sequence_.masks.begin());
}

void RecordView::BottomLine() {
  machine_.screen().SetCursor(false);
  machine_.screen().Put(25, 1, kBottomLine, Attribute(15, 4));
}

void RecordView::Display(int mask) {
  // ShowFields names a further mask when the histograms were left, so that mask is drawn by this
  // loop rather than by nested calls.
  for (std::optional<int> next = mask; next;) {
    mask_ = *next;
    const std::string file = ViewMaskFile(mask_);
    if (!file.empty()) LoadMaskScreen(machine_, file);
    BottomLine();
    next = ShowFields();
  }
}

// Returns the mask to go to after the histograms, or nullopt when this one is complete. An
// estimate waits before SFCE is printed, a tally after VATP; a key other than PgDn lets the
// remaining fields follow.
std::optional<int> RecordView::ShowFields() {
  TextScreen& screen = machine_.screen();
  const MaskRange range = ranges_[mask_ - 1];
  for (int number = range.first; number > 0 && number <= range.last; ++number) {
    const FieldDefinition& field = fields_.Record(number);
    const std::string code = Upper(field.Code());
    if (mask_ == kEstimateMask && code == "SFCE" && Estimated(record_)) {
      if (std::optional<int> next = WaitForHistograms(true)) return next;
    }
    if (mask_ == kStandValuesMask && code == "SPOT") {
      // The text is printed before Locate, where the field before SPOT left the cursor; 2 gives "
      // Schneider", and a value outside 1 to 5 prints nothing.
      const int method = static_cast<int>(record_.Value(METO(1)));
      screen.SetColors(15, 0);
      if (method >= 1 && method <= 5) screen.Print(kMethodTexts[method - 1]);
    }
    screen.SetColors(0, 7);
    screen.Locate(field.Row(), field.Column());
    screen.SetCursor(true);
    screen.Print(ViewFieldText(field, ViewFieldValue(record_, field, mask_)));
    screen.SetColors(15, 0);
    if (mask_ == kTalliedMask && code == "VATP" && Tallied(record_)) {
      if (std::optional<int> next = WaitForHistograms(false)) return next;
    }
  }
  screen.SetCursor(false);
  return std::nullopt;
}

std::optional<int> RecordView::WaitForHistograms(bool estimate) {
  BottomLine();
  machine_.DiscardKeys(15);
  if (!estimate) machine_.screen().SetCursor(false);
  wait_key_ = machine_.WaitKey();
  if (wait_key_ != key::kPageDown) return std::nullopt;
  return ShowHistograms();
}

std::optional<int> RecordView::ShowHistograms() {
  TextScreen& screen = machine_.screen();
  // Right after the histograms were left with PgUp they do not open again.
  if (key_ == key::kPageUp) {
    screen.SetColors(7, 0);
    return std::nullopt;
  }
  if (adapter_code_ == kNoAdapterCode) {
    screen.SetColors(15, 0);
    adapter_code_ = ProbeVideoAdapter(machine_);
    if (adapter_code_ < kCgaAdapter) return std::nullopt;
    if (!GraphicsAdapter(adapter_code_)) {
      // Remembered as monochrome so that later calls stop at the check below without probing or
      // showing the message again.
      adapter_code_ = kMonochromeAdapter;
      machine_.Beep();
      for (const std::string_view line : kNoGraphics) {
        screen.Print(line);
        screen.NewLine();
      }
      machine_.DiscardKeys(15);
      key_ = machine_.WaitKey();
      return std::nullopt;
    }
  }
  if (!GraphicsAdapter(adapter_code_)) return std::nullopt;

  const int opened_from = mask_;
  if (!Estimated(record_)) {
    // A tallied plot gets two pages, and a key turns the first; the key after the second decides
    // where to go. An estimate has the second only.
    DrawBasalAreaPage(machine_, record_, adapter_code_, kConsultationHistograms);
    machine_.DiscardKeys(15);
    machine_.WaitKey();
  }
  DrawCumulativePage(machine_, record_, adapter_code_, opened_from == kEstimateMask,
                     kConsultationHistograms);
  machine_.DiscardKeys(15);
  key_ = machine_.WaitKey();
  return ReturnFromHistograms(opened_from);
}

int RecordView::ReturnFromHistograms(int opened_from) {
  TextScreen& screen = machine_.screen();
  machine_.SetScreenMode(0);
  screen.SetColors(7, 0);
  if (key_ == key::kEsc) return opened_from;
  if (key_ == key::kPageUp) {
    if (Estimated(record_)) return kEstimateMask;
    // With key_ cleared, PgDn on the tally mask opens the pages again; for an estimate it stays
    // PgUp, and ShowHistograms then declines.
    key_.clear();
    screen.ClearPage();
    return kTalliedMask;
  }
  screen.ClearPage();
  // Mask 5 follows both starting points: 4 in the tallied sequence, 2 in the estimated one.
  return kStandValuesMask;
}

void RecordView::AfterShow() {
  TextScreen& screen = machine_.screen();
  IndexedTableStore& store = machine_.store();
  key_.clear();
  store.MoveNext(kPlotTableFile);
  // Set only by Up running off the start, so the first plot opened from the list gets no mark.
  if (at_first_) {
    screen.Put(1, 66, kFirstRecord, Attribute(14, 4));
    machine_.Beep();
    at_first_ = false;  // the next plot shown is no longer the first
  }
  if (store.AtEnd(kPlotTableFile)) {
    screen.Put(1, 66, kLastRecord, Attribute(14, 4));
    machine_.Beep();
    on_shown_ = true;
    store.MovePrevious(kPlotTableFile);
    screen.SetColors(15, 0);
    // The key read here goes to pending_, not to the key loop: it bears on the next plot opened,
    // and View waits for a fresh key after this.
    pending_ = machine_.WaitKey();
  } else {
    on_shown_ = false;
  }
}

}  // namespace qvt
