// The manuals that the build compiles and installs: each opens at its index, every link leads
// to a topic of the same manual, and no line is cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/compiler.h"
#include "help/manual_files.h"
#include "platform/disks.h"
#include "support/test_pc.h"

namespace qvt::help {
namespace {

class InstalledManuals : public ::testing::TestWithParam<const char*> {
 protected:
  testing::TestHome home;
};

TEST_P(InstalledManuals, OpenAtTheIndexWithNoDeadLinkAndNoCutLine) {
  const std::string base = std::string("C/QVT/DATIQVT/") + GetParam();
  ASSERT_TRUE(home.Exists(base + ".DOC"));
  const std::vector<std::string> source = SplitTextLines(home.Read(base + ".DOC"));
  const Manual manual = Manual::FromBytes(home.Read(base + ".HYP"), home.Read(base + ".HND"));
  ASSERT_GT(manual.RecordCount(), 1);
  EXPECT_EQ(manual.Lookup("INDICE"), 1);

  int records = 0;
  for (const auto& line : source) {
    if (line.starts_with(">") || line.starts_with("*")) continue;
    ++records;
    if (line.starts_with("#")) {
      EXPECT_LE(line.size(), 79u) << line;
      continue;
    }
    const TextLine text = CompileTextLine(line);
    std::size_t shown = line.size();
    for (const char ch : line) shown -= (ch == '{' || ch == '}') ? 1 : 0;
    EXPECT_LE(shown, static_cast<std::size_t>(kTextWidth)) << line;
    for (const auto& key : text.keys) EXPECT_GT(manual.Lookup(key), 0) << key << " in " << line;
  }
  EXPECT_EQ(records, manual.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(Manuals, InstalledManuals,
                         ::testing::Values("DOCGEQVT", "CODQVT", "DOCQVT"));

}  // namespace
}  // namespace qvt::help
