#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "elab/selection_mask.h"
#include "lib/records/code_table.h"
#include "lib/records/selection_record.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestPc;

// One field's check on a selection that already holds `before` ("TRMI=5;TRMA=5"): the value
// as the field editor returns it, and what the check decides.
struct CheckCase {
  std::string_view name;
  std::string_view before;
  std::string_view field;  // "ALMA", or "TIPA(2)"
  std::string_view typed;
  bool accepted;
  std::string_view stored;    // the field's bytes afterwards
  std::string_view cursor{};  // where the cursor goes; "" for the next field
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase kCases[] = {
    // Ranges include both ends; a highest below the lowest is refused.
    {"AltitudeAboveTheLowest", "ALMI=0800", "ALMA", "1200", true, "1200"},
    {"AltitudeEqualToTheLowest", "ALMI=0800", "ALMA", "800", true, "0800"},
    {"AltitudeBelowTheLowest", "ALMI=0800", "ALMA", "799", false, "0799"},
    {"AltitudeLeftEmptyTakesTheLowest", "ALMI=1000", "ALMA", "", true, "1000"},
    {"AltitudeAboveTheLimit", "", "ALMA", "5000", false, "5000"},
    {"AltitudeZeroIsNoCriterion", "", "ALMI", "0", true, "    "},
    {"SurveyTypesOutOfOrder", "TRMI=3", "TRMA", "2", false, "2"},
    {"SurveyTypeZeroIsBlank", "", "TRMI", "0", true, " "},
    {"SurveyTypeAboveFive", "", "TRMI", "6", false, "6"},
    {"StatureAboveItsLimit", "", "SAMA", "43", false, "43"},
    {"TenthsKeepTheirScale", "SPMI=125", "SPMA", "124", false, "124"},
    {"TenthsEqualTheLowest", "SPMI=125", "SPMA", "125", true, "125"},
    {"ShareAboveAHundred", "SPDO=ABA", "PDMA", "101", false, "101"},
    {"ShareWithoutSpeciesIsNoCriterion", "SPDO=   ", "PDMI", "50", true, "   "},
    // The period: from 1980, at most ten years.
    {"PeriodBefore1980", "", "AUMI", "1979", false, "1979"},
    {"PeriodFrom1980", "", "AUMI", "1980", true, "1980"},
    {"PeriodOfTenYears", "AUMI=1995", "AUMA", "2004", true, "2004"},
    {"PeriodOfElevenYears", "AUMI=1995", "AUMA", "2005", false, "2005"},
    {"PeriodEndingBeforeItBegins", "AUMI=1995", "AUMA", "1994", false, "1994"},
    // Exposure: 0 and 180 need no sign, any other angle goes back to the sign.
    {"NorthNeedsNoSign", "ESMI= ", "EGMI", "0", true, "   "},
    {"SouthNeedsNoSign", "ESMI= ", "EGMI", "180", true, "180"},
    {"UnsignedAngleGoesBackToTheSign", "ESMI= ", "EGMI", "45", true, "045", "ESMI"},
    {"SignedAngleAbove180", "ESMI=+", "EGMI", "181", false, "181"},
    {"HighestBelowTheLowestWrapsRound", "ESMI=+;EGMI=090;ESMA=-", "EGMA", "45", true, "045"},
    // Codes: one of the code list of the survey types, or no criterion.
    {"SpeciesOfTheHighForest", "", "SPDO", "ABA", true, "ABA"},
    {"UnknownSpeciesIsNoCriterion", "", "SPDO", "XYZ", true, "   "},
    {"HighForestSpeciesInACoppiceSelection", "TRMI=5;TRMA=5", "SPDO", "ABA", true, "   "},
    {"CoppiceSpecies", "TRMI=5;TRMA=5", "SPCO", "CAS", true, "CAS"},
    {"ForestType", "", "TIPF", "FAG", true, "FAG"},
    // One-digit classes.
    {"SlopeAboveItsLimit", "", "INCL", "6", false, "6"},
    {"SlopeZeroIsBlank", "", "INCL", "0", true, " "},
    {"CoppiceHealthOfTwoCharacters", "SFCE=3", "SFCE", "12", true, "3"},
    // Key words, within the kinds of plot that the survey types admit.
    {"StructureKey", "", "FRST", "DIS", true, "DISETANEA   "},
    {"LettersInsideTheKeysAreNoKey", "", "FRST", "EIR", false, "EIR         "},
    {"HighForestStructureInACoppiceSelection", "TRMI=5;TRMA=5", "FRST", "COE", false,
     "COE         "},
    {"CoppiceFormInACoppiceSelection", "TRMI=5;TRMA=5", "FRST", "A R", true, "A REGIME    "},
    {"CoppiceFormWithABlank", "", "FRST", "IN ", true, "IN INVECCHIA"},
    {"UnwoodedStructure", "TRMI=4;TRMA=4", "FRST", "INC", true, "INCOLTO     "},
    {"BlanksClearTheStructure", "FRST=CONFUSA", "FRST", "   ", true, "            "},
    {"StoredStructureKept", "FRST=DA CONVERTIR", "FRST", "", true, "DA CONVERTIR"},
    {"FunctionKey", "", "FUNZ", "PRT", true, "PROTETTIVA  "},
    {"UnwoodedFunctionOfTheHighForest", "TRMI=1;TRMA=3", "FUNZ", "INC", false, "INC         "},
    {"ProductiveUnwooded", "TRMI=4;TRMA=4", "FUNZ", "PRD", false, "PRD         "},
    {"StoredFunctionKept", "FUNZ=PRODUTTIVA", "FUNZ", "", true, "PRODUTTIVA  "},
    // Territory: any text in the first slot; a later slot without a number is free.
    {"FirstEntityCodeIsAnyText", "", "TIPA(1)", "ABC", true, "ABC    "},
    {"LaterEntityCodeWithoutANumberIsFree", "", "TIPA(2)", "ABC", true, "       "},
};

class SelectionChecksTest : public ::testing::TestWithParam<CheckCase> {
 protected:
  SelectionChecksTest()
      : fields(FieldDefinitionFile::Read(pc.disks)),
        mask(pc.machine, fields, false),
        engine(pc.machine, fields, {fields.Range(" SR")}, mask) {
    mask.engine = &engine;
    OpenCodeTable(pc.machine.store());
  }

  static SelectionField Named(std::string_view name) {
    for (const SelectionField& f : selection::kFields) {
      if (f.name == name) return f;
    }
    ADD_FAILURE() << "no selection field " << name;
    return selection::EEPI;
  }

  // "ALMI=0800;ESMI= " into the selection (a value may hold blanks).
  void Prepare(std::string_view before) {
    while (!before.empty()) {
      const std::size_t end = std::min(before.find(';'), before.size());
      const std::string_view part = before.substr(0, end);
      const std::size_t equals = part.find('=');
      mask.selection.SetText(Named(part.substr(0, equals)), part.substr(equals + 1));
      before = end == before.size() ? "" : before.substr(end + 1);
    }
  }

  // Runs the field's check as the field loop does for Enter, with its display step.
  void Check(std::string_view field, std::string_view typed) {
    const std::size_t paren = field.find('(');
    const std::string code(field.substr(0, paren));
    const int element = paren == std::string_view::npos ? 0 : field[paren + 1] - '0';
    engine.current = engine.FieldOf(code, element);
    ASSERT_NE(engine.current, 0) << field;
    engine.LoadField(engine.current);
    engine.value = std::string(typed);
    engine.key = key::kEnter;
    engine.display_done = false;
    mask.StoreAndCheck();
    if (!engine.display_done && engine.value_accepted) engine.DisplayFieldValue();
    stored = std::string(mask.selection.Text(mask.Target()));
  }

  TestPc pc;
  FieldDefinitionFile fields;
  SelectionMask mask;
  MaskEngine engine;
  std::string stored;
};

TEST_P(SelectionChecksTest, DecidesAndStores) {
  const CheckCase& c = GetParam();
  Prepare(c.before);
  Check(c.field, c.typed);
  EXPECT_EQ(engine.value_accepted, c.accepted);
  EXPECT_EQ(stored, c.stored);
  if (c.accepted) {
    const std::string code(c.field.substr(0, c.field.find('(')));
    const int here = engine.FieldOf(code, c.field.find('(') == std::string_view::npos
                                              ? 0
                                              : c.field[c.field.find('(') + 1] - '0');
    const int expected = c.cursor.empty() ? here + 1 : engine.FieldOf(c.cursor);
    EXPECT_EQ(engine.current, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, SelectionChecksTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SelectionChecksToneTest : public SelectionChecksTest {};

// The early year has its own longer tone; a highest value left empty is refused with the
// usual one before it takes the lowest.
TEST_F(SelectionChecksToneTest, TonesOfThePeriodAndOfAnEmptyHighest) {
  Check("AUMI", "1979");
  EXPECT_THAT(pc.console.Tones(), ::testing::ElementsAre(ToneRecord{300, 2}));
  Prepare("ALMI=1000");
  Check("ALMA", "");
  EXPECT_THAT(pc.console.Tones(), ::testing::ElementsAre(ToneRecord{300, 2}, ToneRecord{300, 1}));
  EXPECT_EQ(stored, "1000");
}

// A lowest exposure with degrees keeps its sign when no highest is given; a sign of nothing
// goes.
TEST_F(SelectionChecksToneTest, NoHighestExposureKeepsTheSignOfTheLowest) {
  Prepare("ESMI=+;EGMI=045;ESMA=-");
  Check("EGMA", "0");
  EXPECT_EQ(mask.selection.Text(selection::ESMI), "+");
  EXPECT_EQ(mask.selection.Text(selection::ESMA), " ");
  EXPECT_EQ(stored, "000");
  Prepare("ESMI=-;EGMI=000;ESMA=+");
  Check("EGMA", "0");
  EXPECT_EQ(mask.selection.Text(selection::ESMI), " ");
  EXPECT_EQ(stored, "   ");
}

}  // namespace
}  // namespace qvt
