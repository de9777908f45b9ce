// The control strings that a print program sends for the chosen printer: reset, pitch, bold
// and underline, by printer type and print width. Each print program has its table; the record
// sheet's is here, and the summary prints and the tables pass their own to the same selection.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

// The printer types of the printer dialog.
namespace printer {
inline constexpr char kEpson = 'E';
inline constexpr char kIbm = 'I';
inline constexpr char kPcl = 'H';   // Hewlett Packard / JP Olivetti
inline constexpr char kText = 'A';  // no printer: a plain text file for word processors
}  // namespace printer

struct PrinterCodeRow {
  char type;
  std::string_view init;
  std::string_view pitch_80;
  std::string_view pitch_132;
  std::string_view bold_on;
  std::string_view bold_off;
  std::string_view underline_on;
  std::string_view underline_off;
};

using PrinterCodeTable = std::array<PrinterCodeRow, 4>;

// The record sheet's codes.
inline constexpr PrinterCodeTable kSheetPrinterCodes = {{
    {printer::kEpson,
     "\x1b"
     "2",
     "\x14\x14\x1b"
     "A6",
     "\x1bP",
     "\x1b"
     "E",
     "\x1b"
     "F",
     "\x1b-1", "\x1b-0"},
    {printer::kIbm,
     "\x1b"
     "2",
     "\x0f", "\x12",
     "\x1b"
     "E",
     "\x1b"
     "F",
     "\x1b-1", "\x1b-0"},
    {printer::kPcl,
     "\x1b"
     "E"
     "\x1b(10U"
     "\x1b(s1Q"
     "\x1b&a5L"
     "\x1b&l7C"
     "\x1b&l2E"
     "\x1b&l70F",
     "\x1b(s18H", "\x1b(s18H", "\x1b(s3B", "\x1b(s0B", "\x1b&d0D", "\x1b&d@"},
    {printer::kText, "", "", "", "", "", "", ""},
}};

// A program's table that differs from another only in its underline codes (none) or in the
// reset sequence of the PCL printers.
constexpr PrinterCodeTable WithoutUnderline(PrinterCodeTable table) {
  for (PrinterCodeRow& row : table) row.underline_on = row.underline_off = "";
  return table;
}
constexpr PrinterCodeTable WithPclInit(PrinterCodeTable table, std::string_view init) {
  for (PrinterCodeRow& row : table) {
    if (row.type == printer::kPcl) row.init = init;
  }
  return table;
}

// The codes in force for a type and width: a width other than "80" (blanks aside) takes the
// 132 pitch.
struct PrinterCodes {
  std::string_view init;
  std::string_view pitch;
  std::string_view bold_on;
  std::string_view bold_off;
  std::string_view underline_on;
  std::string_view underline_off;
};
PrinterCodes SelectPrinterCodes(const PrinterCodeTable& table, char type, std::string_view width);

// The lines that follow the last line of a record sheet: a blank line (for the text file, the
// form feed line when another sheet follows), then the page eject for PCL, or six more blank
// lines for 80 columns on Epson and IBM.
std::vector<std::string> SheetEndLines(char type, std::string_view width, bool another_follows);

}  // namespace qvt
