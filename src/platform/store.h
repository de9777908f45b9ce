// IndexedTableStore: the indexed record store of the plot table and the code table.
//
// A database file holds named tables of fixed-width text records. A record is stored whole, and
// its columns can be read by name from any SQLite tool (SELECT LOCA FROM DATI3NT). Each open
// table has a file number, its own current index and current record; tables stay open across a
// program hand-over until they are closed. Keys compare column by column as unsigned bytes;
// a key value shorter than its column is padded with blanks, and a NUL sorts below every stored
// character. Every write is durable when the call returns: a process killed afterwards, or in
// the middle of a later write, leaves it in place.
#pragma once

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

// The columns of a record, in order; a record is their texts run together.
struct RecordLayout {
  std::vector<ColumnLayout> columns;
  int Length() const;
};

class StoreTable;

class IndexedTableStore {
 public:
  explicit IndexedTableStore(const Disks& disks);
  ~IndexedTableStore();
  IndexedTableStore(const IndexedTableStore&) = delete;
  IndexedTableStore& operator=(const IndexedTableStore&) = delete;

  // Opens the table under the file number, creating the database file and the table when they
  // are missing. A table already open under the number is closed first. Throws StoreError for a
  // file that is no database of this store, or a table whose layout differs.
  void OpenTable(std::string_view database, std::string_view table, const RecordLayout& layout,
                 int file);
  bool IsOpen(int file) const;
  void Close(int file);
  void CloseAll();

  // Creates the index when it is missing. Column names match without regard to case.
  void CreateIndex(int file, std::string_view index, bool unique,
                   const std::vector<std::string>& columns);
  // The index becomes the order of seeks and moves; the position is then undefined until the
  // next seek or move.
  void SetIndex(int file, std::string_view index);

  // First record whose leading key columns equal (or are strictly greater than) the values;
  // AtEnd when there is none.
  void SeekEqual(int file, const std::vector<std::string>& values);
  void SeekGreater(int file, const std::vector<std::string>& values);
  void MoveFirst(int file);
  void MoveLast(int file);
  void MoveNext(int file);
  void MovePrevious(int file);
  bool AtEnd(int file) const;
  bool AtBegin(int file) const;

  // The whole current record. Throws StoreError when there is no current record.
  std::string Retrieve(int file) const;
  // Adds the record (padded or cut to the layout's length); the new record becomes current.
  // Throws StoreError, storing nothing, when a unique index already holds its key.
  void Insert(int file, std::string_view record);
  // Overwrites the current record; throws StoreError without a current record or on a
  // duplicate unique key.
  void Update(int file, std::string_view record);
  // Removes the current record; the position moves to the record that followed it.
  void Delete(int file);

  // Groups the writes of one file number into one durable step: all of them or none.
  void BeginTransaction(int file);
  void Commit(int file);
  void Rollback(int file);

  // Number of records of the table.
  long long Count(int file) const;

 private:
  StoreTable& Table(int file) const;

  const Disks& disks_;
  std::map<int, std::unique_ptr<StoreTable>> tables_;
};

// What the repair tool did: records that could be read into the new database, and the name
// that the damaged file keeps beside it (empty when the file was sound and is untouched).
struct RepairResult {
  long long saved = 0;
  std::string damaged_copy;
};

// Copies every record that can still be read into a new database with the same tables and
// indexes, keeps the damaged file beside it, and puts the new one in its place.
RepairResult RepairDatabase(const fs::path& database);
// Compacts the database in place; the old file stays until the compacted one is complete.
void CompactDatabase(const fs::path& database);

}  // namespace qvt
