#include "engine/store/store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/log/log.h"

namespace sg {

namespace {
std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

Store::Store(const std::filesystem::path& dataDir) : file_(dataDir / "store.sqlite") {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (openAndCheck()) return;

  // Damaged: move it (and its journal files) aside, keep it for inspection, start empty.
  auto aside = file_;
  aside += ".damaged-" + timestamp();
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".damaged-" + timestamp() + "-" + std::to_string(n);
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
  if (ec) {
    log::error("store " + file_.string() + " is damaged and could not be moved aside (" + ec.message() +
               "); the game runs with an empty store in memory");
    file_ = ":memory:";
  } else {
    setAside_ = aside;
    log::error("store " + file_.string() + " is damaged; moved it aside to " + aside.string() +
               " and started with an empty store");
  }
  if (!openAndCheck()) throw std::runtime_error("cannot create the store at " + file_.string());
}

Store::~Store() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(del_);
  if (db_) sqlite3_close(db_);
}

void Store::fail(const std::string& what) const {
  throw std::runtime_error("store " + file_.string() + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "not open"));
}

void Store::exec(const char* sql) const {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error(msg);
  }
}

bool Store::openAndCheck() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(del_);
  get_ = set_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return false;
  }
  try {
    sqlite3_busy_timeout(db_, 2000);
    // integrity_check reads every page: a file that is not a database fails here.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &set_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) != SQLITE_OK)
      return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::int64_t Store::getInt(std::string_view key) const {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::int64_t value = 0;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) value = sqlite3_column_int64(get_, 0);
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
  while (sqlite3_step(q) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), sqlite3_column_int64(q, 1));
  sqlite3_finalize(q);
  return out;
}

void Store::flush() {
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    fail("writing settings to disk");
}

}  // namespace sg
