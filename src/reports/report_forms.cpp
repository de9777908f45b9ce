/*
 * Builds the pieces that the report pages are put together from: figures as text, control codes
 * around text, and the frame at the top of a page. The figures go through BareNumber, which the
 * field and alignment helpers then cut or pad. The printer options travel between the two print
 * programs as one short line in a file, written by WritePrintOptions and taken apart by position
 * in ReadPrintOptions.
 */
#include "reports/report_forms.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lib/numbers/rounding.h"
#include "platform/text.h"

namespace qvt {
namespace {

struct ScopeTitle {
  std::string_view type;
  std::string_view title;
};

constexpr std::array<ScopeTitle, 7> kScopeNames = {{
    {"Reg.", "Totale Regione"},
    {"Prov", "Province"},
    {"C.M.", "Comunit\x85 Montane"},
    {"Com.", "Comuni"},
    {"U.I.", "Unit\x85 Idrografiche"},
    {"Bac.", "Sottobacini"},
    {"P.A.", "Piani di Assestamento Forestale"},
}};

// The length of the longest title, "Piani di Assestamento Forestale", so Fit cuts none of them.
constexpr int kScopeNameWidth = 31;

constexpr std::string_view kHeading =
    " REGIONE DEL KORBAL               SELVORIA               DORMELLO ";
constexpr std::string_view kScopeRule =
    "========|=======|=======|=======|=======|=======|=======|=======|=======|=======|";

}  // namespace

std::string BareNumber(double value, Precision precision) {
  std::string text = StrText(value, precision);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string NumberField(double value, int width, Precision precision) {
  std::string text = BareNumber(value, precision);
  std::size_t keep = static_cast<std::size_t>(width);
  if (text.find_first_of("ED") != std::string::npos) {
    keep = std::max(keep, text.size());  // an exponent form is kept whole
  } else {
    // Without a point, find gives npos and min turns it into the text's length, so a whole number
    // is kept whole. In width 3, "12345.6" keeps 5 characters and gives "12345"; in width 6,
    // "1234.567" gives "1234.5".
    keep = std::max(keep, std::min(text.find('.'), text.size()));
  }
  return Fit(text, static_cast<int>(keep));
}

std::string RightAligned(double value, int width) { return RightAligned(BareNumber(value), width); }

std::string RightAligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  // Returning here also keeps the unsigned subtraction below from wrapping round.
  if (text.size() >= w) return std::string(text);
  return std::string(w - text.size(), ' ') + std::string(text);
}

double RoundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // With two decimals, 2.125 is scaled to 212.5, goes to the even 212 and comes back as 2.12.
  return static_cast<double>(Nearest(value * scale)) / scale;
}

double Share(double part, double base) { return base > 0 ? part / base * 100 : 0; }

const PrinterCodeTable kSummaryPrinterCodes = WithoutUnderline(kSheetPrinterCodes);

// The codes take up characters in the string but no room on paper, so text has to be padded before
// it is passed in.
std::string ReportPrinter::Bold(std::string_view text) const {
  return std::string(codes.bold_on) + std::string(text) + std::string(codes.bold_off);
}

ReportPrinter MakeReportPrinter(char type, std::string_view width) {
  // The width is compared with "80 " as it is stored; any other width takes the 132 pitch.
  return {type, SelectPrinterCodes(kSummaryPrinterCodes, type, width == "80 " ? "80" : "132")};
}

void WritePrintOptions(const Disks& disks, const PrintOptions& options) {
  // Fit stores "80" as "80 ", the form that MakeReportPrinter compares with.
  disks.Replace(kPrintOptionsFile, std::string(1, options.type) + Fit(options.width, 3) +
                                       std::string(1, options.mode) + "\r\n");
}

PrintOptions ReadPrintOptions(const Disks& disks) {
  PrintOptions options;
  if (!disks.Exists(kPrintOptionsFile)) return options;
  const std::string text = disks.Read(kPrintOptionsFile);
  if (text.empty()) {
    disks.Delete(kPrintOptionsFile);  // an empty options file counts as missing
    return options;
  }
  std::string_view line = text;
  // A line of blanks alone gives npos, which min turns into the full length; the line is then
  // empty and the defaults hold.
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  line = line.substr(0, line.find_first_of("\r\n"));
  if (line.empty()) return options;
  options.type = line[0];
  // The line has at least one character here, so substr(1, 3) cannot throw; a short line yields a
  // width filled with blanks.
  options.width = Fit(line.substr(1, 3), 3);
  options.mode = line.back();
  return options;
}

std::string ScopeName(std::string_view scope_type) {
  for (const ScopeTitle& scope : kScopeNames) {
    if (scope.type == scope_type) return Fit(scope.title, kScopeNameWidth);
  }
  // An unknown type still fills the width, which keeps the code columns of the page frame in
  // place.
  return std::string(kScopeNameWidth, ' ');
}

PageLines PageFrame(const ReportPrinter& printer, std::string_view title,
                    const SelectionRecord& selection) {
  const std::string pitch(printer.codes.pitch);
  // The text before the first code is 9 + 31 + 17 = 57 characters, the same as the 48 blanks and
  // first nine characters of the rule below, so the bars line up. A change to either has to be
  // matched in the other.
  std::string scope =
      pitch + " Ambito: " + ScopeName(selection.Text(selection::ScopeType)) + "    -    Codici:|";
  for (int slot = 1; slot <= kScopeSlots; ++slot) {
    scope += Fit(selection.ScopeCode(slot), kScopeCodeWidth) + "|";
  }
  return {std::string(printer.codes.init) + pitch + std::string(kHeading),
          "",
          "",
          printer.Bold(title),
          "",
          "",
          scope,
          pitch + std::string(48, ' ') + std::string(kScopeRule)};
}

std::string PageEnd(const ReportPrinter& printer) {
  return printer.type == printer::kPcl ? "\x1b&l0H" : "\f";
}

std::string Rule(char sign, int count) {
  return std::string(static_cast<std::size_t>(count), sign);
}

}  // namespace qvt
