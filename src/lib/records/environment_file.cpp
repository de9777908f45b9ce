/*
 * Turns the lines of the environment file into an Environment and back. Reading starts from a
 * blank Environment and applies the recognised lines in file order, so a missing file yields the
 * defaults. Writing first reads the present file again to keep its comment lines, then replaces
 * it; it stores the codes without applying the first-code rules, which kSetTypes reaches through
 * pointers.
 */
#include "lib/records/environment_file.h"

#include <vector>

#include "lib/numbers/number_text.h"
#include "platform/text.h"

namespace qvt {
namespace {

// The value of a key line: the text from column 6, 8 characters at most.
std::string_view Value(std::string_view line) {
  // substr throws when its start lies past the end, so the test lets a bare "COD3" give an empty
  // value instead.
  return line.size() > 5 ? line.substr(5, kEntityCodeWidth) : std::string_view{};
}

std::vector<std::string> FileLines(const Disks& disks) {
  if (!disks.Exists(kEnvironmentFile)) return {};
  return SplitTextLines(disks.Read(kEnvironmentFile));
}

// A code read as a number: the value of its leading numeric part, 0 without one.
bool Between(std::string_view code, double lowest, double highest) {
  const double value = Val(code);
  return value >= lowest && value <= highest;
}

}  // namespace

namespace environment_rules {
bool WholeRegion(std::string_view) { return true; }
bool Province(std::string_view code) {
  return Fit(code, 7).substr(2, 5) == "00000" && Between(code.substr(0, 2), 23, 29);
}
bool MountainCommunity(std::string_view code) {
  const std::string text = Fit(code, 7);
  return text.substr(0, 5) == "00000" && Between(text.substr(5, 2), 1, 18);
}
bool Municipality(std::string_view code) { return Between(code, 2300100, 2905100); }
bool HydroUnit(std::string_view code) { return Between(code, 1, 99); }
bool Basin(std::string_view code) { return Between(code, 101, 9999); }
bool Plan(std::string_view code) { return code.size() >= 4 && code[3] == '_'; }
}  // namespace environment_rules

// A digit outside 1 to 7 falls back to the first entry, the whole region, so the index stays
// inside the table.
const SetType& SetTypeOf(int digit) { return kSetTypes[digit >= 1 && digit <= 7 ? digit - 1 : 0]; }

Environment ReadEnvironmentFile(const Disks& disks) {
  Environment environment;
  for (const std::string& line : FileLines(disks)) {
    const std::string_view key = std::string_view(line).substr(0, 4);
    if (key == "FLG1" && line.size() > 5 && line[5] >= '1' && line[5] <= '7') {
      environment.set_type = line[5] - '0';
    } else if (key == "COD2") {
      for (std::string& slot : environment.slots) {
        // A COD2 line with a blank value leaves its slot free, and the next COD2 line fills that
        // same slot.
        if (slot.find_first_not_of(' ') == std::string::npos) {
          slot = Fit(Value(line), kEntityCodeWidth);
          break;
        }
      }
    } else if (key == "COD3") {
      environment.plan_code = Fit(Value(line), kEntityCodeWidth);
    }
  }
  return environment;
}

void WriteEnvironmentFile(const Disks& disks, const Environment& environment) {
  std::vector<std::string> lines;
  for (const std::string& line : FileLines(disks)) {
    if (!line.empty() && line[0] == '*') lines.push_back(line);
  }
  const SetType& type = SetTypeOf(environment.set_type);
  lines.push_back("FLG1," + std::to_string(type.digit));
  // Slots past the type's count are dropped: with provinces, slots 8 and 9 are not written. Gaps
  // close too, so codes in slots 1 and 3 are read back into 1 and 2.
  for (int slot = 0; slot < type.slots; ++slot) {
    const std::string code = Fit(environment.slots[slot], kEntityCodeWidth);
    if (code.find_first_not_of(' ') != std::string::npos) lines.push_back("COD2," + code);
  }
  lines.push_back("COD3," + Fit(environment.plan_code, kEntityCodeWidth));
  disks.Replace(kEnvironmentFile, JoinTextLines(lines));
}

std::optional<std::string> ReadConfiguredPlanCode(const Disks& disks) {
  std::optional<std::string> plan;
  for (const std::string& line : FileLines(disks)) {
    // A COD3 line without a value gives an empty string, not nullopt.
    if (line.starts_with("COD3")) plan = std::string(Value(line).substr(0, kPlanCodeLength));
  }
  return plan;
}

}  // namespace qvt
