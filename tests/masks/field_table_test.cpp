// The installed field table against the plot record, the selection record, the fixed order of
// the cursor jumps and the fixed parts of the masks.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "masks/mask_drawing.h"
#include "masks/mask_layouts.h"
#include "platform/scripted_console.h"

namespace qvt {
namespace {

const FieldDefinitionFile& Installed() {
  static const FieldDefinitionFile file = FieldDefinitionFile::Read(Disks(QVT_IMAGE_DIR));
  return file;
}

std::vector<const FieldDefinition*> MaskFields(std::string_view mask_id) {
  const MaskRange range = Installed().Range(mask_id);
  std::vector<const FieldDefinition*> fields;
  for (int r = range.first; r <= range.last; ++r) fields.push_back(&Installed().Record(r));
  return fields;
}

// "SPE(2)" for an element, "PIAS*" for a computed field, as the order tables are written.
std::string Written(const FieldDefinition& field) {
  return field.Code() + (field.Computed() ? "*" : "");
}

TEST(FieldTable, HeadersTileTheFileFromRecord13InMaskOrder) {
  const auto headers = Installed().MaskHeaders();
  EXPECT_EQ(headers[0].first, 13);
  for (int m = 0; m < kMaskCount; ++m) {
    if (m > 0) {
      EXPECT_EQ(headers[m].first, headers[m - 1].last + 1) << kMaskIds[m];
    }
    for (int r = headers[m].first; r <= headers[m].last; ++r) {
      EXPECT_EQ(Installed().Record(r).MaskId(), kMaskIds[m]) << "record " << r;
      EXPECT_TRUE(Installed().Record(r).Active()) << "record " << r;
    }
  }
  EXPECT_EQ(headers[11].last, Installed().RecordCount());
  EXPECT_GT(Installed().RecordCount(), 760);
  EXPECT_LT(Installed().RecordCount(), 820);
}

// The cursor jumps of the entry programs count fields, so these orders are fixed.
TEST(FieldTable, FieldOrderIsTheOneTheCursorJumpsCountOn) {
  struct Order {
    const char* mask;
    const char* fields;
  };
  const char* kFirst =
      "KEY SOTB UNAM IGM1 IGM2 LOCA RCAT CFR CFR CFR CFR STOT SIMP SBOS SPNB SPEC ANNO RIL1 RIL2* "
      "FRST FUNZ CING TIF1 TIF2 ALTI AMIN AMAX SESP GESP ASSO INCL ROMA TSUO HUMU PRSU EROS UMID "
      "PHOB PHHU PASC ";
  const std::string f1 =
      std::string(kFirst) +
      "SPE PER TAC* SPE PER TAC* SPE PER TAC* SPE PER TAC* SPE PER TAC* SPE PER TAC*";
  const std::string c1 = [&] {
    std::string s = std::string(kFirst) +
                    "SPE PER TAC SPE PER TAC SPE PER TAC SPE PER TAC SPE PER "
                    "TAC SPE PER TAC";
    return s.replace(s.find("RIL1"), 4, "RIL1*");
  }();
  std::string series;
  for (int i = 0; i < 7; ++i) series += "NTd STd ";
  for (int i = 0; i < 6; ++i) series += "NTc STc ";
  const std::string f2 =
      "KEY* ANNO* STAT SPOT* SCOL DMAT ETAR ETMN RINR DIST DIS2 " + series +
      "ACCI MOVF VALA VIA1 KIL1 VIA2 KIL2 INFR TIPO PRTU DATU SFFU PROU PROF INCR METO CEDU SDCE "
      "MSCE SFCE";
  std::string fellings;
  for (int i = 0; i < 5; ++i) fellings += "AUFU PTAT* PUAT* RAFU RUFU* SAUT* ";
  std::string coppice;
  for (int i = 0; i < 4; ++i) coppice += "AUCE SUCE MUCE ";
  const std::string f6 = "KEY* ANNO* " + fellings + "RTFU* " + coppice +
                         "TSCE* TMCE* ANOM MAOM ANOM MAOM ANOM MAOM TMOM* RITP*";
  std::string cuts;
  for (int i = 0; i < 2; ++i) cuts += "STP SIP SBP SPP DPP EPP FPP PTP COC NMP DMP NCP DCP ";
  const std::string c3 = "KEY* ANNO* FRST* CIDP " + cuts +
                         "DECI ETCI NMCI DMCI NCCI DCCI ACCI MOVF VALA VIA1 KIL1 VIA2 KIL2 INFR "
                         "TIPO PRTU DATU MCEQ SFCE PROF SFFU";
  const std::pair<const char*, std::string> orders[] = {
      {" F1", f1}, {" F2", f2}, {" F6", f6}, {" C1", c1}, {" C3", c3}};
  for (const auto& [mask, spec] : orders) {
    std::vector<std::string> expected;
    std::istringstream in(spec);
    for (std::string word; in >> word;) {
      if (word == "KEY" || word == "KEY*") {
        const std::string star = word == "KEY*" ? "*" : "";
        for (const char* key : {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"}) {
          expected.push_back(key + star);
        }
      } else {
        expected.push_back(word);
      }
    }
    std::vector<std::string> actual;
    for (const auto* field : MaskFields(mask)) actual.push_back(Written(*field));
    EXPECT_EQ(actual, expected) << mask;
  }
  // Array elements run from 1 within each repetition.
  int species = 0;
  for (const auto* field : MaskFields(" F1")) {
    if (field->Code() == "SPE") {
      EXPECT_EQ(field->FirstSubscript(), ++species);
    }
  }
}

// The selection record's criteria: width and implied decimals, in the record's order.
struct Criterion {
  const char* name;
  int width;
  int decimals;
  int elements = 1;
};
constexpr Criterion kSelection[] = {
    {"TIPA", 7, 0, 9}, {"TRMI", 1, 0},  {"TRMA", 1, 0}, {"ALMI", 4, 0}, {"ALMA", 4, 0},
    {"ESMI", 1, 0},    {"EGMI", 3, 0},  {"ESMA", 1, 0}, {"EGMA", 3, 0}, {"SAMI", 2, 0},
    {"SAMA", 2, 0},    {"SPMI", 3, 1},  {"SPMA", 3, 1}, {"SCMI", 2, 0}, {"SCMA", 2, 0},
    {"PUMI", 3, 0},    {"PUMA", 3, 0},  {"IPMI", 2, 1}, {"IPMA", 2, 1}, {"RUMI", 4, 1},
    {"RUMA", 4, 1},    {"ICMI", 3, 1},  {"ICMA", 3, 1}, {"SUMI", 3, 1}, {"SUMA", 3, 1},
    {"SPDO", 3, 0},    {"PDMI", 3, 0},  {"PDMA", 3, 0}, {"SPCO", 3, 0}, {"CLAE", 1, 0},
    {"FRST", 12, 0},   {"FUNZ", 12, 0}, {"TIPF", 3, 0}, {"INCL", 1, 0}, {"TSUO", 1, 0},
    {"RINR", 1, 0},    {"ACCI", 1, 0},  {"MOVF", 1, 0}, {"VALA", 1, 0}, {"VIAB", 1, 0},
    {"PRTU", 1, 0},    {"SFFU", 1, 0},  {"SFCE", 1, 0}, {"AUMI", 4, 0}, {"AUMA", 4, 0},
    {"EEPI", 1, 0},
};

TEST(FieldTable, WidthsAndDecimalsAgreeWithTheRecordColumns) {
  for (const char* mask :
       {" F1", " F2", " F3", " F4", " F5", " F6", " C1", " C2", " C3", " C4", " C5"}) {
    for (const auto* field : MaskFields(mask)) {
      const std::string code = field->Code();
      const PlotColumn* column = FindPlotColumn(code);
      ASSERT_NE(column, nullptr) << mask << " " << code;
      const std::string where =
          std::string(mask) + " " + code + "(" + std::to_string(field->FirstSubscript()) + ")";
      // The survey year is shown whole, over AN19 and ANNO.
      EXPECT_EQ(field->Width(), code == "ANNO" ? 4 : column->element_width) << where;
      // On the mask of the coppice to convert two cut columns hold other quantities with two
      // decimals: the basal area in FPP and the stock per hectare in PTP.
      const bool conversion = std::string(mask) == " C3" && (code == "FPP" || code == "PTP");
      EXPECT_EQ(field->Decimals(), conversion ? 2 : column->decimals) << where;
      if (column->elements > 1 && code != "NA") {
        EXPECT_GE(field->FirstSubscript(), 1) << where;
        EXPECT_LE(field->FirstSubscript(), column->elements) << where;
      }
      if (code == "NA") {
        EXPECT_GE(field->FirstSubscript(), 1) << where;
        EXPECT_LE(field->FirstSubscript(), kTallySpecies) << where;
        EXPECT_GE(field->SecondSubscript(), 1) << where;
        EXPECT_LE(field->SecondSubscript(), kDiameterClasses) << where;
      }
    }
  }
  std::vector<std::string> expected;
  for (const Criterion& c : kSelection) {
    for (int k = 0; k < c.elements; ++k) expected.push_back(c.name);
  }
  std::vector<std::string> actual;
  int tipa = 0;
  for (const auto* field : MaskFields(" SR")) {
    actual.push_back(field->Code());
    for (const Criterion& c : kSelection) {
      if (field->Code() != c.name) continue;
      EXPECT_EQ(field->Width(), c.width) << c.name;
      EXPECT_EQ(field->Decimals(), c.decimals) << c.name;
    }
    if (field->Code() == "TIPA") {
      EXPECT_EQ(field->FirstSubscript(), ++tipa);
    }
  }
  EXPECT_EQ(actual, expected);
}

// The cells a field takes on its row: the label, then the input area.
struct Span {
  int first;
  int last;
};

TEST(FieldTable, NoLabelOrInputAreaOverlapsAnotherTheFrameOrAFixedText) {
  ScriptedConsole console;
  Disks disks(QVT_IMAGE_DIR);
  Machine machine(console, disks, Machine::Options{.pauses = false});
  const FieldDefinitionFile no_fields;
  for (const MaskLayout& layout : MaskLayouts()) {
    if (layout.mask_id.empty()) continue;
    DrawMask(machine, layout, no_fields);
    std::set<std::pair<int, int>> taken;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        if (machine.screen().At(0, row, column).ch != ' ') taken.insert({row, column});
      }
    }
    for (const auto* field : MaskFields(layout.mask_id)) {
      const int row = field->Row();
      const int input = field->Column();
      const int label = static_cast<int>(field->Label().size());
      const std::string name = std::string(layout.mask_id) + " " + field->Code() + "(" +
                               std::to_string(field->FirstSubscript()) + "," +
                               std::to_string(field->SecondSubscript()) + ")";
      for (int column = input - label; column < input + field->InputCells(); ++column) {
        // The selection mask shows a plus-minus sign over each sign of the exposure.
        if (machine.screen().At(0, row, column).ch == 0xF1) continue;
        EXPECT_TRUE(taken.insert({row, column}).second)
            << name << " overlaps at row " << row << ", column " << column;
      }
      EXPECT_NE(field->HelpLine().find_first_not_of(' '), std::string_view::npos) << name;
    }
  }
}

// Every field that one types into has a label, except the parts of one value typed side by
// side (plan code and revision, plot number and sub-plot, sign and degrees, the survey method
// and its text) and the cells of the tally grid and of the entity list, whose rows and columns
// are labelled.
TEST(FieldTable, FieldsAreLabelled) {
  for (const std::string_view mask : kMaskIds) {
    const FieldDefinition* previous = nullptr;
    for (const auto* field : MaskFields(mask)) {
      const bool continues = previous != nullptr && previous->Row() == field->Row() &&
                             field->Column() <= previous->Column() + previous->InputCells() + 1;
      const bool grid = mask == " F3" || mask == " F4" || field->Code() == "TIPA";
      if (!continues && !grid) {
        EXPECT_FALSE(field->Label().empty()) << mask << " " << field->Code();
      }
      previous = field;
    }
  }
}

const FieldDefinition& Find(std::string_view mask, std::string_view code, int element = 0) {
  for (const auto* field : MaskFields(mask)) {
    if (field->Code() == code && (element == 0 || field->FirstSubscript() == element)) {
      return *field;
    }
  }
  throw std::runtime_error("no field " + std::string(code) + " on" + std::string(mask));
}

// Whether the field editor takes every character of the text (in capitals, as it reads them),
// and an N field's value lies within its limits.
bool Typeable(const FieldDefinition& field, std::string_view text) {
  const auto first = [](std::string_view limit) {
    return static_cast<unsigned char>(limit[limit.find_first_not_of(' ')]);
  };
  for (const char c : text) {
    const auto ch = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    switch (field.InputKind()) {
      case 'N':
        if (!std::isdigit(ch)) return false;
        break;
      case 'X':
        if (field.AllowedChars().find(static_cast<char>(ch)) == std::string::npos) return false;
        break;
      case 'A':
        if (ch < first(field.MinValue()) || ch > first(field.MaxValue())) return false;
        break;
      default:
        return false;
    }
  }
  if (field.InputKind() == 'N' && field.LookupMode() == 'O') {
    const double value = LeadingValue(text);
    return value >= LeadingValue(field.MinValue()) && value <= LeadingValue(field.MaxValue());
  }
  return text.size() <= static_cast<std::size_t>(field.InputCells());
}

TEST(FieldTable, EveryLegalValueCanBeTyped) {
  struct Case {
    const char* mask;
    const char* code;
    const char* text;
  };
  const Case cases[] = {
      {" F1", "LOCA", "SANT'ANNA, VAL D'ORSO"},
      {" C1", "LOCA", "PIAN DEL RE"},
      {" F1", "RCAT", "FG. 12 MAPP. 3/4, 5-7 (PARTE)"},
      {" F1", "SUBP", "A"},
      {" F1", "SUBP", "Z"},
      {" F1", "SUBP", "0"},
      {" F1", "PAR1", "B"},
      {" F1", "REVP", "C"},
      {" F1", "ANNO", "2099"},
      {" C1", "ANNO", "1987"},
      {" F6", "AUFU", "2099"},
      {" F6", "AUCE", "2099"},
      {" F6", "ANOM", "2099"},
      {" C4", "AUP", "2099"},
      {" C5", "AIC", "2099"},
      {" C5", "AOPM", "2099"},
      {" SR", "AUMA", "2099"},
      {" F1", "SESP", " "},
      {" F1", "SESP", "-"},
      {" F1", "SPEC", "PF"},
      {" F1", "FRST", "CONF"},
      {" F1", "FUNZ", "u"},
      {" C1", "FRST", "E"},
      {" C1", "TAC", "H"},
      {" F1", "SPE", "FAG"},
      {" SR", "FRST", "A R"},
      {" SR", "FUNZ", "PRD"},
      {" SR", "TIPA", "001_A"},
      {" SR", "ESMI", "+"},
      {" SR", "EEPI", "P"},
      {" F2", "DMAT", "95"},
      {" F1", "GESP", "180"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Typeable(Find(c.mask, c.code), c.text)) << c.mask << " " << c.code << " " << c.text;
  }
}

// A field the user may leave empty passes with Enter: the empty value counts as 0, which must
// lie within an N field's limits, and a look-up of a lenient kind does not refuse it.
TEST(FieldTable, OptionalFieldsPassWithEnter) {
  const std::pair<const char*, const char*> optional[] = {
      {" F1", "SIMP"}, {" F1", "SPNB"}, {" F1", "IGM1"}, {" F1", "CFR"},  {" F1", "TIF2"},
      {" F2", "NTd"},  {" F2", "STd"},  {" F2", "NTc"},  {" F2", "STc"},  {" F2", "KIL1"},
      {" F2", "KIL2"}, {" F2", "PROF"}, {" F2", "MSCE"}, {" F6", "RAFU"}, {" F6", "SUCE"},
      {" F6", "MUCE"}, {" F6", "MAOM"}, {" F6", "AUFU"}, {" F6", "AUCE"}, {" F6", "ANOM"},
      {" C2", "SIP"},  {" C2", "NCP"},  {" C3", "COC"},  {" C4", "RMP"},  {" SR", "ALMI"},
      {" SR", "ALMA"}, {" SR", "EGMI"}, {" SR", "PDMA"}, {" SR", "AUMI"}, {" SR", "INCL"},
  };
  for (const auto& [mask, code] : optional) {
    for (const auto* field : MaskFields(mask)) {
      if (field->Code() != code) continue;
      if (field->InputKind() == 'N' && field->LookupMode() == 'O') {
        EXPECT_LE(LeadingValue(field->MinValue()), 0) << mask << " " << code;
      } else {
        EXPECT_NE(field->LookupMode(), 'O') << mask << " " << code;
      }
    }
  }
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(Find(" F1", "SPE", i).LookupMode(), 'F');
}

}  // namespace
}  // namespace qvt
