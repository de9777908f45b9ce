/*
 * Cuts the definition file into fixed-length records and gives typed access to their parts. Read
 * passes the disk bytes to Parse, which checks the mask headers and then the active fields, so a
 * caller gets either a checked table or a FileError. Numbers are decoded from the record's text at
 * each call, so a change by SetText or SetRight shows at once in Width or Row, but is not checked
 * again.
 */
#include "lib/records/field_definition.h"

#include <cctype>
#include <cmath>

#include "platform/errors.h"

namespace qvt {
namespace {

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The last row a field may stand on: the input area is printed followed by a line end, which
// must not scroll the screen.
constexpr int kLastFieldRow = 23;

// Powers of ten only, so that Decimals() gives a whole count, 0 to 4.
bool IsDecimalFactor(int factor) {
  return factor == 1 || factor == 10 || factor == 100 || factor == 1000 || factor == 10000;
}

[[noreturn]] void Bad(std::string_view path, int record, std::string_view what) {
  throw FileError(std::string(path), "record " + std::to_string(record) + ": " + std::string(what));
}

// The range must start after the headers and end inside the file: with 200 records, 13-20 passes,
// while 12-20, 20-13 and 190-201 fail. A range of one record is allowed.
void CheckHeader(std::string_view path, const FieldDefinitionFile& file, int number) {
  const FieldDefinition& header = file.Record(number);
  const int first = header.FirstFieldRecord();
  const int last = header.LastFieldRecord();
  if (first <= kMaskCount || last < first || last > file.RecordCount()) {
    Bad(path, number,
        "intervallo dei campi errato (" + std::to_string(first) + "-" + std::to_string(last) + ")");
  }
}

void CheckField(std::string_view path, const FieldDefinition& field, int number) {
  if (!IsDecimalFactor(field.DecimalFactor())) Bad(path, number, "fattore decimale errato");
  const int width = field.Width();
  if (width < 1 || width > 50) Bad(path, number, "larghezza del campo errata");
  const int row = field.Row();
  const int column = field.Column();
  const int label = static_cast<int>(field.Label().size());
  // The label ends in the column before the input area, so 12 characters before a field at column
  // 30 take columns 18 to 29. A width of 6 with decimals takes 7 cells, 30 to 36, because of the
  // comma.
  if (row < 1 || row > kLastFieldRow || column - label < 1 ||
      column + field.InputCells() - 1 > 80) {
    Bad(path, number, "posizione del campo fuori dallo schermo");
  }
}

}  // namespace

int MaskHeaderNumber(std::string_view mask_id) {
  for (int i = 0; i < kMaskCount; ++i) {
    if (kMaskIds[i] == mask_id) return i + 1;
  }
  return 0;
}

// Reading stops at a point or comma, so only whole numbers come out: "  -12,5" gives -12.
double LeadingValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

FieldDefinition::FieldDefinition() : bytes_(kFieldRecordLength, ' ') {}

FieldDefinition::FieldDefinition(std::string_view bytes)
    : bytes_(bytes.substr(0, kFieldRecordLength)) {
  bytes_.resize(kFieldRecordLength, ' ');
}

// The view points into this record's own bytes, so it must not be used after the record is gone,
// and a later SetText changes what it shows.
std::string_view FieldDefinition::Text(RecordPart part) const {
  return std::string_view(bytes_).substr(part.offset, part.width);
}

void FieldDefinition::SetText(RecordPart part, std::string_view text) {
  // The padded copy has exactly the part's width, which keeps the record at 171 bytes and the
  // following parts in place.
  std::string value(text.substr(0, part.width));
  value.resize(part.width, ' ');
  bytes_.replace(part.offset, part.width, value);
}

void FieldDefinition::SetRight(RecordPart part, std::string_view text) {
  // Cut before the padding is computed, because the unsigned difference would otherwise wrap to a
  // huge count. The first characters are kept: "12345" in a part of 3 becomes "123".
  if (text.size() > static_cast<std::size_t>(part.width)) text = text.substr(0, part.width);
  SetText(part, std::string(part.width - text.size(), ' ') + std::string(text));
}

int FieldDefinition::Number(RecordPart part) const {
  return static_cast<int>(std::nearbyint(LeadingValue(Text(part))));
}

std::string FieldDefinition::Code() const { return Trimmed(FieldCode()); }

std::string FieldDefinition::AllowedChars() const {
  std::string_view chars = Text(definition::kAllowedChars);
  while (!chars.empty() && chars.front() == ' ') chars.remove_prefix(1);
  return std::string(chars);
}

int FieldDefinition::Decimals() const {
  const int factor = DecimalFactor();
  // Rounding keeps a logarithm just under a whole number from being cut to the count below. A
  // factor of 0, from a blank part, gives 0 without a logarithm.
  return factor > 1 ? static_cast<int>(std::nearbyint(std::log10(factor))) : 0;
}

std::string_view FieldDefinition::Label() const {
  std::string_view label = Text(definition::kFieldLabel);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  return label;
}

FieldDefinitionFile FieldDefinitionFile::Read(const Disks& disks, std::string_view path) {
  return Parse(disks.Read(path), path);
}

FieldDefinitionFile FieldDefinitionFile::Parse(std::string_view bytes, std::string_view path) {
  std::vector<FieldDefinition> records;
  for (std::size_t at = 0; at + kFieldRecordLength <= bytes.size(); at += kFieldRecordLength) {
    records.emplace_back(bytes.substr(at, kFieldRecordLength));
  }
  FieldDefinitionFile file(std::move(records));
  // At least one field must follow the headers; the message names the first absent record, 6 for a
  // file of 5.
  if (file.RecordCount() <= kMaskCount) {
    Bad(path, file.RecordCount() + 1, "tabella troppo corta, mancano i campi delle maschere");
  }
  for (int number = 1; number <= kMaskCount; ++number) CheckHeader(path, file, number);
  for (int number = kMaskCount + 1; number <= file.RecordCount(); ++number) {
    const FieldDefinition& field = file.Record(number);
    // Inactive records are skipped, so their parts may hold anything.
    if (field.Active()) CheckField(path, field, number);
  }
  return file;
}

const FieldDefinition& FieldDefinitionFile::Record(int number) const {
  if (number < 1 || number > RecordCount()) {
    throw FileError(std::string(kFieldDefinitionPath),
                    "record " + std::to_string(number) + " inesistente");
  }
  return records_[number - 1];
}

std::array<MaskRange, kMaskCount> FieldDefinitionFile::MaskHeaders() const {
  std::array<MaskRange, kMaskCount> ranges{};
  // The second bound matters for a table not made by Parse: a default one has no records and gives
  // ranges of 0-0.
  for (int i = 0; i < kMaskCount && i < RecordCount(); ++i) {
    ranges[i] = {records_[i].FirstFieldRecord(), records_[i].LastFieldRecord()};
  }
  return ranges;
}

MaskRange FieldDefinitionFile::Range(std::string_view mask_id) const {
  const int number = MaskHeaderNumber(mask_id);
  return number == 0 ? MaskRange{} : MaskHeaders()[number - 1];
}

std::string FieldDefinitionFile::Bytes() const {
  std::string bytes;
  bytes.reserve(records_.size() * kFieldRecordLength);
  for (const auto& record : records_) bytes += record.Bytes();
  return bytes;
}

void WriteFieldDefinitionFile(const Disks& disks, std::string_view path,
                              const FieldDefinitionFile& file) {
  disks.Replace(path, file.Bytes());
}

}  // namespace qvt
