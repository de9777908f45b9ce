/*
 * Shows the codes of one type as a five-row list and turns key presses into moves of a highlight
 * bar. The constructor copies the codes into records_ once, so later moves look up only the plot
 * table, as rows come into view. position_ and highlight_ move together: their difference is the
 * records_ index of the top row. Down stops at count_, although records_ holds a few records more.
 */
#include "start/environment_editor_window.h"

#include "lib/qvtlib/file_test.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_table.h"

namespace qvt {
namespace {

constexpr int kWindowRows = 5;
constexpr int kFirstScreenRow = 19;  // window row 1
constexpr int kCodeColumn = 4;
constexpr int kNameColumn = 15;  // the plot mark, then the name
constexpr int kMessageRow = 17;
constexpr int kRefusalTone = 1600;
constexpr std::uint8_t kRowColours = Attribute(7, 0);
constexpr std::uint8_t kHighlightColours = Attribute(0, 7);

}  // namespace

EnvironmentCodeWindow::EnvironmentCodeWindow(Machine& machine, char letter) : machine_(machine) {
  IndexedTableStore& store = machine.store();
  marks_ = FileExists(machine, kPlotDatabase) == 1;
  if (marks_) {
    store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), kPlotTableFile);
    store.SetIndex(kPlotTableFile, kPlanIndex);
  }
  store.SetIndex(kCodeTableFile, kCodeIndex);
  SeekFirstCode(store, letter);
  // When the seek ends past the table, the loop below is skipped, records_ stays empty and Fill
  // shows five blank rows.
  if (store.AtEnd(kCodeTableFile)) machine.screen().Put(1, 1, "NON TROVATO", kRowColours);
  // The type's codes, and after them the few records of the table that fill a short list.
  for (int after = 0; !store.AtEnd(kCodeTableFile) && after < kWindowRows - 1;) {
    records_.push_back(CurrentCode(store));
    if (records_.back().type == letter) {
      ++count_;
    } else {
      ++after;
    }
    store.MoveNext(kCodeTableFile);
  }
  Fill();
}

EnvironmentCodeWindow::Row EnvironmentCodeWindow::RowFor(int index) const {
  if (index >= static_cast<int>(records_.size())) return {};
  const CodeRecord& record = records_[index];
  Row row{record.code, "  ", record.name};
  if (marks_) {
    IndexedTableStore& store = machine_.store();
    // The look-up uses characters 1 to 3 and character 5 of the code and skips the fourth:
    // "ABCDEFGH" is sought as "ABC" and "E".
    store.SeekEqual(kPlotTableFile, {record.code.substr(0, 3), record.code.substr(4, 1)});
    if (!store.AtEnd(kPlotTableFile)) row.mark = "* ";
  }
  return row;
}

void EnvironmentCodeWindow::Fill() {
  rows_.clear();
  const int top = position_ - highlight_;
  for (int r = 0; r < kWindowRows; ++r) {
    // Past the end of the table a row shows the row before it again.
    if (top + r < static_cast<int>(records_.size()) || rows_.empty()) {
      rows_.push_back(RowFor(top + r));
    } else {
      rows_.push_back(rows_.back());
    }
    Paint(r + 1, false);
  }
  Paint(highlight_, true);
}

void EnvironmentCodeWindow::Paint(int row, bool highlighted) {
  const Row& shown = rows_[row - 1];
  const std::uint8_t colours = highlighted ? kHighlightColours : kRowColours;
  TextScreen& screen = machine_.screen();
  screen.Put(kFirstScreenRow + row - 1, kCodeColumn, shown.code, colours);
  screen.Put(kFirstScreenRow + row - 1, kNameColumn, shown.mark + shown.name, colours);
}

// The reference points into rows_, which scrolling changes, so copy the code if it is needed after
// another NextCommand.
const std::string& EnvironmentCodeWindow::Highlighted() const { return rows_[highlight_ - 1].code; }

void EnvironmentCodeWindow::Refuse() { machine_.Tone(kRefusalTone, 0.5); }

void EnvironmentCodeWindow::Down() {
  if (position_ >= count_) return Refuse();
  ++position_;
  if (highlight_ < kWindowRows) {
    Paint(highlight_, false);
    ++highlight_;
    Paint(highlight_, true);
    return;
  }
  // The bar is already on the bottom row, so the list scrolls and only one new row is built. With
  // 8 codes, Down from position 5 drops the top row and appends records_[5], the sixth code.
  rows_.erase(rows_.begin());
  rows_.push_back(RowFor(position_ - 1));
  for (int r = 1; r < kWindowRows; ++r) Paint(r, false);
  Paint(kWindowRows, true);
}

void EnvironmentCodeWindow::Up() {
  if (position_ <= 1) return Refuse();
  --position_;
  if (highlight_ > 1) {
    Paint(highlight_, false);
    --highlight_;
    Paint(highlight_, true);
    return;
  }
  rows_.pop_back();
  rows_.insert(rows_.begin(), RowFor(position_ - 1));
  for (int r = 2; r <= kWindowRows; ++r) Paint(r, false);
  Paint(1, true);
}

Key EnvironmentCodeWindow::NextCommand() {
  for (;;) {
    const Key key = machine_.WaitKey();
    machine_.screen().Put(kMessageRow, 1, std::string(kColumns, ' '), Attribute(0, 0));
    if (key == key::kEnter || key == key::kEsc || key == key::kDelete) return key;
    if (key == key::kDown) Down();
    if (key == key::kUp) Up();
    // A page is five single steps, each refused on its own: PgDn on code 3 of 5 moves twice, then
    // sounds the tone three times.
    for (int step = 0; step < kWindowRows; ++step) {
      if (key == key::kPageDown) Down();
      if (key == key::kPageUp) Up();
    }
  }
}

}  // namespace qvt
