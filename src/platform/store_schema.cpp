#include "platform/store_schema.h"

#include <cctype>
#include <cstdio>
#include <map>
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

// The bytes of a column taken as text: they stay as they are, compare byte by byte (the BINARY
// collation), and equal a quoted value in a query (WHERE TIPO = 'A'). `offset` counts from 1.
std::string ColumnValueSql(int offset, int width) {
  return "CAST(substr(" + QuoteName(kRecordColumn) + ", " + std::to_string(offset) + ", " +
         std::to_string(width) + ") AS TEXT)";
}

// Each column's place in the record, counted from 1 as substr counts.
std::vector<int> Offsets(const RecordLayout& layout) {
  std::vector<int> offsets;
  for (int offset = 1; const auto& column : layout.columns) {
    offsets.push_back(offset);
    offset += column.width;
  }
  return offsets;
}

// Names (in capitals) of the generated columns of the record table.
std::set<std::string> GeneratedColumns(StoreDatabase& db, const std::string& records) {
  StoreStatement query(db, "SELECT name FROM pragma_table_xinfo(?1) WHERE hidden IN (2, 3)");
  query.BindText(1, records);
  std::set<std::string> names;
  while (query.Step()) names.insert(Upper(query.Bytes(0)));
  return names;
}

// The view of every column, under the table's name; key columns are read through the record
// table's generated columns, so that a query on them can use the indexes.
void WriteView(StoreDatabase& db, const std::string& table, const RecordLayout& layout) {
  const std::string records = RecordTableName(table);
  const std::set<std::string> generated = GeneratedColumns(db, records);
  const std::vector<int> offsets = Offsets(layout);
  std::string sql = "CREATE VIEW " + QuoteName(table) + " AS SELECT " + QuoteName(kIdColumn) +
                    ", " + QuoteName(kRecordColumn);
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const ColumnLayout& column = layout.columns[i];
    sql += ", ";
    if (!generated.contains(Upper(column.name))) {
      sql += ColumnValueSql(offsets[i], column.width) + " AS ";
    }
    sql += QuoteName(column.name);
  }
  db.Execute("DROP VIEW IF EXISTS " + QuoteName(table));
  db.Execute(sql + " FROM " + QuoteName(records));
}

void CreateRecordTable(StoreDatabase& db, const std::string& table, const RecordLayout& layout) {
  // Rowids are never reused, so that a file number whose record went through another one does
  // not find a newer record in its place.
  db.Execute("CREATE TABLE " + QuoteName(RecordTableName(table)) + " (" + QuoteName(kIdColumn) +
             " INTEGER PRIMARY KEY AUTOINCREMENT, " + QuoteName(kRecordColumn) + " BLOB NOT NULL)");
  WriteView(db, table, layout);
}

// A table of the earlier form becomes the record table under its new name, keeping its rows,
// rowids, sequence and indexes; the generated columns that no index uses are dropped, which
// SQLite does without rewriting a row.
void BringToRecordTable(StoreDatabase& db, const std::string& table, const RecordLayout& layout) {
  std::set<std::string> indexed;
  std::vector<std::string> indexes;
  {
    StoreStatement list(db, "SELECT name FROM pragma_index_list(?1)");
    list.BindText(1, table);
    while (list.Step()) indexes.push_back(list.Bytes(0));
  }
  for (const std::string& index : indexes) {
    StoreStatement info(db, "SELECT name FROM pragma_index_info(?1)");
    info.BindText(1, index);
    while (info.Step()) indexed.insert(Upper(info.Bytes(0)));
  }
  const std::string records = RecordTableName(table);
  db.Execute("ALTER TABLE " + QuoteName(table) + " RENAME TO " + QuoteName(records));
  for (const auto& column : layout.columns) {
    if (!indexed.contains(Upper(column.name))) {
      db.Execute("ALTER TABLE " + QuoteName(records) + " DROP COLUMN " + QuoteName(column.name));
    }
  }
  WriteView(db, table, layout);
}

std::string ObjectType(StoreDatabase& db, const std::string& name) {
  StoreStatement query(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
  query.BindText(1, name);
  return query.Step() ? query.Bytes(0) : std::string();
}

// Runs `step` as one step even inside a caller's transaction: all of it, or nothing.
template <typename Step>
auto InSavepoint(StoreDatabase& db, Step step) {
  db.Execute("SAVEPOINT schema");
  try {
    auto result = step();
    db.Execute("RELEASE schema");
    return result;
  } catch (...) {
    sqlite3_exec(db.handle(), "ROLLBACK TO schema; RELEASE schema", nullptr, nullptr, nullptr);
    throw;
  }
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

std::string RecordTableName(std::string_view table) {
  return std::string(table) + std::string(kRecordTableSuffix);
}

std::string OpenStoredTable(StoreDatabase& db, std::string_view table, const RecordLayout& layout) {
  CheckLayout(db, table, layout);
  return InSavepoint(db, [&] {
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
      // A file that cannot be written is read in its earlier form.
      if (ObjectType(db, name) == "table" && sqlite3_db_readonly(db.handle(), "main") == 0) {
        BringToRecordTable(db, name, layout);
      }
    } else {
      CreateRecordTable(db, name, layout);
      StoreStatement note(db, "INSERT INTO " + std::string(kLayoutTable) + " VALUES (?1, ?2)");
      note.BindText(1, table).BindText(2, LayoutText(layout));
      note.Step();
    }
    return name;
  });
}

void AddKeyColumns(StoreDatabase& db, std::string_view table, const RecordLayout& layout,
                   const std::vector<int>& columns) {
  const std::string records = RecordsOf(db, table);
  const std::set<std::string> generated = GeneratedColumns(db, records);
  const std::vector<int> offsets = Offsets(layout);
  std::vector<int> missing;
  for (const int column : columns) {
    if (!generated.contains(Upper(layout.columns[column].name))) missing.push_back(column);
  }
  if (missing.empty()) return;
  InSavepoint(db, [&] {
    for (const int column : missing) {
      const ColumnLayout& key = layout.columns[column];
      db.Execute("ALTER TABLE " + QuoteName(records) + " ADD COLUMN " + QuoteName(key.name) +
                 " TEXT GENERATED ALWAYS AS (" + ColumnValueSql(offsets[column], key.width) +
                 ") VIRTUAL");
    }
    WriteView(db, std::string(table), layout);
    return 0;
  });
}

std::string LayoutFromSql(std::string_view statements) {
  // A column reads "NAME" TEXT GENERATED ALWAYS AS (CAST(substr("_RECORD", OFFSET, WIDTH) AS
  // TEXT)) in a record table, or CAST(substr("_RECORD", OFFSET, WIDTH) AS TEXT) AS "NAME" in
  // a view; the offsets give the order.
  const std::string value = "CAST(substr(" + QuoteName(kRecordColumn) + ", ";
  const std::string generated = "\" TEXT GENERATED ALWAYS AS (";
  const std::string named = ") AS TEXT) AS \"";
  std::map<int, std::string> columns;  // by offset
  for (std::size_t at = statements.find(value); at != std::string_view::npos;
       at = statements.find(value, at + 1)) {
    int offset = 0, width = 0, read = 0;
    const std::string rest(statements.substr(at + value.size(), 40));
    if (std::sscanf(rest.c_str(), "%d, %d%n", &offset, &width, &read) != 2) return {};
    const std::size_t after = at + value.size() + static_cast<std::size_t>(read);
    std::string name;
    if (statements.substr(after, named.size()) == named) {
      const std::size_t start = after + named.size();
      const std::size_t end = statements.find('"', start);
      if (end == std::string_view::npos) return {};
      name = statements.substr(start, end - start);
    } else if (at >= generated.size() &&
               statements.substr(at - generated.size(), generated.size()) == generated) {
      const std::size_t end = at - generated.size();
      const std::size_t start = statements.rfind('"', end - 1);
      if (start == std::string_view::npos) return {};
      name = statements.substr(start + 1, end - start - 1);
    } else {
      return {};
    }
    columns[offset] = name + " " + std::to_string(width) + "\n";
  }
  std::string text;
  for (const auto& [offset, column] : columns) text += column;
  return text;
}

std::string RecordsOf(StoreDatabase& db, std::string_view table) {
  const std::string records = RecordTableName(table);
  return ObjectType(db, records) == "table" ? records : std::string(table);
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
