// The environment file: the user's working environment. It names the kind of territorial set
// on which the elaborations work (the set type), up to nine entities of that kind, and the plan
// on which the plot programs work. Text lines "KEY,value": FLG1 with the set-type digit, COD2
// with an 8-character entity code (one per filled slot), COD3 with the 8-character plan code;
// lines that begin with "*" are comments, lines of any other form are ignored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lib/records/code_record.h"
#include "platform/cp437.h"
#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kEnvironmentFile = "DATIQVT\\ambieqvt.dat";
inline constexpr int kEntitySlots = 9;
inline constexpr int kEntityCodeWidth = 8;
inline constexpr int kPlanCodeLength = 5;  // PIAS "_" REVP

// The first entity code of each set type must pass its rule before the file is written; the
// other slots may hold any code of the same type.
using FirstCodeRule = bool (*)(std::string_view code);

struct SetType {
  int digit;
  std::string_view label;  // code page 437
  CodeType codes;          // the code list whose codes fill the slots
  int slots;               // how many slots are in use
  FirstCodeRule first_code_ok;
};

namespace environment_rules {
// The whole region needs no code: the slot holds seven zeros and a blank.
bool WholeRegion(std::string_view code);
// A province: its two digits 23 to 29, then five zeros.
bool Province(std::string_view code);
// A mountain community: five zeros, then its number 1 to 18.
bool MountainCommunity(std::string_view code);
// A municipality: province, municipality and mountain community, 2300100 to 2905100.
bool Municipality(std::string_view code);
bool HydroUnit(std::string_view code);  // 1 to 99
bool Basin(std::string_view code);      // 101 to 9999: the unit's two digits, the basin's two
bool Plan(std::string_view code);       // PIAS "_" REVP
}  // namespace environment_rules

inline constexpr std::array<SetType, 7> kSetTypes = {{
    {1, "(     Totale Regione     )"_pc, CodeType::kRegion, 1, environment_rules::WholeRegion},
    {2, "( Provincie     -  max.7 )"_pc, CodeType::kProvince, 7, environment_rules::Province},
    {3, "( Com. Montane  -  max.9 )"_pc, CodeType::kMountainCommunity, 9,
     environment_rules::MountainCommunity},
    {4, "( Comuni       -   max.9 )"_pc, CodeType::kMunicipality, 9,
     environment_rules::Municipality},
    {5, "( Unità Idr.   -   max.9 )"_pc, CodeType::kHydroUnit, 9, environment_rules::HydroUnit},
    {6, "( Bacini Idr.  -   max.9 )"_pc, CodeType::kBasin, 9, environment_rules::Basin},
    {7, "( Piani di Ass. -  max.9 )"_pc, CodeType::kPlan, 9, environment_rules::Plan},
}};

// The set type of a digit 1 to 7.
const SetType& SetTypeOf(int digit);

// The slot code that the whole region stands for.
inline constexpr std::string_view kWholeRegionCode = "0000000 ";

struct Environment {
  int set_type = 1;
  // Entity codes of 8 characters, all blanks when free.
  std::array<std::string, kEntitySlots> slots;
  std::string plan_code = std::string(kEntityCodeWidth, ' ');  // 8 characters

  Environment() { slots.fill(std::string(kEntityCodeWidth, ' ')); }
  bool operator==(const Environment&) const = default;
};

// Reads every key: a FLG1 line with a digit 1 to 7 sets the set type (the last one wins); each
// COD2 line fills the first free slot and is ignored when all nine are filled; a COD3 line sets
// the plan code (the last one wins). A missing file, or one without FLG1, gives set type 1.
Environment ReadEnvironmentFile(const Disks& disks);

// Writes the comment lines of the file as it is now, then FLG1, a COD2 line for each filled slot
// among those in use by the set type, and COD3. The file is replaced in one step.
void WriteEnvironmentFile(const Disks& disks, const Environment& environment);

// The configured plan: the first five characters of the value of the last COD3 line, or nullopt
// when the file is missing or has none.
std::optional<std::string> ReadConfiguredPlanCode(const Disks& disks);

}  // namespace qvt
