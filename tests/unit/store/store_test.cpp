/*
 * Runs Store against real SQLite files in temporary folders and checks that saved values come back
 * and that a store which cannot be opened or saved ends in a stated condition. Most tests follow
 * one path: seed store.sqlite through saveCoins or raw SQL, disturb the file, folder or disk, open
 * a Store, then check its values, state and log lines. The log history outlives a single Store, so
 * log checks start from an index noted earlier. The inner blocks matter too: a Store must be
 * destroyed before another one can write in the same folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/store/store.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/faulty_disk.h"

namespace sg::test {
namespace {

TEST(Store, WritesPersistAcrossReopenAndMissingKeysReadZero) {
  TempDir dir;
  {
    Store store(dir.path());
    // Reading a missing key must not create it: hasKey right after this read still says no.
    EXPECT_EQ(store.getInt("Total_Coin"), 0);
    EXPECT_FALSE(store.hasKey("Total_Coin"));
    store.setInt("Total_Coin", 500);
    // A second write to the same key replaces the first, so three writes leave two keys and all()
    // counts 2 below.
    store.setInt("Total_Coin", 750);
    // 2^40 has 32 zero bits at its low end, so a value cut to 32 bits anywhere on the way would
    // read back as 0.
    store.setInt("Big", 1LL << 40);
  }
  Store again(dir.path());
  EXPECT_EQ(again.getInt("Total_Coin"), 750);
  EXPECT_EQ(again.getInt("Big"), 1LL << 40);
  EXPECT_EQ(again.all().size(), 2u);
}

TEST(Store, KeysAreDataNotSql) {
  TempDir dir;
  Store store(dir.path());
  // The quotes would end an SQL literal early, and the third key would drop the table if keys were
  // pasted into the statement text.
  const std::vector<std::string> keys = {"it's", "a\"b", "x'); DROP TABLE settings; --", "semi;colon", "", "ünï"};
  // The values start at 1 because a missing key reads as 0: a lost key cannot pass for a stored
  // one, and two keys merged into one give a wrong number.
  for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
  EXPECT_EQ(store.all().size(), keys.size());
}

TEST(Store, FileHasTheDocumentedSchemaInWalMode) {
  TempDir dir;
  {
    Store store(dir.path());
    store.setInt("k", 1);
    store.flush();
  }
  sqlite3* db = nullptr;
  // Opens the file with plain SQLite, not through Store, so the layout is checked as another
  // program would find it.
  ASSERT_EQ(sqlite3_open((dir.path() / "store.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'settings'", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // The schema table keeps the text of the CREATE statement, so this comparison also pins spacing
  // and column order. The text belongs to the statement and is copied before sqlite3_finalize
  // frees it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))),
            "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  sqlite3_finalize(q);
  // WAL mode is recorded in the database file, so a new connection reports it even though the
  // Store that chose it is gone.
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), "wal");
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST(Store, WriteSurvivesAKillRightAfterIt) {
  TempDir dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store(dir.path());
    store.setInt("Total_Coin", 1234);
    // SIGKILL cannot be caught, so the value survives only if setInt had handed it to the system
    // before returning. This covers the death of the process, not a loss of power.
    kill(getpid(), SIGKILL);  // no destructor, no checkpoint
    // Reached only if the kill fails; the child then exits normally and the WIFSIGNALED check in
    // the parent fails.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Store store(dir.path());
  EXPECT_EQ(store.getInt("Total_Coin"), 1234);
}

// One way to ruin a closed store.sqlite. The name doubles as the test's suffix, so it must be
// unique and made of letters, digits and underscores; PrintTo shows it in place of the raw bytes
// of the struct.
struct DamageCase {
  const char* name;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(const std::filesystem::path&)> damage;
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideAndTheGameStartsEmpty) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  {
    Store store(dir.path());
    store.setInt("Total_Coin", 99);
    store.flush();
  }
  // Runs after the block above has closed its Store, so no open connection can write good pages
  // back over the damage.
  GetParam().damage(file);
  std::size_t logStart = log::history().size();
  Store store(dir.path());
  EXPECT_EQ(store.getInt("Total_Coin"), 0);
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_TRUE(std::filesystem::exists(*store.setAside()));
  EXPECT_THAT(store.setAside()->filename().string(), ::testing::StartsWith("store.sqlite.damaged-"));
  ASSERT_GT(log::history().size(), logStart);
  // Takes the last line of the history, so the error must be the final thing logged: a new message
  // after it, at start-up or for reading a missing key, would fail here.
  const auto& line = log::history().back();
  EXPECT_EQ(line.level, log::Line::Level::Error);
  EXPECT_THAT(line.text, ::testing::HasSubstr(file.string()));
  EXPECT_THAT(line.text, ::testing::HasSubstr(store.setAside()->string()));
  store.setInt("Total_Coin", 5);  // the new store works
  EXPECT_EQ(store.getInt("Total_Coin"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(DamageCase{"not_a_database",
                                 [](const auto& f) { std::ofstream(f, std::ios::trunc) << "this is not a database at all"; }},
                      DamageCase{"corrupted_pages",
                                 [](const auto& f) {
                                   // Keep the header, scramble the rest.
                                   std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                                   // SQLite's header is the first 100 bytes. Overwriting bytes 100
                                   // to 4099 leaves a file that still looks like a database, but
                                   // whose first page, with the schema in it, is garbage.
                                   io.seekp(100);
                                   // 37 is odd, so the low byte of i * 37 runs through all 256
                                   // values before it repeats.
                                   for (int i = 0; i < 4000; ++i) io.put(static_cast<char>(i * 37));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });


// --- what is not damage: a locked, shared or read-only save file keeps what it holds ---

void sql(const std::filesystem::path& file, const char* statements) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which the tests that build a foreign table from nothing
  // rely on. A failed ASSERT leaves only this helper: the test is marked failed, but the caller
  // goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_close(db);
}

// Seeds a store and closes it: the Store is destroyed on return, so callers can lock, damage or
// reopen the file with no writer left.
void saveCoins(const std::filesystem::path& dir, std::int64_t coins) {
  Store store(dir);
  store.setInt("Total_Coin", coins);
  store.flush();
}

bool logHas(std::size_t from, const std::string& text) {
  // Looks for a substring in the lines from index `from` on; with no lines added since, the answer
  // is false.
  const auto& lines = log::history();
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) return true;
  return false;
}

TEST(Store, AFileLockedByAnotherProgramIsWaitedForThenLeftAsItIs) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  saveCoins(dir.path(), 77);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read. Setting locking_mode before the file
  // is first touched makes the holder keep the file itself locked, so the Store can neither read
  // nor write it.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::size_t logStart = log::history().size();
  {
    // The short timeout keeps the test quick: the Store has to give up after about 100 ms instead
    // of its usual wait.
    Store store(dir.path(), {.busyTimeoutMs = 100});
    EXPECT_FALSE(store.saving());
    // A busy file is not a damaged one; moving it aside would take the saved progress away from
    // the program that holds it.
    EXPECT_FALSE(store.setAside().has_value());
    EXPECT_TRUE(logHas(logStart, "the save file is in use by another copy of the game"));
    store.setInt("Total_Coin", 1);  // played on, in memory
    EXPECT_EQ(store.getInt("Total_Coin"), 1);
    store.flush();
  }
  // The holder only read, so its COMMIT changes nothing. A 1 read below instead of 77 would mean
  // that the value set in memory had reached the file.
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  Store after(dir.path());
  EXPECT_TRUE(after.saving());
  EXPECT_EQ(after.getInt("Total_Coin"), 77);
  // Looks at the folder itself, which also catches a file moved aside without setAside() saying
  // so.
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(::testing::HasSubstr("damaged")));
}

TEST(Store, ASecondCopyOfTheGameShowsTheSavedValuesButNeverWrites) {
  TempDir dir;
  saveCoins(dir.path(), 300);
  {
    Store first(dir.path());
    // The order of construction decides the roles: the Store opened first saves, and the later one
    // may only read.
    Store second(dir.path(), {.busyTimeoutMs = 100});
    EXPECT_TRUE(first.saving());
    EXPECT_FALSE(second.saving());
    EXPECT_EQ(first.trouble(), Store::Trouble::None);
    EXPECT_EQ(second.trouble(), Store::Trouble::InUse);
    EXPECT_EQ(second.getInt("Total_Coin"), 300);
    // `second` is destroyed before `first`, in reverse order of construction. If it wrote its
    // waiting 5 at that point, it would replace the 310 and the last check would fail.
    second.setInt("Total_Coin", 5);
    first.setInt("Total_Coin", 310);
  }
  EXPECT_EQ(Store(dir.path()).getInt("Total_Coin"), 310);
}

// Runs `body` in a child process that cannot write what it is not allowed to (as root, the
// child drops to an unprivileged user first); returns the child's exit status.
int runWithoutPrivileges(const std::filesystem::path& dir, const std::function<int()>& body) {
  constexpr uid_t kNobody = 65534;
  // Root is not held back by permission bits, so the child must run as another user. That user
  // needs to own the files, because the body calls chmod on them.
  if (geteuid() == 0) {
    // The iterator lists what is inside the folder but not the folder itself, hence the separate
    // chown after it.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) (void)!chown(e.path().c_str(), kNobody, kNobody);
    (void)!chown(dir.c_str(), kNobody, kNobody);
  }
  pid_t child = fork();
  if (child == 0) {
    // The group goes first: once setuid has given up root, setgid would be refused. Exit code 90
    // tells a failed drop apart from the codes of the body.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(90);
    // _exit ends the child without unwinding, so it neither carries on with the test run nor
    // deletes the TempDir that the parent still uses.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives 100 plus the signal's number, for example 111 for a
  // segmentation fault (signal 11), well away from the small codes the body returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Which write permissions are taken away before the Store opens; each case used below removes at
// least one.
struct ReadOnlyCase {
  const char* name;
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
  bool fileReadOnly;
  bool folderReadOnly;
};

class ReadOnlyStore : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, ShowsSavedProgressSaysItWillNotSaveAndNeverStopsTheGame) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  saveCoins(dir.path(), 640);
  // A failed EXPECT in the child would not reach the parent's results, so each check has its own
  // exit code, and the status compared with 0 below tells which one failed.
  int status = runWithoutPrivileges(dir.path(), [&] {
    if (GetParam().fileReadOnly) chmod(file.c_str(), 0444);
    // Without write permission on the folder no file can be created beside store.sqlite, and
    // SQLite normally needs -wal and -shm there in WAL mode.
    if (GetParam().folderReadOnly) chmod(dir.path().c_str(), 0555);
    std::size_t logStart = log::history().size();
    try {
      Store store(dir.path(), {.busyTimeoutMs = 100});
      if (store.saving()) return 1;
      if (store.setAside()) return 2;
      if (store.getInt("Total_Coin") != 640) return 3;
      if (store.trouble() != Store::Trouble::ReadOnly) return 7;
      store.setInt("Total_Coin", 700);  // this run goes on in memory
      if (store.getInt("Total_Coin") != 700) return 4;
      store.flush();
    } catch (const std::exception&) {
      return 5;
    }
    return logHas(logStart, "progress will not be saved") ? 0 : 6;
  });
  EXPECT_EQ(status, 0);
  // Permissions come back first, so that the next Store can open normally and TempDir can delete
  // the folder's entries. Reading 640 then shows that the 700 stayed in memory.
  chmod(dir.path().c_str(), 0755);
  chmod(file.c_str(), 0644);
  EXPECT_EQ(Store(dir.path()).getInt("Total_Coin"), 640);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"read_only_file", true, false},
                                           ReadOnlyCase{"read_only_folder", false, true},
                                           ReadOnlyCase{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Store, ATableTheGameCannotWriteIsSetAsideAsIncompatible) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  // The table can be read, but `owner` is NOT NULL with no default, so an insert that gives only a
  // key and a value is refused.
  sql(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL, owner TEXT NOT NULL);"
            "INSERT INTO settings VALUES('Total_Coin', 5, 'someone');");
  Store store(dir.path());
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_THAT(store.setAside()->filename().string(), ::testing::StartsWith("store.sqlite.incompatible-"));
  // Unlike a locked or read-only file, this one is replaced: a new store takes its place and saves
  // from then on.
  EXPECT_TRUE(store.saving());
  store.setInt("Total_Coin", 9);
  EXPECT_EQ(store.getInt("Total_Coin"), 9);
}

TEST(Store, ValuesThatAreNotWholeNumbersReadAsMissingAndAreLoggedOnce) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  saveCoins(dir.path(), 1);
  // A column of type INTEGER turns the text '42' into the number 42 but keeps what it cannot
  // convert without loss: 3.7 and 1e300 stay floating-point, 'abc' and '12abc' stay text, and the
  // blob stays a blob.
  sql(file, "INSERT INTO settings VALUES('text', 'abc'), ('fraction', 3.7), ('mixed', '12abc'), "
            "('blob', x'0102'), ('huge', 1e300), ('fine', '42');");
  Store store(dir.path());
  // Noted after the Store is open, so only lines caused by the reads below are counted.
  std::size_t logStart = log::history().size();
  for (const char* key : {"text", "fraction", "mixed", "blob", "huge"}) {
    EXPECT_EQ(store.getInt(key), 0) << key;
    // The second read must be silent: ten reads of five bad keys may add only five lines.
    EXPECT_EQ(store.getInt(key), 0) << key;
  }
  EXPECT_EQ(store.getInt("fine"), 42);  // text that is a whole number was stored as one
  std::size_t lines = 0;
  for (std::size_t i = logStart; i < log::history().size(); ++i)
    if (log::history()[i].text.find("not a whole number") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 5u);
  EXPECT_TRUE(logHas(logStart, "`fraction` holds the number 3.7"));
  EXPECT_TRUE(logHas(logStart, "`mixed` holds the text '12abc'"));
}

// --- changes of several keys, and a disk that fails ---

std::size_t logCount(std::size_t from, const std::string& text) {
  std::size_t n = 0;
  // Adds 1 for a line that contains the text, however often it occurs there, so tests can ask for
  // exactly one message.
  for (std::size_t i = from; i < log::history().size(); ++i) n += log::history()[i].text.find(text) != std::string::npos;
  return n;
}

TEST(Store, AChangeIsSavedWholeAndAnErrorInsideItKeepsNothing) {
  TempDir dir;
  {
    Store store(dir.path());
    store.setInt("Total_Coin", 700);
    {
      Store::Change purchase(store);
      store.setInt("Lock_Bus", 1);
      {
        // Committing the inner change must not write anything yet; the outer one still decides, as
        // the read from disk below shows.
        Store::Change inner(store);  // joins the outer change
        store.setInt("Total_Coin", 200);
        EXPECT_TRUE(inner.commit());
      }
      EXPECT_EQ(store.getInt("Total_Coin"), 200);  // reads see the change at once
      // A second Store reads what is really on disk. It still finds 700 while the first already
      // answers 200.
      EXPECT_EQ(Store(dir.path(), {.busyTimeoutMs = 100}).getInt("Total_Coin"), 700) << "nothing on disk yet";
      EXPECT_TRUE(purchase.commit());
    }
    try {
      Store::Change broken(store);
      store.setInt("Lock_Van", 1);
      store.setInt("Total_Coin", 0);
      // Leaves the block by an exception with no commit, so both writes must be undone: Total_Coin
      // goes back to 200, not 0, and Lock_Van does not exist.
      throw std::runtime_error("the unlock failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.getInt("Total_Coin"), 200);
    EXPECT_FALSE(store.hasKey("Lock_Van"));
  }
  Store again(dir.path());
  EXPECT_EQ(again.getInt("Total_Coin"), 200);
  EXPECT_EQ(again.getInt("Lock_Bus"), 1);
  EXPECT_FALSE(again.hasKey("Lock_Van"));
}

TEST(Store, AFullDiskKeepsEveryChangeInMemoryTellsOnceAndSavesWhenRoomReturns) {
  // Tests two ways out of a full disk. With true, nothing more is written and closing the Store
  // has to save what waits; with false, a later write has to carry the earlier changes along.
  for (bool roomBeforeExit : {false, true}) {
    SCOPED_TRACE(roomBeforeExit ? "room returns before exit" : "room returns with a later write");
    TempDir dir;
    saveCoins(dir.path(), 640);
    // Made after saveCoins, which uses the normal disk, and outside the block below, so that it
    // outlives the Store that opens its file through it.
    FaultyDisk disk;
    disk.fill();
    std::size_t logStart = log::history().size();
    {
      Store store(dir.path(), {.vfs = FaultyDisk::kName});
      EXPECT_TRUE(store.saving());
      EXPECT_EQ(store.getInt("Total_Coin"), 640);
      store.setInt("Total_Coin", 700);
      {
        Store::Change purchase(store);
        store.setInt("Lock_Bus", 1);
        store.setInt("Total_Coin", 200);
        // The commit reports that nothing reached the disk, yet the change is not undone: the
        // reads below still give 200.
        EXPECT_FALSE(purchase.commit());
      }
      store.flush();
      EXPECT_EQ(store.getInt("Total_Coin"), 200);
      EXPECT_TRUE(store.diskFull());
      EXPECT_TRUE(store.hasUnsavedChanges());
      // The single write, the commit and the flush all failed by now, but the player is told once.
      EXPECT_EQ(logCount(logStart, "progress cannot be saved: the disk is full"), 1u);
      EXPECT_TRUE(logHas(logStart, "setting `Total_Coin` = 700 not saved ("));
      EXPECT_TRUE(logHas(logStart, "database or disk is full"));
      // No line may claim that a value was written while the disk refuses writes.
      EXPECT_EQ(logCount(logStart, " written"), 0u);
      disk.makeRoom();
      if (!roomBeforeExit) {
        // One new key is enough to retry: afterwards nothing is waiting, so 200 and Lock_Bus must
        // have gone out with it.
        store.setInt("Sparkles", 5);
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_FALSE(store.diskFull());
      }
    }
    Store again(dir.path());
    EXPECT_EQ(again.getInt("Total_Coin"), 200);
    EXPECT_EQ(again.getInt("Lock_Bus"), 1);
  }
}

// A disk with little or no room when the game starts: whichever file finds no room (the
// database, its write-ahead log, the shared memory that SQLite grows in -shm), the store
// reads what is saved, keeps every change, says once that the disk is full, and saves all of
// it at the first flush once there is room; until then nothing is half on disk.
TEST(Store, AFullDiskAtStartIsAFullDiskWhicheverFileFindsNoRoom) {
  for (bool existing : {false, true}) {
    // The amounts are zero, one and five blocks of 4096 bytes, which changes how far start-up
    // gets. None of them holds the first -shm region, which SQLite makes 32768 bytes long.
    for (long long free : {0LL, 4096LL, 20480LL}) {
      SCOPED_TRACE(std::string(existing ? "saved store, " : "new store, ") + std::to_string(free) + " bytes free");
      TempDir dir;
      if (existing) saveCoins(dir.path(), 640);
      FaultyDisk disk;
      // Unlike fill(), this limits growth only: writing over bytes a file already has still works.
      disk.leaveFree(free);
      const std::size_t logStart = log::history().size();
      Store store(dir.path(), {.busyTimeoutMs = 100, .vfs = FaultyDisk::kName});
      EXPECT_TRUE(store.saving()) << "a full disk is not a store that cannot be written";
      EXPECT_EQ(store.trouble(), Store::Trouble::DiskFull);
      EXPECT_EQ(logCount(logStart, "progress cannot be saved: the disk is full"), 1u);
      EXPECT_EQ(store.getInt("Total_Coin"), existing ? 640 : 0);
      {
        // The block ends normally with no commit() call, and the change still counts: 140 and
        // Lock_Bus are expected on disk once there is room. Only leaving by an exception undid a
        // change in the earlier test.
        Store::Change purchase(store);
        store.setInt("Lock_Bus", 1);
        store.setInt("Total_Coin", 140);
      }
      store.flush();
      EXPECT_TRUE(store.hasUnsavedChanges());
      EXPECT_EQ(logCount(logStart, "progress cannot be saved: the disk is full"), 1u) << "said once, not at each try";
      // Opened without the faulty VFS, so it reads the real files. Both keys must show their old
      // values; one new value beside one old would be half a purchase.
      const Store onDiskWhileFull(dir.path(), {.busyTimeoutMs = 100});
      EXPECT_EQ(onDiskWhileFull.getInt("Total_Coin"), existing ? 640 : 0);
      EXPECT_EQ(onDiskWhileFull.getInt("Lock_Bus"), 0);

      disk.makeRoom();
      store.flush();
      EXPECT_FALSE(store.hasUnsavedChanges());
      EXPECT_EQ(store.trouble(), Store::Trouble::None);
      EXPECT_TRUE(logHas(logStart, "the disk has room again; every change is saved"));
      // What a kill now would leave: read by another reader while this store still runs.
      const Store onDisk(dir.path(), {.busyTimeoutMs = 100});
      EXPECT_EQ(onDisk.getInt("Total_Coin"), 140);
      EXPECT_EQ(onDisk.getInt("Lock_Bus"), 1);
    }
  }
}

// An I/O error whose system error is "no space" (a journal, a layer below SQLite) is a full
// disk too, at start and later.
TEST(Store, AnIoErrorThatSaysNoSpaceIsAFullDisk) {
  TempDir dir;
  FaultyDisk disk;
  // The write fails with a general I/O code, and only the system error, ENOSPC, tells that the
  // cause is a lack of room.
  disk.failAt(FaultyDisk::Op::Write, 1, FaultyDisk::Fault::NoSpace);
  Store store(dir.path(), {.vfs = FaultyDisk::kName});
  // Without this check the test could pass with no fault having happened at all.
  ASSERT_TRUE(disk.struck());
  EXPECT_TRUE(store.saving());
  EXPECT_EQ(store.trouble(), Store::Trouble::DiskFull);
  // A fault strikes once, so it is armed again for the next write. The flush further down then
  // meets no fault and succeeds.
  disk.failAt(FaultyDisk::Op::Write, 1, FaultyDisk::Fault::NoSpace);
  store.setInt("Total_Coin", 9);
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_EQ(store.trouble(), Store::Trouble::DiskFull);
  store.flush();
  EXPECT_EQ(store.trouble(), Store::Trouble::None);
  EXPECT_EQ(Store(dir.path(), {.busyTimeoutMs = 100}).getInt("Total_Coin"), 9);
}

// Room that comes back with nothing waiting still clears what the grown-up was told.
TEST(Store, RoomAtStartWithNothingWaitingClearsTheTroubleAtTheNextFlush) {
  TempDir dir;
  saveCoins(dir.path(), 5);
  FaultyDisk disk;
  // 20480 bytes are too few for SQLite's first 32768-byte -shm region, so opening meets a full
  // disk although no setting waits to be saved.
  disk.leaveFree(20480);
  Store store(dir.path(), {.vfs = FaultyDisk::kName});
  ASSERT_TRUE(store.diskFull());
  EXPECT_TRUE(store.waitingForDisk());
  disk.makeRoom();
  // The flush has to try the disk even with nothing to write; otherwise the trouble would stay
  // until some later change.
  store.flush();
  EXPECT_EQ(store.trouble(), Store::Trouble::None);
  EXPECT_FALSE(store.waitingForDisk());
  store.setInt("Total_Coin", 6);
  EXPECT_FALSE(store.hasUnsavedChanges());
}

// The start-up check itself failing at any write or sync: the store it leaves must save
// what it says it saves, never swallow writes in a transaction left open.
TEST(Store, AFaultAnywhereInTheStartUpCheckNeverSwallowsLaterWrites) {
  for (bool existing : {false, true}) {
    for (auto op : {FaultyDisk::Op::Write, FaultyDisk::Op::Sync}) {
      for (auto fault : {FaultyDisk::Fault::Full, FaultyDisk::Fault::IoError, FaultyDisk::Fault::NoSpace}) {
        bool struck = true;
        // Moves the fault one operation further on each pass. The first pass in which it does not
        // strike shows that start-up has fewer than n such operations and ends the loop; the limit
        // of 60 only guards against an endless one.
        for (int n = 1; struck && n < 60; ++n) {
          SCOPED_TRACE(std::string(existing ? "existing" : "new") + " store, fault at " +
                       (op == FaultyDisk::Op::Write ? "write " : "sync ") + std::to_string(n));
          TempDir dir;
          if (existing) saveCoins(dir.path(), 40);
          FaultyDisk disk;
          disk.failAt(op, n, fault);
          {
            Store store(dir.path(), {.busyTimeoutMs = 100, .vfs = FaultyDisk::kName});
            struck = disk.struck();
            // Must come after struck() is read, since failAt clears it. The count starts again
            // from zero and never gets near 2^30, so the writes below go through.
            disk.failAt(op, 1 << 30, fault);  // only the start-up check is tried here
            EXPECT_TRUE(store.saving());
            EXPECT_EQ(store.getInt("Total_Coin"), existing ? 40 : 0);
            store.setInt("Total_Coin", 75);
            EXPECT_FALSE(store.hasUnsavedChanges());
          }
          // hasUnsavedChanges() is only what the Store believes; reading 75 through the normal
          // disk after closing proves it.
          EXPECT_EQ(Store(dir.path()).getInt("Total_Coin"), 75);
        }
      }
    }
  }
}

// --- what start-up makes of odd files ---

TEST(Store, ADamagedStoreKeepsTheSettingsThatCanStillBeRead) {
  TempDir dir;
  auto file = dir.path() / "store.sqlite";
  {
    Store store(dir.path());
    store.setInt("Total_Coin", 4321);
    store.setInt("Lock_simple_yellow", 1);
    store.flush();
  }
  // Another table's page is damaged; the settings' pages are whole.
  sql(file, "CREATE TABLE notes(body TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
            "INSERT INTO notes SELECT printf('%.200c', 'x') FROM n; PRAGMA wal_checkpoint(TRUNCATE);");
  // The root page is looked up, not assumed. The checkpoint above moved all pages into the main
  // file; a good copy left in the WAL would hide the damage made there.
  int notesRoot = 0;
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'notes'", -1, &q, nullptr);
    if (sqlite3_step(q) == SQLITE_ROW) notesRoot = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
  // Pages 1 to 3 hold the schema, the settings table and the index behind its text primary key, so
  // the page to ruin must come later.
  ASSERT_GT(notesRoot, 3);
  {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1: a root page of 4 starts at byte (4 - 1) * 4096 = 12288. Exactly one page
    // is overwritten.
    io.seekp((notesRoot - 1) * 4096);
    for (int i = 0; i < 4096; ++i) io.put(static_cast<char>(i * 31 + 7));
  }
  std::size_t logStart = log::history().size();
  Store store(dir.path());
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_EQ(store.getInt("Total_Coin"), 4321);
  EXPECT_EQ(store.getInt("Lock_simple_yellow"), 1);
  // The two are Total_Coin and Lock_simple_yellow, so the count in the message covers settings
  // rescued, not rows of other tables.
  EXPECT_TRUE(logHas(logStart, "started a new store with the 2 settings that could still be read from it"));
  EXPECT_EQ(Store(dir.path(), {.busyTimeoutMs = 100}).getInt("Total_Coin"), 4321) << "saved in the new store";
}

TEST(Store, NeverFollowsALinkOutOfTheDataFolder) {
  for (bool targetExists : {false, true}) {
    SCOPED_TRACE(targetExists ? "a link to another store" : "a dangling link");
    TempDir dir, elsewhere;
    auto outside = elsewhere.path() / "theirs.sqlite";
    if (targetExists) {
      saveCoins(elsewhere.path(), 999);
      // Renamed so that the target shares no name with the store; only the link leads to it.
      std::filesystem::rename(elsewhere.path() / "store.sqlite", outside);
    }
    auto before = targetExists ? std::filesystem::file_size(outside) : 0;
    std::filesystem::create_symlink(outside, dir.path() / "store.sqlite");
    {
      Store store(dir.path());
      EXPECT_TRUE(store.saving());
      ASSERT_TRUE(store.setAside().has_value());
      EXPECT_TRUE(std::filesystem::is_symlink(*store.setAside())) << "the link itself was moved aside";
      // The linked store holds 999 in one of the cases, so 0 shows that nothing was read through
      // the link.
      EXPECT_EQ(store.getInt("Total_Coin"), 0);
      store.setInt("Total_Coin", 3);
    }
    // symlink_status looks at the entry itself, so a link to a regular file would not pass here.
    EXPECT_EQ(std::filesystem::symlink_status(dir.path() / "store.sqlite").type(), std::filesystem::file_type::regular);
    EXPECT_EQ(Store(dir.path()).getInt("Total_Coin"), 3);
    // Opening a dangling link for creation makes its target, so in that case the file outside must
    // still be missing.
    EXPECT_EQ(std::filesystem::exists(outside), targetExists) << "nothing made outside the data folder";
    if (targetExists) {
      EXPECT_EQ(std::filesystem::file_size(outside), before);
    }
  }
}

// `make` puts something other than a regular file at the lock's path, and `said` is the wording
// expected right after the file name in the log.
struct LockCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* said;
};

TEST(Store, ALockThatIsNotARegularFileIsNamedForWhatItIsAndNeverWaitedOn) {
  const LockCase cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder, not a regular file"},
      {"fifo", [](const auto& p) { mkfifo(p.c_str(), 0644); }, "is a pipe (FIFO), not a regular file"},
      {"link", [](const auto& p) { std::filesystem::create_symlink("/tmp/elsewhere.lock", p); }, "is a link"},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    saveCoins(dir.path(), 55);
    // Clears the lock's path in case saveCoins left a file there, since create_directory, mkfifo
    // and create_symlink need a free name.
    std::filesystem::remove(dir.path() / "store.sqlite.lock");
    c.make(dir.path() / "store.sqlite.lock");
    std::size_t logStart = log::history().size();
    // Opening a FIFO for one direction normally blocks until another process opens the other end,
    // so a Store that opened the lock without looking could hang here.
    Store store(dir.path());
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.getInt("Total_Coin"), 55);
    EXPECT_TRUE(logHas(logStart, "store.sqlite.lock " + std::string(c.said)));
    EXPECT_FALSE(logHas(logStart, "cannot be written"));
    EXPECT_EQ(store.trouble(), Store::Trouble::Unusable);
  }
}

TEST(Store, AValueColumnOfTextIsIncompatibleAndItsNumbersAreKept) {
  TempDir dir;
  // A TEXT column stores 500 as the text '500'. The new store must turn it back into a number and
  // leave out 'Bob', which is none.
  sql(dir.path() / "store.sqlite", "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                   "INSERT INTO settings VALUES('Total_Coin', 500), ('Name', 'Bob');");
  std::size_t logStart = log::history().size();
  Store store(dir.path());
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_THAT(store.setAside()->filename().string(), ::testing::StartsWith("store.sqlite.incompatible-"));
  EXPECT_TRUE(logHas(logStart, "column `value` is of type TEXT"));
  EXPECT_EQ(store.getInt("Total_Coin"), 500);
  EXPECT_FALSE(store.hasKey("Name"));
  store.setInt("Total_Coin", 501);
  EXPECT_EQ(Store(dir.path(), {.busyTimeoutMs = 100}).getInt("Total_Coin"), 501);
}

TEST(Store, AnEmptyFileIsReplacedAndSaysSo) {
  TempDir dir;
  // SQLite accepts a file of zero bytes as a new database and reports no error, so the Store has
  // to notice this case itself.
  std::ofstream(dir.path() / "store.sqlite").close();
  std::size_t logStart = log::history().size();
  {
    Store store(dir.path());
    EXPECT_TRUE(store.saving());
    EXPECT_TRUE(logHas(logStart, "was empty (0 bytes), so it held no settings; replaced it with a new store"));
    store.setInt("Total_Coin", 8);
  }
  // Starts a fresh range of the log: the second opening finds a proper store and must not repeat
  // the message.
  logStart = log::history().size();
  EXPECT_EQ(Store(dir.path()).getInt("Total_Coin"), 8);
  EXPECT_FALSE(logHas(logStart, "was empty"));
}

// A browser copies the store into IndexedDB after SQLite wrote it: a copy refused for want of
// room is the disk-full state, said once however often it is retried, over at the first copy
// kept; a refusal of another kind is logged but is no full disk; the settings read on.
TEST(Store, AKeepingPlaceThatRefusesCopiesIsAFullDiskUntilACopyIsKept) {
  TempDir dir;
  Store store(dir.path());
  store.setInt("Total_Coin", 320);
  std::size_t logStart = log::history().size();
  struct Step {
    Store::Kept outcome;
    bool full;
  };
  // Three refusals in a row, a kept copy, two refusals of another kind and a kept copy cover
  // entering, repeating and leaving both states.
  const Step steps[] = {{Store::Kept::NoRoom, true}, {Store::Kept::NoRoom, true}, {Store::Kept::NoRoom, true},
                        {Store::Kept::Yes, false},   {Store::Kept::Refused, false}, {Store::Kept::Refused, false},
                        {Store::Kept::Yes, false}};
  for (const Step& step : steps) {
    store.keptByPlatform(step.outcome, "QuotaExceededError: over quota");
    EXPECT_EQ(store.diskFull(), step.full);
    EXPECT_EQ(store.getInt("Total_Coin"), 320);
  }
  EXPECT_EQ(logCount(logStart, "progress cannot be saved: the disk is full"), 1u);
  EXPECT_EQ(logCount(logStart, "could not be kept (QuotaExceededError: over quota)"), 2u);
  EXPECT_EQ(logCount(logStart, "the disk has room again; every change is saved"), 1u);
  // Both recoveries say this: the one after the full disk, with the longer wording counted above,
  // and the one after the two other refusals.
  EXPECT_EQ(logCount(logStart, "every change is saved"), 2u);
  EXPECT_TRUE(store.notKept().empty());
  // From here on the reason stays readable through notKept(), while settings still change and read
  // as before.
  store.platformKeepsNothing("this browser keeps no saved progress");
  EXPECT_EQ(store.notKept(), "this browser keeps no saved progress");
  store.setInt("Total_Coin", 330);
  EXPECT_EQ(store.getInt("Total_Coin"), 330);
}

}  // namespace
}  // namespace sg::test
