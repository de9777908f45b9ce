// Placeholder until the SQLite store lands.
#include "platform/store.h"

#include "platform/errors.h"

namespace qvt {

class StoreTable {};

int RecordLayout::Length() const {
  int length = 0;
  for (const auto& column : columns) length += column.width;
  return length;
}

IndexedTableStore::IndexedTableStore(const Disks& disks) : disks_(disks) {}
IndexedTableStore::~IndexedTableStore() = default;
void IndexedTableStore::OpenTable(std::string_view database, std::string_view, const RecordLayout&,
                                  int) {
  throw StoreError(std::string(database), "archivio non disponibile");
}
bool IndexedTableStore::IsOpen(int file) const { return tables_.contains(file); }
void IndexedTableStore::Close(int file) { tables_.erase(file); }
void IndexedTableStore::CloseAll() { tables_.clear(); }
StoreTable& IndexedTableStore::Table(int) const { throw StoreError("", "archivio non aperto"); }
void IndexedTableStore::CreateIndex(int file, std::string_view, bool,
                                    const std::vector<std::string>&) {
  Table(file);
}
void IndexedTableStore::SetIndex(int file, std::string_view) { Table(file); }
void IndexedTableStore::SeekEqual(int file, const std::vector<std::string>&) { Table(file); }
void IndexedTableStore::SeekGreater(int file, const std::vector<std::string>&) { Table(file); }
void IndexedTableStore::MoveFirst(int file) { Table(file); }
void IndexedTableStore::MoveLast(int file) { Table(file); }
void IndexedTableStore::MoveNext(int file) { Table(file); }
void IndexedTableStore::MovePrevious(int file) { Table(file); }
bool IndexedTableStore::AtEnd(int file) const {
  Table(file);
  return true;
}
bool IndexedTableStore::AtBegin(int file) const {
  Table(file);
  return true;
}
std::string IndexedTableStore::Retrieve(int file) const {
  Table(file);
  return {};
}
void IndexedTableStore::Insert(int file, std::string_view) { Table(file); }
void IndexedTableStore::Update(int file, std::string_view) { Table(file); }
void IndexedTableStore::Delete(int file) { Table(file); }
void IndexedTableStore::BeginTransaction(int file) { Table(file); }
void IndexedTableStore::Commit(int file) { Table(file); }
void IndexedTableStore::Rollback(int file) { Table(file); }
long long IndexedTableStore::Count(int file) const {
  Table(file);
  return 0;
}
RepairResult RepairDatabase(const fs::path& database) {
  throw StoreError(database.string(), "non disponibile");
}
void CompactDatabase(const fs::path& database) {
  throw StoreError(database.string(), "non disponibile");
}

}  // namespace qvt
