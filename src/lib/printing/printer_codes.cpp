/*
 * Picks the control strings for a printer type and width from a table, and builds the closing
 * lines of a sheet from the same two answers.
 */
#include "lib/printing/printer_codes.h"

#include "platform/text.h"

namespace qvt {

PrinterCodes SelectPrinterCodes(const PrinterCodeTable& table, char type, std::string_view width) {
  for (const PrinterCodeRow& row : table) {
    if (row.type != type) continue;
    return {row.init,         Trim(width) == "80" ? row.pitch_80 : row.pitch_132,
            row.bold_on,      row.bold_off,
            row.underline_on, row.underline_off};
  }
  // A type that the table does not hold gets empty strings, so there are no codes to send.
  return {};
}

std::vector<std::string> SheetEndLines(char type, std::string_view width, bool another_follows) {
  if (type == printer::kText) return {another_follows ? " \r\n\f" : " "};
  std::vector<std::string> lines = {" "};
  if (type == printer::kPcl) {
    lines.push_back("\x1b&l0H");
  } else if (Trim(width) == "80") {
    lines.insert(lines.end(), 6, " ");
  }
  return lines;
}

}  // namespace qvt
