#include "store_tools/store_tools.h"

#include <sqlite3.h>
#include <algorithm>
#include <fstream>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

constexpr char kDatabase[] = "DATIQVT\\prova.mdb";
constexpr char kFile[] = "C/QVT/DATIQVT/PROVA.MDB";
const RecordLayout kLayout{{{"CHIAVE", 6}, {"GRUPPO", 2}, {"DATI", 192}}};
constexpr int kRecords = 3000;
constexpr int kPageSize = 4096;  // SQLite's page size for a new file

std::string Record(int n) {
  std::string key = std::to_string(1000000 + n).substr(1);
  std::string group = std::to_string(10 + n % 7);
  return key + group + std::string(192, static_cast<char>('A' + n % 26));
}

std::set<std::string> AllRecords(IndexedTableStore& store, int file) {
  std::set<std::string> records;
  store.SetIndex(file, "Chiave");
  for (store.MoveFirst(file); !store.AtEnd(file); store.MoveNext(file)) {
    records.insert(store.Retrieve(file));
  }
  return records;
}

class StoreTools : public ::testing::Test {
 protected:
  // The records go in before the indexes, so that the table's pages lie together at the start
  // of the file and damage in the middle of them is damage to records.
  void Fill() {
    IndexedTableStore store(pc.disks);
    store.OpenTable(kDatabase, "PROVE", kLayout, 1);
    store.BeginTransaction(1);
    for (int n = 0; n < kRecords; ++n) store.Insert(1, Record(n));
    store.Commit(1);
    store.CreateIndex(1, "Chiave", true, {"CHIAVE"});
    store.CreateIndex(1, "Gruppo", false, {"GRUPPO"});
  }
  // Overwrites whole pages of the file, as a failing disk might.
  void Damage(int first_page, int pages) {
    std::fstream file(pc.home.path() / kFile, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(first_page - 1) * kPageSize);
    const std::string garbage(static_cast<std::size_t>(pages) * kPageSize, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  std::set<std::string> Originals() const {
    std::set<std::string> originals;
    for (int n = 0; n < kRecords; ++n) originals.insert(Record(n));
    return originals;
  }

  TestPc pc;
};

TEST_F(StoreTools, RepairSavesTheReadableRecordsAndKeepsTheDamagedFile) {
  Fill();
  Damage(40, 4);
  const std::string damaged = pc.home.Read(kFile);
  {
    IndexedTableStore store(pc.disks);
    store.OpenTable(kDatabase, "PROVE", kLayout, 1);
    EXPECT_THROW(AllRecords(store, 1), StoreError);
  }

  ASSERT_EQ(pc.RunByHand("ISAMREPR DATIQVT\\prova.mdb"), 0) << pc.Screen();
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/PROVA.DAN"), damaged);
  IndexedTableStore store(pc.disks);
  store.OpenTable(kDatabase, "PROVE", kLayout, 1);
  const std::set<std::string> saved = AllRecords(store, 1);
  // Four pages of about twenty records are lost, and nothing else.
  EXPECT_LT(saved.size(), kRecords);
  EXPECT_GE(saved.size(), kRecords - 4 * 21);
  const std::set<std::string> originals = Originals();
  EXPECT_TRUE(std::includes(originals.begin(), originals.end(), saved.begin(), saved.end()));
  EXPECT_EQ(store.Count(1), static_cast<long long>(saved.size()));
  EXPECT_THAT(pc.Screen(), HasSubstr("Archivio ricostruito: " + std::to_string(saved.size()) +
                                     " record recuperati."));
  EXPECT_THAT(pc.Screen(), HasSubstr("conservato come PROVA.DAN"));

  // The indexes came along, the unique one still refusing duplicates.
  store.SetIndex(1, "Gruppo");
  store.SeekEqual(1, {"13"});
  EXPECT_EQ(store.Retrieve(1).substr(6, 2), "13");
  store.SetIndex(1, "CHIAVE");
  store.SeekEqual(1, {saved.begin()->substr(0, 6)});
  EXPECT_EQ(store.Retrieve(1), *saved.begin());
  EXPECT_THROW(store.Insert(1, *saved.begin()), StoreError);
}

// The first page of a table (the root of its tree) as SQLite notes it.
int RootPage(const fs::path& file, const std::string& table) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &query, nullptr);
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  const int root = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
  sqlite3_finalize(query);
  sqlite3_close(db);
  return root;
}

// The root of the records' tree, above every leaf, or the page of the store's note of the
// layouts: the records are read from the leaves, and the layout from the table's definition.
TEST_F(StoreTools, RepairReachesTheRecordsBelowADamagedRootPageButNoDeletedOne) {
  for (const std::string damaged_table : {"PROVE$RECORD", "QVT_TABELLE"}) {
    SCOPED_TRACE(damaged_table);
    fs::remove(pc.home.path() / kFile);
    fs::remove(pc.home.path() / "C/QVT/DATIQVT/PROVA.DAN");
    Fill();
    std::set<std::string> kept = Originals();
    {
      IndexedTableStore store(pc.disks);
      store.OpenTable(kDatabase, "PROVE", kLayout, 1);
      store.SetIndex(1, "Chiave");
      // Single records here and there, and a run that frees whole pages.
      for (int n = 0; n < kRecords; ++n) {
        if (n % 30 != 0 && (n < 1000 || n >= 1400)) continue;
        store.SeekEqual(1, {Record(n).substr(0, 6)});
        store.Delete(1);
        kept.erase(Record(n));
      }
    }
    const int root = RootPage(pc.home.path() / kFile, damaged_table);
    ASSERT_GT(root, 1);
    Damage(root, 1);

    ASSERT_EQ(pc.RunByHand("ISAMREPR DATIQVT\\PROVA.MDB"), 0) << pc.Screen();
    EXPECT_THAT(pc.Screen(), HasSubstr("Archivio ricostruito: " + std::to_string(kept.size()) +
                                       " record recuperati."));
    IndexedTableStore store(pc.disks);
    EXPECT_THROW(store.OpenTable(kDatabase, "PROVE", {{{"CHIAVE", 6}}}, 1), StoreError);
    store.OpenTable(kDatabase, "PROVE", kLayout, 1);
    EXPECT_EQ(AllRecords(store, 1), kept);
  }
}

TEST_F(StoreTools, RepairOfASoundFileSavesEveryRecordAndLeavesItAlone) {
  Fill();
  const std::string before = pc.home.Read(kFile);
  ASSERT_EQ(pc.RunByHand("isamrepr " + (pc.home.path() / kFile).string()), 0) << pc.Screen();
  EXPECT_THAT(pc.Screen(), HasSubstr("integro: 3000 record"));
  EXPECT_EQ(pc.home.Read(kFile), before);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/PROVA.DAN"));
}

TEST_F(StoreTools, CompactionShrinksTheFileAndKeepsEveryRecord) {
  Fill();
  std::set<std::string> kept;
  {
    IndexedTableStore store(pc.disks);
    store.OpenTable(kDatabase, "PROVE", kLayout, 1);
    store.SetIndex(1, "Chiave");
    store.BeginTransaction(1);
    for (store.MoveFirst(1); !store.AtEnd(1);) {
      const std::string record = store.Retrieve(1);
      if (std::stoi(record.substr(0, 6)) % 3 == 0) {
        kept.insert(record);
        store.MoveNext(1);
      } else {
        store.Delete(1);
      }
    }
    store.Commit(1);
  }
  // A table the machine still has open does not stand in the tool's way.
  pc.machine.store().OpenTable(kDatabase, "PROVE", kLayout, 1);
  const auto before = std::filesystem::file_size(pc.home.path() / kFile);

  ASSERT_EQ(pc.RunByHand("ISAMPACK DATIQVT\\PROVA.MDB"), 0) << pc.Screen();
  const auto after = std::filesystem::file_size(pc.home.path() / kFile);
  EXPECT_LT(after, before / 2);
  EXPECT_THAT(pc.Screen(), HasSubstr("Archivio compattato: 1000 record, da " +
                                     std::to_string(before) + " a " + std::to_string(after)));
  EXPECT_FALSE(pc.machine.store().IsOpen(1));
  IndexedTableStore store(pc.disks);
  store.OpenTable(kDatabase, "PROVE", kLayout, 1);
  EXPECT_EQ(AllRecords(store, 1), kept);
}

TEST_F(StoreTools, CompactionRefusesADamagedOrMissingFileAndLeavesIt) {
  EXPECT_EQ(pc.RunByHand("ISAMPACK"), 2);
  EXPECT_THAT(pc.Screen(), HasSubstr("Uso: ISAMPACK archivio"));
  EXPECT_EQ(pc.RunByHand("ISAMPACK DATIQVT\\PROVA.MDB"), 1);
  EXPECT_THAT(pc.Screen(), HasSubstr("archivio inesistente"));
  Fill();
  Damage(40, 2);
  const std::string damaged = pc.home.Read(kFile);
  EXPECT_EQ(pc.RunByHand("ISAMPACK DATIQVT\\PROVA.MDB"), 1);
  EXPECT_THAT(pc.Screen(), HasSubstr("eseguire prima la riparazione"));
  EXPECT_EQ(pc.home.Read(kFile), damaged);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/PROVA.$$$"));
}

}  // namespace
}  // namespace qvt
