// The record store's hold on SQLite: a connection to one database file and its prepared
// statements. Every failure becomes a StoreError that names the database as the program wrote
// it, with an Italian reason; callers never see a SQLite code. Only the store's own files use it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

class StoreDatabase;

// A prepared statement. Values are always bound, never written into the SQL.
class StoreStatement {
 public:
  StoreStatement(StoreDatabase& database, std::string_view sql);
  ~StoreStatement();
  StoreStatement(const StoreStatement&) = delete;
  StoreStatement& operator=(const StoreStatement&) = delete;

  // Ends any earlier run and clears the bound values.
  StoreStatement& Restart();
  // Parameters count from 1. A blob keeps every byte, NUL included.
  StoreStatement& BindBlob(int index, std::string_view bytes);
  StoreStatement& BindText(int index, std::string_view text);
  StoreStatement& BindInt(int index, long long value);
  // True with a row to read, false at the end (the statement is then reset). Throws StoreError.
  bool Step();
  // Columns count from 0.
  std::string Bytes(int column) const;
  long long Int(int column) const;
  void Reset();
  sqlite3_stmt* handle() const { return statement_; }
  // The result code of the last step.
  int LastCode() const { return last_code_; }

 private:
  StoreDatabase& database_;
  sqlite3_stmt* statement_ = nullptr;
  int last_code_ = SQLITE_OK;
};

// A read that its owner leaves part-way between calls, to go on stepping it later (a walk along
// an order). A pending read keeps its tables in use: SQLite will not drop a table or an index
// under it, a rollback aborts it, and by SQLite's documented rule an implicit transaction ends
// only with its last running statement. So the database ends its held reads before each write
// (Changed) and each Execute, and the owner finds the statement no longer Pending.
class HeldStatement : public StoreStatement {
 public:
  HeldStatement(StoreDatabase& database, std::string_view sql);
  ~HeldStatement();
  // True between a step that gave a row and the end of the run or a reset.
  bool Pending() const { return sqlite3_stmt_busy(handle()) != 0; }

 private:
  StoreDatabase& held_by_;
};

// One open database file.
class StoreDatabase {
 public:
  struct Options {
    bool create = false;    // make the file when it is missing
    bool exclusive = true;  // keep the file locked while open: seeks are several times faster
  };
  // `name` is the file as the program named it, for messages.
  StoreDatabase(std::filesystem::path path, std::string name, Options options);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& name() const { return name_; }
  sqlite3* handle() const { return db_; }

  // Runs SQL without parameters or results (schema, pragmas, transaction control). Ends the
  // held reads first.
  void Execute(std::string_view sql);
  // A statement prepared once and kept for the life of the connection.
  StoreStatement& Cached(const std::string& sql);
  // The first column of the first row of a query without parameters, or 0 without a row.
  long long QueryInt(std::string_view sql);

  // Counts the changes made through the connection (writes and rollbacks), so that a record
  // read before the count last moved is known to be possibly out of date. Changed comes before
  // each write, and ends the held reads.
  std::uint64_t Version() const { return version_; }
  void Changed();

  // Throws the StoreError for a SQLite result code.
  [[noreturn]] void Fail(int code) const;

 private:
  friend class HeldStatement;
  void EndHeldReads();

  std::filesystem::path path_;
  std::string name_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<StoreStatement>> cache_;
  std::vector<HeldStatement*> held_;
  std::uint64_t version_ = 0;
};

// The Italian reason for a SQLite result code.
std::string StoreReason(int code);

// Quotes a name of a table, column or index for SQL; such names are checked first.
std::string QuoteName(std::string_view name);
// True for the names the store accepts: letters, digits and "_", starting with a letter or "_".
bool IsStoreName(std::string_view name);

// The file's data and its folder entry on disk; throws StoreError naming `name` on failure.
void SyncFile(const std::filesystem::path& path, const std::string& name);
void SyncFolder(const std::filesystem::path& folder);

}  // namespace qvt
