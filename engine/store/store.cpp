#include "engine/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "engine/log/log.h"

namespace sg {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool cannotWrite(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_IOERR ||
         primary == SQLITE_FULL;
}
bool damage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriPath(const std::filesystem::path& file) {
  std::string out = "file:";
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// A stored value as a person would read it in a log line, kept short.
std::string describeValue(sqlite3_stmt* q, int column) {
  switch (sqlite3_column_type(q, column)) {
    case SQLITE_FLOAT: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(q, column));
      return std::string("the number ") + buf;
    }
    case SQLITE_TEXT: {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(q, column)),
                       static_cast<std::size_t>(sqlite3_column_bytes(q, column)));
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text '" + text + "'";
    }
    case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(q, column)) + " bytes";
    case SQLITE_NULL: return "nothing (null)";
    default: return "a value";
  }
}

}  // namespace

Store::Store(const std::filesystem::path& dataDir, StoreOptions options)
    : file_(dataDir / "store.sqlite"), options_(options) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);

  // One copy of the game writes a data folder at a time; the lock goes with the process,
  // also when it is killed.
  auto lockFile = file_;
  lockFile += ".lock";
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    runFromMemory("the data folder " + dataDir.string() + " cannot be written (" + std::strerror(errno) + ")");
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    runFromMemory("the save file is in use by another copy of the game");
    return;
  }

  Verdict verdict = openAndCheck();
  switch (verdict.check) {
    case Check::Ok: return;
    case Check::Busy:
      runFromMemory("the save file is in use by another copy of the game (" + verdict.reason + ")");
      return;
    case Check::CannotWrite: runFromMemory("the save file cannot be written (" + verdict.reason + ")"); return;
    case Check::Damaged:
    case Check::Incompatible: setAsideAndStartEmpty(verdict); return;
  }
}

Store::~Store() {
  closeDb();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Store::closeDb() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(del_);
  get_ = set_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Store::fail(const std::string& what) const {
  throw std::runtime_error("store " + file_.string() + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "not open"));
}

bool Store::prepareStatements() {
  return sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &set_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

Store::Verdict Store::openAndCheck() {
  closeDb();
  std::error_code ec;
  bool existed = std::filesystem::exists(file_, ec);
  if (existed && !std::filesystem::is_regular_file(file_, ec)) return {Check::Damaged, "it is not a file"};
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return {Check::CannotWrite, sqlite3_errstr(rc)};
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // SQLite opens a write-protected file read-only without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) return {Check::CannotWrite, "the file is read-only"};

  // Runs one statement of the check; its failure decides the verdict.
  auto run = [&](const char* sql, std::string* firstRow = nullptr) -> std::optional<Verdict> {
    sqlite3_stmt* q = nullptr;
    int prc = sqlite3_prepare_v2(db_, sql, -1, &q, nullptr);
    int src = prc == SQLITE_OK ? sqlite3_step(q) : prc;
    if (src == SQLITE_ROW && firstRow) {
      const unsigned char* text = sqlite3_column_text(q, 0);
      *firstRow = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(q);
    if (src == SQLITE_ROW || src == SQLITE_DONE) return std::nullopt;
    std::string why = std::string(sqlite3_errstr(src)) + " at `" + sql + "`";
    if (busy(src)) return Verdict{Check::Busy, "it stayed locked for " + std::to_string(options_.busyTimeoutMs) + " ms"};
    if (damage(src)) return Verdict{Check::Damaged, why};
    if (cannotWrite(src)) return Verdict{Check::CannotWrite, why};
    return Verdict{Check::Incompatible, why};
  };

  std::string result;
  // integrity_check reads every page: a file that is not a database fails here.
  if (auto v = run("PRAGMA integrity_check", &result)) return *v;
  if (result != "ok") return {Check::Damaged, "integrity check: " + result.substr(0, 200)};
  std::string mode;
  if (auto v = run("PRAGMA journal_mode=WAL", &mode)) return *v;
  if (mode != "wal") return {Check::CannotWrite, "it could not be switched to write-ahead logging"};
  if (auto v = run("PRAGMA synchronous=FULL")) return *v;
  if (auto v = run(kSchema)) return *v;
  Verdict schema = checkSchema();
  if (schema.check != Check::Ok) return schema;
  if (!prepareStatements()) return {Check::Incompatible, sqlite3_errmsg(db_)};
  // A trial write, rolled back: a table can pass every look and still refuse rows.
  if (auto v = run("SAVEPOINT sg_probe")) return *v;
  sqlite3_bind_text(set_, 1, "\x01probe", -1, SQLITE_STATIC);
  sqlite3_bind_int64(set_, 2, 1);
  rc = sqlite3_step(set_);
  std::string probeError = sqlite3_errmsg(db_);
  sqlite3_reset(set_);
  sqlite3_exec(db_, "ROLLBACK TO sg_probe; RELEASE sg_probe", nullptr, nullptr, nullptr);
  if (rc != SQLITE_DONE) {
    if (busy(rc)) return {Check::Busy, "it stayed locked for " + std::to_string(options_.busyTimeoutMs) + " ms"};
    if (cannotWrite(rc)) return {Check::CannotWrite, probeError};
    return {Check::Incompatible, "a trial write failed: " + probeError};
  }
  return {Check::Ok, ""};
}

Store::Verdict Store::checkSchema() {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('settings')", -1,
                         &q, nullptr) != SQLITE_OK)
    return {Check::Incompatible, sqlite3_errmsg(db_)};
  bool keyIsPrimary = false, hasValue = false;
  int primaryColumns = 0;
  std::string extra;
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    bool notNull = sqlite3_column_int(q, 2) != 0;
    bool hasDefault = sqlite3_column_type(q, 3) != SQLITE_NULL;
    int pk = sqlite3_column_int(q, 4);
    if (pk) ++primaryColumns;
    if (name == "key") keyIsPrimary = pk == 1;
    else if (name == "value") hasValue = true;
    else if (notNull && !hasDefault && !pk) extra = name;
  }
  sqlite3_finalize(q);
  if (!keyIsPrimary || primaryColumns != 1) return {Check::Incompatible, "`key` is not the table's primary key"};
  if (!hasValue) return {Check::Incompatible, "the table has no `value` column"};
  if (!extra.empty()) return {Check::Incompatible, "column `" + extra + "` must be filled but the game has nothing for it"};
  return {Check::Ok, ""};
}

void Store::setAsideAndStartEmpty(const Verdict& verdict) {
  closeDb();
  const char* kind = verdict.check == Check::Damaged ? "damaged" : "incompatible";
  std::error_code ec;
  auto aside = file_;
  aside += std::string(".") + kind + "-" + timestamp();
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += std::string(".") + kind + "-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    auto extra = file_;
    extra += suffix;
    auto extraAside = aside;
    extraAside += suffix;
    std::error_code ignore;
    if (std::filesystem::exists(extra, ignore)) std::filesystem::rename(extra, extraAside, ignore);
  }
  std::string what = verdict.check == Check::Damaged ? "is damaged" : "does not fit this game";
  if (ec) {
    runFromMemory("the save file " + what + " (" + verdict.reason + ") and could not be moved aside (" + ec.message() + ")");
    return;
  }
  setAside_ = aside;
  log::error("store " + file_.string() + " " + what + " (" + verdict.reason + "); moved it aside to " + aside.string() +
             " and started with an empty store");
  Verdict fresh = openAndCheck();
  if (fresh.check != Check::Ok) runFromMemory("a new save file cannot be made (" + fresh.reason + ")");
}

void Store::runFromMemory(const std::string& why) {
  closeDb();
  saving_ = false;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !prepareStatements())
    throw std::runtime_error("store: cannot make a store in memory: " + std::string(db_ ? sqlite3_errmsg(db_) : "no memory"));

  // The saved values, read without writing anything: first as the file stands, then, for a
  // write-ahead log that a read-only folder will not let SQLite open, the main file alone.
  std::size_t copied = 0;
  std::error_code ec;
  bool readable = std::filesystem::is_regular_file(file_, ec);
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    if (!readable) break;
    sqlite3_busy_timeout(db_, std::min(options_.busyTimeoutMs, 500));  // waited for once already
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db_, "ATTACH ?1 AS saved", -1, &attach, nullptr);
    std::string uri = uriPath(file_) + query;
    sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE) continue;
    bool ok = sqlite3_exec(db_,
                           "INSERT OR IGNORE INTO settings(key, value) "
                           "SELECT key, value FROM saved.settings WHERE key IS NOT NULL AND value IS NOT NULL",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) copied = static_cast<std::size_t>(sqlite3_changes(db_));
    sqlite3_exec(db_, "DETACH saved", nullptr, nullptr, nullptr);
    if (ok) break;
  }
  log::error("store " + file_.string() + ": " + why + "; " +
             (readable ? "read " + std::to_string(copied) + " saved settings, " : std::string()) +
             "progress will not be saved this run");
}

std::int64_t Store::readValue(sqlite3_stmt* row, int column, std::string_view key) const {
  if (sqlite3_column_type(row, column) == SQLITE_INTEGER) return sqlite3_column_int64(row, column);
  // Not ours: a hand edit or another program. Missing, and said once per key.
  if (oddValuesLogged_.find(key) == oddValuesLogged_.end()) {
    oddValuesLogged_.emplace(key);
    log::error("store " + file_.string() + ": setting `" + std::string(key) + "` holds " + describeValue(row, column) +
               ", not a whole number; it reads as 0");
  }
  return 0;
}

std::int64_t Store::getInt(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::int64_t value = 0;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) value = readValue(get_, 0, key);
  else if (rc != SQLITE_DONE) fail("reading `" + std::string(key) + "`");
  sqlite3_reset(get_);
  return value;
}

bool Store::hasKey(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  return found;
}

void Store::setInt(std::string_view key, std::int64_t value) {
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(set_, 2, value);
  // Autocommit: the write is durable in the log when step returns.
  if (sqlite3_step(set_) != SQLITE_DONE) {
    sqlite3_reset(set_);
    fail("writing `" + std::string(key) + "`");
  }
  sqlite3_reset(set_);
  // What the kill test holds the store to: every line like this survives a kill.
  if (saving_) log::debug("store: setting `" + std::string(key) + "` = " + std::to_string(value) + " written");
}

void Store::deleteKey(std::string_view key) {
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(del_) != SQLITE_DONE) {
    sqlite3_reset(del_);
    fail("deleting `" + std::string(key) + "`");
  }
  sqlite3_reset(del_);
}

std::vector<std::pair<std::string, std::int64_t>> Store::all() const {
  std::vector<std::pair<std::string, std::int64_t>> out;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings ORDER BY key", -1, &q, nullptr) != SQLITE_OK)
    fail("listing settings");
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    std::int64_t value = readValue(q, 1, key);
    out.emplace_back(std::move(key), value);
  }
  sqlite3_finalize(q);
  return out;
}

void Store::flush() {
  if (!saving_) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    log::error("store " + file_.string() + ": writing settings to disk: " + sqlite3_errmsg(db_) +
               " (every write is already in the write-ahead log)");
}

}  // namespace sg
