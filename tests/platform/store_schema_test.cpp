#include "platform/store_schema.h"

#include <sqlite3.h>

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/store.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestHome;

constexpr char kDatabase[] = "DATIQVT\\prova.mdb";
const RecordLayout kLayout{{{"TIPO", 1}, {"CODI", 2}, {"NOME", 2}, {"DATI", 3}}};

// A home made before the record tables: the table under its own name, every column generated in
// it, and a record deleted at the end, so that the sequence of rowids runs past the last one.
constexpr char kEarlierTable[] =
    R"(CREATE TABLE "CODICI" ("_ID" INTEGER PRIMARY KEY AUTOINCREMENT, "_RECORD" BLOB NOT NULL, )"
    R"("TIPO" TEXT GENERATED ALWAYS AS (CAST(substr("_RECORD", 1, 1) AS TEXT)) VIRTUAL, )"
    R"("CODI" TEXT GENERATED ALWAYS AS (CAST(substr("_RECORD", 2, 2) AS TEXT)) VIRTUAL, )"
    R"("NOME" TEXT GENERATED ALWAYS AS (CAST(substr("_RECORD", 4, 2) AS TEXT)) VIRTUAL, )"
    R"("DATI" TEXT GENERATED ALWAYS AS (CAST(substr("_RECORD", 6, 3) AS TEXT)) VIRTUAL))";
constexpr char kEarlierContents[] = R"(
  CREATE TABLE QVT_TABELLE (NOME TEXT PRIMARY KEY COLLATE NOCASE, TRACCIATO TEXT NOT NULL);
  INSERT INTO QVT_TABELLE VALUES ('CODICI', 'TIPO 1' || char(10) || 'CODI 2' || char(10) ||
                                            'NOME 2' || char(10) || 'DATI 3' || char(10));
  CREATE UNIQUE INDEX "CODICI.Ind" ON "CODICI" ("TIPO", "CODI");
  CREATE INDEX "CODICI.Nom" ON "CODICI" ("NOME");
  INSERT INTO "CODICI" ("_RECORD") VALUES (CAST('B07PIdat' AS BLOB)), (CAST('A07ROdat' AS BLOB)),
                                          (CAST('A01PIxyz' AS BLOB)), (CAST('C99gone!' AS BLOB));
  DELETE FROM "CODICI" WHERE "TIPO" = 'C';
)";

class EarlierForm : public ::testing::Test {
 protected:
  EarlierForm() : home(false), disks(home.path()) {
    fs::create_directories(path.parent_path());
    Sql(std::string(kEarlierTable) + ";" + kEarlierContents);
  }
  void Open(IndexedTableStore& store) {
    store.OpenTable(kDatabase, "CODICI", kLayout, 1);
    store.CreateIndex(1, "Ind", true, {"TIPO", "CODI"});
    store.CreateIndex(1, "Nom", false, {"NOME"});
  }
  // Runs SQL on the file as any SQLite tool would; the last column of the last row it gives.
  std::string Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string result;
    char* error = nullptr;
    const auto keep = [](void* into, int count, char** values, char**) {
      *static_cast<std::string*>(into) = values[count - 1] ? values[count - 1] : "NULL";
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), keep, &result, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
  }
  std::string Read() const { return home.Read("C/QVT/DATIQVT/PROVA.MDB"); }

  TestHome home;
  Disks disks;
  const fs::path path = home.path() / "C/QVT/DATIQVT/PROVA.MDB";
};

TEST_F(EarlierForm, IsBroughtToTheRecordTableOnOpenWithEveryRecordRowidAndIndex) {
  {
    IndexedTableStore store(disks);
    Open(store);
    EXPECT_EQ(store.Count(1), 3);
    store.SetIndex(1, "Ind");
    std::vector<std::string> walked;
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1))
      walked.push_back(store.Retrieve(1));
    EXPECT_EQ(walked, (std::vector<std::string>{"A01PIxyz", "A07ROdat", "B07PIdat"}));
    store.SetIndex(1, "Nom");
    store.SeekEqual(1, {"RO"});
    EXPECT_EQ(store.Retrieve(1), "A07ROdat");
    EXPECT_THROW(store.Insert(1, "A01other"), StoreError);  // the unique index came along
    store.Insert(1, "D01newer");
  }
  EXPECT_EQ(Sql("SELECT type FROM sqlite_master WHERE name = 'CODICI'"), "view");
  EXPECT_EQ(Sql("PRAGMA integrity_check"), "ok");
  // Rowids go on past the deleted record's, and only the key columns are still generated.
  EXPECT_EQ(Sql(R"(SELECT _ID FROM CODICI WHERE TIPO = 'D')"), "5");
  EXPECT_EQ(Sql(R"(SELECT count(*) FROM pragma_table_xinfo('CODICI$RECORD'))"), "5");
  EXPECT_EQ(Sql("SELECT group_concat(DATI, ',') FROM CODICI WHERE NOME = 'PI'"), "dat,xyz");
  EXPECT_THAT(Sql("EXPLAIN QUERY PLAN SELECT DATI FROM CODICI WHERE TIPO = 'A'"),
              ::testing::HasSubstr("INDEX"));

  // The layout can be read back from the statements of either form.
  const std::string statements =
      Sql(R"(SELECT group_concat(sql, ';') FROM sqlite_master WHERE name LIKE 'CODICI%')");
  EXPECT_EQ(LayoutFromSql(statements), LayoutText(kLayout));
  EXPECT_EQ(LayoutFromSql(kEarlierTable), LayoutText(kLayout));

  IndexedTableStore reopened(disks);
  Open(reopened);
  EXPECT_EQ(reopened.Count(1), 4);
}

TEST_F(EarlierForm, ThatCannotBeBroughtToTheNewFormIsLeftAsItWas) {
  // A view of the user's own needs a column that would go: nothing of the change is kept.
  Sql("CREATE VIEW NOMI AS SELECT DATI FROM CODICI");
  const std::string before = Read();
  {
    IndexedTableStore store(disks);
    EXPECT_THROW(store.OpenTable(kDatabase, "CODICI", kLayout, 1), StoreError);
  }
  // Every page as it was; only the file header's count of changes has moved on.
  EXPECT_TRUE(Read().substr(100) == before.substr(100));
  EXPECT_EQ(Sql("SELECT type FROM sqlite_master WHERE name = 'CODICI'"), "table");
}

TEST_F(EarlierForm, OnAFileThatCannotBeWrittenIsReadAsItIs) {
  const std::string file = "'" + path.string() + "'";
  if (std::system(("chattr +i " + file + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "no file can be made unwritable here";
  }
  struct Writable {
    std::string file;
    ~Writable() { (void)std::system(("chattr -i " + file).c_str()); }
  } writable{file};
  IndexedTableStore store(disks);
  Open(store);
  EXPECT_EQ(store.Count(1), 3);
  store.SetIndex(1, "Ind");
  store.SeekEqual(1, {"B", "07"});
  EXPECT_EQ(store.Retrieve(1), "B07PIdat");
  store.SetIndex(1, "Nom");
  store.SeekEqual(1, {"RO"});
  EXPECT_EQ(store.Retrieve(1), "A07ROdat");
  EXPECT_THROW(store.Insert(1, "D01newer"), StoreError);
}

}  // namespace
}  // namespace qvt
