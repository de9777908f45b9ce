// Repair and compaction of a store database. Both build the new file beside the old one, sync
// it and only then rename it into place, so that a failure or a crash at any point leaves the
// user with at least what there was before.
#include <unistd.h>

#include <cctype>
#include <functional>
#include <limits>
#include <optional>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/store.h"
#include "platform/store_schema.h"
#include "platform/store_sqlite.h"

namespace qvt {
namespace {

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// A name beside the database with another extension, in capitals as new files are.
fs::path Beside(const fs::path& database, std::string_view extension) {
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

// True when SQLite finds nothing wrong with the file, its tables or its indexes.
bool Sound(StoreDatabase& db) {
  try {
    StoreStatement check(db, "PRAGMA integrity_check");
    return check.Step() && check.Bytes(0) == "ok" && !check.Step();
  } catch (const StoreError&) {
    return false;
  }
}

long long CountRecords(StoreDatabase& db) {
  long long count = 0;
  for (const auto& table : StoredTables(db)) {
    count += db.QueryInt("SELECT count(*) FROM " + QuoteName(table.name));
  }
  return count;
}

// Moves the finished file into place and makes the rename durable.
void PutInPlace(const fs::path& finished, const fs::path& database) {
  SyncFile(finished, database.string());
  std::error_code error;
  fs::rename(finished, database, error);
  if (error) throw StoreError(database.string(), "impossibile sostituire l'archivio");
  SyncFolder(database.parent_path());
}

// Hands every record of the table that can still be read to `take`, in rowid order. A damaged
// page stops a scan; the rowids after it are then tried one by one until the scan can go on.
void ReadableRecords(StoreDatabase& db, const std::string& table,
                     const std::function<void(long long, const std::string&)>& take) {
  const std::string from = " FROM " + QuoteName(table);
  auto query_or = [&](const std::string& sql, long long otherwise) {
    try {
      StoreStatement query(db, sql);
      return query.Step() ? query.Int(0) : otherwise;
    } catch (const StoreError&) {
      return otherwise;
    }
  };
  long long next = query_or("SELECT min(rowid)" + from, 1);
  // Without the last rowid, no table can have more rows than its pages could hold.
  const long long pages = query_or("PRAGMA page_count", 0);
  long long last = query_or("SELECT max(rowid)" + from, std::numeric_limits<long long>::min());
  if (last == std::numeric_limits<long long>::min()) last = next + pages * 64;

  StoreStatement scan(
      db, "SELECT rowid, " + QuoteName(kRecordColumn) + from + " WHERE rowid >= ?1 ORDER BY rowid");
  StoreStatement probe(db, "SELECT " + QuoteName(kRecordColumn) + from + " WHERE rowid = ?1");
  // Read failures are damage to step over; what `take` throws goes to the caller.
  auto step = [](StoreStatement& query) -> std::optional<bool> {
    try {
      return query.Step();
    } catch (const StoreError&) {
      return std::nullopt;
    }
  };
  while (next <= last) {
    scan.Restart().BindInt(1, next);
    std::optional<bool> row;
    while ((row = step(scan)) && *row) {
      next = scan.Int(0) + 1;
      take(scan.Int(0), scan.Bytes(1));
    }
    if (row) return;
    for (;; ++next) {
      if (next > last) return;
      probe.Restart().BindInt(1, next);
      if (step(probe).value_or(false)) {
        take(next, probe.Bytes(0));
        probe.Reset();
        ++next;
        break;
      }
    }
  }
}

std::string FreeDamagedName(const fs::path& database) {
  for (const char* extension :
       {".DAN", ".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".DA6", ".DA7", ".DA8", ".DA9"}) {
    std::error_code error;
    if (!fs::exists(Beside(database, extension), error)) {
      return Beside(database, extension).filename().string();
    }
  }
  throw StoreError(database.string(), "troppe copie danneggiate accanto all'archivio");
}

// Keeps the damaged file under its new name while it also stays in place.
void KeepDamaged(const fs::path& database, const fs::path& copy) {
  if (::link(database.c_str(), copy.c_str()) != 0) {
    std::error_code error;
    fs::copy_file(database, copy, error);
    if (error) throw StoreError(database.string(), "impossibile conservare la copia danneggiata");
    SyncFile(copy, copy.string());
  }
  SyncFolder(database.parent_path());
}

}  // namespace

RepairResult RepairDatabase(const fs::path& database) {
  CheckPresent(database);
  const std::string name = database.string();
  const fs::path fresh = Beside(database, ".$$$");
  RepairResult result;
  {
    StoreDatabase old(database, name, {.create = false});
    if (Sound(old)) return {CountRecords(old), {}};

    // The schema and the layouts must still be readable: without them no record has a form.
    std::vector<std::string> schema_tables, schema_indexes;
    std::vector<std::pair<std::string, std::string>> layouts;
    try {
      StoreStatement schema(old,
                            "SELECT type, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                            "name NOT LIKE 'sqlite%' AND type IN ('table', 'index')");
      while (schema.Step()) {
        (schema.Bytes(0) == "table" ? schema_tables : schema_indexes).push_back(schema.Bytes(1));
      }
      StoreStatement noted(old, "SELECT NOME, TRACCIATO FROM " + std::string(kLayoutTable));
      while (noted.Step()) layouts.emplace_back(noted.Bytes(0), noted.Bytes(1));
    } catch (const StoreError&) {
      throw StoreError(name, "archivio illeggibile: nessun record recuperabile");
    }
    const std::vector<StoredTable> tables = StoredTables(old);

    RemoveWithJournal(fresh);
    try {
      StoreDatabase made(fresh, name, {.create = true});
      made.Execute("BEGIN");
      for (const auto& sql : schema_tables) made.Execute(sql);
      for (const auto& sql : schema_indexes) made.Execute(sql);
      StoreStatement note(made, "INSERT INTO " + std::string(kLayoutTable) + " VALUES (?1, ?2)");
      for (const auto& [table, layout] : layouts) {
        note.Restart().BindText(1, table).BindText(2, layout);
        note.Step();
      }
      for (const auto& table : tables) {
        StoreStatement insert(made, "INSERT INTO " + QuoteName(table.name) + " (rowid, " +
                                        QuoteName(kRecordColumn) + ") VALUES (?1, ?2)");
        ReadableRecords(old, table.name, [&](long long rowid, const std::string& record) {
          // A record of the wrong length is damaged, and a second one with a unique key is
          // not the record the index knew.
          if (record.size() != static_cast<std::size_t>(table.record_length)) return;
          insert.Restart().BindInt(1, rowid).BindBlob(2, record);
          try {
            insert.Step();
            ++result.saved;
          } catch (const StoreError&) {
            if (insert.LastCode() != SQLITE_CONSTRAINT_UNIQUE) throw;
          }
        });
      }
      made.Execute("COMMIT");
    } catch (...) {
      RemoveWithJournal(fresh);
      throw;
    }
  }
  result.damaged_copy = FreeDamagedName(database);
  try {
    KeepDamaged(database, database.parent_path() / result.damaged_copy);
    PutInPlace(fresh, database);
  } catch (...) {
    RemoveWithJournal(fresh);
    throw;
  }
  return result;
}

CompactionResult CompactDatabase(const fs::path& database) {
  CheckPresent(database);
  const std::string name = database.string();
  const fs::path compact = Beside(database, ".$$$");
  CompactionResult result;
  result.bytes_before = fs::file_size(database);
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
    RemoveWithJournal(compact);
    throw;
  }
  result.bytes_after = fs::file_size(database);
  return result;
}

}  // namespace qvt
