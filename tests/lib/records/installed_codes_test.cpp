// The code list installed with the system: every line becomes a record, and the codes keep the
// structure that the environment and the selection filter rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "lib/records/code_table.h"
#include "lib/records/environment_file.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

// The list is read and parsed afresh before each test. codes_ holds the trimmed codes under their
// type letter, and names_ holds the names under the letter joined to the code, so plan 001_1 is
// found as "A001_1". Both lose their trailing blanks, so lookups must use the trimmed form.
class InstalledCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binary mode keeps the CR bytes on a platform that would otherwise translate line ends; the
    // first test counts them.
    std::ifstream in(std::string(QVT_IMAGE_DIR) + "/C/QVT/DATIQVT/CODQVT.DAT", std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text_ = buffer.str();
    const ParsedCodeList parsed = ParseCodeList(text_);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
    // half-read list.
    ASSERT_FALSE(parsed.error) << parsed.error->Text();
    for (const CodeRecord& record : parsed.records) {
      // A set keeps a repeated code once, and the name of the later line replaces the earlier one
      // in names_.
      codes_[record.type].insert(record.TrimmedCode());
      names_[std::string(1, record.type) + record.TrimmedCode()] = record.name;
    }
  }
  // The first check keeps at() from throwing for a type with no codes, and lets the method stay
  // const, which operator[] on the map would not.
  bool Has(char type, const std::string& code) const {
    return codes_.contains(type) && codes_.at(type).contains(code);
  }
  std::string text_;
  std::map<char, std::set<std::string>> codes_;
  std::map<std::string, std::string> names_;
};

bool AllDigits(const std::string& text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST_F(InstalledCodes, IsDosTextWithEveryTypeAndTheTrialPlans) {
  // With no CR LF in the text the right side wraps from npos to 0, so a text without line ends
  // fails here too. The equal counts then rule out a surplus of bare line feeds further on.
  EXPECT_EQ(text_.find('\n'), text_.find("\r\n") + 1);
  EXPECT_EQ(std::count(text_.begin(), text_.end(), '\n'),
            std::count(text_.begin(), text_.end(), '\r'));
  EXPECT_NE(text_.find("comunit\x85 montane"), std::string::npos);  // code page 437
  // operator[] makes an empty set for a type that is absent, so a missing type shows up as a
  // failed check with its letter and not as an exception.
  for (CodeType type : kCodeTypes) EXPECT_FALSE(codes_[Letter(type)].empty()) << Letter(type);
  EXPECT_EQ(codes_['R'], std::set<std::string>{"0000000"});  // the whole region
  for (const char* plan : {"001_1", "002_1", "003_1"}) EXPECT_TRUE(Has('A', plan)) << plan;
}

TEST_F(InstalledCodes, PlanLinesStandInOneBlockWithALineAfterIt) {
  const std::vector<std::string> lines = SplitTextLines(text_);
  std::vector<std::size_t> plan_lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("A,")) plan_lines.push_back(i);
  }
  ASSERT_FALSE(plan_lines.empty());
  EXPECT_EQ(plan_lines.back() - plan_lines.front() + 1, plan_lines.size());
  EXPECT_LT(plan_lines.back() + 1, lines.size());
  for (const std::string& plan : codes_['A']) {
    // The length is tested before plan[3] is read. The fifth character, the revision, may be
    // anything; only the three digits and the underscore are fixed.
    EXPECT_TRUE(AllDigits(plan.substr(0, 3), 3) && plan.size() == 5 && plan[3] == '_') << plan;
  }
}

TEST_F(InstalledCodes, TerritorialCodesHoldTheEntitiesTheyBelongTo) {
  for (const std::string& code : codes_['P']) {
    EXPECT_TRUE(AllDigits(code, 7) && environment_rules::Province(code)) << code;
  }
  for (const std::string& code : codes_['M']) {
    EXPECT_TRUE(AllDigits(code, 7) && environment_rules::MountainCommunity(code)) << code;
  }
  for (const std::string& code : codes_['C']) {
    // Fatal, unlike the checks on provinces, because substr(5, 2) below throws on a code of fewer
    // than five characters.
    ASSERT_TRUE(AllDigits(code, 7) && environment_rules::Municipality(code)) << code;
    // A municipality code carries its owners at both ends: 1200304 would need province 1200000
    // and, from its last two digits, community 0000004.
    EXPECT_TRUE(Has('P', code.substr(0, 2) + "00000")) << code;  // its province
    const std::string community = code.substr(5, 2);
    // Zeros in the last two places name no community, so there is nothing to look up.
    if (community != "00") {
      EXPECT_TRUE(Has('M', "00000" + community)) << code;
    }
  }
  for (const std::string& code : codes_['U']) {
    EXPECT_TRUE(AllDigits(code, 2) && environment_rules::HydroUnit(code)) << code;
  }
  for (const std::string& code : codes_['B']) {
    ASSERT_TRUE(AllDigits(code, 4) && environment_rules::Basin(code)) << code;
    // The first two of the four digits are the unit: basin 0302 needs unit 03.
    EXPECT_TRUE(Has('U', code.substr(0, 2))) << code;  // its hydrographic unit
  }
  for (char type : {'I', 'T', 'S', 'L'}) {
    for (const std::string& code : codes_[type]) EXPECT_EQ(code.size(), 3u) << type << code;
  }
}

TEST_F(InstalledCodes, SpeciesOfTheSummaryGroupsWithTheirVolumeTables) {
  // Codes the summaries group exactly, and the beginnings of the groups taken by prefix.
  for (const char* code : {"ABA", "LRD", "PCA", "PNC", "PNN", "PNP", "PNS", "CRX", "CAS", "FAS",
                           "OSC", "QUI", "QUT", "QUP", "QUR", "RPS", "CDD", "LDD", "SDD"}) {
    EXPECT_TRUE(Has('S', code)) << code;
  }
  // For these groups one species with the prefix is enough; the exact codes may change without
  // breaking the check.
  for (const std::string prefix : {"AC", "AL", "BT", "FX", "SX", "TI", "UL"}) {
    EXPECT_TRUE(std::any_of(codes_['S'].begin(), codes_['S'].end(), [&](const std::string& code) {
      return code.starts_with(prefix);
    })) << prefix;
  }
  for (const std::string& code : codes_['S']) {
    // The record is rebuilt from the trimmed code and the stored name, since the fixture keeps no
    // whole records.
    const CodeRecord species = CodeRecord::Make('S', code, names_["S" + code]);
    EXPECT_NE(VolumeTableDigit(species), 0) << code << " '" << species.name << "'";
    // The two positions are equal when the last character is the only one that is not blank, as in
    // "   1", where both are 3. They are equal for an empty name as well, since both sides are
    // then npos.
    EXPECT_NE(species.TrimmedName().find_first_not_of(' '), species.TrimmedName().size() - 1)
        << code << ": a name before the digit";
  }
  for (const std::string& code : codes_['L']) EXPECT_TRUE(Has('S', code)) << code;
}

TEST_F(InstalledCodes, TheFirstEnvironmentIsTheWholeRegionAndAnInstalledPlan) {
  const Environment environment = ReadEnvironmentFile(Disks(QVT_IMAGE_DIR));
  EXPECT_EQ(environment.set_type, 1);
  EXPECT_EQ(environment.slots[0], "0000000 ");
  // Codes in the environment are padded with blanks to eight characters, while Has takes the
  // trimmed form.
  EXPECT_EQ(environment.plan_code, "001_1   ");
  EXPECT_TRUE(Has('A', "001_1"));
}

TEST_F(InstalledCodes, TheInstalledDatabaseHoldsEveryCodeOfTheList) {
  testing::TestPc pc;
  IndexedTableStore& store = pc.machine.store();
  OpenCodeTable(store);
  std::size_t count = 0;
  // These are distinct codes per type, so the table must hold one record for each and no
  // duplicates.
  for (const auto& [type, codes] : codes_) count += codes.size();
  EXPECT_EQ(store.Count(kCodeTableFile), static_cast<long long>(count));
  const auto plan = SeekCode(store, 'A', "001_1   ");
  // Fatal, because the name is read through plan on the next line.
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->name, names_["A001_1"]);
  EXPECT_EQ(CodesOfType(store, 'S').size(), codes_['S'].size());
}

}  // namespace
}  // namespace qvt
