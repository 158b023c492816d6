// store.h — the game's saved settings: integers by key in SQLite at <data-dir>/store.sqlite,
// table settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL), WAL mode. Every write is
// committed before it returns, so a crash loses nothing written.
//
// What the start-up check decides, and what it never confuses:
//   damaged (not a database, failed integrity check) or incompatible (a settings table the
//   game cannot write) → renamed aside with a timestamp, the game starts with an empty store;
//   in use (another copy of the game holds it, or it stays locked past the busy timeout) or
//   cannot be written (read-only file or folder) → the file is left as it is, its saved
//   values are read into memory so progress still shows, and nothing is saved this run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sg {

struct StoreOptions {
  // How long a locked file is waited for before the game runs without saving.
  int busyTimeoutMs = 3000;
};

class Store {
 public:
  // Opens (or creates) the store in `dataDir`; never throws for a damaged, locked or
  // read-only file.
  explicit Store(const std::filesystem::path& dataDir, StoreOptions options = {});
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store();

  // A missing key, or a value that is not a whole number, reads 0.
  std::int64_t getInt(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, std::int64_t value);
  void deleteKey(std::string_view key);
  std::vector<std::pair<std::string, std::int64_t>> all() const;
  // Writes all settings to disk now: checkpoints the write-ahead log into the main file.
  // A failure is logged, never thrown: the game does not stop for it.
  void flush();

  const std::filesystem::path& file() const { return file_; }
  // False when this run keeps its settings in memory only (file in use or read-only).
  bool saving() const { return saving_; }
  // Where a damaged or incompatible store was moved, if one was at start.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  enum class Check { Ok, Damaged, Incompatible, Busy, CannotWrite };
  struct Verdict {
    Check check;
    std::string reason;
  };
  Verdict openAndCheck();
  Verdict checkSchema();
  void closeDb();
  bool prepareStatements();
  void setAsideAndStartEmpty(const Verdict& verdict);
  void runFromMemory(const std::string& why);
  std::int64_t readValue(sqlite3_stmt* row, int column, std::string_view key) const;
  void fail(const std::string& what) const;

  std::filesystem::path file_;
  StoreOptions options_;
  bool saving_ = true;
  int lockFd_ = -1;
  std::optional<std::filesystem::path> setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  mutable std::set<std::string, std::less<>> oddValuesLogged_;
};

}  // namespace sg
