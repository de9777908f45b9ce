#include "lib/masks/mask_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestPc;

// One mask of five fields: A and E are typed, B, C and D are computed.
FieldDefinition Field(std::string_view code, int column, bool computed) {
  FieldDefinition field;
  field.SetRight(definition::kFieldCode, code);
  field.SetRight(definition::kFieldWidth, "1");
  field.SetText(definition::kComputedFlag, computed ? " C" : "  ");
  field.SetText(definition::kInputKind, " N");
  field.SetText(definition::kLookupMode, " O");
  field.SetRight(definition::kDecimalFactor, "1");
  field.SetRight(definition::kMinValue, "0");
  field.SetRight(definition::kMaxValue, "9");
  field.SetRight(definition::kScreenRow, "5");
  field.SetRight(definition::kScreenColumn, std::to_string(column));
  return field;
}

FieldDefinitionFile FiveFields() {
  FieldDefinition header;
  header.SetRight(definition::kFirstFieldRecord, "2");
  header.SetRight(definition::kLastFieldRecord, "6");
  return FieldDefinitionFile({header, Field("A", 10, false), Field("B", 20, true),
                              Field("C", 30, true), Field("D", 40, true), Field("E", 50, false)});
}

// A program whose computed field D sends the cursor back to B, and which counts the steps.
class LoopingProgram : public MaskProgram {
 public:
  std::string MaskScreenPath() override { return "DATIQVT\\MASC-F1.MAS"; }
  void StoreAndCheck() override {
    engine->value_accepted = true;
    engine->code_found = 1;
    const std::string code = engine->field.Code();
    ++steps[code];
    if (++total > 1000) engine->machine.Leave(Next::End());  // it would go round for ever
    if (code == refuse_empty && engine->value.empty()) {
      engine->value_accepted = false;
      return;
    }
    if (engine->value.empty()) engine->value = "0";
    if (code == "D" && send_back) engine->current = 2;  // the advance lands on B
  }
  void SetUpField(FieldDefinition& field) override {
    if (all_typed) field.SetText(definition::kComputedFlag, "  ");
  }
  void Abandon() override { engine->machine.Leave(Next::End()); }
  MaskEngine* engine = nullptr;
  bool send_back = true;
  bool all_typed = false;
  std::string refuse_empty;  // a field whose rule refuses it left empty
  std::map<std::string, int> steps;
  int total = 0;
};

class MaskEngineTest : public ::testing::Test {
 protected:
  MaskEngineTest() : engine(pc.machine, fields, {{2, 6}}, program) {
    program.engine = &engine;
    pc.machine.ArmTrap("~", [this] { seen.push_back(engine.field.Code()); });
  }
  void Run(std::string_view script) {
    pc.console.Type(script);
    try {
      engine.Run();
    } catch (const LeaveProgram&) {
    }
  }
  TestPc pc;
  FieldDefinitionFile fields = FiveFields();
  LoopingProgram program;
  MaskEngine engine;
  std::vector<std::string> seen;
};

TEST_F(MaskEngineTest, ARunOfComputedFieldsThatComesRoundStopsForAKey) {
  Run("1~{Esc}");
  // B, C, D, then B again: the run stops there for a key instead of going round for ever;
  // the key (Esc) is that second step of B.
  EXPECT_EQ(seen, std::vector<std::string>{"B"});
  EXPECT_EQ(program.steps["B"], 2);
  EXPECT_EQ(program.steps["D"], 1);
}

TEST_F(MaskEngineTest, ShowingAMaskVisitsEachFieldOnceWhateverTheRulesDo) {
  engine.ShowMaskValues();
  for (const char* code : {"A", "B", "C", "D", "E"}) EXPECT_EQ(program.steps[code], 1) << code;
  EXPECT_EQ(engine.current, 2);  // the cursor on the first field
}

TEST_F(MaskEngineTest, UpPassesBackOverComputedFieldsAndStaysOnTheFirstField) {
  program.send_back = false;
  Run("1~{Up}~{Up}~{Esc}");
  EXPECT_EQ(seen, (std::vector<std::string>{"E", "A", "A"}));
}

TEST_F(MaskEngineTest, UpOnAFieldThatRefusedItsValueGoesBackOneField) {
  // A and B typed and accepted; C refused when left empty, so the cursor never left it:
  // Up goes back to B, not two fields as after an accepted value.
  program.all_typed = true;
  program.refuse_empty = "C";
  Run("11{Up}~{Esc}");
  EXPECT_EQ(seen, std::vector<std::string>{"B"});
}

struct NormaliseCase {
  std::string_view what;
  int width;
  int factor;
  char lookup;
  std::string_view low, high;
  std::string_view typed;
  bool display_only;
  std::string_view value;  // after the normalisation
  bool accepted;
  int tones;
  std::string_view shown;  // at the field
};

TEST_F(MaskEngineTest, NormalisationBringsValuesToTheirFormAndChecksThem) {
  const NormaliseCase cases[] = {
      {"decimal", 5, 100, 'O', "0", "99999", "1200", false, "01200", true, 0, "012,00"},
      {"lenient out of range", 1, 1, 'F', "1", "4", "7", false, "0", true, 0, "7"},
      {"strict, left empty: zero", 1, 1, 'O', "0", "9", "", false, "0", true, 0, "0"},
      {"strict, out of range", 2, 1, 'O', "10", "42", "09", false, "09", false, 1, "09"},
      {"shown empty", 5, 100, 'O', "0", "99999", "", true, "     ", true, 0, "   ,  "},
      {"decimal above range", 3, 10, 'O', "0", "500", "600", false, "600", false, 1, "60,0"},
  };
  for (const NormaliseCase& c : cases) {
    FieldDefinition field = Field("T", 30, false);
    field.SetRight(definition::kFieldWidth, std::to_string(c.width));
    field.SetRight(definition::kDecimalFactor, std::to_string(c.factor));
    field.SetText(definition::kLookupMode, std::string(" ") + c.lookup);
    field.SetRight(definition::kMinValue, c.low);
    field.SetRight(definition::kMaxValue, c.high);
    engine.field = field;
    engine.value = std::string(c.typed);
    engine.display_only = c.display_only;
    engine.value_accepted = true;
    const std::size_t tones_before = pc.console.Tones().size();
    engine.NormaliseFieldValue();
    EXPECT_EQ(engine.value, c.value) << c.what;
    EXPECT_EQ(engine.value_accepted, c.accepted) << c.what;
    EXPECT_EQ(pc.console.Tones().size() - tones_before, std::size_t(c.tones)) << c.what;
    EXPECT_EQ(pc.machine.screen().RowText(0, 5).substr(29, c.shown.size()), c.shown) << c.what;
    pc.machine.screen().Put(5, 30, std::string(10, ' '), 0x07);
  }
}

}  // namespace
}  // namespace qvt
