/*
 * Queues keys or a mouse state on a test PC, runs EditField over them and checks the returned
 * text, the exit key, the screen and the keys left over. Most tests go through Edit, which puts
 * the field at row 10, column 5 and leaves the ending in the fixture's exit_key, to be read before
 * the next edit overwrites it. Measuring, showing and clicking call EditField directly because
 * they need other arguments. Input has to be queued before the call, since EditField returns after
 * the edit has ended.
 */
#include "lib/scrkit/field_editor.h"

#include <gtest/gtest.h>

#include "lib/scrkit/screen_areas.h"
#include "support/test_pc.h"

namespace qvt::scrkit {
namespace {

using testing::TestPc;

// Text placeholder X, digit placeholder 9, point ".", fill "_".
constexpr std::string_view kName = "X9._XXXXX";
// 9(5) stands for five digit places, so the field is eight columns wide with its point and
// decimals: a typed 7 comes back as ____7.00.
constexpr std::string_view kAmount = "X9._9(5).99";

class FieldEditor : public ::testing::Test {
 protected:
  // Edits `value` at row 10, column 5 with the keys typed; returns the value.
  std::string Edit(std::string_view picture, std::string value, std::string_view keys,
                   int flags = 0) {
    pc.console.Type(keys);
    // EditField changes value in place. It is Edit's own copy, so a case can pass a literal and
    // compare the result.
    EditField(source, 10, 5, picture, 0x70, 0x0F, flags, value, exit_key, key_mode::kKeyboard);
    return value;
  }
  std::string Shown(int width) {
    // Both columns are inclusive and the field starts at column 5, so a width of 5 reads columns 5
    // to 9.
    int row1 = 10, col1 = 5, row2 = 10, col2 = 4 + width;
    return AreaText(pc.machine.screen(), row1, col1, row2, col2);
  }

  // Members are built in the order declared: mouse needs pc, and source needs both, so keep this
  // order.
  TestPc pc{637, false};
  Mouse mouse{pc.machine};
  KeySource source{pc.machine, mouse};
  // No test expects "?", so an edit that left exit_key unset could not pass for one ended by
  // Enter, which gives an empty string.
  std::string exit_key = "?";
};

TEST_F(FieldEditor, MeasureOnlyCountsTheInputPositions) {
  std::string value = "x";
  std::string key;
  // With kMeasureOnly, value is an output: it receives the count with a leading blank. Five digits
  // and two decimals make 7; the point is not counted. Below, a sign does count (+999 gives 4) but
  // the hyphen in XX-XX does not.
  EditField(source, 0, 0, "X9. 9(5).99", 0, 0, edit_flag::kMeasureOnly, value, key, 0);
  EXPECT_EQ(value, " 7");
  EditField(source, 0, 0, "X9. +999", 0, 0, edit_flag::kMeasureOnly, value, key, 0);
  EXPECT_EQ(value, " 4");
  EditField(source, 0, 0, "X9. XX-XX", 0, 0, edit_flag::kMeasureOnly, value, key, 0);
  EXPECT_EQ(value, " 4");
  EXPECT_EQ(ExpandMask("X9. 9(3).9(2)"), "999.99");
  EXPECT_EQ(ExpandMask("X9. X(12)"), std::string(12, 'X'));
}

TEST_F(FieldEditor, TextFieldsOverwriteInsertDeleteAndUpperCase) {
  // Typing overwrites until {Ins} switches to inserting. In the Backspace case, a and b overwrite
  // the first two places, Backspace takes the b out and closes the gap to acde_, and z then
  // overwrites the c: azde_.
  const struct {
    const char* value;
    const char* keys;
    int flags;
    const char* expected;
  } cases[] = {
      {"", "ab{Enter}", 0, "ab___"},
      {"", "abc{Enter}", edit_flag::kUpperCase, "ABC__"},
      {"abc", "{Ins}x{Enter}", 0, "xabc_"},
      {"abc", "x{Enter}", 0, "xbc__"},
      {"abcde", "ab{Backspace}z{Enter}", 0, "azde_"},
      {"abcde", "{Right}{Right}{Del}{Enter}", 0, "abde_"},
      {"abcde", "{Right}{CtrlEnd}{Enter}", 0, "a____"},
      {"abcde", "{Right}{Left}{Left}q{Enter}", 0, "qbcde"},
      {"abcde", "{Ins}x{Enter}", 0, "abcde"},  // no room to insert: refused
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edit(kName, c.value, c.keys, c.flags), c.expected) << c.keys;
    EXPECT_EQ(exit_key, "");
    EXPECT_EQ(pc.console.KeysLeft(), 0u) << c.keys;
  }
}

TEST_F(FieldEditor, ATextFieldEndsByItselfPastItsLastPosition) {
  EXPECT_EQ(Edit(kName, "", "a{Left}{Right}bcdef"), "abcde");
  EXPECT_EQ(exit_key, "");  // the arrows it used are not given back
  // The e fills the fifth place and ends the edit, so the f stays queued for the next reader.
  EXPECT_EQ(pc.console.KeysLeft(), 1u);
  EXPECT_EQ(Shown(5), "abcde");
}

TEST_F(FieldEditor, NumericFieldsTakeDigitsDecimalsAndSign) {
  // Digits enter the whole part from the right until a point is typed. In 1.2 with two Backspaces,
  // the first removes the 2 and the second the point, so the 9 joins the whole part: ___19.00.
  const struct {
    std::string_view picture;
    const char* value;
    const char* keys;
    const char* expected;
  } cases[] = {
      {kAmount, "  123.45", "12.5{Enter}", "___12.50"},  // the first digit replaces the value
      {kAmount, "  123.45", "{Enter}", "  123.45"},      // untouched it keeps its digits
      {kAmount, "", "7{Enter}", "____7.00"},
      {kAmount, "", "123{Backspace}4{Enter}", "__124.00"},
      {kAmount, "", "1.2{Backspace}{Backspace}9{Enter}", "___19.00"},
      {kAmount, "00042.10", "{CtrlEnd}{Enter}", "_____.00"},
      {kAmount, "", "1x2{Enter}", "___12.00"},  // a letter is refused
      {"X9._+999", "", "-12{Enter}", "-_12"},
      {"X9._+999", "", "12{Enter}", "+_12"},
      {"X9._+999", "+012", "-{Enter}", "-012"},  // only the sign changed
      {"X9._999", "", "123", "123"},             // full, it ends by itself
      {kAmount, "", "1.25", "____1.25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edit(c.picture, c.value, c.keys), c.expected) << c.keys;
    EXPECT_EQ(pc.console.KeysLeft(), 0u) << c.keys;
  }
  // Tones add up over the whole table, so this single tone belongs to the refused letter in 1x2
  // and every other key passed silently.
  EXPECT_EQ(pc.console.Tones(), (std::vector<ToneRecord>{{269, 0.5}}));
}

TEST_F(FieldEditor, ExitKeysComeBackInExitKey) {
  const struct {
    std::string_view picture;
    const char* keys;
    // F1 and the arrows come back as one character holding their scan code, and Enter as an empty
    // string. Left moves the cursor in a text field but ends a numeric one.
    Key expected;
  } cases[] = {
      {kName, "a{Esc}", key::kEsc},
      {kName, "a{Tab}", key::kTab},
      {kName, "a{F1}", Key(1, static_cast<char>(scan::kF1))},
      {kName, "{Left}{Enter}", ""},
      {kAmount, "1{Left}", Key(1, static_cast<char>(scan::kLeft))},  // no cursor moves here
      {kAmount, "1{Up}", Key(1, static_cast<char>(scan::kUp))},
  };
  for (const auto& c : cases) {
    Edit(c.picture, "", c.keys);
    EXPECT_EQ(exit_key, c.expected) << c.keys;
    EXPECT_EQ(pc.console.KeysLeft(), 0u) << c.keys;
  }
  pc.console.TypeKey("\x0f");
  // Edit adds no keys of its own here, so the control character queued above must both end the
  // edit and be returned.
  Edit(kName, "", "");
  EXPECT_EQ(exit_key, "\x0f");
}

TEST_F(FieldEditor, AMouseClickEndsTheEditWithItsText) {
  pc.console.SetMouse({.present = true, .row = 3, .column = 7, .buttons = 1});
  std::string value = "ab";
  EditField(source, 10, 5, kName, 0x70, 0x0F, 0, value, exit_key,
            key_mode::kKeyboard | key_mode::kMouse);
  // One digit of button state, then three each for row and column: button 1 at row 3, column 7.
  // The click lies outside the field and still ends the edit.
  EXPECT_EQ(exit_key, "1003007");
  EXPECT_EQ(value, "ab___");
}

TEST_F(FieldEditor, TheFieldIsShownInItsMaskAndRepaintedAtTheEnd) {
  int row1 = 10, col1 = 1, row2 = 10, col2 = 80;
  PaintArea(pc.machine.screen(), row1, col1, row2, col2, 0x1E, 0x1E);
  // The mask's trailing text is shown but is not part of the returned value: six characters come
  // back, ten are on the screen.
  EXPECT_EQ(Edit("X9._9(3).99 EUR", "", "12.5{Enter}"), "_12.50");
  EXPECT_EQ(Shown(10), "_12.50 EUR");
  // The edit was given 0x70 and 0x0F, so finding 0x1E proves that the colours from before were put
  // back.
  EXPECT_EQ(pc.machine.screen().At(0, 10, 5).attr, 0x1E);

  Edit(kName, "", "pw{Enter}", edit_flag::kHidden);
  // All five places show the same character although two were typed, so the length of the entry
  // does not show either.
  EXPECT_EQ(Shown(5), "\xFA\xFA\xFA\xFA\xFA");

  std::string value = "ab";
  std::string key;
  EditField(source, 12, 1, kName, 0, 0, edit_flag::kShowOnly, value, key, 0);
  EXPECT_EQ(value, "ab___");
  // Shown reads row 10, and this field is on row 12, so the area is read directly.
  int r1 = 12, c1 = 1, r2 = 12, c2 = 5;
  EXPECT_EQ(AreaText(pc.machine.screen(), r1, c1, r2, c2), "ab___");
}

TEST_F(FieldEditor, CtrlHomeShowsTheFinalFormUntilTheNextKey) {
  pc.console.Type("12{CtrlHome}");
  std::string value;
  // The key after Ctrl+Home is consumed; Enter then ends the edit.
  pc.console.Type("x{Enter}");
  EditField(source, 10, 5, kAmount, 0x70, 0x0F, 0, value, exit_key, key_mode::kKeyboard);
  // This value alone proves little: an x refused by the numeric field would leave the same digits.
  // The check for tones tells the two apart.
  EXPECT_EQ(value, "___12.00");
  EXPECT_TRUE(pc.console.Tones().empty());  // the x was not typed into the field
}

}  // namespace
}  // namespace qvt::scrkit
