// Repair of a store database: every record that can still be read goes into a new database
// with the same tables and indexes. Records are read through SQLite first; where damage hides
// part of a table from it, the table's leaf pages are also read straight from the file, so
// that a damaged upper page does not lose the records below it.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/errors.h"
#include "platform/store_maintenance.h"
#include "platform/store_schema.h"
#include "platform/store_sqlite.h"

namespace qvt {
namespace {

using TakeRecord = std::function<void(long long rowid, const std::string& record)>;

// Hands every record of the table that SQLite can still read to `take`, in rowid order; false
// when damage stood in the way. A damaged page stops a scan; the rowids after it are then tried
// one by one until the scan can go on.
bool ReadableRecords(StoreDatabase& db, const std::string& table, const TakeRecord& take) {
  bool whole = true;
  const std::string from = " FROM " + QuoteName(table);
  auto query_or = [&](const std::string& sql, long long otherwise) {
    try {
      StoreStatement query(db, sql);
      return query.Step() ? query.Int(0) : otherwise;
    } catch (const StoreError&) {
      whole = false;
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
  auto step = [&](StoreStatement& query) -> std::optional<bool> {
    try {
      return query.Step();
    } catch (const StoreError&) {
      whole = false;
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
    if (row) return whole;
    for (;; ++next) {
      if (next > last) return whole;
      probe.Restart().BindInt(1, next);
      if (step(probe).value_or(false)) {
        take(next, probe.Bytes(0));
        probe.Reset();
        ++next;
        break;
      }
    }
  }
  return whole;
}

// A SQLite varint at `at`, moving `at` past it; nothing when it runs past `end`.
std::optional<std::uint64_t> Varint(const unsigned char* data, std::size_t& at, std::size_t end) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const unsigned char byte = data[at++];
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return value;
  }
  return value;
}

// Reads the table leaf pages of the file directly and hands over each cell that is a store
// record of `length` bytes: a row of (rowid alias, blob), with its rowid. Freed pages hold
// zeros (the store deletes securely), so no deleted record comes back.
void LeafRecords(const fs::path& file, int page_size, int reserved, int length,
                 const TakeRecord& take) {
  std::ifstream in(file, std::ios::binary);
  std::string page(static_cast<std::size_t>(page_size), '\0');
  const std::size_t usable = static_cast<std::size_t>(page_size - reserved);
  const std::size_t max_local = usable - 35;  // larger payloads spill onto overflow pages
  for (int number = 1; in.read(page.data(), page_size); ++number) {
    const auto* data = reinterpret_cast<const unsigned char*>(page.data());
    const std::size_t header = number == 1 ? 100 : 0;
    if (data[header] != 0x0D) continue;  // not a table leaf
    const std::size_t cells = static_cast<std::size_t>(data[header + 3] << 8 | data[header + 4]);
    for (std::size_t cell = 0; cell < cells; ++cell) {
      const std::size_t pointer = header + 8 + 2 * cell;
      if (pointer + 2 > usable) break;
      std::size_t at = static_cast<std::size_t>(data[pointer] << 8 | data[pointer + 1]);
      const auto payload = Varint(data, at, usable);
      const auto rowid = Varint(data, at, usable);
      if (!payload || !rowid || *payload > max_local || at + *payload > usable) continue;
      const std::size_t start = at, end = at + *payload;
      const auto header_size = Varint(data, at, end);
      const auto id_type = Varint(data, at, end);
      const auto blob_type = Varint(data, at, end);
      if (!header_size || !id_type || !blob_type || at != start + *header_size || *id_type != 0 ||
          *blob_type != static_cast<std::uint64_t>(length) * 2 + 12 ||
          end - at != static_cast<std::size_t>(length)) {
        continue;
      }
      take(static_cast<long long>(*rowid), page.substr(at, static_cast<std::size_t>(length)));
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

struct Schema {
  std::vector<std::string> tables, indexes, views;           // their CREATE statements
  std::vector<std::pair<std::string, std::string>> layouts;  // table name, layout text
};

// The schema must still be readable: without it no record has a form. The layouts are read
// from their note, or else from the statements of the tables and their views.
Schema ReadSchema(StoreDatabase& old) {
  Schema schema;
  std::map<std::string, std::string> statements;  // by store table
  try {
    StoreStatement query(old,
                         "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                         "name NOT LIKE 'sqlite%' AND type IN ('table', 'index', 'view')");
    while (query.Step()) {
      const std::string type = query.Bytes(0), sql = query.Bytes(2);
      std::string name = query.Bytes(1);
      if (type == "index") {
        schema.indexes.push_back(sql);
        continue;
      }
      (type == "view" ? schema.views : schema.tables).push_back(sql);
      if (name.ends_with(kRecordTableSuffix)) name.resize(name.size() - kRecordTableSuffix.size());
      statements[name] += sql + "\n";
    }
  } catch (const StoreError&) {
    throw StoreError(old.name(), "archivio illeggibile: nessun record recuperabile");
  }
  try {
    StoreStatement noted(old, "SELECT NOME, TRACCIATO FROM " + std::string(kLayoutTable));
    while (noted.Step()) schema.layouts.emplace_back(noted.Bytes(0), noted.Bytes(1));
  } catch (const StoreError&) {
    schema.layouts.clear();
    for (const auto& [table, sql] : statements) {
      const std::string layout = LayoutFromSql(sql);
      if (!layout.empty()) schema.layouts.emplace_back(table, layout);
    }
  }
  return schema;
}

int RecordLength(const std::string& layout_text) {
  int length = 0;
  for (std::size_t at = layout_text.find(' '); at != std::string::npos;
       at = layout_text.find(' ', at + 1)) {
    length += std::stoi(layout_text.substr(at + 1));
  }
  return length;
}

// Builds the new database at `fresh` from what can be read of `old`; returns the records saved.
long long Rebuild(StoreDatabase& old, const fs::path& database, const fs::path& fresh) {
  const Schema schema = ReadSchema(old);
  const int page_size = static_cast<int>(old.QueryInt("PRAGMA page_size"));
  int reserved = 0;
  {
    std::ifstream header(database, std::ios::binary);
    header.seekg(20);
    reserved = header.get();
    if (reserved < 0) reserved = 0;
  }
  std::multiset<int> lengths;
  for (const auto& [table, layout] : schema.layouts) lengths.insert(RecordLength(layout));

  long long saved = 0;
  StoreDatabase made(fresh, old.name(), {.create = true});
  made.Execute("BEGIN");
  for (const auto& sql : schema.tables) made.Execute(sql);
  for (const auto& sql : schema.indexes) made.Execute(sql);
  for (const auto& sql : schema.views) made.Execute(sql);
  StoreStatement note(made, "INSERT INTO " + std::string(kLayoutTable) + " VALUES (?1, ?2)");
  for (const auto& [table, layout] : schema.layouts) {
    note.Restart().BindText(1, table).BindText(2, layout);
    note.Step();
  }
  for (const auto& [table, layout] : schema.layouts) {
    const int length = RecordLength(layout);
    StoreStatement insert(made, "INSERT INTO " + QuoteName(RecordsOf(made, table)) + " (rowid, " +
                                    QuoteName(kRecordColumn) + ") VALUES (?1, ?2)");
    // A record of the wrong length is damaged; one whose rowid is already saved was found
    // twice, and one with a key that a unique index holds is not the record the index knew.
    auto take = [&](long long rowid, const std::string& record) {
      if (record.size() != static_cast<std::size_t>(length)) return;
      insert.Restart().BindInt(1, rowid).BindBlob(2, record);
      try {
        insert.Step();
        ++saved;
      } catch (const StoreError&) {
        if (insert.LastCode() != SQLITE_CONSTRAINT_UNIQUE &&
            insert.LastCode() != SQLITE_CONSTRAINT_PRIMARYKEY) {
          throw;
        }
      }
    };
    // Leaf pages can be told apart by record length only.
    if (!ReadableRecords(old, RecordsOf(old, table), take) && lengths.count(length) == 1) {
      LeafRecords(database, page_size, reserved, length, take);
    }
  }
  made.Execute("COMMIT");
  return saved;
}

}  // namespace

RepairResult RepairDatabase(const fs::path& database) {
  CheckPresent(database);
  const fs::path fresh = Beside(database, ".$$$");
  RepairResult result;
  {
    StoreDatabase old(database, database.string(), {.create = false});
    if (Sound(old)) return {CountRecords(old), {}};
    RemoveWithJournal(fresh);
    try {
      result.saved = Rebuild(old, database, fresh);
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

}  // namespace qvt
