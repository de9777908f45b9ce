/*
 * Converts code records between their three fields and the fixed 54 bytes of the store. The
 * layout, the reading and the writing must agree on the order type, code, name and on the widths
 * 1, 8 and 45.
 */
#include "lib/records/code_record.h"

#include "platform/text.h"

namespace qvt {
namespace {

// Trailing NUL characters go as well as blanks; leading and inner ones stay.
std::string TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

const RecordLayout& CodeRecordLayout() {
  static const RecordLayout kLayout{
      {{"TIPOREC", 1}, {"CODIREC", kCodeWidth}, {"NOMEREC", kCodeNameWidth}}};
  return kLayout;
}

std::string CodeKey(std::string_view code) { return Fit(code, kCodeWidth); }

CodeRecord CodeRecord::Make(char type, std::string_view code, std::string_view name) {
  return CodeRecord{type, Fit(code, kCodeWidth), Fit(name, kCodeNameWidth)};
}

CodeRecord CodeRecord::FromBytes(std::string_view bytes) {
  // Fitting first makes the fixed offsets valid for short input too; empty bytes give a record of
  // blanks.
  const std::string whole = Fit(bytes, kCodeRecordLength);
  return CodeRecord{whole[0], whole.substr(1, kCodeWidth), whole.substr(1 + kCodeWidth)};
}

std::string CodeRecord::Bytes() const {
  return std::string(1, type) + Fit(code, kCodeWidth) + Fit(name, kCodeNameWidth);
}

std::string CodeRecord::TrimmedCode() const { return TrimRight(code); }
std::string CodeRecord::TrimmedName() const { return TrimRight(name); }

int VolumeTableDigit(const CodeRecord& species) {
  // A name shorter than 45 characters is padded here, so its last character is a blank and the
  // digit is 0.
  const char digit = Fit(species.name, kCodeNameWidth).back();
  return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

}  // namespace qvt
