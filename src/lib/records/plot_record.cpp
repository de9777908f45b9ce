/*
 * Looks columns up by name and reads and writes fields inside the one 1792-byte string of a plot.
 * Field access goes through Text and SetText, which turn a Field into an offset and a width, so a
 * write leaves the record's length and the neighbouring columns as they were. Value and SetDigits
 * convert between digit text and numbers with the column's implied decimals.
 */
#include "lib/records/plot_record.h"

#include "lib/numbers/digit_text.h"
#include "platform/text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace qvt {
namespace {}  // namespace

const PlotColumn* FindPlotColumn(std::string_view name) {
  const int number = PlotColumnNumber(name);
  return number < 0 ? nullptr : &kPlotColumns[number];
}

int PlotColumnNumber(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // The position in kPlotColumns is also the number that the constants in namespace plot hold, so
  // both lists must keep the same order.
  for (int i = 0; i < kPlotColumnCount; ++i) {
    if (SameNoCase(kPlotColumns[i].name, name)) return i;
  }
  return -1;
}

const RecordLayout& PlotRecordLayout() {
  static const RecordLayout kLayout = [] {
    RecordLayout layout;
    for (const auto& column : kPlotColumns) {
      layout.columns.push_back({std::string(column.name), column.width});
    }
    return layout;
  }();
  return kLayout;
}

PlotRecord::PlotRecord() : bytes_(kPlotRecordLength, '\0') {}

PlotRecord::PlotRecord(std::string_view bytes) : bytes_(bytes.substr(0, kPlotRecordLength)) {
  bytes_.resize(kPlotRecordLength, '\0');
}

// The view points into bytes_, so it must not outlive the record, and a later SetText on the field
// shows through it.
std::string_view PlotRecord::Text(Field field) const {
  return std::string_view(bytes_).substr(field.Offset(), field.Width());
}

void PlotRecord::SetText(Field field, std::string_view text) {
  // Copied before the write, so text may itself be a view of a field in this record.
  std::string value(text.substr(0, field.Width()));
  value.resize(field.Width(), ' ');
  bytes_.replace(field.Offset(), field.Width(), value);
}

double PlotRecord::Value(Field field) const {
  // The usual stored form (blanks, then digits only) is read directly, since long runs read
  // many fields a plot; anything else goes through the general number parsing.
  constexpr double kFactor[] = {1, 10, 100, 1000, 10000};
  const std::string_view text = Text(field);
  std::size_t end = text.find_first_not_of(' ');
  if (end == std::string_view::npos) end = text.size();
  std::int64_t digits = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    digits = digits * 10 + (text[end++] - '0');
  }
  const bool more =
      end < text.size() && std::string_view("+-.EeDd").find(text[end]) != std::string_view::npos;
  // kFactor ends at four decimals, and 18 digits are sure to fit in 64 bits. Other characters
  // after the digits just end the number.
  if (more || field.Decimals() > 4 || field.Width() > 18) {
    return DigitValue(text, std::pow(10.0, field.Decimals()));
  }
  // STOT has four decimals, so "0012345" gives 1.2345.
  return static_cast<double>(digits) / kFactor[field.Decimals()];
}

void PlotRecord::SetDigits(Field field, double value) {
  SetText(field, DigitText(value, field.Width(), field.Decimals()));
}

std::string PlotRecord::PlanCode() const {
  return std::string(Text(plot::PIAS)) + "_" + std::string(Text(plot::REVP));
}

std::vector<std::string> PlotRecord::KeyColumns() const {
  std::vector<std::string> values;
  for (const Column column : {plot::PIAS, plot::REVP, plot::PAR1, plot::PAR2, plot::SUBP}) {
    values.emplace_back(Text(column));
  }
  return values;
}

std::string PlotRecord::PlotNumber() const {
  return std::string(Text(plot::PAR1)) + std::string(Text(plot::PAR2)) +
         std::string(Text(plot::SUBP));
}

void PlotRecord::PrepareForSave() {
  SetText(plot::UNDS, "_");
  SetText(plot::CRLF, "\r\n");
}

}  // namespace qvt
