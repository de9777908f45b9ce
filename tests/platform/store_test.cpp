#include "platform/store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestHome;

constexpr char kDatabase[] = "DATIQVT\\prova.mdb";

// A code-like table: TIPO and CODI form the unique key, NOME repeats, DATI is free bytes.
const RecordLayout kLayout{{{"TIPO", 1}, {"CODI", 2}, {"NOME", 2}, {"DATI", 3}}};
constexpr int kLength = 8;

struct Column {
  int offset;
  int width;
};
constexpr Column kTipo{0, 1}, kCodi{1, 2}, kNome{3, 2};

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : home(false), disks(home.path()) {}
  void Open(IndexedTableStore& store, int file) {
    store.OpenTable(kDatabase, "CODICI", kLayout, file);
    store.CreateIndex(file, "Ind", true, {"tipo", "Codi"});
    store.CreateIndex(file, "Nom", false, {"NOME"});
  }
  fs::path DatabasePath() const { return home.path() / "C/QVT/DATIQVT/PROVA.MDB"; }

  TestHome home;
  Disks disks;
};

// ---- The model: records in a map by insertion number, ordered as the indexes order them. ----

struct ModelCursor {
  enum Place { kNowhere, kRecord, kBegin, kEnd } place = kNowhere;
  std::vector<std::string> key;  // the current record's key, its insertion number last
  long long number = -1;
};

class Model {
 public:
  std::map<long long, std::string> records;  // insertion number -> record
  long long next_number = 0;

  static std::vector<Column> Columns(int index) {
    return index == 0 ? std::vector<Column>{kTipo, kCodi} : std::vector<Column>{kNome};
  }
  // Sort key of a record: its key columns, then its insertion number (zero-padded so that
  // byte order is number order).
  static std::vector<std::string> KeyOf(int index, long long number, const std::string& record) {
    std::vector<std::string> key;
    for (const Column c : Columns(index)) key.push_back(record.substr(c.offset, c.width));
    char digits[24];
    std::snprintf(digits, sizeof digits, "%020lld", number);
    key.push_back(digits);
    return key;
  }
  std::vector<std::pair<std::vector<std::string>, long long>> Sorted(int index) const {
    std::vector<std::pair<std::vector<std::string>, long long>> sorted;
    for (const auto& [number, record] : records) {
      sorted.emplace_back(KeyOf(index, number, record), number);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  bool Duplicate(const std::string& record, std::optional<long long> except) const {
    for (const auto& [number, other] : records) {
      if (number != except && other.substr(0, 3) == record.substr(0, 3)) return true;
    }
    return false;
  }
  // The cursor's record: it stays current when changed through another file number (its place
  // in the order is where it was found), and is gone once deleted.
  std::optional<long long> Current(const ModelCursor& cursor) const {
    if (cursor.place != ModelCursor::kRecord || !records.contains(cursor.number)) {
      return std::nullopt;
    }
    return cursor.number;
  }
};

// Moves a model cursor to the first record whose key satisfies `pick`, in either direction.
template <typename Pick>
void Land(const Model& model, int index, ModelCursor& cursor, bool forward, Pick pick) {
  auto sorted = model.Sorted(index);
  if (!forward) std::reverse(sorted.begin(), sorted.end());
  for (const auto& [key, number] : sorted) {
    if (pick(key)) {
      cursor = {ModelCursor::kRecord, key, number};
      return;
    }
  }
  cursor = {forward ? ModelCursor::kEnd : ModelCursor::kBegin, {}};
}

TEST_F(StoreTest, CursorAgreesWithASortedModelOverARandomRunOnTwoFileNumbers) {
  IndexedTableStore store(disks);
  Open(store, 1);
  Open(store, 2);
  Model model;
  ModelCursor cursors[2];
  int index_of[2] = {0, 0};
  store.SetIndex(1, "IND");
  store.SetIndex(2, "ind");

  std::mt19937 random(20261229);
  // NUL, blank, capitals and a byte above 127, so that byte order and padding both matter.
  const std::string alphabet{'\0', ' ', 'A', 'B', '\xE9'};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto text = [&](int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out += alphabet[pick(5)];
    return out;
  };
  auto new_record = [&] {
    std::string record = std::string(1, "AB"[pick(2)]) + text(2) + text(2);
    for (int i = 0; i < 3; ++i) record += static_cast<char>(pick(256));
    return record;
  };
  auto padded = [](std::string value, int width) {
    if (static_cast<int>(value.size()) < width) value.resize(width, ' ');
    return value;
  };

  // Seeks on some leading columns of the file number's index, values possibly short.
  auto seek = [&](int f, const std::vector<std::string>& values, bool greater) {
    const auto columns = Model::Columns(index_of[f]);
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < values.size(); ++i) {
      wanted.push_back(padded(values[i], columns[i].width));
    }
    greater ? store.SeekGreater(f + 1, values) : store.SeekEqual(f + 1, values);
    Land(model, index_of[f], cursors[f], true, [&](const auto& key) {
      const std::vector<std::string> leading(key.begin(), key.begin() + wanted.size());
      return greater ? leading > wanted : leading == wanted;
    });
  };

  int records_seen = 0, refused = 0, near_seeks = 0;
  auto act = [&](int f, int action) {
    const int file = f + 1;
    ModelCursor& cursor = cursors[f];
    const int index = index_of[f];
    const auto current = model.Current(cursor);
    switch (action) {
      case 0:
      case 1: {  // insert, sometimes a duplicate of the unique key
        std::string record = new_record();
        if (model.Duplicate(record, std::nullopt)) {
          EXPECT_THROW(store.Insert(file, record), StoreError);
          ++refused;
        } else {
          store.Insert(file, record);
          model.records[model.next_number++] = record;
        }
        break;
      }
      case 2: {  // update the current record
        if (!current) {
          EXPECT_THROW(store.Update(file, new_record()), StoreError);
          break;
        }
        std::string record = new_record();
        if (model.Duplicate(record, current)) {
          EXPECT_THROW(store.Update(file, record), StoreError);
        } else {
          store.Update(file, record);
          model.records[*current] = record;
          cursor.key = Model::KeyOf(index, *current, record);
        }
        break;
      }
      case 3: {  // delete the current record: the position goes to the one that followed it
        if (!current) {
          EXPECT_THROW(store.Delete(file), StoreError);
          break;
        }
        store.Delete(file);
        model.records.erase(*current);
        const auto was = cursor.key;
        Land(model, index, cursor, true, [&](const auto& key) { return key > was; });
        break;
      }
      case 4:
      case 5: {  // seek equal or greater
        const auto columns = Model::Columns(index);
        std::vector<std::string> values;
        const int count = 1 + pick(static_cast<int>(columns.size()));
        for (int i = 0; i < count; ++i) values.push_back(text(pick(columns[i].width + 1)));
        seek(f, values, action == 5);
        break;
      }
      case 6:
      case 7: {  // next
        store.MoveNext(file);
        if (cursor.place == ModelCursor::kRecord) {
          const auto was = cursor.key;
          Land(model, index, cursor, true, [&](const auto& key) { return key > was; });
        } else if (cursor.place != ModelCursor::kEnd) {
          Land(model, index, cursor, true, [](const auto&) { return true; });
        }
        break;
      }
      case 8: {  // previous
        store.MovePrevious(file);
        if (cursor.place == ModelCursor::kRecord) {
          const auto was = cursor.key;
          Land(model, index, cursor, false, [&](const auto& key) { return key < was; });
        } else if (cursor.place != ModelCursor::kBegin) {
          Land(model, index, cursor, false, [](const auto&) { return true; });
        }
        break;
      }
      case 9:
        store.MoveFirst(file);
        Land(model, index, cursor, true, [](const auto&) { return true; });
        break;
      case 10:
        store.MoveLast(file);
        Land(model, index, cursor, false, [](const auto&) { return true; });
        break;
      case 11:  // the other index
        index_of[f] = 1 - index;
        store.SetIndex(file, index_of[f] == 0 ? "Ind" : "Nom");
        cursor = {};
        break;
      case 12:
        ASSERT_EQ(store.Count(file), static_cast<long long>(model.records.size()));
        break;
      case 13: {  // seek a key a few records ahead, or one just beside it, as a list pass does
        const auto sorted = model.Sorted(index);
        std::size_t at = 0;
        while (at < sorted.size() && cursor.place == ModelCursor::kRecord &&
               sorted[at].first <= cursor.key) {
          ++at;
        }
        if (cursor.place == ModelCursor::kEnd) at = sorted.size();
        std::vector<std::string> values;
        if (at + 6 < sorted.size()) {
          values = sorted[at + static_cast<std::size_t>(pick(6))].first;
          values.pop_back();  // the insertion number
          values.resize(1 + static_cast<std::size_t>(pick(static_cast<int>(values.size()))));
          if (pick(4) == 0) values.back().back() = alphabet[pick(5)];
          ++near_seeks;
        } else {
          values = {text(1)};
        }
        seek(f, values, pick(3) == 0);
        break;
      }
    }
  };
  auto check = [&] {
    for (int g = 0; g < 2; ++g) {
      ASSERT_EQ(store.AtEnd(g + 1), cursors[g].place == ModelCursor::kEnd);
      ASSERT_EQ(store.AtBegin(g + 1), cursors[g].place == ModelCursor::kBegin);
      // The other file number's record may have gone through this one.
      const auto number = model.Current(cursors[g]);
      if (number) {
        ASSERT_EQ(store.Retrieve(g + 1), model.records.at(*number));
        ++records_seen;
      } else {
        ASSERT_THROW(store.Retrieve(g + 1), StoreError);
      }
    }
  };

  for (int i = 0; i < 80; ++i) act(0, 0);  // so that runs of moves have room
  for (int step = 0; step < 4000; ++step) {
    const int f = pick(2);
    if (pick(15) != 0) {
      const int action = pick(13);
      SCOPED_TRACE("step " + std::to_string(step) + " action " + std::to_string(action));
      act(f, action);
      check();
      if (HasFatalFailure()) return;
      continue;
    }
    // A long run of moves (or seeks just ahead) one way, and now and then a write or a
    // transaction step through the other file number.
    const bool forward = pick(4) != 0;
    bool in_transaction = false;
    for (int move = 0, moves = 10 + pick(40); move < moves; ++move) {
      SCOPED_TRACE("step " + std::to_string(step) + " move " + std::to_string(move));
      const int chance = pick(12);
      if (chance == 0) {
        act(1 - f, 2 * pick(2) + pick(2));  // insert, update or delete
      } else if (chance == 1) {
        in_transaction ? store.Commit(2 - f) : store.BeginTransaction(2 - f);
        in_transaction = !in_transaction;
      } else {
        const bool at_end = store.AtEnd(f + 1) || store.AtBegin(f + 1);
        act(f, at_end ? (forward ? 9 : 10) : !forward ? 8 : chance < 5 ? 13 : 6);
      }
      check();
      if (HasFatalFailure()) return;
    }
    if (in_transaction) store.Commit(2 - f);
  }
  EXPECT_GT(model.records.size(), 25u);
  EXPECT_GT(refused, 100);
  EXPECT_GT(records_seen, 10000);
  EXPECT_GT(near_seeks, 1000);
}

TEST_F(StoreTest, ShortValuesArePaddedWithBlanksAndNulSortsBelowEverything) {
  IndexedTableStore store(disks);
  Open(store, 3);
  for (const std::string record : {"A1      ", "AX  none", "B1      ", "A  firsA"}) {
    store.Insert(3, record);
  }
  store.SetIndex(3, "Ind");
  store.SeekEqual(3, {"A", "1"});  // "1" finds the code "1 "
  EXPECT_EQ(store.Retrieve(3), "A1      ");
  store.SeekGreater(3, {"A", std::string(1, '\0')});
  EXPECT_EQ(store.Retrieve(3), "A  firsA");
  store.SeekGreater(3, {"B"});
  EXPECT_TRUE(store.AtEnd(3));
  EXPECT_THROW(store.Retrieve(3), StoreError);
  store.MovePrevious(3);
  EXPECT_EQ(store.Retrieve(3), "B1      ");
}

TEST_F(StoreTest, AMoveStartsFromThePlaceWhereTheRecordWasFound) {
  IndexedTableStore store(disks);
  Open(store, 1);
  Open(store, 2);
  for (const std::string record : {"A01aaaaa", "A02bbbbb", "A09ccccc"}) store.Insert(1, record);
  store.SetIndex(1, "Ind");
  store.SetIndex(2, "Ind");
  store.SeekEqual(1, {"A", "01"});
  // Through file 2, the record moves away and a new one takes its key.
  store.SeekEqual(2, {"A", "01"});
  store.Update(2, "A05aaaaa");
  store.Insert(2, "A01newer");
  EXPECT_EQ(store.Retrieve(1), "A05aaaaa");
  store.MoveNext(1);
  EXPECT_EQ(store.Retrieve(1), "A01newer");
  store.MoveNext(1);
  EXPECT_EQ(store.Retrieve(1), "A02bbbbb");
}

TEST_F(StoreTest, RefusedWritesStoreNothingAndTransactionsRollBack) {
  {
    IndexedTableStore store(disks);
    Open(store, 1);
    store.SetIndex(1, "Ind");
    store.Insert(1, "A01xxdat");
    store.Insert(1, "A02yydat");
    try {
      store.Insert(1, "A01zzNEW");
      ADD_FAILURE() << "a duplicate unique key was stored";
    } catch (const StoreError& error) {
      EXPECT_EQ(error.file(), kDatabase);
      EXPECT_THAT(error.reason(), HasSubstr("univoco"));
    }
    store.SeekEqual(1, {"A", "02"});
    EXPECT_THROW(store.Update(1, "A01zzNEW"), StoreError);
    EXPECT_EQ(store.Retrieve(1), "A02yydat");
    EXPECT_EQ(store.Count(1), 2);

    // Writes through both file numbers of the database go back together.
    Open(store, 2);
    store.BeginTransaction(1);
    EXPECT_THROW(store.BeginTransaction(2), StoreError);
    store.Insert(1, "B01aaaaa");
    store.Insert(2, "B02bbbbb");
    store.Delete(1);  // A02
    store.Rollback(2);
    EXPECT_EQ(store.Count(1), 2);
    store.SeekEqual(1, {"A", "02"});
    EXPECT_EQ(store.Retrieve(1), "A02yydat");

    try {
      StoreTransaction left(store, 1);
      store.Insert(1, "B04ddddd");
      store.Insert(2, "B04eeeee");  // a duplicate: the transaction is left
      left.Commit();
    } catch (const StoreError&) {
    }
    EXPECT_EQ(store.Count(1), 2);

    StoreTransaction kept(store, 1);
    store.Insert(1, "B03ccccc");
    store.Update(1, "A02yyNEW");
    kept.Commit();
  }
  IndexedTableStore reopened(disks);
  Open(reopened, 1);
  EXPECT_EQ(reopened.Count(1), 3);
  reopened.SetIndex(1, "Ind");
  reopened.SeekEqual(1, {"A", "02"});
  EXPECT_EQ(reopened.Retrieve(1), "A02yyNEW");
}

TEST_F(StoreTest, ADifferentLayoutOrAForeignFileIsRefused) {
  {
    IndexedTableStore store(disks);
    Open(store, 1);
  }
  IndexedTableStore store(disks);
  EXPECT_THROW(store.OpenTable(kDatabase, "codici", {{{"TIPO", 1}, {"CODI", 3}}}, 1), StoreError);
  EXPECT_FALSE(store.IsOpen(1));
  home.Write("C/QVT/DATIQVT/ALTRO.MDB", std::string(4096, 'x'));
  EXPECT_THROW(store.OpenTable("DATIQVT\\ALTRO.MDB", "T", kLayout, 2), StoreError);
  Open(store, 1);
  EXPECT_THROW(store.SetIndex(1, "Nessuno"), StoreError);
  EXPECT_THROW(store.CreateIndex(1, "Ind", true, {"NOME"}), StoreError);
  EXPECT_THROW(store.CreateIndex(1, "Altro", false, {"MANCA"}), StoreError);
}

TEST_F(StoreTest, ColumnsCanBeQueriedByNameFromSqlite) {
  {
    IndexedTableStore store(disks);
    Open(store, 1);
    store.Insert(1, "A07ROdat");
    store.Insert(1, "B07PIdat");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT NOME FROM CODICI WHERE TIPO = 'B' AND CODI = '07'", -1,
                               &query, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))), "PI");
  EXPECT_EQ(sqlite3_step(query), SQLITE_DONE);
  sqlite3_finalize(query);
  sqlite3_close(db);
}

TEST_F(StoreTest, AWriteThatTheDiskRefusesIsReportedAndStoresNothing) {
  const RecordLayout layout{{{"NUMERO", 8}, {"DATI", 500}}};
  {
    IndexedTableStore store(disks);
    store.OpenTable(kDatabase, "GRANDE", layout, 1);
    store.Insert(1, "kept");
  }
  // In a child, so that the file size limit stays there.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(fs::file_size(DatabasePath()) + 8192), RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    IndexedTableStore store(disks);
    store.OpenTable(kDatabase, "GRANDE", layout, 1);
    try {
      StoreTransaction many(store, 1);
      for (int n = 0; n < 2000; ++n) store.Insert(1, std::to_string(10000000 + n));
      many.Commit();
    } catch (const StoreError& error) {
      const bool named =
          error.file() == kDatabase && error.reason().find("disco") != std::string::npos;
      ::_exit(named ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported as the disk's";
  IndexedTableStore store(disks);
  store.OpenTable(kDatabase, "GRANDE", layout, 1);
  EXPECT_EQ(store.Count(1), 1);
}

// A writer in a child process, to be killed at a moment of the test's choosing; `work` writes
// its progress to the pipe end it is given and does not return.
struct ChildWriter {
  pid_t pid = -1;
  int acks = -1;  // the pipe end to read its progress from
};
ChildWriter StartWriter(const std::function<void(int acks)>& work) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    work(ends[1]);
    ::_exit(1);
  }
  ::close(ends[1]);
  return {pid, ends[0]};
}

// A walk left open between moves must not hold back a write made meanwhile, through any file
// number: each is on disk when its call returns, even with the walk still to go on.
TEST_F(StoreTest, AWriteDuringAWalkIsOnDiskWhenItsCallReturns) {
  const ChildWriter child = StartWriter([&](int acks) {
    IndexedTableStore store(disks);
    Open(store, 1);
    Open(store, 2);
    for (const std::string record : {"A01aaaaa", "A02bbbbb", "A03ccccc", "A04ddddd"}) {
      store.Insert(1, record);
    }
    store.SetIndex(1, "Ind");
    store.SetIndex(2, "Ind");
    store.MoveFirst(1);
    store.MoveNext(1);
    store.Insert(2, "B01eeeee");
    store.MoveNext(1);
    store.SeekEqual(2, {"A", "04"});
    store.Update(2, "A04DDDDD");
    store.MoveNext(1);
    store.MoveNext(1);
    store.SeekEqual(2, {"A", "01"});
    store.Delete(2);
    store.MoveFirst(1);
    store.MoveNext(1);
    char ack = 1;
    if (::write(acks, &ack, 1) == 1) ::pause();
  });
  ASSERT_GE(child.pid, 0);
  char ack = 0;
  ASSERT_EQ(::read(child.acks, &ack, 1), 1);
  ::close(child.acks);
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  IndexedTableStore store(disks);
  Open(store, 1);
  store.SetIndex(1, "Ind");
  std::vector<std::string> records;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) records.push_back(store.Retrieve(1));
  EXPECT_THAT(records, ::testing::ElementsAre("A02bbbbb", "A03ccccc", "A04DDDDD", "B01eeeee"));
}

// Batches larger than SQLite's page cache, so that a batch reaches the file before its commit
// and a kill in the middle of one tests the journal.
TEST_F(StoreTest, AKilledWriterLeavesEveryCommittedBatchAndAReadableDatabase) {
  const RecordLayout layout{{{"NUMERO", 8}, {"DATI", 1992}}};
  auto record = [](int n) {
    return std::to_string(100000000 + n).substr(1) + std::string(1992, static_cast<char>(n % 251));
  };
  auto open = [&](IndexedTableStore& store) {
    store.OpenTable(kDatabase, "PESANTE", layout, 1);
    store.CreateIndex(1, "Numero", true, {"NUMERO"});
  };
  constexpr int kBatch = 4000;
  {
    IndexedTableStore store(disks);
    open(store);
  }
  const ChildWriter child = StartWriter([&](int acks) {
    IndexedTableStore store(disks);
    open(store);
    for (int batch = 0;; ++batch) {
      store.BeginTransaction(1);
      for (int i = 0; i < kBatch; ++i) store.Insert(1, record(batch * kBatch + i));
      store.Commit(1);
      if (::write(acks, &batch, sizeof batch) != sizeof batch) return;
    }
  });
  ASSERT_GE(child.pid, 0);
  const int acks = child.acks;
  // The kill comes at any moment of a batch.
  int acked = -1, batch = 0;
  ASSERT_EQ(::read(acks, &batch, sizeof batch), sizeof batch);
  const auto first = std::chrono::steady_clock::now();
  ASSERT_EQ(::read(acks, &batch, sizeof batch), sizeof batch);
  const auto one_batch = std::chrono::steady_clock::now() - first;
  acked = batch;
  std::this_thread::sleep_for(one_batch * (std::random_device()() % 100) / 100);
  ::kill(child.pid, SIGKILL);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  while (::read(acks, &batch, sizeof batch) == sizeof batch) acked = batch;
  ::close(acks);
  ASSERT_TRUE(WIFSIGNALED(status));

  IndexedTableStore store(disks);
  open(store);
  const long long count = store.Count(1);
  EXPECT_GE(count, (acked + 1) * kBatch);
  EXPECT_EQ(count % kBatch, 0) << "a batch was stored in part";
  store.SetIndex(1, "Numero");
  int n = 0;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1), ++n) {
    ASSERT_EQ(store.Retrieve(1), record(n));
  }
  EXPECT_EQ(n, count);
}

}  // namespace
}  // namespace qvt
