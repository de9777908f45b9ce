// The code record: one code of the code table with its name. The code table (table RC of the
// code database) holds every code that a plot record or a working environment may name: plans,
// territorial entities and coded survey values, each under its type letter.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace qvt {

// What a code names; the letter is the record's TIPOREC.
enum class CodeType : char {
  kPlan = 'A',               // PIAS + "_" + REVP and three blanks
  kRegion = 'R',             // the whole region, one code
  kProvince = 'P',           // 7 digits: 2 of the province, then "00000"
  kMountainCommunity = 'M',  // 7 digits: "00000", then 2 of the community
  kMunicipality = 'C',       // 7 digits: province, municipality (3), mountain community
  kHydroUnit = 'U',          // 2 digits
  kBasin = 'B',              // 4 digits: the hydrographic unit, then the basin
  kMapSheet = 'I',
  kForestType = 'T',
  kVegetationBelt = 'V',
  kSpecies = 'S',  // the name's last character is the species' volume-table digit
  kCoppiceSpecies = 'L',
};

inline constexpr std::array<CodeType, 12> kCodeTypes = {
    CodeType::kPlan,         CodeType::kRegion,
    CodeType::kProvince,     CodeType::kMountainCommunity,
    CodeType::kMunicipality, CodeType::kHydroUnit,
    CodeType::kBasin,        CodeType::kMapSheet,
    CodeType::kForestType,   CodeType::kVegetationBelt,
    CodeType::kSpecies,      CodeType::kCoppiceSpecies,
};

constexpr char Letter(CodeType type) { return static_cast<char>(type); }

inline constexpr int kCodeRecordLength = 54;
inline constexpr int kCodeWidth = 8;
inline constexpr int kCodeNameWidth = 45;

// Where the table lives and the file number every program opens it under.
inline constexpr std::string_view kCodeDatabase = "DATIQVT\\codqvt.mdb";
inline constexpr std::string_view kCodeTableName = "RC";
inline constexpr int kCodeTableFile = 3;
// The unique index over (TIPOREC, CODIREC) that every reader selects, and the one over
// TIPOREC that is created with the table and used by nobody.
inline constexpr std::string_view kCodeIndex = "Ind";
inline constexpr std::string_view kCodeTypeIndex = "I";

// The columns that the store is told for table RC.
const RecordLayout& CodeRecordLayout();

// A code as it is stored: cut or blank-padded to 8 characters.
std::string CodeKey(std::string_view code);

struct CodeRecord {
  char type = ' ';
  std::string code = std::string(kCodeWidth, ' ');
  std::string name = std::string(kCodeNameWidth, ' ');

  // Each part cut or blank-padded to its width.
  static CodeRecord Make(char type, std::string_view code, std::string_view name);
  // A record read from the store; shorter input is padded with blanks.
  static CodeRecord FromBytes(std::string_view bytes);
  // The 54 bytes: TIPOREC, CODIREC, NOMEREC.
  std::string Bytes() const;
  // The code and the name without their padding blanks.
  std::string TrimmedCode() const;
  std::string TrimmedName() const;
  bool operator==(const CodeRecord&) const = default;
};

// The volume-table digit 1 to 4 of a species, the 45th character of its name; 0 when that
// character is no such digit.
int VolumeTableDigit(const CodeRecord& species);

}  // namespace qvt
