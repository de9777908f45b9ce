/*
 * Prints one sheet: the plot is sought by its list row, the forest type names are looked up, and
 * the lines that RecordSheet builds are rendered for the chosen printer and sent to the channel.
 * The lines that end the sheet follow as they come.
 */
#include <optional>
#include <string>

#include "lib/numbers/number_text.h"
#include "lib/records/code_table.h"
#include "sheets/record_sheet.h"
#include "sheets/sheet_programs.h"

namespace qvt {
namespace {

// The name of a forest type, all 45 characters, or blanks when the code table lacks it.
std::string ForestTypeName(IndexedTableStore& store, std::string_view code) {
  const std::string blanks(kCodeNameWidth, ' ');
  // The length 2 is given because a plain literal would end at the zero byte. A code of only
  // blanks and zero bytes, or an empty one, is not looked up.
  if (code.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) return blanks;
  const std::optional<CodeRecord> type = SeekCode(store, CodeType::kForestType, code);
  return type ? ShownText(type->name) : blanks;
}

void ShowProgress(TextScreen& screen, int index, std::string_view plan, const PlotRecord& record) {
  screen.Print(NumberText(index));
  screen.Tab(15);
  screen.Print(plan);
  screen.Tab(29);
  screen.Print(ShownText(record.PlotNumber()));
  screen.Tab(43);
  screen.Print(ShownText(record.Text(plot::LOCA(1))));
  screen.NewLine();
}

}  // namespace

bool PrintRecordSheet(Machine& machine, PrintChannel& channel, const PlotList& list, int row,
                      bool another_follows) {
  IndexedTableStore& store = machine.store();
  const std::optional<PlotRecord> record = SeekPlot(store, list, list.rows[row - 1]);
  // Returns before any progress line or output, so a missing plot leaves no trace on screen or
  // paper.
  if (!record) return false;
  ShowProgress(machine.screen(), row, list.PlanCode(), *record);
  const PrintSettings& settings = channel.Settings();
  const SheetContext context{SelectPrinterCodes(kSheetPrinterCodes, settings.type, settings.width),
                             ForestTypeName(store, record->Text(plot::TIF1(1))),
                             ForestTypeName(store, record->Text(plot::TIF2(1)))};
  for (const SheetLine& line : RecordSheet(*record, context)) {
    // Tested before each line, so a sheet can be held in the middle.
    channel.CheckTraps();
    channel.OutputLine(RenderLine(line, settings.WindowsText()));
  }
  for (const std::string& line : SheetEndLines(settings.type, settings.width, another_follows)) {
    channel.OutputLine(line);
  }
  return true;
}

}  // namespace qvt
