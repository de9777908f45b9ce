#include "lib/masks/mask_field_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestPc;

FieldDefinition Field(char kind, int width, int factor, std::string_view allowed = "",
                      std::string_view low = "", std::string_view high = "") {
  FieldDefinition field;
  field.SetRight(definition::kFieldCode, "TEST");
  field.SetRight(definition::kFieldWidth, std::to_string(width));
  field.SetText(definition::kInputKind, std::string(" ") + kind);
  field.SetRight(definition::kDecimalFactor, std::to_string(factor));
  field.SetRight(definition::kAllowedChars, allowed);
  field.SetRight(definition::kMinValue, low);
  field.SetRight(definition::kMaxValue, high);
  field.SetRight(definition::kScreenRow, "10");
  field.SetRight(definition::kScreenColumn, "20");
  return field;
}

struct ScaleCase {
  std::string_view typed;
  int decimals;
  std::string_view stored;
};

TEST(ScaleTypedDecimal, MovesTheDigitsExactlyAndRoundsHalvesToEven) {
  const ScaleCase cases[] = {
      {"0.29", 2, "29"},  // as a real, 0.29 x 100 falls just short of 29
      {"12.5", 1, "125"},   {"12.5", 2, "1250"}, {"35.51", 4, "355100"},
      {"1.2.3", 1, "12"},  // the number stops at the second point
      {"0.125", 2, "12"},   {"0.135", 2, "14"},  {"0.1251", 2, "13"},
      {"9.995", 2, "1000"}, {"", 2, "0"},        {".", 2, "0"},
      {" 7", 1, "70"},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(ScaleTypedDecimal(c.typed, c.decimals), c.stored) << c.typed;
  }
}

class EditorTest : public ::testing::Test {
 protected:
  std::string Edit(const FieldDefinition& field, std::string_view first, std::string_view rest) {
    pc.console.Type(rest);
    return EditMaskField(pc.machine, field, KeyNamed(first).empty() ? Key(first) : KeyNamed(first));
  }
  int Beeps() const {
    int beeps = 0;
    for (const ToneRecord& tone : pc.console.Tones()) beeps += tone.hertz == 0;
    return beeps;
  }
  TestPc pc;
};

TEST_F(EditorTest, ADecimalFieldTakesACommaAndReturnsStoredDigits) {
  EXPECT_EQ(Edit(Field('N', 4, 10), "1", "2,5{Enter}"), "125");
  EXPECT_EQ(pc.Row(10).substr(19, 5), "12.5_");
  EXPECT_EQ(Edit(Field('N', 5, 100), "0", ",29{Enter}"), "29");
}

TEST_F(EditorTest, AFullIntegerFieldEndsWithoutEnterAndRefusesWhatItCannotHold) {
  EXPECT_EQ(Edit(Field('N', 3, 1), "1", "x23"), "123");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

TEST_F(EditorTest, BackspaceStepsBackAndStaysOnTheFirstPosition) {
  EXPECT_EQ(Edit(Field('N', 3, 1), "1", "{Backspace}{Backspace}2{Enter}"), "2");
  EXPECT_EQ(Edit(Field('N', 3, 1), "1", "2{Backspace}3{Enter}"), "13");
}

TEST_F(EditorTest, LettersAreTakenInCapitalsWithinTheFieldsRule) {
  EXPECT_EQ(Edit(Field('X', 2, 1, "CIDF"), "c", "x{Enter}"), "C");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(Edit(Field('A', 4, 1, "", "0", "Z"), "a", "b1{Enter}"), "AB1");
  EXPECT_EQ(Edit(Field('X', 1, 1, "+- "), " ", ""), " ");  // a blank that the field allows
}

}  // namespace
}  // namespace qvt
