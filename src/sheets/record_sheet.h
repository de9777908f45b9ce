// The record sheet: the printed form of one plot record, 65 lines laid out for 126 columns.
// A high-forest, unwooded or grassland plot (RIL1 below 5) gets the high-forest sheet, a
// coppice plot the coppice sheet; both share the heading, the site and the species lines. The
// sheet prints the record as stored and computes nothing but the sum of the two youngest
// structural types.
#pragma once

#include <string>
#include <vector>

#include "lib/printing/printer_codes.h"
#include "lib/records/plot_record.h"
#include "sheets/sheet_line.h"

namespace qvt {

inline constexpr int kSheetLines = 65;

// What the sheet needs besides the record: the codes of the printer and the names of the two
// forest types (45 characters each, blanks when the code table lacks them).
struct SheetContext {
  PrinterCodes codes;
  std::string forest_type_1;
  std::string forest_type_2;
};

// The 65 lines of the record's sheet.
std::vector<SheetLine> RecordSheet(const PlotRecord& record, const SheetContext& context);

// The form of a coppice plot: 1 regular ("A REGIME" and anything else), 2 to convert ("D..."),
// 3 natural evolution ("E..."), 4 ageing ("I...").
int CoppiceForm(const PlotRecord& record);

}  // namespace qvt
