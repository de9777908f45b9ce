// The record store as a thin cursor over SQLite. A table keeps each record whole in one blob,
// and each column an index orders by is a virtual generated column (a substring of the blob),
// so that indexes are SQLite indexes over those columns and compare as bytes (BINARY collation). A
// file number's position is the current record's key values and rowid: a move is an indexed search
// from there, so that it stays right whatever was written since. Moving on is a walk: the search
// for the next record is left open and stepped again by the following moves (and by seeks just
// ahead), as long as nothing has been written meanwhile.
#include "platform/store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <compare>
#include <optional>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/store_schema.h"
#include "platform/store_sqlite.h"
#include "platform/text.h"

namespace qvt {

int RecordLayout::Length() const {
  int length = 0;
  for (const auto& column : columns) length += column.width;
  return length;
}

namespace {

// Where a file number stands.
enum class Place { kNowhere, kRecord, kBegin, kEnd };

// A seek of a key just ahead of the current record, as a walk over a list of keys in key order
// makes, first tries this many steps forward.
constexpr int kSeekAheadSteps = 4;

}  // namespace

class StoreTable {
 public:
  StoreTable(std::shared_ptr<StoreDatabase> database, std::string table, RecordLayout layout)
      : db_(std::move(database)),
        table_(std::move(table)),
        records_(RecordsOf(*db_, table_)),
        layout_(std::move(layout)) {
    for (int offset = 0; const auto& column : layout_.columns) {
      offsets_.push_back(offset);
      offset += column.width;
    }
    SetOrder({}, {}, false);
  }

  StoreDatabase& db() const { return *db_; }

  void CreateIndex(std::string_view index, bool unique, const std::vector<std::string>& names) {
    if (!IsStoreName(index)) Fail("nome di indice non valido");
    if (names.empty() || names.size() > 5) Fail("un indice ha da 1 a 5 colonne");
    std::vector<int> columns;
    for (const auto& name : names) columns.push_back(ColumnOf(name));
    const std::string sql_name = IndexSqlName(table_, index);
    if (const auto existing = IndexColumns(sql_name)) {
      if (*existing != columns)
        Fail("indice " + std::string(index) + " esistente su altre colonne");
      return;
    }
    AddKeyColumns(*db_, table_, layout_, columns);
    std::string sql = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      QuoteName(sql_name) + " ON " + QuoteName(records_) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      sql += (i ? ", " : "") + QuoteName(layout_.columns[columns[i]].name);
    }
    db_->Execute(sql + ")");
  }

  void SetIndex(std::string_view index) {
    const auto columns = IsStoreName(index) ? IndexColumns(IndexSqlName(table_, index))
                                            : std::optional<std::vector<int>>();
    if (!columns) Fail("indice " + std::string(index) + " inesistente");
    SetOrder(std::string(index), *columns, IndexIsUnique(IndexSqlName(table_, index)));
  }

  void Seek(const std::vector<std::string>& values, bool greater) {
    if (index_.empty()) Fail("nessun indice scelto per la ricerca");
    if (values.size() > key_.size()) Fail("troppi valori per l'indice " + index_);
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < values.size(); ++i) wanted.push_back(Padded(values[i], key_[i]));
    if (SeekAhead(wanted, greater)) {
      far_seeks_ = 0;
      return;
    }
    ++far_seeks_;
    Find(wanted, greater);
  }

  void MoveFirst() { Find({}, false); }
  void MoveLast() { Land(Prepared(last_), Place::kBegin); }

  // The next record is one with the same key and a larger rowid, or else the first with a
  // greater key: indexed searches both, however many records share the key. In a unique index
  // no other record has the key, unless a write came since it was read. A walk that still
  // stands on the current record simply steps on.
  void MoveNext() {
    if (place_ == Place::kEnd) return;
    if (place_ != Place::kRecord) return MoveFirst();
    if (!Walking()) BindPosition(StartWalk(MayShareKey() ? same_key_ : greater_key_));
    const bool same_key = walk_ == same_key_.statement;
    if (StepWalk()) return;
    if (same_key && !key_.empty()) {
      BindPosition(StartWalk(greater_key_));
      if (StepWalk()) return;
    }
    StopAt(Place::kEnd);
  }

  void MovePrevious() {
    if (place_ == Place::kBegin) return;
    if (place_ != Place::kRecord) return MoveLast();
    if (MayShareKey() && Land(BindPosition(Prepared(previous_same_)), Place::kBegin)) return;
    if (!key_.empty()) Land(BindPosition(Prepared(previous_greater_)), Place::kBegin);
  }

  bool AtEnd() const { return place_ == Place::kEnd; }
  bool AtBegin() const { return place_ == Place::kBegin; }

  std::string Retrieve() const {
    RequireRecord();
    if (record_version_ == db_->Version()) return record_;
    StoreStatement& query = db_->Cached("SELECT " + QuoteName(kRecordColumn) + " FROM " +
                                        QuoteName(records_) + " WHERE rowid = ?1");
    query.BindInt(1, rowid_);
    if (!query.Step()) Fail("nessun record corrente");
    std::string record = query.Bytes(0);
    query.Reset();
    return record;
  }

  void Insert(std::string_view record) {
    StoreStatement& insert = db_->Cached("INSERT INTO " + QuoteName(records_) + " (" +
                                         QuoteName(kRecordColumn) + ") VALUES (?1)");
    insert.BindBlob(1, Fitted(record));
    db_->Changed();
    insert.Step();
  }

  void Update(std::string_view record) {
    RequireRecord();
    StoreStatement& update = db_->Cached("UPDATE " + QuoteName(records_) + " SET " +
                                         QuoteName(kRecordColumn) + " = ?1 WHERE rowid = ?2");
    update.BindBlob(1, Fitted(record)).BindInt(2, rowid_);
    db_->Changed();
    update.Step();
    if (sqlite3_changes(db_->handle()) == 0) Fail("nessun record corrente");
    // The record keeps its rowid; its key may have moved it in the order.
    Land(Prepared(by_rowid_).BindInt(1, rowid_), Place::kEnd);
  }

  void Delete() {
    RequireRecord();
    StoreStatement& erase = db_->Cached("DELETE FROM " + QuoteName(records_) + " WHERE rowid = ?1");
    erase.BindInt(1, rowid_);
    db_->Changed();
    erase.Step();
    if (sqlite3_changes(db_->handle()) == 0) Fail("nessun record corrente");
    MoveNext();
  }

  long long Count() const {
    StoreStatement& count = db_->Cached("SELECT count(*) FROM " + QuoteName(records_));
    count.Step();
    const long long n = count.Int(0);
    count.Reset();
    return n;
  }

  [[noreturn]] void Fail(const std::string& reason) const { throw StoreError(db_->name(), reason); }

 private:
  int ColumnOf(std::string_view name) const {
    const std::string wanted = Upper(name);
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
      if (Upper(layout_.columns[i].name) == wanted) return static_cast<int>(i);
    }
    Fail("colonna " + std::string(name) + " inesistente nella tabella " + table_);
  }

  bool IndexIsUnique(const std::string& sql_name) const {
    StoreStatement& query =
        db_->Cached("SELECT \"unique\" FROM pragma_index_list(?1) WHERE name = ?2 COLLATE NOCASE");
    query.BindText(1, records_).BindText(2, sql_name);
    const bool unique = query.Step() && query.Int(0) != 0;
    query.Reset();
    return unique;
  }

  // The layout columns of an SQLite index, or nothing when there is no such index.
  std::optional<std::vector<int>> IndexColumns(const std::string& sql_name) const {
    StoreStatement& query = db_->Cached("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    query.BindText(1, sql_name);
    std::vector<int> columns;
    while (query.Step()) columns.push_back(ColumnOf(query.Bytes(0)));
    if (columns.empty()) return std::nullopt;
    return columns;
  }

  // The queries of an order: key columns then rowid, so that equal keys keep a fixed order.
  // Each query also reads the record, which the table row gives at no extra cost.
  void SetOrder(std::string index, std::vector<int> key, bool unique) {
    StopAt(Place::kNowhere);
    index_ = std::move(index);
    key_ = std::move(key);
    unique_ = unique;
    // The key values come out of the record here, not from SQLite's generated columns.
    const std::string columns =
        "SELECT rowid, " + QuoteName(kRecordColumn) + " FROM " + QuoteName(records_);
    by_rowid_ = {columns + " WHERE rowid = ?1", nullptr};
    select_ = columns;
    if (!index_.empty()) select_ += " INDEXED BY " + QuoteName(IndexSqlName(table_, index_));
    const std::string rowid_mark = "?" + std::to_string(key_.size() + 1);
    order_up_ = " ORDER BY " + KeyList(key_.size(), true);
    std::string order_down = " ORDER BY ";
    for (const int column : key_) order_down += QuoteName(layout_.columns[column].name) + " DESC, ";
    order_down += "rowid DESC";
    const std::string same = " WHERE " + SameKey(key_.size());
    const std::string keys = "(" + KeyList(key_.size(), false) + ")";
    last_ = {select_ + order_down + " LIMIT 1", nullptr};
    same_key_ = {select_ + same + "rowid > " + rowid_mark + " ORDER BY rowid"};
    previous_same_ = {select_ + same + "rowid < " + rowid_mark + " ORDER BY rowid DESC LIMIT 1",
                      nullptr};
    greater_key_ = {select_ + " WHERE " + keys + " > (" + Marks(key_.size()) + ")" + order_up_};
    previous_greater_ = {
        select_ + " WHERE " + keys + " < (" + Marks(key_.size()) + ")" + order_down + " LIMIT 1",
        nullptr};
    seek_equal_ = {};
    seek_greater_ = {};
    keys_.clear();
  }

  // "K1 = ?1 AND K2 = ?2 AND " for the first `count` key columns.
  std::string SameKey(std::size_t count) const {
    std::string same;
    for (std::size_t i = 0; i < count; ++i) {
      same += QuoteName(layout_.columns[key_[i]].name) + " = ?" + std::to_string(i + 1) + " AND ";
    }
    return same;
  }

  // A query of the order, prepared on first use.
  struct Query {
    std::string sql;
    StoreStatement* statement = nullptr;
  };
  StoreStatement& Prepared(Query& query) {
    if (query.statement == nullptr) query.statement = &db_->Cached(query.sql);
    return query.statement->Restart();
  }

  std::string KeyList(std::size_t count, bool with_rowid) const {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
      list += (i ? ", " : "") + QuoteName(layout_.columns[key_[i]].name);
    }
    if (with_rowid) list += list.empty() ? "rowid" : ", rowid";
    return list;
  }

  static std::string Marks(std::size_t count) {
    std::string marks;
    for (std::size_t i = 1; i <= count; ++i) marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return marks;
  }

  StoreStatement& BindPosition(StoreStatement& query) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
      query.BindText(static_cast<int>(i + 1), keys_[i]);
    if (sqlite3_bind_parameter_count(query.handle()) > static_cast<int>(keys_.size())) {
      query.BindInt(static_cast<int>(keys_.size() + 1), rowid_);
    }
    return query;
  }

  // Takes the query's one row as the new position, or `missing` when it found none (the
  // position is kept for a second try until then); true when it found a record.
  bool Land(StoreStatement& query, Place missing) {
    EndWalk();
    if (!query.Step()) {
      place_ = missing;
      return false;
    }
    Take(query);
    query.Reset();
    return true;
  }

  // The row the query stands on becomes the current record.
  void Take(const StoreStatement& query) {
    rowid_ = query.Int(0);
    record_ = query.Bytes(1);
    record_version_ = db_->Version();
    keys_.resize(key_.size());
    for (std::size_t i = 0; i < key_.size(); ++i) {
      keys_[i] = record_.substr(static_cast<std::size_t>(offsets_[key_[i]]),
                                static_cast<std::size_t>(layout_.columns[key_[i]].width));
    }
    place_ = Place::kRecord;
  }

  // The first record whose leading key columns are at or after the wanted values (strictly
  // after, for `greater`), found as the start of a walk: every record after it in the order
  // satisfies the search too, so the walk's next rows are the next records.
  void Find(const std::vector<std::string>& wanted, bool greater) {
    WalkQuery& query = (greater ? seek_greater_ : seek_equal_)[wanted.size()];
    if (query.sql.empty()) {
      query.sql = select_;
      if (!wanted.empty()) {
        query.sql += " WHERE (" + KeyList(wanted.size(), false) + (greater ? ") > (" : ") >= (") +
                     Marks(wanted.size()) + ")";
      }
      query.sql += order_up_;
    }
    StoreStatement& walk = StartWalk(query);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      walk.BindText(static_cast<int>(i + 1), wanted[i]);
    }
    if (!StepWalk() || (!greater && LeadingKeyAgainst(wanted) != 0)) StopAt(Place::kEnd);
  }

  // A seek a little ahead of the current record, as a pass over a list of keys in key order
  // makes, steps the walk on to it: every record before the current one has a key no greater,
  // so the first that matches comes after it. False, for the indexed search, when the walk has
  // lost its place or the key is not that near. Each step may read a page, so after seeks that
  // went further the try is made only at the 1st, 2nd, 4th, 8th... of them: seeks in no order
  // pay next to nothing for it.
  bool SeekAhead(const std::vector<std::string>& wanted, bool greater) {
    if (wanted.empty() || !Walking()) return false;
    if (far_seeks_ != 0 && !std::has_single_bit(far_seeks_)) return false;
    if (greater ? LeadingKeyAgainst(wanted) > 0 : LeadingKeyAgainst(wanted) >= 0) return false;
    for (int step = 0; step < kSeekAheadSteps; ++step) {
      MoveNext();
      if (place_ != Place::kRecord) return true;
      const auto order = LeadingKeyAgainst(wanted);
      if (greater ? order > 0 : order == 0) return true;
      if (order > 0) {  // past the key: no record has it
        StopAt(Place::kEnd);
        return true;
      }
    }
    return false;
  }

  // The current record's first key columns against the values, compared as bytes.
  std::strong_ordering LeadingKeyAgainst(const std::vector<std::string>& values) const {
    return std::lexicographical_compare_three_way(
        keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(values.size()), values.begin(),
        values.end());
  }

  // A walk's query, prepared on first use and kept by this file number alone, since a walk is
  // left open between calls.
  struct WalkQuery {
    std::string sql;
    HeldStatement* statement = nullptr;
  };
  StoreStatement& StartWalk(WalkQuery& query) {
    EndWalk();
    if (query.statement == nullptr) {
      std::unique_ptr<HeldStatement>& held = held_[query.sql];
      if (!held) held = std::make_unique<HeldStatement>(*db_, query.sql);
      query.statement = held.get();
    }
    walk_ = query.statement;
    return walk_->Restart();
  }

  // The walk goes on only from the row it last gave, while that is the current record as it
  // was read: any other move ends it, and a write or a transaction step resets it.
  bool Walking() const {
    return walk_ != nullptr && place_ == Place::kRecord && record_version_ == db_->Version() &&
           walk_->Pending();
  }

  // False, with the walk ended, when it has no more rows.
  bool StepWalk() {
    if (!walk_->Step()) {
      walk_ = nullptr;
      return false;
    }
    Take(*walk_);
    return true;
  }

  void EndWalk() {
    if (walk_ != nullptr) walk_->Reset();
    walk_ = nullptr;
  }

  void StopAt(Place place) {
    EndWalk();
    place_ = place;
  }

  bool MayShareKey() const { return !unique_ || record_version_ != db_->Version(); }

  void RequireRecord() const {
    if (place_ != Place::kRecord) Fail("nessun record corrente");
  }

  std::string Padded(const std::string& value, int column) const {
    const auto width = static_cast<std::size_t>(layout_.columns[column].width);
    if (value.size() >= width) return value;
    return value + std::string(width - value.size(), ' ');
  }

  std::string Fitted(std::string_view record) const {
    std::string fitted(record.substr(0, static_cast<std::size_t>(layout_.Length())));
    fitted.resize(static_cast<std::size_t>(layout_.Length()), ' ');
    return fitted;
  }

  std::shared_ptr<StoreDatabase> db_;
  std::string table_;
  std::string records_;  // the SQLite table of its records
  RecordLayout layout_;
  std::vector<int> offsets_;  // of each column in the record
  std::string index_;
  std::vector<int> key_;  // layout columns of the current index
  bool unique_ = false;
  std::string select_, order_up_;
  Query by_rowid_, last_, previous_same_, previous_greater_;
  WalkQuery same_key_, greater_key_;                            // the searches for the next record
  std::array<WalkQuery, 6> seek_equal_, seek_greater_;          // by number of values
  std::map<std::string, std::unique_ptr<HeldStatement>> held_;  // this file number's walks
  HeldStatement* walk_ = nullptr;  // the walk whose last row is the current record
  unsigned far_seeks_ = 0;         // seeks since the last one found just ahead
  Place place_ = Place::kNowhere;
  std::vector<std::string> keys_;  // the current record's key values
  long long rowid_ = 0;
  std::string record_;  // the current record as read, while the database has not changed
  std::uint64_t record_version_ = 0;
};

IndexedTableStore::IndexedTableStore(const Disks& disks) : disks_(disks) {}
IndexedTableStore::~IndexedTableStore() = default;

void IndexedTableStore::OpenTable(std::string_view database, std::string_view table,
                                  const RecordLayout& layout, int file) {
  Close(file);
  const fs::path path = disks_.Resolve(database);
  std::shared_ptr<StoreDatabase> db = databases_[path].lock();
  if (!db) {
    db = std::make_shared<StoreDatabase>(path, std::string(database),
                                         StoreDatabase::Options{.create = true});
    databases_[path] = db;
  }
  std::string name = OpenStoredTable(*db, table, layout);
  tables_[file] = std::make_unique<StoreTable>(std::move(db), std::move(name), layout);
}

bool IndexedTableStore::IsOpen(int file) const { return tables_.contains(file); }

void IndexedTableStore::Close(int file) {
  tables_.erase(file);
  std::erase_if(databases_, [](const auto& entry) { return entry.second.expired(); });
}

void IndexedTableStore::CloseAll() {
  tables_.clear();
  databases_.clear();
}

void IndexedTableStore::CloseDatabase(const fs::path& database) {
  std::error_code error;
  const fs::path wanted = fs::weakly_canonical(database, error);
  std::erase_if(tables_, [&](const auto& entry) {
    std::error_code ignored;
    return fs::weakly_canonical(entry.second->db().path(), ignored) == wanted;
  });
  std::erase_if(databases_, [](const auto& entry) { return entry.second.expired(); });
}

StoreTable& IndexedTableStore::Table(int file) const {
  const auto found = tables_.find(file);
  if (found == tables_.end()) {
    throw StoreError("#" + std::to_string(file), "archivio non aperto");
  }
  return *found->second;
}

void IndexedTableStore::CreateIndex(int file, std::string_view index, bool unique,
                                    const std::vector<std::string>& columns) {
  Table(file).CreateIndex(index, unique, columns);
}
void IndexedTableStore::SetIndex(int file, std::string_view index) { Table(file).SetIndex(index); }
void IndexedTableStore::SeekEqual(int file, const std::vector<std::string>& values) {
  Table(file).Seek(values, false);
}
void IndexedTableStore::SeekGreater(int file, const std::vector<std::string>& values) {
  Table(file).Seek(values, true);
}
void IndexedTableStore::MoveFirst(int file) { Table(file).MoveFirst(); }
void IndexedTableStore::MoveLast(int file) { Table(file).MoveLast(); }
void IndexedTableStore::MoveNext(int file) { Table(file).MoveNext(); }
void IndexedTableStore::MovePrevious(int file) { Table(file).MovePrevious(); }
bool IndexedTableStore::AtEnd(int file) const { return Table(file).AtEnd(); }
bool IndexedTableStore::AtBegin(int file) const { return Table(file).AtBegin(); }
std::string IndexedTableStore::Retrieve(int file) const { return Table(file).Retrieve(); }
void IndexedTableStore::Insert(int file, std::string_view record) { Table(file).Insert(record); }
void IndexedTableStore::Update(int file, std::string_view record) { Table(file).Update(record); }
void IndexedTableStore::Delete(int file) { Table(file).Delete(); }

void IndexedTableStore::BeginTransaction(int file) {
  StoreTable& table = Table(file);
  if (!sqlite3_get_autocommit(table.db().handle()))
    table.Fail(std::string("transazione già aperta"_pc));
  table.db().Execute("BEGIN IMMEDIATE");
}

void IndexedTableStore::Commit(int file) {
  StoreDatabase& db = Table(file).db();
  if (sqlite3_get_autocommit(db.handle())) return;
  try {
    db.Execute("COMMIT");
  } catch (const StoreError&) {
    // A commit that cannot reach the disk keeps none of the transaction's writes.
    db.Changed();
    if (!sqlite3_get_autocommit(db.handle()))
      sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void IndexedTableStore::Rollback(int file) {
  StoreDatabase& db = Table(file).db();
  db.Changed();
  if (!sqlite3_get_autocommit(db.handle())) db.Execute("ROLLBACK");
}

long long IndexedTableStore::Count(int file) const { return Table(file).Count(); }

}  // namespace qvt
