// IndexedTableStore: the indexed record store of the plot table and the code table.
//
// A database file holds named tables of fixed-width text records. A record is stored whole, and
// its columns can be read by name from any SQLite tool (SELECT LOCA FROM DATI3NT). Each open
// table has a file number, its own current index and current record; tables stay open across a
// program hand-over until they are closed. Keys compare column by column as unsigned bytes;
// a key value shorter than its column is padded with blanks, and a NUL sorts below every stored
// character. Every write is durable when the call returns (inside a transaction, when Commit
// returns): a process killed afterwards, or in the middle of a later write, leaves it in place.
// A database is kept locked while any of its tables is open, so no other program can open it
// in the meantime; the store holds only the current records in memory, whatever the table's
// size. Names of tables, columns and indexes are letters, digits and "_".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disks.h"

namespace qvt {

struct ColumnLayout {
  std::string name;
  int width = 0;
};

// The columns of a record, in order; a record is their texts run together. Any byte may stand
// in a record, NUL included.
struct RecordLayout {
  std::vector<ColumnLayout> columns;
  int Length() const;
};

class StoreTable;
class StoreDatabase;

// Thrown failures are StoreError (errors.h): they name the database as the caller wrote it and
// give an Italian reason. A write that fails has stored nothing.
class IndexedTableStore {
 public:
  explicit IndexedTableStore(const Disks& disks);
  ~IndexedTableStore();
  IndexedTableStore(const IndexedTableStore&) = delete;
  IndexedTableStore& operator=(const IndexedTableStore&) = delete;

  // Opens the table under the file number, creating the database file and the table when they
  // are missing; `database` is a DOS path. A table already open under the number is closed
  // first. Until SetIndex the order is that of insertion. Throws StoreError for a file that is
  // no database of this store, or a table whose layout differs from the one it was made with.
  // File numbers open on one database share its connection: each sees the others' writes.
  void OpenTable(std::string_view database, std::string_view table, const RecordLayout& layout,
                 int file);
  bool IsOpen(int file) const;
  void Close(int file);
  void CloseAll();
  // Closes every file number open on the database file (a Linux path), so that a tool can
  // work on it; the file numbers are then no longer open.
  void CloseDatabase(const fs::path& database);

  // Creates the index when it is missing (unique ones refuse a duplicate key). Column names
  // match without regard to case. Throws StoreError when an index of that name already exists
  // over other columns, or when a unique index cannot be made because of duplicate keys.
  void CreateIndex(int file, std::string_view index, bool unique,
                   const std::vector<std::string>& columns);
  // The index (name without regard to case) becomes the order of seeks and moves; there is
  // then no current record until the next seek or move.
  void SetIndex(int file, std::string_view index);

  // First record whose leading key columns equal (or are strictly greater than) the values,
  // one value for each of the first columns of the current index; a value shorter than its
  // column is taken padded with blanks. Keys compare as unsigned bytes, so NUL sorts below
  // every character. AtEnd, and no current record, when there is none.
  void SeekEqual(int file, const std::vector<std::string>& values);
  void SeekGreater(int file, const std::vector<std::string>& values);
  // Moves in the order of the current index. Past the last record AtEnd is true, before the
  // first AtBegin is true, and there is no current record; MoveNext from AtBegin (or before any
  // move) gives the first record, MovePrevious from AtEnd the last. Moves start from the
  // current record's place in the order, so they stay right after inserts, updates and deletes
  // made through this or any other file number.
  void MoveFirst(int file);
  void MoveLast(int file);
  void MoveNext(int file);
  void MovePrevious(int file);
  bool AtEnd(int file) const;
  bool AtBegin(int file) const;

  // The whole current record, as stored. Throws StoreError when there is no current record
  // (or it was deleted through another file number).
  std::string Retrieve(int file) const;
  // Adds the record (padded with blanks or cut to the layout's length). The position does not
  // change. Throws StoreError, storing nothing, when a unique index already holds its key.
  void Insert(int file, std::string_view record);
  // Overwrites the current record, which stays current at its new place in the order; throws
  // StoreError without a current record or on a duplicate unique key (the record is unchanged).
  void Update(int file, std::string_view record);
  // Removes the current record; the position moves to the record that followed it in the
  // current order (AtEnd when it was the last).
  void Delete(int file);

  // Groups the writes on the file number's database (through any of its file numbers) into one
  // durable step: Commit keeps all of them, Rollback or a failed Commit none. Without it, each
  // write is durable on its own. Closing the database's last file number rolls back.
  void BeginTransaction(int file);
  void Commit(int file);
  void Rollback(int file);

  // Number of records of the table.
  long long Count(int file) const;

 private:
  StoreTable& Table(int file) const;

  const Disks& disks_;
  std::map<int, std::unique_ptr<StoreTable>> tables_;
  std::map<fs::path, std::weak_ptr<StoreDatabase>> databases_;
};

// A transaction for the length of a scope: rolled back when the scope is left before Commit,
// by a failure or by leaving the program from deep inside.
class StoreTransaction {
 public:
  StoreTransaction(IndexedTableStore& store, int file) : store_(store), file_(file) {
    store_.BeginTransaction(file_);
  }
  ~StoreTransaction() {
    if (open_) {
      try {
        store_.Rollback(file_);
      } catch (...) {  // the file may be closed already, which rolled it back
      }
    }
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  void Commit() {
    open_ = false;
    store_.Commit(file_);
  }

 private:
  IndexedTableStore& store_;
  int file_;
  bool open_ = true;
};

// What the repair tool did. A sound file is left as it is: `saved` counts its records and
// `damaged_copy` is empty. Otherwise `saved` is the number of records that could be read into
// the new database, and `damaged_copy` the name of the damaged file, kept beside it.
struct RepairResult {
  long long saved = 0;
  std::string damaged_copy;
};

// Copies every record that can still be read into a new database with the same tables and
// indexes, keeps the damaged file beside it (NAME.DAN, or .DA1 to .DA9 when that is taken), and
// puts the new one in its place. The new file is complete on disk before anything is renamed;
// on failure (StoreError) the file is left as it was. A file whose first page, which holds the
// tables' definitions, is unreadable cannot be repaired.
RepairResult RepairDatabase(const fs::path& database);

// What compaction did: the file's size before and after, and the records it holds.
struct CompactionResult {
  std::uintmax_t bytes_before = 0;
  std::uintmax_t bytes_after = 0;
  long long records = 0;
};

// Compacts the database: a compact copy is built beside it, checked to hold every record,
// synced and renamed over it. A damaged file is refused (StoreError) and left as it is.
CompactionResult CompactDatabase(const fs::path& database);

}  // namespace qvt
