// The data folder and its files are the owner's alone, whatever the umask the game starts
// with: a new folder 0700, the store, its lock and WAL, the log and the analytics file 0600.
#include "engine/app/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/app/regular_file.h"
#include "engine/store/store.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// The mask drops the file type but keeps the setuid, setgid and sticky bits, so a stray one fails
// the comparison too.
mode_t modeOf(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// The umask belongs to the whole process, so TearDown must put the old one back or later tests
// would create files under this one. temp_ is built before SetUp, hence under the ordinary umask.
class PrivateFilesTest : public ::testing::TestWithParam<mode_t> {
 protected:
  void SetUp() override { old_ = ::umask(GetParam()); }
  void TearDown() override { ::umask(old_); }
  TempDir temp_;
  mode_t old_ = 0;
};

TEST_P(PrivateFilesTest, TheDataFolderAndEveryFileInItAreTheOwnersAlone) {
  const auto data = temp_.path() / "family" / "data";
  {
    Store store(data);
    store.setInt("Total_Coin", 40);
    store.flush();
    ASSERT_FALSE(appendToRegularFile(data / "analytics.jsonl", "{}\n"));
    EXPECT_EQ(modeOf(temp_.path() / "family"), 0700u) << "a parent the game made too";
    EXPECT_EQ(modeOf(data), 0700u);
    for (const char* name : {"store.sqlite", "store.sqlite.lock", "analytics.jsonl"})
      EXPECT_EQ(modeOf(data / name), 0600u) << name;
    // The WAL may be absent at this point, so its mode is checked only when it exists.
    if (std::filesystem::exists(data / "store.sqlite-wal")) {
      EXPECT_EQ(modeOf(data / "store.sqlite-wal"), 0600u);
    }
  }
  // Opened after the first store has left its scope, so the value comes from the files.
  Store again(data);
  EXPECT_EQ(again.getInt("Total_Coin"), 40) << "still the game's own to read";
}

// 0277 takes even the owner's write bit: a plain create with 0600 would end at 0400. The names
// show the umask in decimal, 0022 as umask_18.
INSTANTIATE_TEST_SUITE_P(Umasks, PrivateFilesTest, ::testing::Values(0000, 0022, 0077, 0277),
                         [](const auto& info) { return "umask_" + std::to_string(info.param); });

TEST(PrivateFiles, FilesAlreadyThereLoseOtherPeoplesAccessButNotTheirOwnersChoice) {
  TempDir temp;
  const auto open = temp.path() / "old.jsonl", readOnly = temp.path() / "kept.txt";
  std::ofstream(open) << "x\n";
  std::ofstream(readOnly) << "y\n";
  ::chmod(open.c_str(), 0664);
  ::chmod(readOnly.c_str(), 0444);
  ASSERT_FALSE(appendToRegularFile(open, "z\n"));
  keepPrivate(readOnly);
  // 0664 loses the group's and others' bits and becomes 0600; 0444 becomes 0400 in the same way.
  EXPECT_EQ(modeOf(open), 0600u);
  EXPECT_EQ(modeOf(readOnly), 0400u) << "a read-only file stays read-only";
  ::chmod(temp.path().c_str(), 0755);
  std::error_code ec;
  createPrivateFolders(temp.path(), ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(modeOf(temp.path()), 0755u) << "a folder that was there keeps its mode";
}

}  // namespace
}  // namespace sg::test
