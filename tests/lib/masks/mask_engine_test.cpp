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
    if (engine->value.empty()) engine->value = "0";
    if (code == "D" && send_back) engine->current = 2;  // the advance lands on B
  }
  void Abandon() override { engine->machine.Leave(Next::End()); }
  MaskEngine* engine = nullptr;
  bool send_back = true;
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

}  // namespace
}  // namespace qvt
