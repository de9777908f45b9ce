// The read-only view of the consultation: a stored plot shown through the masks the entry
// programs use, one mask at a time, with the basal-area histograms on the way to the stand
// values. The arrows move through the plot table in key order, taking the plot list's cursor
// along; PgUp, PgDn, Home and End change mask. Nothing is ever written.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "lib/lists/list_window.h"
#include "lib/lists/plot_list.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "platform/machine.h"

namespace qvt {

// The masks a plot is shown through, by its survey and structure.
struct MaskSequence {
  int type = 0;  // 1 calliper or relascope, 2 estimate, 3 other high forest, 4..6 coppice
  std::span<const int> masks;
};
MaskSequence MaskSequenceOf(const PlotRecord& plot);

class RecordView {
 public:
  // `ranges[n - 1]` is the field range of mask n (F1..F6, C1..C5).
  RecordView(Machine& machine, const FieldDefinitionFile& fields,
             std::span<const MaskRange> ranges);

  // Enter on row `row` of the list: shows the plot and takes keys until Esc; `position` follows
  // Down and Up. A plot that the table no longer holds is not shown: the beep, and back.
  void View(const PlotList& list, int row, ListPosition& position);

  // Set after each new plot list: the view then opens at once.
  void OpenAtOnce() { pending_ = key::kEnter; }

 private:
  // The prompt over the chosen row: false when there is nothing to show (no row, a plot that is
  // gone, Esc), with the frame line back; else the plot is read and its masks set.
  bool OpenChosenPlot(const PlotList& list, int row);
  // The keys of the view: Enter or Down the next plot, Up the one before, Home and End the
  // first and last mask, PgDn and PgUp the next and previous one.
  void ShowNextPlot(const Key& key, int count, ListPosition& position);
  void ShowPreviousPlot(int count, ListPosition& position);
  void ShowPlotAtTable();
  void ShowEndMask(const Key& key);
  void TurnMask(const Key& key);
  void Retrieve();
  void SetMaskSequence();
  // Loads and shows the mask; the histograms opened from one of its waits show another.
  void Display(int mask);
  // Shows the fields of the current mask; the mask the histograms ended on, when they opened.
  std::optional<int> ShowFields();
  std::optional<int> WaitForHistograms(bool estimate);
  std::optional<int> ShowHistograms();
  int ReturnFromHistograms(int opened_from);
  // After a move: the mask shown, the table one plot further, the ends of the table marked.
  void AfterShow();
  void BottomLine();
  int Position() const;

  Machine& machine_;
  const FieldDefinitionFile& fields_;
  std::span<const MaskRange> ranges_;
  PlotRecord record_;
  int mask_ = 1;
  int sequence_type_ = 0;
  MaskSequence sequence_;
  Key key_;                // the key the view acts on
  Key pending_;            // answered " ULTIMO RECORD ", or Enter after a new list
  Key wait_key_;           // the key that ended the last wait for the histograms
  bool on_shown_ = false;  // the table stands on the plot shown, not one past it
  bool at_first_ = false;
  int adapter_code_ = 0;  // probed at the first histograms
};

}  // namespace qvt
