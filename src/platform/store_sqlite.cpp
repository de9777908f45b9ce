/*
 * Opens a SQLite file and runs SQL on it, turning failed result codes into a StoreError with an
 * Italian reason. A statement is prepared at construction, then bound, stepped and read; reuse
 * starts with Restart, which Cached calls before handing one out. Held reads register themselves
 * with the connection, which resets them in Changed and Execute so that none stands in the way.
 * The functions at the end push a file and its folder to disk.
 */
#include "platform/store_sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/errors.h"

namespace qvt {

namespace {

// The Italian reason for each primary SQLite result code that a user can meet.
constexpr std::pair<int, std::string_view> kReasons[] = {
    {SQLITE_CONSTRAINT, "chiave già presente in un indice univoco"_pc},
    {SQLITE_FULL, "disco pieno"},
    {SQLITE_CORRUPT, "archivio danneggiato: eseguire la riparazione"},
    {SQLITE_NOTADB, "il file non è un archivio o è danneggiato"_pc},
    {SQLITE_BUSY, "archivio già in uso"_pc},
    {SQLITE_LOCKED, "archivio già in uso"_pc},
    {SQLITE_READONLY, "archivio protetto in scrittura"},
    {SQLITE_PERM, "archivio protetto in scrittura"},
    {SQLITE_CANTOPEN, "impossibile aprire l'archivio"},
    {SQLITE_IOERR, "errore di lettura o scrittura sul disco"},
    {SQLITE_NOMEM, "memoria insufficiente"},
};

}  // namespace

std::string StoreReason(int code) {
  for (const auto& [primary, reason] : kReasons) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives
    // 2067 & 0xFF = 19, SQLITE_CONSTRAINT.
    if ((code & 0xFF) == primary) return std::string(reason);
  }
  return "errore dell'archivio (codice " + std::to_string(code) + ")";
}

bool IsStoreName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (const char ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  }
  return true;
}

// An inner quote is doubled, as SQL requires: a"b becomes "a""b".
std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (const char ch : name) {
    quoted += ch;
    if (ch == '"') quoted += '"';
  }
  return quoted + "\"";
}

StoreStatement::StoreStatement(StoreDatabase& database, std::string_view sql)
    : database_(database) {
  const int code = sqlite3_prepare_v3(database.handle(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  // On an error SQLite leaves statement_ null, so nothing leaks although the destructor will not
  // run.
  if (code != SQLITE_OK) database.Fail(code);
}

StoreStatement::~StoreStatement() { sqlite3_finalize(statement_); }

StoreStatement& StoreStatement::Restart() {
  sqlite3_reset(statement_);
  // A reset alone keeps the old values; once cleared, a parameter left unbound reads as NULL.
  sqlite3_clear_bindings(statement_);
  return *this;
}

StoreStatement& StoreStatement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would bind NULL; an empty blob must stay an empty blob.
  static const char kNothing = 0;
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go once this returns.
  const int code = sqlite3_bind_blob(statement_, index, bytes.empty() ? &kNothing : bytes.data(),
                                     static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) database_.Fail(code);
  return *this;
}

StoreStatement& StoreStatement::BindText(int index, std::string_view text) {
  const int code = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
  if (code != SQLITE_OK) database_.Fail(code);
  return *this;
}

StoreStatement& StoreStatement::BindInt(int index, long long value) {
  const int code = sqlite3_bind_int64(statement_, index, value);
  if (code != SQLITE_OK) database_.Fail(code);
  return *this;
}

bool StoreStatement::Step() {
  const int code = sqlite3_step(statement_);
  last_code_ = code;
  if (code == SQLITE_ROW) return true;
  // Resetting at the end or on an error releases the read at once; last_code_ still holds the
  // result.
  sqlite3_reset(statement_);
  if (code == SQLITE_DONE) return false;
  database_.Fail(code);
}

std::string StoreStatement::Bytes(int column) const {
  // The pointer lasts only until the next step or reset, hence the copy. NULL and an empty blob
  // both come back as an empty string.
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (data == nullptr) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

long long StoreStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

void StoreStatement::Reset() { sqlite3_reset(statement_); }

HeldStatement::HeldStatement(StoreDatabase& database, std::string_view sql)
    : StoreStatement(database, sql), held_by_(database) {
  held_by_.held_.push_back(this);
}

// Leaves the list before the base class finalizes the statement, so EndHeldReads cannot reach a
// dead one. The database must outlive it.
HeldStatement::~HeldStatement() { std::erase(held_by_.held_, this); }

StoreDatabase::StoreDatabase(std::filesystem::path path, std::string name, Options options)
    : path_(std::move(path)), name_(std::move(name)) {
  // No count of SQLite's memory: it costs a lock at every allocation. Set before first use.
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
  // NOMUTEX leaves out the connection's lock, so only one thread at a time may use it.
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
  const int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails, and it still has to be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError(name_, StoreReason(code));
  }
  sqlite3_extended_result_codes(db_, 1);
  // A lock held elsewhere is waited for up to 2 seconds before SQLITE_BUSY is reported.
  sqlite3_busy_timeout(db_, 2000);
  try {
    // A rollback journal and a sync at every commit: a write is on disk when the call returns.
    Execute("PRAGMA journal_mode=DELETE");
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA cell_size_check=ON");
    // Deleted records are overwritten, so that the repair can read pages without a past.
    Execute("PRAGMA secure_delete=ON");
    if (options.exclusive) Execute("PRAGMA locking_mode=EXCLUSIVE");
  } catch (...) {
    // A constructor that throws gets no destructor call, so the connection is closed here.
    sqlite3_close(db_);
    throw;
  }
}

StoreDatabase::~StoreDatabase() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  cache_.clear();
  sqlite3_close(db_);
}

void StoreDatabase::Changed() {
  ++version_;
  EndHeldReads();
}

void StoreDatabase::EndHeldReads() {
  for (HeldStatement* held : held_) held->Reset();
}

void StoreDatabase::Execute(std::string_view sql) {
  EndHeldReads();
  const int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(sqlite3_extended_errcode(db_));
}

StoreStatement& StoreDatabase::Cached(const std::string& sql) {
  // One statement per SQL text: asking again for the same text restarts the one already handed
  // out, ending its run. If preparing throws, the slot stays empty and the next call tries again.
  auto& slot = cache_[sql];
  if (!slot) slot = std::make_unique<StoreStatement>(*this, sql);
  return slot->Restart();
}

long long StoreDatabase::QueryInt(std::string_view sql) {
  StoreStatement statement(*this, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

void StoreDatabase::Fail(int code) const { throw StoreError(name_, StoreReason(code)); }

void SyncFile(const std::filesystem::path& path, const std::string& name) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw StoreError(name, "impossibile aprire l'archivio");
  // EINVAL means that the file cannot be synced at all, which is not counted as a failure.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  if (!synced) throw StoreError(name, "errore di scrittura sul disco");
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder is best effort: a failure is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace qvt
