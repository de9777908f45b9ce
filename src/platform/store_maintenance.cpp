/*
 * Compacts a store database, with helpers that repair also uses. The old file is checked and its
 * records counted, SQLite writes a packed copy, and that copy must pass the same check and count
 * before it replaces the original.
 */
#include "platform/store_maintenance.h"

#include "platform/errors.h"
#include "platform/store_schema.h"
#include "platform/store_sqlite.h"
#include "platform/text.h"

namespace qvt {
fs::path Beside(const fs::path& database, std::string_view extension) {
  // Only the stem is capitalised: dati.db with .$$$ gives DATI.$$$. Staying in the same folder
  // lets a later rename replace the database in one step.
  return database.parent_path() / (Upper(database.stem().string()) + std::string(extension));
}

void RemoveWithJournal(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  fs::remove(fs::path(path.string() + "-journal"), ignored);
}

void CheckPresent(const fs::path& database) {
  std::error_code error;
  if (!fs::is_regular_file(database, error)) {
    throw StoreError(database.string(), "archivio inesistente");
  }
}

bool Sound(StoreDatabase& db) {
  try {
    StoreStatement check(db, "PRAGMA integrity_check");
    // A sound file gives exactly one row, ok; a second row counts as damage.
    return check.Step() && check.Bytes(0) == "ok" && !check.Step();
  } catch (const StoreError&) {
    return false;
  }
}

long long CountRecords(StoreDatabase& db) {
  long long count = 0;
  for (const auto& table : StoredTables(db)) {
    count += db.QueryInt("SELECT count(*) FROM " + QuoteName(RecordsOf(db, table.name)));
  }
  return count;
}

void PutInPlace(const fs::path& finished, const fs::path& database) {
  // Contents must reach the disk before the rename, or a crash could leave the database name on
  // incomplete data.
  SyncFile(finished, database.string());
  std::error_code error;
  fs::rename(finished, database, error);
  if (error) throw StoreError(database.string(), "impossibile sostituire l'archivio");
  SyncFolder(database.parent_path());
}

CompactionResult CompactDatabase(const fs::path& database) {
  CheckPresent(database);
  const std::string name = database.string();
  const fs::path compact = Beside(database, ".$$$");
  CompactionResult result;
  result.bytes_before = fs::file_size(database);
  // VACUUM INTO fails if its target already holds data, such as a leftover from an interrupted
  // run.
  RemoveWithJournal(compact);
  try {
    {
      StoreDatabase old(database, name, {.create = false});
      if (!Sound(old)) {
        throw StoreError(name, "archivio danneggiato: eseguire prima la riparazione");
      }
      result.records = CountRecords(old);
      StoreStatement vacuum(old, "VACUUM INTO ?1");
      vacuum.BindText(1, compact.string());
      vacuum.Step();
    }
    {
      StoreDatabase made(compact, name, {.create = false});
      if (!Sound(made) || CountRecords(made) != result.records) {
        throw StoreError(name, "copia compattata incompleta; archivio lasciato com'era");
      }
    }
    PutInPlace(compact, database);
  } catch (...) {
    // If only the folder sync failed, the rename has already moved the copy, so this finds nothing
    // to remove.
    RemoveWithJournal(compact);
    throw;
  }
  result.bytes_after = fs::file_size(database);
  return result;
}

}  // namespace qvt
