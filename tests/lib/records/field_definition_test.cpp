/*
 * Builds field definition tables in memory and checks how they are read and refused. A table is a
 * run of 171-byte records: twelve mask headers, then the fields, with each header giving the first
 * and last field record of its mask. Record numbers count from 1, so the first field is record 13.
 * The tests start from one valid field and change a single thing, so a refusal can be traced to
 * that change.
 */
#include "lib/records/field_definition.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace qvt {
namespace {

using namespace definition;

// A field of mask F1 at row 10, column 30: a surface of width 5 with two decimals.
FieldDefinition Surface() {
  FieldDefinition field;
  field.SetText(kActiveMark, " ");
  field.SetRight(kFieldCode, "SBOS");
  field.SetRight(kFieldWidth, "5");
  field.SetRight(kInputKind, "N");
  field.SetRight(kLookupMode, "O");
  field.SetRight(kDecimalFactor, "100");
  field.SetRight(kMaskId, "F1");
  field.SetRight(kScreenRow, "10");
  field.SetRight(kScreenColumn, "30");
  field.SetRight(kFieldLabel, "boscata ha ");
  return field;
}

// Twelve headers that give every mask record 13, then the fields.
std::string Table(std::vector<FieldDefinition> fields, int first = 13, int last = 13) {
  std::string bytes;
  for (int i = 0; i < kMaskCount; ++i) {
    FieldDefinition header;
    header.SetRight(kFirstFieldRecord, std::to_string(first));
    header.SetRight(kLastFieldRecord, std::to_string(last));
    bytes += header.Bytes();
  }
  for (const auto& field : fields) bytes += field.Bytes();
  return bytes;
}

TEST(FieldDefinition, PartsReadAsTheProgramsReadThem) {
  const FieldDefinition field = Surface();
  EXPECT_EQ(field.Bytes().size(), 171u);
  EXPECT_EQ(field.FieldCode(), "     SBOS");
  EXPECT_EQ(field.Code(), "SBOS");
  EXPECT_EQ(field.Width(), 5);
  EXPECT_EQ(field.Decimals(), 2);
  EXPECT_EQ(field.InputCells(), 6);  // three digits, the comma, two digits
  EXPECT_EQ(field.InputKind(), 'N');
  EXPECT_EQ(field.LookupMode(), 'O');
  EXPECT_EQ(field.MaskId(), " F1");
  EXPECT_EQ(field.Label(), "boscata ha ");  // leading blanks dropped, the gap kept
  EXPECT_TRUE(field.Active());
  EXPECT_FALSE(field.Computed());
  EXPECT_EQ(field.Bytes().substr(46, 6), "   100");
  // The label has 11 characters and ends its 33-character part, so 22 blanks come first.
  EXPECT_EQ(field.Bytes().substr(79, 33).find_first_not_of(' '), 22u);
}

TEST(FieldDefinitionFile, RecordsAreWhole171ByteSlicesAndHeadersGiveTheRanges) {
  std::string bytes = Table({Surface()}, 13, 13);
  bytes += std::string(100, ' ');  // a partial record at the end is not a record
  const auto file = FieldDefinitionFile::Parse(bytes, "DATIQVT\\defqvt.tab");
  // Twelve headers and one field make 13; the 100 bytes left over are ignored without an error.
  EXPECT_EQ(file.RecordCount(), 13);
  EXPECT_EQ(file.Range(" F1"), (MaskRange{13, 13}));
  EXPECT_EQ(file.MaskHeaders()[11], (MaskRange{13, 13}));
  EXPECT_EQ(file.Record(13).Code(), "SBOS");
  EXPECT_EQ(
      FieldDefinitionFile::Parse(Table(std::vector<FieldDefinition>(12, Surface()), 13, 24), "x")
              .RecordCount() *
          kFieldRecordLength,
      4104);
}

TEST(FieldDefinitionFile, BadTablesNameTheFileAndTheRecord) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* record;
  };
  auto with = [](RecordPart part, const char* text) {
    FieldDefinition field = Surface();
    field.SetRight(part, text);
    return Table({field});
  };
  FieldDefinition inactive = Surface();
  inactive.SetText(kActiveMark, "*");
  inactive.SetRight(kScreenRow, "40");
  const Case cases[] = {
      {"headers only", Table({}), "record 13"},
      {"range past the end", Table({Surface()}, 13, 14), "record 1:"},
      {"range into the headers", Table({Surface()}, 5, 13), "record 1:"},
      {"row 24 would scroll", with(kScreenRow, "24"), "record 13"},
      {"row 0", with(kScreenRow, "0"), "record 13"},
      {"label left of column 1", with(kScreenColumn, "5"), "record 13"},
      {"input past column 80", with(kScreenColumn, "76"), "record 13"},
      {"factor 0", with(kDecimalFactor, "0"), "record 13"},
      {"factor 3", with(kDecimalFactor, "3"), "record 13"},
  };
  for (const Case& c : cases) {
    try {
      FieldDefinitionFile::Parse(c.bytes, "DATIQVT\\defqvt.tab");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), "DATIQVT\\defqvt.tab") << c.what;
      EXPECT_NE(error.reason().find(c.record), std::string::npos)
          << c.what << ": " << error.reason();
    }
  }
  // An inactive record is neither drawn nor checked.
  EXPECT_NO_THROW(FieldDefinitionFile::Parse(Table({inactive}), "x"));
}

}  // namespace
}  // namespace qvt
