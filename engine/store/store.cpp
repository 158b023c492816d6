#include "engine/store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>

#include "engine/app/private_files.h"
#include "engine/log/log.h"

namespace sg {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// The key of the trial row that probe writes and rolls back. loadFromDb and salvageRows skip it,
// so a row left in a file does not turn up as a setting.
constexpr const char* kProbeKey = "\x01probe";

// UTC, so the names of files moved aside do not depend on the time zone.
std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

int primary(int rc) { return rc & 0xff; }
bool busy(int rc) { return primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED; }
// Out of space, whichever file hit it: SQLite says "full" for its own files, but growing the
// shared memory (the -shm file) or the journal on a full disk comes back as an I/O error
// whose system error is "no space" (or "over quota").
bool full(int rc, int systemErrno = 0) {
  if (primary(rc) == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) return true;
  return primary(rc) == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT);
}
bool cannotWrite(int rc) {
  int p = primary(rc);
  return p == SQLITE_READONLY || p == SQLITE_CANTOPEN || p == SQLITE_PERM || p == SQLITE_IOERR;
}
// A write or sync the disk refused: worth trying again later, unlike a file that cannot be written.
bool writeRefused(int rc) {
  return rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_DIR_FSYNC ||
         rc == SQLITE_IOERR_TRUNCATE;
}
bool damage(int rc) { return primary(rc) == SQLITE_NOTADB || primary(rc) == SQLITE_CORRUPT; }

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  auto p = file;
  // Appends to the name itself, where / would add a path component: store.sqlite becomes
  // store.sqlite-wal.
  p += suffix;
  return p;
}

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriPath(const std::filesystem::path& file) {
  // A ?, # or % in a folder name would otherwise be read as URI syntax. "/a b/store.sqlite"
  // becomes "file:/a%20b/store.sqlite", and callers append their own query.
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
  // Callers come here only for values that are not stored as integers, so the default branch is a
  // fallback.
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

std::string kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a pipe (FIFO)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Opens the lock without following a link or waiting on a pipe; empty `problem` on success,
// and `readOnly` when the folder will not let it be made.
int openLock(const std::filesystem::path& lock, std::string& problem, bool& readOnly) {
  const std::string name = lock.string();
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    problem = "the lock file " + name + " is " + kindOfFile(st.st_mode) + ", not a regular file";
    return -1;
  }
  const bool existed = ::lstat(name.c_str(), &st) == 0;
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd >= 0) keepPrivate(fd, !existed);
  if (fd < 0) {
    int err = errno;
    if (err == ELOOP) problem = "the lock file " + name + " is a link, not a regular file";
    else if (err == EISDIR) problem = "the lock file " + name + " is a folder, not a regular file";
    else problem = "the data folder " + lock.parent_path().string() + " cannot be written (" + std::strerror(err) + ")";
    readOnly = err == EACCES || err == EPERM || err == EROFS;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "the lock file " + name + " is " + kindOfFile(st.st_mode) + ", not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// A whole number as the game wrote it: an integer, or the same digits as text (a column
// that turned numbers into text).
std::optional<std::int64_t> wholeNumber(sqlite3_stmt* q, int column) {
  if (sqlite3_column_type(q, column) == SQLITE_INTEGER) return sqlite3_column_int64(q, column);
  if (sqlite3_column_type(q, column) != SQLITE_TEXT) return std::nullopt;
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
  const char* end = text + sqlite3_column_bytes(q, column);
  std::int64_t value = 0;
  auto [at, ec] = std::from_chars(text, end, value);
  // The whole text must be used up: "42" gives 42, while "42 ", "4.0", an empty text and a number
  // too big for 64 bits give nothing.
  if (ec != std::errc() || at != end || at == text) return std::nullopt;
  return value;
}

// The settings rows that can still be read from a damaged file: a scan from each end of
// the table, so one bad page loses only the rows on it.
std::map<std::string, std::int64_t> salvageRows(const std::filesystem::path& file) {
  std::map<std::string, std::int64_t> rows;
  // The first way reads the write-ahead log too. The second ignores locks and the log and sees the
  // main file alone, so it is tried only when the first yields no rows.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* db = nullptr;
    std::string uri = uriPath(file) + query;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
      // A failed open can still hand back a connection that has to be closed; closing null does
      // nothing.
      sqlite3_close(db);
      continue;
    }
    std::size_t before = rows.size();
    // With rows 1 to 100 and a bad page holding 40 to 50, the first scan stops after 39 and the
    // second brings 100 down to 51. emplace keeps the value found first when both scans reach a
    // row.
    for (const char* scan : {"SELECT key, value FROM settings", "SELECT key, value FROM settings ORDER BY rowid DESC"}) {
      sqlite3_stmt* q = nullptr;
      if (sqlite3_prepare_v2(db, scan, -1, &q, nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW) {
          const unsigned char* key = sqlite3_column_text(q, 0);
          auto value = wholeNumber(q, 1);
          if (key && value && std::string_view(reinterpret_cast<const char*>(key)) != kProbeKey)
            rows.emplace(reinterpret_cast<const char*>(key), *value);
        }
      sqlite3_finalize(q);
    }
    sqlite3_close(db);
    if (rows.size() > before) break;
  }
  return rows;
}

}  // namespace

// --- a change of several keys ---

Store::Change::Change(Store& store)
    : store_(store), exceptions_(std::uncaught_exceptions()), valuesBefore_(store.values_),
      pendingBefore_(store.pending_), outer_(store.innermost_) {
  ++store_.changeDepth_;
  store_.innermost_ = this;
}

Store::Change::~Change() {
  if (!open_) return;
  if (std::uncaught_exceptions() > exceptions_) {
    // Left half done by an error: none of it is kept, in memory or on disk, nor in what the
    // flow changed beside the store.
    open_ = false;
    store_.innermost_ = outer_;
    store_.values_ = std::move(valuesBefore_);
    store_.pending_ = std::move(pendingBefore_);
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
      try {
        (*it)();
      } catch (const std::exception& e) {
        log::error("store " + store_.file_.string() + ": putting back what an undone change had changed: " + e.what());
      }
    }
    log::error("store " + store_.file_.string() + ": a change was stopped by an error; none of it was kept");
    if (--store_.changeDepth_ == 0 && store_.flushWanted_) {
      store_.flushWanted_ = false;
      store_.flush();
    }
    return;
  }
  commit();
}

bool Store::Change::commit() {
  if (!open_) return !store_.hasUnsavedChanges();
  open_ = false;
  store_.innermost_ = outer_;
  // An inner change's restores now belong to the outer one, which may still be undone.
  if (outer_)
    for (auto& restore : undo_) outer_->undo_.push_back(std::move(restore));
  undo_.clear();
  if (--store_.changeDepth_ > 0) return true;
  bool saved = store_.savePending();
  if (store_.flushWanted_) {
    store_.flushWanted_ = false;
    store_.flush();
  }
  return saved;
}

// --- opening ---

Store::Store(const std::filesystem::path& dataDir, StoreOptions options)
    : file_(dataDir / "store.sqlite"), options_(std::move(options)) {
  std::error_code ec;
  createPrivateFolders(dataDir, ec);

  // One copy of the game writes a data folder at a time; the lock goes with the process,
  // also when it is killed.
  std::string lockProblem;
  bool folderReadOnly = false;
  lockFd_ = openLock(withSuffix(file_, ".lock"), lockProblem, folderReadOnly);
  if (lockFd_ < 0) {
    runFromMemory(lockProblem, folderReadOnly ? Trouble::ReadOnly : Trouble::Unusable);
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    runFromMemory("the save file is in use by another copy of the game", Trouble::InUse);
    return;
  }

  // An empty file (a start cut short before the first save) is a new store, but say so.
  const auto status = std::filesystem::symlink_status(file_, ec);
  const bool wasEmpty = status.type() == std::filesystem::file_type::regular &&
                        std::filesystem::file_size(file_, ec) == 0 &&
                        !(std::filesystem::is_regular_file(withSuffix(file_, "-wal"), ec) &&
                          std::filesystem::file_size(withSuffix(file_, "-wal"), ec) > 0);

  Verdict verdict = openAndCheck();
  switch (verdict.check) {
    case Check::Ok:
      loadFromDb();
      if (wasEmpty)
        log::error("store " + file_.string() + " was empty (0 bytes), so it held no settings; replaced it with a new store");
      return;
    case Check::Busy:
      runFromMemory("the save file is in use by another copy of the game (" + verdict.reason + ")", Trouble::InUse);
      return;
    case Check::CannotWrite:
      runFromMemory("the save file cannot be written (" + verdict.reason + ")", Trouble::ReadOnly);
      return;
    case Check::DiskFull:
    case Check::WriteRefused: waitForRoom(verdict); return;
    case Check::Damaged:
    case Check::Incompatible: setAsideAndStartEmpty(verdict); return;
  }
}

Store::~Store() {
  // One last try for changes that an earlier save could not write. The lock is let go only after
  // the database is closed, so another copy cannot start in the middle of it.
  if (changeDepth_ == 0 && saving_) savePending();
  closeDb();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Store::closeDb() {
  // Statements go first because sqlite3_close refuses a connection that still has some. Finalizing
  // null does nothing and the pointers are cleared, so this may be called at any time and more
  // than once.
  sqlite3_finalize(set_);
  sqlite3_finalize(del_);
  set_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::prepareStatements() {
  // The upsert changes only `value`, so further columns of an existing row keep their content. If
  // the second prepare fails, the first statement stays in set_ until closeDb.
  return sqlite3_prepare_v2(db_,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &set_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

namespace {

// What a failed statement of the start-up check says about the file.
template <class Verdict, class Check>
Verdict classify(int rc, int systemErrno, const std::string& why, int busyTimeoutMs) {
  if (busy(rc)) return Verdict{Check::Busy, "it stayed locked for " + std::to_string(busyTimeoutMs) + " ms"};
  if (full(rc, systemErrno)) return Verdict{Check::DiskFull, why};
  if (writeRefused(rc)) return Verdict{Check::WriteRefused, why};
  if (damage(rc)) return Verdict{Check::Damaged, why};
  if (cannotWrite(rc)) return Verdict{Check::CannotWrite, why};
  return Verdict{Check::Incompatible, why};
}

}  // namespace

Store::Verdict Store::openAndCheck() {
  closeDb();
  std::error_code ec;
  // A link would take the store out of its data folder: never followed, only moved aside.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    auto path = withSuffix(file_, suffix);
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::symlink)
      return {Check::Damaged,
              path.filename().string() + " is a link to " + std::filesystem::read_symlink(path, ec).string() +
                  ", and the store never follows a link out of its data folder",
              false};
  }
  auto status = std::filesystem::symlink_status(file_, ec);
  if (std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular)
    return {Check::Damaged, "it is not a file", false};
  const bool existed = std::filesystem::exists(status);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           options_.vfs.empty() ? nullptr : options_.vfs.c_str());
  if (rc != SQLITE_OK)
    return {full(rc, db_ ? sqlite3_system_errno(db_) : 0) ? Check::DiskFull : Check::CannotWrite, sqlite3_errstr(rc)};
  // The owner's alone; SQLite gives its journal and WAL files the same mode as this one.
  keepPrivate(file_, !existed);
  for (const char* side : {"-wal", "-shm", "-journal"}) keepPrivate(withSuffix(file_, side));
  sqlite3_extended_result_codes(db_, 1);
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
    return classify<Verdict, Check>(src, sqlite3_system_errno(db_), std::string(sqlite3_errstr(src)) + " at `" + sql + "`",
                                    options_.busyTimeoutMs);
  };

  std::string result;
  // integrity_check reads every page: a file that is not a database fails here.
  if (auto v = run("PRAGMA integrity_check", &result)) return *v;
  if (result != "ok") return {Check::Damaged, "integrity check: " + result.substr(0, 200)};
  std::string mode;
  if (auto v = run("PRAGMA journal_mode=WAL", &mode)) return *v;
  if (mode != "wal")  // refused without an error when the log or its shared memory found no room
    return {full(SQLITE_IOERR, sqlite3_system_errno(db_)) ? Check::DiskFull : Check::CannotWrite,
            "it could not be switched to write-ahead logging"};
  if (auto v = run("PRAGMA synchronous=FULL")) return *v;
  if (auto v = run(kSchema)) return *v;
  Verdict schema = checkSchema();
  if (schema.check != Check::Ok) return schema;
  if (!prepareStatements()) return {Check::Incompatible, sqlite3_errmsg(db_)};
  return probe();
}

// A trial write, read back and rolled back: a table can pass every look and still refuse
// rows or turn numbers into text, and a rollback the disk refuses leaves a transaction open
// that would swallow every later write.
Store::Verdict Store::probe() {
  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
  auto failed = [&](int rc, const std::string& what) {
    return classify<Verdict, Check>(rc, sqlite3_system_errno(db_), what + ": " + sqlite3_errstr(rc),
                                    options_.busyTimeoutMs);
  };
  auto probeRows = [&] {
    sqlite3_stmt* q = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM settings WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, kProbeKey, -1, SQLITE_STATIC);
      if (sqlite3_step(q) == SQLITE_ROW) rows = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
    return rows;
  };
  const int rowsBefore = probeRows();
  int rc = exec("SAVEPOINT sg_probe");
  if (rc != SQLITE_OK) return failed(rc, "a trial write could not start");
  sqlite3_bind_text(set_, 1, kProbeKey, -1, SQLITE_STATIC);
  sqlite3_bind_int64(set_, 2, 1);
  int written = sqlite3_step(set_);
  std::string writeError = sqlite3_errmsg(db_);
  sqlite3_reset(set_);
  std::string cameBack;
  if (written == SQLITE_DONE) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT typeof(value) FROM settings WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, kProbeKey, -1, SQLITE_STATIC);
      if (sqlite3_step(q) == SQLITE_ROW) cameBack = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
  }
  int undone = exec("ROLLBACK TO sg_probe");
  int released = exec("RELEASE sg_probe");
  if (sqlite3_get_autocommit(db_) == 0) {
    exec("ROLLBACK");
    if (sqlite3_get_autocommit(db_) == 0) {
      int why = released != SQLITE_OK ? released : undone;
      const int systemErrno = sqlite3_system_errno(db_);
      closeDb();  // nothing may ever write into the transaction left open
      return classify<Verdict, Check>(why == SQLITE_OK ? SQLITE_IOERR : why, systemErrno,
                                      "the trial write could not be rolled back", options_.busyTimeoutMs);
    }
  }
  if (written != SQLITE_DONE) {
    if (busy(written) || full(written, sqlite3_system_errno(db_)) || writeRefused(written) || cannotWrite(written))
      return failed(written, writeError);
    return {Check::Incompatible, "a trial write failed: " + writeError};
  }
  if (cameBack != "integer")
    return {Check::Incompatible, "a trial write of the number 1 came back as " + (cameBack.empty() ? "nothing" : cameBack)};
  if (undone != SQLITE_OK) return failed(undone, "the trial write could not be rolled back");
  if (released != SQLITE_OK) return failed(released, "the trial write could not be ended");
  if (probeRows() != rowsBefore) return {Check::Incompatible, "the trial write was still there after its rollback"};
  return {Check::Ok, ""};
}

Store::Verdict Store::checkSchema() {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('settings')", -1,
                         &q, nullptr) != SQLITE_OK)
    return {Check::Incompatible, sqlite3_errmsg(db_)};
  bool keyIsPrimary = false, hasValue = false;
  int primaryColumns = 0;
  std::string extra, valueType;
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    const unsigned char* type = sqlite3_column_text(q, 1);
    // The insert fills only `key` and `value`, so another column is accepted if it may be null or
    // has a default.
    bool notNull = sqlite3_column_int(q, 2) != 0;
    bool hasDefault = sqlite3_column_type(q, 3) != SQLITE_NULL;
    // The column's place in the primary key, counted from 1, or 0 outside it. PRIMARY KEY(key,
    // slot) gives 1 and 2, two columns, and is refused because ON CONFLICT(key) needs `key` to be
    // unique alone.
    int pk = sqlite3_column_int(q, 4);
    if (pk) ++primaryColumns;
    if (name == "key") keyIsPrimary = pk == 1;
    else if (name == "value") {
      hasValue = true;
      valueType = type ? reinterpret_cast<const char*>(type) : "";
    } else if (notNull && !hasDefault && !pk) extra = name;
  }
  sqlite3_finalize(q);
  if (!keyIsPrimary || primaryColumns != 1) return {Check::Incompatible, "`key` is not the table's primary key"};
  if (!hasValue) return {Check::Incompatible, "the table has no `value` column"};
  if (!extra.empty()) return {Check::Incompatible, "column `" + extra + "` must be filled but the game has nothing for it"};
  // SQLite's type affinity: a text or real column turns every whole number it is given
  // into something else.
  std::string upper = valueType;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  auto has = [&](const char* part) { return upper.find(part) != std::string::npos; };
  // INT wins over the other parts, as in SQLite's own rules: BIGINT passes and VARCHAR is refused.
  // An empty type or NUMERIC passes too, since both keep whole numbers.
  if (!has("INT") && (has("CHAR") || has("CLOB") || has("TEXT") || has("REAL") || has("FLOA") || has("DOUB")))
    return {Check::Incompatible, "column `value` is of type " + valueType + ", which does not keep whole numbers"};
  return {Check::Ok, ""};
}

void Store::loadFromDb() {
  values_.clear();
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &q, nullptr);
  // rc is SQLITE_OK after the prepare and SQLITE_ROW after each row. Only SQLITE_DONE means the
  // table was read to its end; on an error the rows read so far stay.
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(q)) != SQLITE_ROW) break;
    const unsigned char* key = sqlite3_column_text(q, 0);
    if (!key || std::string_view(reinterpret_cast<const char*>(key)) == kProbeKey) continue;
    Entry entry;
    // A value of another type is kept as a description, so hasKey still finds the key while getInt
    // gives 0.
    if (sqlite3_column_type(q, 1) == SQLITE_INTEGER) entry.value = sqlite3_column_int64(q, 1);
    else entry.odd = describeValue(q, 1);
    values_.insert_or_assign(reinterpret_cast<const char*>(key), std::move(entry));
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) log::error("store " + file_.string() + ": reading the settings: " + sqlite3_errmsg(db_));
}

void Store::setAsideAndStartEmpty(const Verdict& verdict) {
  closeDb();
  // What can still be read goes into the new store; a link is not followed to read it.
  std::map<std::string, std::int64_t> rescued;
  if (verdict.readable) rescued = salvageRows(file_);
  const char* kind = verdict.check == Check::Damaged ? "damaged" : "incompatible";
  std::error_code ec;
  auto aside = file_;
  aside += std::string(".") + kind + "-" + timestamp();
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = file_;
    aside += std::string(".") + kind + "-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    auto extra = withSuffix(file_, suffix);
    auto extraAside = aside;
    extraAside += suffix;
    std::error_code ignore;
    if (std::filesystem::exists(std::filesystem::symlink_status(extra, ignore)))
      std::filesystem::rename(extra, extraAside, ignore);
  }
  std::string what = verdict.check == Check::Damaged ? "is damaged" : "does not fit this game";
  if (ec) {
    runFromMemory("the save file " + what + " (" + verdict.reason + ") and could not be moved aside (" + ec.message() + ")",
                  Trouble::Unusable);
    return;
  }
  setAside_ = aside;
  Verdict fresh = openAndCheck();
  if (fresh.check == Check::Ok) loadFromDb();
  else if (fresh.check == Check::DiskFull || fresh.check == Check::WriteRefused) waitForRoom(fresh);
  else runFromMemory("a new save file cannot be made (" + fresh.reason + ")", Trouble::Unusable);
  for (const auto& [key, value] : rescued) mark(key, value);
  savePending();
  log::error("store " + file_.string() + " " + what + " (" + verdict.reason + "); moved it aside to " + aside.string() +
             (rescued.empty() ? " and started with an empty store"
                              : " and started a new store with the " + std::to_string(rescued.size()) +
                                    " settings that could still be read from it"));
}

// The saved values, read without writing anything: first as the file stands, then, for a
// write-ahead log that a read-only folder will not let SQLite open, the main file alone.
void Store::readSaved() {
  values_.clear();
  std::error_code ec;
  if (std::filesystem::symlink_status(file_, ec).type() != std::filesystem::file_type::regular) return;
  sqlite3* reader = nullptr;
  // An empty in-memory database is the base and the file is attached to it read-only;
  // SQLITE_OPEN_URI lets ATTACH understand the query part.
  if (sqlite3_open_v2(":memory:", &reader, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(reader);
    return;
  }
  // A timeout of 5000 ms becomes 500, and one of 200 stays 200.
  sqlite3_busy_timeout(reader, std::min(options_.busyTimeoutMs, 500));  // waited for once already
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(reader, "ATTACH ?1 AS saved", -1, &attach, nullptr);
    std::string uri = uriPath(file_) + query;
    sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE) continue;
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(reader, "SELECT key, value FROM saved.settings WHERE key IS NOT NULL AND value IS NOT NULL",
                            -1, &q, nullptr);
    // Rows gather here and replace values_ only after a complete read, so a scan that breaks off
    // does not mix with the next try.
    Values read;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      if ((rc = sqlite3_step(q)) != SQLITE_ROW) break;
      Entry entry;
      if (sqlite3_column_type(q, 1) == SQLITE_INTEGER) entry.value = sqlite3_column_int64(q, 1);
      else entry.odd = describeValue(q, 1);
      read.insert_or_assign(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), std::move(entry));
    }
    sqlite3_finalize(q);
    // Frees the name `saved` for the second round.
    sqlite3_exec(reader, "DETACH saved", nullptr, nullptr, nullptr);
    if (rc == SQLITE_DONE) {
      values_ = std::move(read);
      break;
    }
  }
  sqlite3_close(reader);
}

void Store::runFromMemory(const std::string& why, Trouble trouble) {
  closeDb();
  saving_ = false;
  trouble_ = trouble;
  pending_.clear();
  std::error_code ec;
  bool readable = std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::regular;
  readSaved();
  log::error("store " + file_.string() + ": " + why + "; " +
             (readable ? "read " + std::to_string(values_.size()) + " saved settings, " : std::string()) +
             "progress will not be saved this run");
}

void Store::waitForRoom(const Verdict& verdict) {
  closeDb();
  readSaved();
  const bool noRoom = verdict.check == Check::DiskFull;
  log::error("store " + file_.string() + ": " + (noRoom ? "the disk has no room" : "the disk refused a write") + " (" +
             verdict.reason + "); read " + std::to_string(values_.size()) +
             " saved settings, and changes are kept until they can be saved");
  tell(noRoom ? Trouble::DiskFull : Trouble::WriteRefused);
}

void Store::tell(Trouble trouble) {
  if (trouble_ == trouble) return;
  trouble_ = trouble;
  if (trouble == Trouble::DiskFull) log::error("progress cannot be saved: the disk is full");
  else log::error("progress cannot be saved for now: the disk refused a write");
}

Store::Trouble Store::trouble() const {
  if (trouble_ != Trouble::None) return trouble_;
  if (keepingPlace_ != Trouble::None) return keepingPlace_;
  return notKept_.empty() ? Trouble::None : Trouble::NotKept;
}

void Store::keptByPlatform(Kept outcome, const std::string& why) {
  if (outcome == Kept::Yes) {
    if (keepingPlace_ != Trouble::None)
      log::info("store " + file_.string() + ": " + (keepingPlace_ == Trouble::DiskFull ? "the disk has room again; " : "") +
                "every change is saved");
    keepingPlace_ = Trouble::None;
    return;
  }
  const Trouble now = outcome == Kept::NoRoom ? Trouble::DiskFull : Trouble::WriteRefused;
  // Said when it starts (or turns into the other kind), not at every retry.
  if (keepingPlace_ == now) return;
  keepingPlace_ = now;
  log::error("store " + file_.string() + ": the saved settings could not be kept (" + why +
             "); they stay in memory and are tried again");
  if (now == Trouble::DiskFull) log::error("progress cannot be saved: the disk is full");
  else log::error("progress cannot be saved for now: the disk refused a write");
}

void Store::platformKeepsNothing(std::string why) {
  notKept_ = std::move(why);
  log::error("store " + file_.string() + ": progress is not kept past this visit: " + notKept_);
}

// --- reading and writing ---

std::int64_t Store::getInt(std::string_view key) const {
  auto it = values_.find(key);
  // A missing key reads like a stored 0; hasKey tells them apart.
  if (it == values_.end()) return 0;
  if (it->second.odd.empty()) return it->second.value;
  // Not ours: a hand edit or another program. Missing, and said once per key.
  if (oddValuesLogged_.find(key) == oddValuesLogged_.end()) {
    oddValuesLogged_.emplace(key);
    log::error("store " + file_.string() + ": setting `" + std::string(key) + "` holds " + it->second.odd +
               ", not a whole number; it reads as 0");
  }
  return 0;
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::mark(std::string_view key, std::optional<std::int64_t> value) {
  // The whole entry is replaced, so a key that held an odd value becomes an ordinary number.
  if (value) values_.insert_or_assign(std::string(key), Entry{*value, {}});
  else if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // A deletion is queued as an empty value, since the row must still go from the file. The last
  // change to a key wins: set 1, set 2, delete leaves one deletion to write.
  pending_.insert_or_assign(std::string(key), value);
}

void Store::setInt(std::string_view key, std::int64_t value) {
  mark(key, value);
  // Inside a Change this returns without writing, so the edits gather. A failed save leaves the
  // change in pending_ for the next one.
  savePending();
}

void Store::deleteKey(std::string_view key) {
  mark(key, std::nullopt);
  savePending();
}

void Store::onUndo(std::function<void()> restore) {
  if (innermost_) innermost_->undo_.push_back(std::move(restore));
}

std::vector<std::pair<std::string, std::int64_t>> Store::all() const {
  std::vector<std::pair<std::string, std::int64_t>> out;
  out.reserve(values_.size());
  // Goes through getInt, so an odd value appears as 0 and is logged as there.
  for (const auto& [key, entry] : values_) out.emplace_back(key, getInt(key));
  return out;
}

// Every change waiting in memory, in one transaction.
bool Store::savePending() {
  if (changeDepth_ > 0) return true;
  if (!saving_) {
    pending_.clear();  // this run keeps its settings in memory only, as it said at start
    return true;
  }
  if (pending_.empty() && db_) return true;
  if (!db_) {
    // The disk refused the start-up check: try all of it again.
    Verdict again = openAndCheck();
    if (again.check != Check::Ok) {
      closeDb();
      failedSave(again.check == Check::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE, again.reason);
      return false;
    }
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    sqlite3_stmt* q = it->second ? set_ : del_;
    sqlite3_bind_text(q, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    if (it->second) sqlite3_bind_int64(q, 2, *it->second);
    int step = sqlite3_step(q);
    sqlite3_reset(q);
    rc = step == SQLITE_DONE ? SQLITE_OK : step;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = sqlite3_errmsg(db_);
    if (full(rc, sqlite3_system_errno(db_))) rc = SQLITE_FULL;
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    failedSave(rc, reason);
    return false;
  }
  // What the kill test holds the store to: every line like this survives a kill.
  for (const auto& [key, value] : pending_)
    log::debug("store: setting `" + key + "` " + (value ? "= " + std::to_string(*value) + " written" : "deleted"));
  pending_.clear();
  lastRefusal_.clear();
  if (trouble_ != Trouble::None) {
    log::info("store " + file_.string() +
              (trouble_ == Trouble::DiskFull ? ": the disk has room again" : ": the disk takes writes again") +
              "; every change is saved");
    trouble_ = Trouble::None;
  }
  return true;
}

void Store::failedSave(int rc, const std::string& why) {
  std::string keys;
  std::size_t named = 0;
  for (const auto& [key, value] : pending_) {
    if (named == 8) {
      keys += " and " + std::to_string(pending_.size() - named) + " more";
      break;
    }
    keys += (named++ ? ", `" : "`") + key + "` " + (value ? "= " + std::to_string(*value) : "(deleted)");
  }
  // Said once for each new refusal, not at every retry of the same one.
  std::string refusal = keys + " not saved (" + why + ")";
  if (!pending_.empty() && refusal != lastRefusal_)
    log::error("store " + file_.string() + ": " + (pending_.size() == 1 ? "setting " : "settings ") + refusal +
               "; kept in memory and tried again shortly");
  lastRefusal_ = std::move(refusal);
  tell(full(rc) ? Trouble::DiskFull : Trouble::WriteRefused);
}

void Store::flush() {
  if (changeDepth_ > 0) {
    flushWanted_ = true;
    return;
  }
  if (!saving_) return;
  bool saved = savePending();
  if (!db_ || !saved) return;  // what waits is tried again at the next flush
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    log::error("store " + file_.string() + ": writing settings to disk: " + sqlite3_errmsg(db_) +
               " (every change is already in the write-ahead log)");
}

}  // namespace sg
