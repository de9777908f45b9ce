#include "platform/store_schema.h"

#include <cctype>
#include <regex>
#include <set>
#include <sstream>

#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

// Names that SQLite would take for the rowid or the record itself.
bool Reserved(std::string_view name) {
  const std::string upper = Upper(name);
  return upper == "ROWID" || upper == "OID" || upper == "_ROWID_" ||
         upper == Upper(kRecordColumn) || upper == Upper(kIdColumn) || upper.starts_with("SQLITE_");
}

void CheckLayout(const StoreDatabase& db, std::string_view table, const RecordLayout& layout) {
  if (!IsStoreName(table) || Reserved(table) || Upper(table) == kLayoutTable) {
    throw StoreError(db.name(), "nome di tabella non valido: " + std::string(table));
  }
  if (layout.columns.empty()) throw StoreError(db.name(), "tracciato del record vuoto");
  std::set<std::string> seen;
  for (const auto& column : layout.columns) {
    if (!IsStoreName(column.name) || Reserved(column.name) || column.width <= 0 ||
        !seen.insert(Upper(column.name)).second) {
      throw StoreError(db.name(), "colonna non valida nel tracciato: " + column.name);
    }
  }
}

std::string CreateTableSql(std::string_view table, const RecordLayout& layout) {
  // Rowids are never reused, so that a file number whose record went through another one does
  // not find a newer record in its place.
  std::string sql = "CREATE TABLE " + QuoteName(table) + " (" + QuoteName(kIdColumn) +
                    " INTEGER PRIMARY KEY AUTOINCREMENT, " + QuoteName(kRecordColumn) +
                    " BLOB NOT NULL";
  int offset = 1;
  for (const auto& column : layout.columns) {
    // Bytes of the blob taken as text: they stay as they are, compare byte by byte (the
    // BINARY collation), and equal a quoted value in a query (WHERE TIPO = 'A').
    sql += ", " + QuoteName(column.name) + " TEXT GENERATED ALWAYS AS (CAST(substr(" +
           QuoteName(kRecordColumn) + ", " + std::to_string(offset) + ", " +
           std::to_string(column.width) + ") AS TEXT)) VIRTUAL";
    offset += column.width;
  }
  return sql + ")";
}

}  // namespace

std::string IndexSqlName(std::string_view table, std::string_view index) {
  return std::string(table) + "." + std::string(index);
}

std::string LayoutText(const RecordLayout& layout) {
  std::string text;
  for (const auto& column : layout.columns) {
    text += column.name + " " + std::to_string(column.width) + "\n";
  }
  return text;
}

std::string OpenStoredTable(StoreDatabase& db, std::string_view table, const RecordLayout& layout) {
  CheckLayout(db, table, layout);
  // A savepoint, so that the check and the making of the table are one step even inside a
  // caller's transaction.
  db.Execute("SAVEPOINT apertura");
  try {
    db.Execute("CREATE TABLE IF NOT EXISTS " + std::string(kLayoutTable) +
               " (NOME TEXT PRIMARY KEY COLLATE NOCASE, TRACCIATO TEXT NOT NULL)");
    StoreStatement find(
        db, "SELECT NOME, TRACCIATO FROM " + std::string(kLayoutTable) + " WHERE NOME = ?1");
    find.BindText(1, table);
    std::string name(table);
    if (find.Step()) {
      name = find.Bytes(0);
      const std::string stored = find.Bytes(1);
      find.Reset();
      if (Upper(stored) != Upper(LayoutText(layout))) {
        throw StoreError(db.name(), "tracciato del record diverso da quello della tabella " + name);
      }
    } else {
      db.Execute(CreateTableSql(table, layout));
      StoreStatement note(db, "INSERT INTO " + std::string(kLayoutTable) + " VALUES (?1, ?2)");
      note.BindText(1, table).BindText(2, LayoutText(layout));
      note.Step();
    }
    db.Execute("RELEASE apertura");
    return name;
  } catch (...) {
    sqlite3_exec(db.handle(), "ROLLBACK TO apertura; RELEASE apertura", nullptr, nullptr, nullptr);
    throw;
  }
}

std::string LayoutFromSql(std::string_view create_table) {
  static const std::regex kColumn(
      "\"([A-Za-z0-9_]+)\" TEXT GENERATED ALWAYS AS \\(CAST\\(substr\\(\"_RECORD\", "
      "([0-9]+), ([0-9]+)\\)");
  std::string text;
  const std::string sql(create_table);
  for (std::sregex_iterator match(sql.begin(), sql.end(), kColumn), end; match != end; ++match) {
    text += (*match)[1].str() + " " + (*match)[3].str() + "\n";
  }
  return text;
}

std::vector<StoredTable> StoredTables(StoreDatabase& db) {
  std::vector<StoredTable> tables;
  if (db.QueryInt("SELECT count(*) FROM sqlite_master WHERE name = '" + std::string(kLayoutTable) +
                  "'") == 0) {
    return tables;  // an empty file, or a database of no store
  }
  StoreStatement query(
      db, "SELECT NOME, TRACCIATO FROM " + std::string(kLayoutTable) + " ORDER BY NOME");
  while (query.Step()) {
    StoredTable table{query.Bytes(0), 0};
    std::istringstream lines(query.Bytes(1));
    std::string name;
    int width = 0;
    while (lines >> name >> width) table.record_length += width;
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace qvt
