// How the record store lays its tables out in a SQLite database: each table keeps the record
// whole in the blob column _RECORD (its rowid is _ID) and shows each layout column as a virtual
// generated column over it; the table QVT_TABELLE notes each table's layout, so that a reopen with
// another layout is refused, and SQLite index "TABLE.INDEX" is the table's index INDEX.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"
#include "platform/store_sqlite.h"

namespace qvt {

inline constexpr std::string_view kRecordColumn = "_RECORD";
inline constexpr std::string_view kIdColumn = "_ID";
inline constexpr std::string_view kLayoutTable = "QVT_TABELLE";

std::string IndexSqlName(std::string_view table, std::string_view index);

// The layout as it is noted in the database: "NAME width" for each column, one a line.
std::string LayoutText(const RecordLayout& layout);

// Makes the table when it is missing and checks its layout when it is there; returns the
// table's name as the database has it. Throws StoreError for a layout that differs or for
// names the store does not accept.
std::string OpenStoredTable(StoreDatabase& db, std::string_view table, const RecordLayout& layout);

// The layout text of a table from its CREATE TABLE statement, for when the note of it is lost;
// empty when the statement is not that of a store table.
std::string LayoutFromSql(std::string_view create_table);

struct StoredTable {
  std::string name;
  int record_length = 0;
};

// The tables noted in the database, with their record length.
std::vector<StoredTable> StoredTables(StoreDatabase& db);

}  // namespace qvt
