/*
 * Rebuilds the indexed code table from its text list on a simulated PC and reads it back by type
 * and code. A rebuild reports a wrong line as a value but a disk failure as a FileError, and in
 * both cases the earlier table must survive with its seven records. The style passed to a rebuild
 * decides where the progress text appears and whether the table stays open, so some tests open it
 * themselves before looking.
 */
#include "lib/records/code_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

constexpr const char* kTextFile = "C/QVT/DATIQVT/CODQVT.DAT";

// Out of order on purpose: the table orders the codes, the text need not.
constexpr const char* kCodeList =
    "*,,Codici di prova, con virgole, nei commenti,,\r\n"
    "*\r\n"
    "A,002_1   ,Piano due\r\n"
    "A,001_1   ,Piano uno\r\n"
    "S,PCA     ,Abete rosso                                 1\r\n"
    "S,ABA     ,Abete bianco                                1\r\n"
    "L,CAS     ,Castagno\r\n"
    "S,CAS     ,Castagno                                    3\r\n"
    "C,2300201999,Nome di comune che supera i quarantacinque caratteri\r\n";

// Gives each test its own PC and disk, so a table built by one test is not there for the next.
class CodeTableTest : public ::testing::Test {
 protected:
  CodeTableTest() : pc(637, false) {}
  // Replaces the text list before rebuilding, so a second call in the same test works on the table
  // that the first one left. An empty result means success.
  std::optional<CodeListError> Rebuild(const std::string& text,
                                       const CodeRebuildStyle& style = kArchiveMenuRebuild) {
    pc.home.Write(kTextFile, text);
    return RebuildCodeTable(pc.machine, style);
  }
  // Every record of the open table, in the order of Ind.
  std::vector<std::string> AllRecords() {
    IndexedTableStore& store = pc.machine.store();
    std::vector<std::string> records;
    // Follows the index selected at the moment, so the caller must have the table open and the
    // wanted index set.
    for (store.MoveFirst(kCodeTableFile); !store.AtEnd(kCodeTableFile);
         store.MoveNext(kCodeTableFile)) {
      records.push_back(store.Retrieve(kCodeTableFile));
    }
    return records;
  }
  TestPc pc;
};

TEST_F(CodeTableTest, RebuildStoresOneRecordPerCodeLineFoundByTypeAndCode) {
  ASSERT_EQ(Rebuild(kCodeList), std::nullopt);
  IndexedTableStore& store = pc.machine.store();
  ASSERT_TRUE(store.IsOpen(kCodeTableFile));  // the archive menu's rebuild leaves Ind selected
  EXPECT_EQ(pc.Row(24).substr(4, 56), "      ATTENDERE :         Generazione dei puntatori ISAM");
  // Nine lines less two comments: two plans, three S species, one L and one municipality.
  EXPECT_EQ(store.Count(kCodeTableFile), 7);

  const auto plan = SeekCode(store, 'A', "001_1   ");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->Bytes(), "A001_1   Piano uno" + std::string(45 - 9, ' '));
  EXPECT_EQ(SeekCode(store, CodeType::kPlan, "001_1"), plan);  // the key is blank-padded
  EXPECT_EQ(SeekCode(store, 'A', "003_1"), std::nullopt);

  const auto municipality = SeekCode(store, 'C', "23002019");  // code and name cut
  ASSERT_TRUE(municipality);
  EXPECT_EQ(municipality->name, "Nome di comune che supera i quarantacinque ca");

  std::vector<std::string> species;
  for (const CodeRecord& record : CodesOfType(store, 'S')) {
    // The digit is the last character of the padded species name. The codes come back sorted
    // although PCA stands before ABA in the text.
    species.push_back(record.TrimmedCode() + std::to_string(VolumeTableDigit(record)));
  }
  EXPECT_EQ(species, (std::vector<std::string>{"ABA1", "CAS3", "PCA1"}));
  EXPECT_EQ(CodesOfType(store, 'L').size(), 1u);
  EXPECT_FALSE(SeekFirstCode(store, 'B'));  // no basins: the seek lands on a later type

  store.SetIndex(kCodeTableFile, kCodeTypeIndex);  // both indexes exist
  // Goes back to this index last, because the listing below follows the current one and is
  // compared with the listing after the second rebuild.
  store.SetIndex(kCodeTableFile, kCodeIndex);
  const std::vector<std::string> first = AllRecords();
  ASSERT_EQ(Rebuild(kCodeList), std::nullopt);
  EXPECT_EQ(AllRecords(), first);  // rebuilt twice, the same table
  EXPECT_FALSE(pc.disks.Exists("DATIQVT\\codqvt.new"));
}

TEST_F(CodeTableTest, AWrongLineIsShownWithItsNumberAndTheOldTableStays) {
  ASSERT_EQ(Rebuild(kCodeList), std::nullopt);
  // Two good lines come before the repeated code. That 003_1 cannot be found afterwards shows that
  // they were not stored on their own.
  const auto error = Rebuild("A,001_1   ,Piano uno\r\nA,003_1   ,Piano tre\r\nA,001_1,Bis\r\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 3);
  EXPECT_THAT(pc.Row(24), HasSubstr("CODQVT.DAT riga 3: codice ripetuto A 001_1"));
  EXPECT_EQ(pc.console.Tones().size(), 1u);
  IndexedTableStore& store = pc.machine.store();
  OpenCodeTable(store);
  EXPECT_EQ(store.Count(kCodeTableFile), 7);
  EXPECT_EQ(SeekCode(store, 'A', "003_1"), std::nullopt);
  EXPECT_TRUE(SeekCode(store, 'S', "PCA"));
}

TEST_F(CodeTableTest, AWriteThatFailsLeavesTheOldTable) {
  ASSERT_EQ(Rebuild(kCodeList, kQuietRebuild), std::nullopt);
  // The disk is full: the new, larger table cannot take the old one's place.
  std::string many;
  // The 2000 records need at least 108,000 bytes at 54 bytes each, far more than the four free
  // sectors granted below.
  for (int i = 0; i < 2000; ++i) many += "S," + std::to_string(10000 + i) + ",Specie\r\n";
  std::uintmax_t size = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(pc.home.path() / "C")) {
    // Space is counted in whole sectors of 512 bytes: a file of 513 bytes takes 1024.
    if (entry.is_regular_file()) size += (entry.file_size() + 511) / 512 * 512;
  }
  pc.home.Write(kTextFile, many);
  pc.home.Write("C/.qvt-disk-size", std::to_string(size + 512 * 4));
  EXPECT_THROW(RebuildCodeTable(pc.machine, kQuietRebuild), FileError);
  // The unfinished work file must be gone as well, or it would go on taking up space.
  EXPECT_FALSE(pc.disks.Exists("DATIQVT\\codqvt.new"));
  // Lifts the size limit, so that opening the old table is not affected by the full disk.
  std::filesystem::remove(pc.home.path() / "C/.qvt-disk-size");
  IndexedTableStore& store = pc.machine.store();
  OpenCodeTable(store);
  EXPECT_EQ(store.Count(kCodeTableFile), 7);
}

// A list without codes is not an error: the table is still created, with no records but with both
// indexes to select.
TEST_F(CodeTableTest, OnlyCommentsGiveAnEmptyTableWithBothIndexes) {
  ASSERT_EQ(Rebuild("*,uno,due,tre\r\n*\r\n", kPlanListRebuild), std::nullopt);
  IndexedTableStore& store = pc.machine.store();
  EXPECT_FALSE(store.IsOpen(kCodeTableFile));  // the plan list maintenance closes all files
  EXPECT_EQ(pc.Row(8), std::string("      Generazione dei puntatori ISAM") + std::string(44, ' '));
  OpenCodeTable(store);
  EXPECT_EQ(store.Count(kCodeTableFile), 0);
  store.SetIndex(kCodeTableFile, kCodeTypeIndex);
}

}  // namespace
}  // namespace qvt
