// The checks of the selection mask, one small rule per field: the territory codes, the ranges
// (each highest value checked against its lowest), the exposure with its signs, the species
// and forest-type codes, the one-digit classes, the key words of the structure and the
// function, the period and the tally choice. Each rule leaves the stored form of its field in
// the selection record.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "elab/selection_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/records/code_record.h"
#include "lib/records/code_table.h"
#include "platform/text.h"

namespace qvt {
namespace {

namespace sel = selection;
using Mask = SelectionMask;
using Control = SelectionMask::Control;

// The period of the cutting plan begins in 1980 at the earliest and spans at most ten years.
constexpr int kFirstPlanYear = 1980;
constexpr int kPeriodYears = 10;
// A coppice record carries survey type 5; unwooded plots 4 and surveyed high forest below 4.
constexpr int kUnwoodedSurvey = 4;
constexpr int kCoppiceSurvey = 5;

void SetKind(Mask& m, std::string_view kind) { m.field().SetText(definition::kInputKind, kind); }

// --- Territory ---

// Any text is an entity code; a slot after the first that holds no number is free.
void EntityCode(Mask& m) {
  m.TakeOrStore();
  if (m.field().FirstSubscript() > 1 && m.ValueNumber() == 0) m.value().assign(7, ' ');
  m.Store();
}

// --- Ranges ---

struct RangePair {
  std::string_view highest;
  SelectionField lowest;
  // What the lowest field shows again once the highest is known: its zero when only the
  // highest is set, blanks when neither is.
  std::string_view zero_text;
  std::string_view blank_text;
};
constexpr std::array kRangePairs = {
    RangePair{"TRMA", sel::TRMI, "0", " "},       RangePair{"ALMA", sel::ALMI, "0000", "    "},
    RangePair{"SAMA", sel::SAMI, "00", "  "},     RangePair{"SPMA", sel::SPMI, "00,0", "  , "},
    RangePair{"SCMA", sel::SCMI, "00", "  "},     RangePair{"PUMA", sel::PUMI, "000", "   "},
    RangePair{"IPMA", sel::IPMI, "0,0", " , "},   RangePair{"RUMA", sel::RUMI, "000,0", "   , "},
    RangePair{"ICMA", sel::ICMI, "00,0", "  , "}, RangePair{"SUMA", sel::SUMI, "00,0", "  , "},
    RangePair{"PDMA", sel::PDMI, "000", "   "},   RangePair{"AUMA", sel::AUMI, "0000", "    "},
};

const RangePair& PairOf(std::string_view highest) {
  for (const RangePair& pair : kRangePairs) {
    if (pair.highest == highest) return pair;
  }
  return kRangePairs.front();
}

// A year of the plan before 1980 is refused with a longer tone.
void PlanYear(Mask& m) {
  const double year = m.ValueNumber();
  if (year > 0 && year < kFirstPlanYear) {
    m.Tone(2);
    m.Refuse();
  }
}

// One character, the lowest survey type or a class: "0" is no criterion and kept as a blank.
void SingleCharacter(Mask& m) {
  m.TakeOrStore();
  m.CheckValue();
  if (m.value() == "0") m.ShowBlank();
  m.Store();
}

void Lowest(Mask& m) {
  m.TakeOrStore(Control::kBinaryZero);
  if (m.ValueNumber() > 0) SetKind(m, " N");
  m.CheckValue();
  if (m.field().Code() == sel::AUMI.name) PlanYear(m);
  if (m.ValueNumber() == 0) m.ShowBlank();
  m.Store();
}

// The share of the dominant species means nothing without the species.
void LowestShare(Mask& m) {
  if (m.selection.IsBlank(sel::SPDO)) {
    m.value() = "   ";
    m.selection.SetText(sel::PDMI, "   ");
  }
  Lowest(m);
}

// The highest value may not lie below the lowest; left at 0 it takes the lowest, so that the
// criterion becomes an equality.
void Highest(Mask& m) {
  const RangePair& pair = PairOf(m.field().Code());
  m.TakeOrStore(Control::kBinaryZero);
  const std::string lowest = m.Stored(pair.lowest);
  const double lowest_number = Val(lowest);
  if (lowest_number > 0) {
    SetKind(m, " N");
    m.field().SetRight(definition::kMinValue, Trim(lowest));
    m.field().SetText(definition::kLookupMode, " O");
  }
  const bool period_end = m.field().Code() == sel::AUMA.name;
  if (period_end && lowest_number > 0) {
    m.field().SetRight(definition::kMaxValue,
                       std::to_string(static_cast<int>(lowest_number) + kPeriodYears - 1));
  }
  m.CheckValue();
  if (period_end) PlanYear(m);
  if (!m.Accepted() && m.ValueNumber() == 0 && lowest_number > 0) {
    m.value() = lowest;
    m.engine->value_accepted = true;
  }
  const bool highest_zero = m.ValueNumber() == 0;
  if (highest_zero) m.ShowBlank();
  if (!highest_zero && lowest_number == 0) m.ShowAt(pair.lowest.name, pair.zero_text);
  if (highest_zero && lowest_number == 0) m.ShowAt(pair.lowest.name, pair.blank_text);
  m.Store();
}

// --- Exposure: a sign ("+" east, "-" west) and degrees from north, 0 to 180 ---

void ExposureSign(Mask& m) {
  m.TakeOrStore();
  m.CheckValue();
  m.Store();
}

// Degrees without a sign: only 0 (north) and 180 (south) need none; any other is taken with a
// tone and the cursor goes back to the sign.
bool Unsigned(Mask& m, const SelectionField& sign) {
  if (!m.selection.IsBlank(sign)) return false;
  const double degrees = m.ValueNumber();
  m.engine->value_accepted = true;
  if (degrees == 0) {
    m.value() = "000";
  } else if (degrees == 180) {
    m.value() = "180";
  } else {
    m.Tone();
  }
  return true;
}

void Degrees(Mask& m, const SelectionField& sign) {
  m.TakeOrStore(Control::kBinaryZero);
  if (m.ValueNumber() > 0) SetKind(m, " N");
  if (!m.selection.IsBlank(sign)) {
    SetKind(m, " N");
    m.field().SetText(definition::kLookupMode, " O");
  }
  m.CheckValue();
  Unsigned(m, sign);
}

void SendBackToSign(Mask& m, const SelectionField& sign) {
  const double degrees = m.ValueNumber();
  if (m.Redisplay() || !m.selection.IsBlank(sign) || degrees == 0 || degrees == 180) return;
  m.Tone();
  m.SendCursorTo(sign.name);
}

void LowestDegrees(Mask& m) {
  Degrees(m, sel::ESMI);
  if (m.ValueNumber() == 0 && m.selection.IsBlank(sel::ESMI)) m.ShowBlank();
  m.Store();
  SendBackToSign(m, sel::ESMI);
}

void HighestDegrees(Mask& m) {
  Degrees(m, sel::ESMA);
  const bool lowest_unsigned = m.selection.IsBlank(sel::ESMI);
  const bool lowest_zero = m.selection.Number(sel::EGMI) == 0;
  if (m.ValueNumber() == 0 && lowest_unsigned) m.ShowBlank();
  if (m.ValueNumber() > 0 && lowest_zero) m.ShowAt(sel::ESMI.name, " 000");
  if (m.ValueNumber() == 0) {
    // No highest exposure: its sign goes; so does the lowest's, when it has no degrees. A
    // lowest with degrees keeps its sign, which the screen still shows.
    if (lowest_zero) {
      m.ShowAt(sel::ESMI.name, "    ");
      m.selection.SetText(sel::ESMI, " ");
    }
    m.ShowAt(sel::ESMA.name, " ");
    m.selection.SetText(sel::ESMA, " ");
    if (lowest_zero) m.ShowBlank();
  }
  m.Store();
  SendBackToSign(m, sel::ESMA);
}

// --- Codes of the code table ---

// A code the table does not hold is no criterion: it becomes blanks, and the field is taken.
void Code(Mask& m, char code_type) {
  std::string& v = m.value();
  if (v != "   ") {
    if (Trim(v).empty()) {
      v = m.Stored();
    } else {
      m.Store();
    }
    const bool found = SeekCode(m.machine.store(), code_type, v).has_value();
    if (!found) {
      if (!v.empty() && static_cast<unsigned char>(v[0]) > 64) m.Tone();
      v = "   ";
    }
  }
  m.engine->value_accepted = true;
  m.Store();
}

// The species of a coppice-only selection are coppice species.
char SpeciesCodeType(const SelectionRecord& s) {
  const bool coppice_only =
      s.Number(sel::TRMI) == kCoppiceSurvey && s.Number(sel::TRMA) == kCoppiceSurvey;
  return Letter(coppice_only ? CodeType::kCoppiceSpecies : CodeType::kSpecies);
}

void DominantSpecies(Mask& m) { Code(m, SpeciesCodeType(m.selection)); }
void AssociatedSpecies(Mask& m) { Code(m, SpeciesCodeType(m.selection)); }
void ForestType(Mask& m) { Code(m, Letter(CodeType::kForestType)); }

// --- One-character classes ---

void CoppiceHealth(Mask& m) {
  if (m.value().size() > 1) m.value().clear();
  SingleCharacter(m);
}

// --- Key words of the structure and the function ---

// The kinds of plot that the survey types of the selection admit; a key word belongs to one.
struct PlotGroups {
  bool high_forest;
  bool unwooded;
  bool coppice;
};
PlotGroups GroupsOf(const SelectionRecord& s) {
  if (s.IsBlank(sel::TRMI) && s.IsBlank(sel::TRMA)) return {true, true, true};
  const double lowest = s.Number(sel::TRMI);
  const double highest = s.Number(sel::TRMA);
  return {lowest < kUnwoodedSurvey, lowest <= kUnwoodedSurvey && highest >= kUnwoodedSurvey,
          highest == kCoppiceSurvey};
}

struct KeyWord {
  std::string_view key;
  std::string_view word;
};
// The keys of one group, run together, and what they stand for.
struct GroupKeys {
  std::string_view keys;
  std::span<const KeyWord> words;
};
struct KeyWordTable {
  GroupKeys high_forest;
  GroupKeys unwooded;
  GroupKeys coppice;
};

constexpr KeyWord kHighForestStructures[] = {
    {"COE", "COETANEA"}, {"IRR", "IRREGOLARE"}, {"CON", "CONFUSA"}, {"DIS", "DISETANEA"}};
constexpr KeyWord kUnwoodedStructures[] = {{"INC", "INCOLTO"}, {"PRA", "PRATERIA"}};
constexpr KeyWord kCoppiceForms[] = {{"A R", "A REGIME"},     {"REG", "A REGIME"},
                                     {"DAC", "DA CONVERTIR"}, {"EVO", "EVOLUZIONE N"},
                                     {"IN ", "IN INVECCHIA"}, {"INV", "IN INVECCHIA"}};
constexpr KeyWordTable kStructures{{"COEIRRCONDIS", kHighForestStructures},
                                   {"INCPRA", kUnwoodedStructures},
                                   {"A RREGDACEVOIN INV", kCoppiceForms}};

constexpr KeyWord kFunctions[] = {{"PRD", "PRODUTTIVA"}, {"PRT", "PROTETTIVA"},
                                  {"TUR", "TURISTICA"},  {"RIC", "RICREATIVA"},
                                  {"AMB", "AMBIENTALE"}, {"URB", "URBANISTICA"}};
constexpr KeyWord kUnwoodedFunctions[] = {
    {"PRD", "PRODUTTIVA"}, {"PRT", "PROTETTIVA"},  {"TUR", "TURISTICA"}, {"RIC", "RICREATIVA"},
    {"AMB", "AMBIENTALE"}, {"URB", "URBANISTICA"}, {"INC", "INCOLTO"}};
constexpr KeyWordTable kFunctionWords{{"PRDPRTTURRICAMBURB", kFunctions},
                                      {"TURRICAMBURBINC", kUnwoodedFunctions},
                                      {"PRDPRTTURRICAMBURB", kFunctions}};

// A key word field: the three letters typed (or the stored word) must be a key of a group that
// the survey types admit; the field stores the whole word, or blanks for three blanks.
void KeyWordField(Mask& m, const KeyWordTable& table, std::string (*shorten)(std::string)) {
  std::string& v = m.value();
  const SelectionField target = m.Target();
  if (m.Stored().front() == '\0') {
    m.selection.SetText(target, "");
    if (v.empty()) v = "   ";
  }
  if (v.empty()) {
    v = m.Stored();
  } else {
    m.Store();
  }
  v = shorten(v);
  const PlotGroups groups = GroupsOf(m.selection);
  std::string keys;
  std::vector<std::span<const KeyWord>> words;
  const auto admit = [&](bool in, const GroupKeys& group) {
    if (!in) return;
    keys += group.keys;
    words.push_back(group.words);
  };
  admit(groups.high_forest, table.high_forest);
  admit(groups.unwooded, table.unwooded);
  admit(groups.coppice, table.coppice);
  keys += "   ";
  std::string key = v.substr(0, 3);
  key.resize(3, ' ');
  if (keys.find(key) == std::string::npos) m.Refuse();
  if (m.Accepted()) {
    for (std::span<const KeyWord> group : words) {
      for (const KeyWord& word : group) {
        if (word.key == key) v = std::string(word.word);
      }
    }
    if (key == "   ") v.clear();
  }
  // A key that is none of the group's words stays three letters long.
  if (Trim(v).size() == 3) m.Refuse();
  if (Trim(v).empty()) v.assign(target.width, ' ');
  if (m.Accepted()) v.resize(target.width, ' ');
  m.Store();
}

std::string ShortStructure(std::string v) { return v == "DA CONVERTIR" ? "DAC" : v; }
std::string ShortFunction(std::string v) {
  if (v == "PRODUTTIVA  ") return "PRD";
  if (v == "PROTETTIVA  ") return "PRT";
  return v.substr(0, 3);
}

void Structure(Mask& m) { KeyWordField(m, kStructures, ShortStructure); }
void Function(Mask& m) { KeyWordField(m, kFunctionWords, ShortFunction); }

// --- The tally choice, last field of the summaries ---

constexpr std::string_view kEndOfMask = "    FINE MASCHERA:   battere  RETURN  per proseguire   ";

// "P" asks the summaries for the tally screen. It is never taken from an earlier selection.
void TallyChoice(Mask& m) {
  std::string& v = m.value();
  if (v.empty() || static_cast<unsigned char>(v[0]) < 32) v = " ";
  m.CheckValue();
  if (v == "0") v = " ";
  m.Store();
  if (m.Redisplay()) return;
  MaskEngine& engine = *m.engine;
  engine.DisplayFieldValue();
  if (!m.Accepted()) return;
  TextScreen& screen = m.machine.screen();
  m.machine.Beep();
  screen.SetCursor(false);
  screen.Put(kStatusRow, kStatusColumn, kEndOfMask, Attribute(14 + 16, 4));
  screen.SetColors(0, 7);
  // The key read here is the field loop's: Esc abandons, Up or Left go back, others end.
  engine.key = m.machine.WaitKey();
  v = m.Stored();
  engine.current = engine.Last();
  engine.display_done = false;
}

constexpr NamedCheck kChecks[] = {
    {"TIPA", EntityCode},        {"TRMI", SingleCharacter},
    {"TRMA", Highest},           {"ALMI", Lowest},
    {"ALMA", Highest},           {"ESMI", ExposureSign},
    {"EGMI", LowestDegrees},     {"ESMA", ExposureSign},
    {"EGMA", HighestDegrees},    {"SAMI", Lowest},
    {"SAMA", Highest},           {"SPMI", Lowest},
    {"SPMA", Highest},           {"SCMI", Lowest},
    {"SCMA", Highest},           {"PUMI", Lowest},
    {"PUMA", Highest},           {"IPMI", Lowest},
    {"IPMA", Highest},           {"RUMI", Lowest},
    {"RUMA", Highest},           {"ICMI", Lowest},
    {"ICMA", Highest},           {"SUMI", Lowest},
    {"SUMA", Highest},           {"SPDO", DominantSpecies},
    {"PDMI", LowestShare},       {"PDMA", Highest},
    {"SPCO", AssociatedSpecies}, {"CLAE", SingleCharacter},
    {"FRST", Structure},         {"FUNZ", Function},
    {"TIPF", ForestType},        {"INCL", SingleCharacter},
    {"TSUO", SingleCharacter},   {"RINR", SingleCharacter},
    {"ACCI", SingleCharacter},   {"MOVF", SingleCharacter},
    {"VALA", SingleCharacter},   {"VIAB", SingleCharacter},
    {"PRTU", SingleCharacter},   {"SFFU", SingleCharacter},
    {"SFCE", CoppiceHealth},     {"AUMI", Lowest},
    {"AUMA", Highest},           {"EEPI", TallyChoice},
};

}  // namespace

std::span<const NamedCheck> SelectionChecks() { return kChecks; }

}  // namespace qvt
