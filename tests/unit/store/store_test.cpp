#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/log.h"
#include "engine/store/store.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

TEST(Store, WritesPersistAcrossReopenAndMissingKeysReadZero) {
  TempDir dir;
  {
    Store store(dir.path());
    EXPECT_EQ(store.getInt("Total_Coin"), 0);
    EXPECT_FALSE(store.hasKey("Total_Coin"));
    store.setInt("Total_Coin", 500);
    store.setInt("Total_Coin", 750);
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
  const std::vector<std::string> keys = {"it's", "a\"b", "x'); DROP TABLE settings; --", "semi;colon", "", "ünï"};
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
  ASSERT_EQ(sqlite3_open((dir.path() / "store.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'settings'", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))),
            "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  sqlite3_finalize(q);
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
    kill(getpid(), SIGKILL);  // no destructor, no checkpoint
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Store store(dir.path());
  EXPECT_EQ(store.getInt("Total_Coin"), 1234);
}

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
  GetParam().damage(file);
  std::size_t logStart = log::history().size();
  Store store(dir.path());
  EXPECT_EQ(store.getInt("Total_Coin"), 0);
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_TRUE(std::filesystem::exists(*store.setAside()));
  EXPECT_THAT(store.setAside()->filename().string(), ::testing::StartsWith("store.sqlite.damaged-"));
  ASSERT_GT(log::history().size(), logStart);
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
                                   io.seekp(100);
                                   for (int i = 0; i < 4000; ++i) io.put(static_cast<char>(i * 37));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::test
