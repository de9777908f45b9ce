// What the pages of the printed summary report share: the number forms of their figures, the
// printer codes and scope names, the page frame with its scope block, the page end, and the
// printer options that the first print hands to the second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/numbers/number_text.h"
#include "lib/printing/printer_codes.h"
#include "lib/records/selection_record.h"
#include "platform/disks.h"
#include "platform/text.h"

namespace qvt {

// --- Number forms ---

// The number text without its leading blank ("-2.5", ".5", "12").
std::string BareNumber(double value, Precision precision = Precision::kDouble);
// The bare number left-aligned in `width` characters: blanks after a short one, decimals cut
// from a long one (no rounding). The digits before the point are never cut: a number wider
// than the field widens it.
std::string NumberField(double value, int width, Precision precision = Precision::kDouble);
// The bare number after as many blanks as make `width` characters; a longer one stays whole.
std::string RightAligned(double value, int width = 7);
std::string RightAligned(std::string_view text, int width);
// The value rounded to `decimals` places, halves to even.
double RoundedTo(double value, int decimals);
// part / base x 100; 0 when the base is 0 or less.
double Share(double part, double base);

// --- Printer ---

// The control strings of the summary prints, by printer type and width.
extern const PrinterCodeTable kSummaryPrinterCodes;

// What the report pages need of the print: the printer type and its codes.
struct ReportPrinter {
  char type = printer::kText;
  PrinterCodes codes;
  std::string Bold(std::string_view text) const;
  // "à" as the type writes it: Windows-1252 for the text file, code page 437 otherwise.
  std::string_view AGrave() const { return type == printer::kText ? "\xe0" : "\x85"; }
};
ReportPrinter MakeReportPrinter(char type, std::string_view width);

// The printer options file in the program directory: type, width in three characters ("80 "
// or "132") and output mode, one line.
inline constexpr std::string_view kPrintOptionsFile = "PRN_OPZ.DAT";
struct PrintOptions {
  char type = printer::kText;
  std::string width = "132";
  char mode = ' ';
};
void WritePrintOptions(const Disks& disks, const PrintOptions& options);
// The defaults above when the file is missing or empty.
PrintOptions ReadPrintOptions(const Disks& disks);

// --- Page frame ---

inline constexpr int kPageLength = 66;
inline constexpr int kPrintWidth = 132;

// The title of a scope type in 31 characters; blanks for an unknown type.
std::string ScopeName(std::string_view scope_type);

using PageLines = std::vector<std::string>;

// The first lines of every page: the heading with the printer's start codes, two empty lines,
// the bold title, two empty lines, the scope line with the nine entity codes and its rule.
PageLines PageFrame(const ReportPrinter& printer, std::string_view title,
                    const SelectionRecord& selection);
// The line that ends a page: the PCL page eject, or a form feed.
std::string PageEnd(const ReportPrinter& printer);
// A line of `count` copies of `sign`.
std::string Rule(char sign = '-', int count = kPrintWidth);

}  // namespace qvt
