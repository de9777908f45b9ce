// How the record store lays its tables out in a SQLite database. A table's records are kept
// whole in the blob column _RECORD (its rowid is _ID) of the table "TABLE$RECORD", where only
// the columns that an index orders by are virtual generated columns, since SQLite computes every
// generated column at each insert. A view under the table's own name shows every layout column
// by name (SELECT LOCA FROM DATI3NT), reading the key columns through the generated ones so that
// a query on them uses the indexes. The table QVT_TABELLE notes each table's layout, so that a
// reopen with another layout is refused, and SQLite index "TABLE.INDEX" is the table's index
// INDEX. A table of the earlier form, every column generated in a table of the table's name, is
// brought to this form when it is opened, or read as it is from a file that cannot be written.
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
inline constexpr std::string_view kRecordTableSuffix = "$RECORD";

std::string IndexSqlName(std::string_view table, std::string_view index);
// The SQLite table that holds the records of the store table.
std::string RecordTableName(std::string_view table);

// The layout as it is noted in the database: "NAME width" for each column, one a line.
std::string LayoutText(const RecordLayout& layout);

// Makes the table when it is missing, checks its layout when it is there, and brings a table of
// the earlier form to the present one, all in one step (one that cannot be written stays as it
// is); returns the table's name as the database has it. Throws StoreError for a layout that differs
// or for names the store does not accept.
std::string OpenStoredTable(StoreDatabase& db, std::string_view table, const RecordLayout& layout);

// Makes the layout columns (by their place in the layout) generated columns of the record
// table, for an index over them, where they are not yet (a table of the earlier form has them
// all).
void AddKeyColumns(StoreDatabase& db, std::string_view table, const RecordLayout& layout,
                   const std::vector<int>& columns);

// The layout text of a table from its CREATE statements (those of its view and its record
// table, or the table of the earlier form, run together), for when the note of it is lost;
// empty when the statements are not those of a store table.
std::string LayoutFromSql(std::string_view statements);

// The table whose rows are the records of the store table: its record table, or the table
// itself in a database of the earlier form.
std::string RecordsOf(StoreDatabase& db, std::string_view table);

struct StoredTable {
  std::string name;
  int record_length = 0;
};

// The tables noted in the database, with their record length.
std::vector<StoredTable> StoredTables(StoreDatabase& db);

}  // namespace qvt
