// store.h — the game's saved settings: integers by key in SQLite at <data-dir>/store.sqlite,
// table settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL), WAL mode. Every write is
// committed before it returns, so a crash loses nothing written. A damaged file is renamed
// aside with a timestamp and the game starts with an empty store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sg {

class Store {
 public:
  // Opens (or creates) the store in `dataDir`; never throws for a damaged file.
  explicit Store(const std::filesystem::path& dataDir);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store();

  // A missing key reads 0.
  std::int64_t getInt(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, std::int64_t value);
  void deleteKey(std::string_view key);
  std::vector<std::pair<std::string, std::int64_t>> all() const;
  // Writes all settings to disk now: checkpoints the write-ahead log into the main file.
  void flush();

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged store was moved, if one was at start.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  bool openAndCheck();
  void exec(const char* sql) const;
  void fail(const std::string& what) const;

  std::filesystem::path file_;
  std::optional<std::filesystem::path> setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
};

}  // namespace sg
