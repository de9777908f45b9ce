#include "lib/records/selection_record.h"

#include "lib/numbers/number_text.h"

namespace qvt {

SelectionRecord::SelectionRecord() : bytes_(kSelectionRecordLength, '\0') {}

SelectionRecord::SelectionRecord(std::string_view bytes)
    : bytes_(bytes.substr(0, kSelectionRecordLength)) {
  bytes_.resize(kSelectionRecordLength, '\0');
}

std::string_view SelectionRecord::Text(const SelectionField& field) const {
  return std::string_view(bytes_).substr(field.offset, field.width);
}

void SelectionRecord::SetText(const SelectionField& field, std::string_view text) {
  std::string value(text.substr(0, field.width));
  value.resize(field.width, ' ');
  bytes_.replace(field.offset, field.width, value);
}

double SelectionRecord::Number(const SelectionField& field) const { return Val(Text(field)); }

bool SelectionRecord::IsBlank(const SelectionField& field) const {
  const std::string_view text = Text(field);
  return text.front() == '\0' || text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view SelectionRecord::ScopeCode(int slot) const {
  return Text({"TIPA", selection::TIPA.offset + (slot - 1) * kScopeCodeWidth, kScopeCodeWidth});
}

void SelectionRecord::SetScopeCode(int slot, std::string_view code) {
  SetText({"TIPA", selection::TIPA.offset + (slot - 1) * kScopeCodeWidth, kScopeCodeWidth}, code);
}

std::optional<SelectionRecord> ReadSelectionRecord(const Disks& disks) {
  if (disks.Size(kSelectionFile).value_or(0) == 0) return std::nullopt;
  return SelectionRecord(disks.Read(kSelectionFile));
}

void WriteSelectionRecord(const Disks& disks, const SelectionRecord& record) {
  disks.Replace(kSelectionFile, record.Bytes());
}

}  // namespace qvt
