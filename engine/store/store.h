// store.h — the game's saved settings: integers by key in SQLite at <data-dir>/store.sqlite,
// table settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL), WAL mode with full sync.
// Reads come from memory and never fail; a write is committed before it returns, and writes
// grouped in a Store::Change are committed together: all of them or none survive a crash,
// a power cut or a full disk. A write the disk refuses stays in memory (reads see it), is
// logged with its key and the reason, and is tried again with the next write and at every
// flush (the engine flushes every few seconds while writes wait, and when the window loses
// focus). What keeps progress from being saved is `trouble()`, for a grown-up to be told.
//
// What the start-up check decides, and what it never confuses:
//   damaged (not a database, failed integrity check, a link instead of a file) or
//   incompatible (a settings table the game cannot write) → the settings still readable are
//   copied into a new store, the old file is renamed aside with a timestamp;
//   in use (another copy of the game holds it, or it stays locked past the busy timeout) or
//   cannot be written (read-only file or folder) → the file is left as it is, its saved
//   values are read into memory so progress still shows, and nothing is saved this run;
//   disk full (any out-of-space error, the shared memory's and the journal's included) → the
//   saved values are read, and saving starts once the disk has room.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
  // The SQLite file system to go through; empty: the platform's own.
  std::string vfs;
};

class Store {
  // Every setting, as saved or as changed since; `odd` describes a stored value that is not
  // a whole number (read as 0, said once).
  struct Entry {
    std::int64_t value = 0;
    std::string odd;
  };
  using Values = std::map<std::string, Entry, std::less<>>;
  // Changes not yet on disk, in key order; nullopt: deleted.
  using Pending = std::map<std::string, std::optional<std::int64_t>, std::less<>>;

 public:
  // Groups every write made while it is open, through any code, into one commit when the
  // outermost open change ends. A change left by an exception undoes its writes instead.
  //   { Store::Change purchase(store); store.setInt("Lock_Bus", 1); store.setInt("Total_Coin", c); }
  class Change {
   public:
    explicit Change(Store& store);
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    ~Change();
    // Ends the change now. False when its writes could not be saved yet (they stay in
    // memory and are tried again); an inner change only joins the outer one.
    bool commit();

   private:
    friend class Store;
    Store& store_;
    bool open_ = true;
    int exceptions_;
    // What memory held when the change began, for an exception to return to.
    Values valuesBefore_;
    Pending pendingBefore_;
    std::vector<std::function<void()>> undo_;
    Change* outer_;
  };

  // What keeps progress from being saved, if anything; a saving store clears it at the
  // first save that succeeds.
  enum class Trouble {
    None,
    DiskFull,      // out of space; kept and saved once there is room
    WriteRefused,  // a write or sync failed; kept and tried again
    InUse,         // another copy of the game holds the file; nothing saved this run
    ReadOnly,      // the file or its folder cannot be written; nothing saved this run
    Unusable,      // a file the game cannot read or replace; nothing saved this run
    NotKept,       // the platform keeps nothing past this run (a browser without storage)
  };

  // Opens (or creates) the store in `dataDir`; never throws for a damaged, locked,
  // read-only or full file.
  explicit Store(const std::filesystem::path& dataDir, StoreOptions options = {});
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  // Tries once more to save what is waiting.
  ~Store();

  // A missing key, or a value that is not a whole number, reads 0.
  std::int64_t getInt(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, std::int64_t value);
  void deleteKey(std::string_view key);
  // What to put back in memory outside the store should the open change be undone: a
  // wallet's copy of the balance, a counter the change multiplied. Run newest first, each
  // guarded (one that throws is logged); it joins the outer change with the writes. With no
  // change open the write is final and nothing is kept.
  void onUndo(std::function<void()> restore);
  std::vector<std::pair<std::string, std::int64_t>> all() const;
  // Saves what is waiting (opening the file again if the disk refused it at start), then
  // writes all settings into the main file (checkpoint). Inside a change it happens when the
  // change ends. A failure is logged, never thrown. Engine::saveNow() is the way in for
  // everything that wants waiting writes saved now.
  void flush();

  const std::filesystem::path& file() const { return file_; }
  // False when this run keeps its settings in memory only (file in use or read-only).
  bool saving() const { return saving_; }
  // Writes the disk has not taken yet (full or failing); they are kept and tried again.
  bool hasUnsavedChanges() const { return !pending_.empty(); }
  // Something waits for the disk: writes it refused, or a file it had no room to open.
  bool waitingForDisk() const { return saving_ && (!pending_.empty() || !db_); }
  // The last save failed because the disk is full (SQLite's, or the platform's keeping place).
  bool diskFull() const { return trouble() == Trouble::DiskFull; }
  // The store's own trouble first, then the platform's keeping place's.
  Trouble trouble() const;

  // Where the platform copies the data folder into a keeping place of its own after SQLite
  // has written it (a browser's IndexedDB), it reports how each copy went. A copy refused for
  // want of room is a full disk, and one refused otherwise a refused write, as SQLite's own:
  // said once, and over once a copy is kept. The platform keeps trying; the settings stay in
  // memory meanwhile.
  enum class Kept { Yes, NoRoom, Refused };
  void keptByPlatform(Kept outcome, const std::string& why);
  // The platform keeps nothing past this run (a browser that gives the page no storage):
  // the settings work from memory as ever, and the trouble is NotKept, for the grown-ups.
  void platformKeepsNothing(std::string why);
  const std::string& notKept() const { return notKept_; }
  // Where a damaged or incompatible store was moved, if one was at start.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  enum class Check { Ok, Damaged, Incompatible, Busy, CannotWrite, DiskFull, WriteRefused };
  struct Verdict {
    Check check;
    std::string reason;
    bool readable = true;  // what it holds may be read (a link is never followed)
  };
  Verdict openAndCheck();
  Verdict probe();
  Verdict checkSchema();
  void closeDb();
  bool prepareStatements();
  void loadFromDb();
  void setAsideAndStartEmpty(const Verdict& verdict);
  void readSaved();
  void runFromMemory(const std::string& why, Trouble trouble);
  void waitForRoom(const Verdict& verdict);
  bool savePending();
  void failedSave(int rc, const std::string& why);
  void tell(Trouble trouble);
  void mark(std::string_view key, std::optional<std::int64_t> value);

  std::filesystem::path file_;
  StoreOptions options_;
  bool saving_ = true;
  Trouble trouble_ = Trouble::None;  // told in the log once; cleared once a save succeeds again
  Trouble keepingPlace_ = Trouble::None;  // the platform's last copy: None, DiskFull or WriteRefused
  std::string notKept_;
  bool flushWanted_ = false;
  int changeDepth_ = 0;
  Change* innermost_ = nullptr;
  int lockFd_ = -1;
  std::optional<std::filesystem::path> setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  Values values_;
  Pending pending_;
  std::string lastRefusal_;  // the refused save last logged
  mutable std::set<std::string, std::less<>> oddValuesLogged_;
};

}  // namespace sg
