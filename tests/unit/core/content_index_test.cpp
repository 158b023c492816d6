// The built content's index: what it finds, what it refuses, and that it, not the folders,
// is where the asset library looks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/asset_library.h"
#include "engine/core/content_index.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/content_index_writer.h"

namespace sg::test {
namespace {

TEST(ContentIndex, ADamagedIndexIsRefusedNamingItAndTheLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "is damaged: it is empty"},
      {"no header", "art/car.png\n", "line 1: expected `# sparkle-garage content index 1`"},
      {"another version", "# sparkle-garage content index 2\n", "line 1: expected"},
      {"absolute", "# sparkle-garage content index 1\n/etc/passwd\n", "line 2: an absolute name"},
      {"climbing out", "# sparkle-garage content index 1\nart/../../x.png\n", "line 2: a name with `.` or `..`"},
      {"dot-dot alone", "# sparkle-garage content index 1\nart/car.png\n..\n", "line 3: a name that is no file"},
      {"a NUL", std::string("# sparkle-garage content index 1\nart/c\0r.png\n", 44), "line 2: a name with a NUL"},
      {"twice", "# sparkle-garage content index 1\nart/car.png\nart/car.png\n", "line 3: `art/car.png` is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ContentIndex::parse(c.text, "/built/content.index");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("content index /built/content.index"));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error));
    }
  }
  ContentIndex fine = ContentIndex::parse("# sparkle-garage content index 1\r\nart/car.png\r\n\nsounds/coin.ogg\n", "x");
  EXPECT_TRUE(fine.has("art/car.png"));
  EXPECT_TRUE(fine.has("sounds/coin.ogg"));
  EXPECT_EQ(fine.files().size(), 2u);
}

TEST(ContentIndex, AnEngineWhoseBuiltContentHasNoIndexDoesNotStartAndSaysWhichIsMissing) {
  TempDir built;
  try {
    Engine engine({.generatedContent = {built.path()}, .headless = true, .withSystems = false});
    ADD_FAILURE() << "started";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr((built.path() / "content.index").string() + " is missing"));
  }
  // The engine that could not start left nothing behind: the next one starts.
  writeContentIndex(built.path());
  EXPECT_NO_THROW(Engine({.generatedContent = {built.path()}, .headless = true, .withSystems = false}));
}

// A file the index does not list is not there for the game, and one it lists is found with
// no look at the folder: the index is the truth.
TEST(ContentIndex, TheLibraryFindsWhatTheIndexListsInRootOrder) {
  TempDir first, second;
  std::filesystem::create_directories(first.path() / "art");
  std::filesystem::create_directories(second.path() / "sounds");
  std::ofstream(first.path() / "art" / "car.png") << "png";
  std::ofstream(second.path() / "sounds" / "coin.wav") << "wav";
  writeContentIndex(first.path());
  std::ofstream(second.path() / "content.index") << "# sparkle-garage content index 1\nart/car.png\nart/plane.png\n"
                                                    "sounds/coin.wav\nsounds/deep/horn.ogg\n";
  std::ofstream(first.path() / "art" / "unlisted.png") << "png";
  Engine engine({.generatedContent = {first.path(), second.path()}, .headless = true, .withSystems = false});
  AssetLibrary& lib = AssetLibrary::instance();
  EXPECT_EQ(lib.locate("sprite", "car"), first.path() / "art/car.png");  // the first root wins
  EXPECT_EQ(lib.locate("sprite", "plane"), second.path() / "art/plane.png");
  EXPECT_EQ(lib.locate("sprite", "unlisted"), std::nullopt);
  EXPECT_EQ(lib.locate("clip", "coin"), second.path() / "sounds/coin.wav");  // an also-extension
  // Every clip of the kind's own folder, as a listing of it gave; not those in folders below.
  EXPECT_EQ(lib.locateAll("clip"), (std::vector<std::filesystem::path>{second.path() / "sounds/coin.wav"}));
}

// A content folder of its own (--content-dir) adds pictures only through an index of its own;
// without one it holds none, and a damaged one stops the start as a built one's would.
TEST(ContentIndex, AContentFolderOfItsOwnAddsWhatItsIndexLists) {
  TempDir built, own;
  writeContentIndex(built.path());
  std::filesystem::create_directories(own.path() / "art");
  std::ofstream(own.path() / "art" / "teal.png") << "png";
  {
    Engine engine({.contentDir = own.path(), .generatedContent = {built.path()}, .headless = true, .withSystems = false});
    EXPECT_EQ(AssetLibrary::instance().locate("sprite", "teal"), std::nullopt);
  }
  writeContentIndex(own.path());
  {
    Engine engine({.contentDir = own.path(), .generatedContent = {built.path()}, .headless = true, .withSystems = false});
    EXPECT_EQ(AssetLibrary::instance().locate("sprite", "teal"), own.path() / "art/teal.png");
  }
  std::ofstream(own.path() / "content.index") << "art/teal.png\n";
  EXPECT_THROW(Engine({.contentDir = own.path(), .generatedContent = {built.path()}, .headless = true, .withSystems = false}),
               std::runtime_error);
}

}  // namespace
}  // namespace sg::test
