// The field definition file DATIQVT\defqvt.tab: every form screen of the system and every field
// on it. Records of 171 bytes, numbered from 1; records 1 to 12 head the masks F1..F6, C1..C5
// and the selection mask SR with the first and last record of their fields, every other record
// defines one field: the record column it edits, where it stands, how wide it is, what may be
// typed, how it is scaled, its label and its help line. The record order is the order in which
// the cursor visits the fields, so the programs' cursor jumps are offsets into this file.
//
// The file is installed with the system; the mask drawing, the entry programs, the consultation
// and the selection mask read it, and only the build writes it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disks.h"

namespace qvt {

inline constexpr int kFieldRecordLength = 171;
inline constexpr std::string_view kFieldDefinitionPath = "DATIQVT\\defqvt.tab";

// The masks in the order of their header records (record 1 is F1, record 12 is SR).
inline constexpr int kMaskCount = 12;
inline constexpr std::array<std::string_view, kMaskCount> kMaskIds = {
    " F1", " F2", " F3", " F4", " F5", " F6", " C1", " C2", " C3", " C4", " C5", " SR"};
// The header record of a mask id (" F1" -> 1), or 0 for an unknown id.
int MaskHeaderNumber(std::string_view mask_id);

// A part of a record: where it lies (from 0) and how wide it is.
struct RecordPart {
  int offset;
  int width;
};

namespace definition {
inline constexpr RecordPart kActiveMark{0, 1};
inline constexpr RecordPart kFieldCode{4, 9};
inline constexpr RecordPart kFirstSubscript{13, 3};
inline constexpr RecordPart kSecondSubscript{16, 3};
inline constexpr RecordPart kFieldWidth{19, 3};
inline constexpr RecordPart kComputedFlag{24, 2};
inline constexpr RecordPart kInputKind{26, 2};
inline constexpr RecordPart kLookupMode{28, 2};
inline constexpr RecordPart kAllowedChars{30, 16};
inline constexpr RecordPart kDecimalFactor{46, 6};
inline constexpr RecordPart kEntryFlag{52, 2};
inline constexpr RecordPart kMinValue{54, 8};
inline constexpr RecordPart kMaxValue{62, 8};
inline constexpr RecordPart kMaskId{70, 3};
inline constexpr RecordPart kScreenRow{73, 3};
inline constexpr RecordPart kScreenColumn{76, 3};
inline constexpr RecordPart kFieldLabel{79, 33};
inline constexpr RecordPart kHelpLine{112, 56};
// A mask header keeps its field range here.
inline constexpr RecordPart kFirstFieldRecord{13, 3};
inline constexpr RecordPart kLastFieldRecord{16, 3};
}  // namespace definition

// The numeric value of a text as the programs read digit text: leading blanks skipped, an
// optional sign, the digits up to the first other character; no digits give 0.
double LeadingValue(std::string_view text);

// One record of the file, field definition or mask header, as its 171 bytes. Numbers are read
// by their numeric value; texts keep their blanks. Programs may change a working copy (a help
// line, a minimum, the computed flag) for the step in hand; nothing is written back.
class FieldDefinition {
 public:
  FieldDefinition();                                 // 171 blanks
  explicit FieldDefinition(std::string_view bytes);  // cut or blank-padded to 171 bytes

  std::string_view Text(RecordPart part) const;
  // Writes a text cut or padded with blanks on the right.
  void SetText(RecordPart part, std::string_view text);
  // Writes a text right-aligned in blanks (numbers, codes, labels).
  void SetRight(RecordPart part, std::string_view text);
  int Number(RecordPart part) const;  // the rounded numeric value

  bool Active() const { return Text(definition::kActiveMark) == " "; }
  // "     PIAS" as stored; Code() without the blanks ("PIAS", "NTd").
  std::string_view FieldCode() const { return Text(definition::kFieldCode); }
  std::string Code() const;
  int FirstSubscript() const { return Number(definition::kFirstSubscript); }
  int SecondSubscript() const { return Number(definition::kSecondSubscript); }
  int Width() const { return Number(definition::kFieldWidth); }
  bool Computed() const { return Text(definition::kComputedFlag) == " C"; }
  // 'N' digits, 'X' one of the allowed characters, 'A' a character range, ' ' nothing.
  char InputKind() const { return Text(definition::kInputKind)[1]; }
  // 'O' the value must be a code (or lie in range), 'F' looked up leniently, ' ' neither.
  char LookupMode() const { return Text(definition::kLookupMode)[1]; }
  // The allowed characters of an 'X' field, leading blanks removed.
  std::string AllowedChars() const;
  int DecimalFactor() const { return Number(definition::kDecimalFactor); }
  // The implied decimals: the rounded decimal logarithm of the factor (0 for factor 1).
  int Decimals() const;
  // The cells of the input area: the width, and one more for the comma of a decimal field.
  int InputCells() const { return Width() + (Decimals() > 0 ? 1 : 0); }
  std::string_view MinValue() const { return Text(definition::kMinValue); }
  std::string_view MaxValue() const { return Text(definition::kMaxValue); }
  std::string_view MaskId() const { return Text(definition::kMaskId); }
  int Row() const { return Number(definition::kScreenRow); }
  int Column() const { return Number(definition::kScreenColumn); }
  // The label as it is shown: without its leading blanks; it ends in the column before the
  // input area.
  std::string_view Label() const;
  std::string_view HelpLine() const { return Text(definition::kHelpLine); }

  // A mask header's field range.
  int FirstFieldRecord() const { return Number(definition::kFirstFieldRecord); }
  int LastFieldRecord() const { return Number(definition::kLastFieldRecord); }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The first and last field record of a mask.
struct MaskRange {
  int first = 0;
  int last = 0;
  bool operator==(const MaskRange&) const = default;
};

// The whole file in memory. Record numbers count from 1; a length that is not a multiple of
// 171 ends with the last whole record.
class FieldDefinitionFile {
 public:
  FieldDefinitionFile() = default;
  explicit FieldDefinitionFile(std::vector<FieldDefinition> records)
      : records_(std::move(records)) {}

  // Reads the file and checks it: every mask header and every active field must be usable,
  // else FileError names the file and the record.
  static FieldDefinitionFile Read(const Disks& disks, std::string_view path = kFieldDefinitionPath);
  // The same checks on bytes already read; `path` names the file in the messages.
  static FieldDefinitionFile Parse(std::string_view bytes, std::string_view path);

  int RecordCount() const { return static_cast<int>(records_.size()); }
  // Record n (1-based); FileError when there is none.
  const FieldDefinition& Record(int number) const;
  const std::vector<FieldDefinition>& Records() const { return records_; }

  // The field range of each mask from its header record (ReadMaskHeaders): index 0 is F1,
  // 11 is SR.
  std::array<MaskRange, kMaskCount> MaskHeaders() const;
  MaskRange Range(std::string_view mask_id) const;

  // The file's bytes, for the build.
  std::string Bytes() const;

 private:
  std::vector<FieldDefinition> records_;
};

// Writes the file whole (the build's writer; no program of the system writes it).
void WriteFieldDefinitionFile(const Disks& disks, std::string_view path,
                              const FieldDefinitionFile& file);

}  // namespace qvt
