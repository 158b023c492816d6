// What My Garage keeps: placed stickers (one key a slot, read back checked), the sticker sheets
// opened with sparkles (both in one change, spent once), and the photo as a PNG that reads back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/png_decoder.h"
#include "engine/render/png_encoder.h"
#include "engine/store/store.h"
#include "game/garage/garage_keys.h"
#include "game/garage/photo_album.h"
#include "game/garage/sticker_book.h"
#include "game/garage/sticker_sheets.h"
#include "platform/daily_rewards/daily_rewards.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

using namespace sg::garage;

// The fixture is for tests that touch stored data; packing, the sticker table and the PNG codec
// need no engine and use plain TEST.
class GarageStore : public EngineTest {
 protected:
  Store& store() { return engine_->store(); }
};

TEST(StickerBook, EveryStickerHasItsArtAndTheSheetsHoldSixEach) {
  ASSERT_GE(stickerKinds().size(), 16u);
  std::vector<int> perSheet(sheetCount(), 0);
  for (int k = 0; k < static_cast<int>(stickerKinds().size()); ++k) {
    const auto& kind = stickerKinds()[k];
    // at() throws for a sheet number outside the table, so a wrong entry fails the test instead of
    // writing past the vector.
    ++perSheet.at(kind.sheet);
    EXPECT_TRUE(std::filesystem::exists(std::string(SG_SOURCE_DIR "/content/art/") + stickerSprite(k) + ".svg")) << kind.name;
  }
  for (int n : perSheet) EXPECT_EQ(n, 6);
}

TEST(StickerBook, APlaceIsKeptAsOneIntegerAndBadValuesReadAsNothing) {
  struct Case {
    int kind;
    Vec2 at, back;
  };
  // Positions come back in whole units and within 1000 either way: (12.4, -7.6) reads as (12, -8),
  // and (5000, -5000) is clamped to (1000, -1000) instead of being refused.
  for (const Case& c : {Case{0, {0, 0}, {0, 0}}, Case{17, {-280, 160}, {-280, 160}}, Case{5, {12.4f, -7.6f}, {12, -8}},
                        Case{3, {5000, -5000}, {1000, -1000}}}) {
    auto read = unpackSticker(packSticker(c.kind, c.at));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, c.kind);
    EXPECT_EQ(read->at.x, c.back.x);
    EXPECT_EQ(read->at.y, c.back.y);
  }
  for (std::int64_t bad : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{63}, std::int64_t{1} << 40, std::int64_t{19}})
    EXPECT_FALSE(unpackSticker(bad)) << bad;
}

TEST_F(GarageStore, StickersFillFreeSlotsUpToTwelveAndComeOffBySlot) {
  // i % 6 keeps to six kinds, so kinds repeat on a vehicle while the slots run from 0 to 11.
  for (int i = 0; i < kStickersPerVehicle; ++i) EXPECT_EQ(placeSticker(store(), "simple_red", i % 6, {float(i), 0}), i);
  EXPECT_FALSE(placeSticker(store(), "simple_red", 0, {0, 0})) << "a thirteenth has no place";
  // simple_blue still has free slots, so the refusal comes from the kind and not from a lack of
  // room.
  EXPECT_FALSE(placeSticker(store(), "simple_blue", 99, {0, 0})) << "no such sticker";
  removeSticker(store(), "simple_red", 4);
  EXPECT_EQ(placeSticker(store(), "simple_red", 2, {40, 40}), 4) << "the freed slot is used again";
  auto placed = placedStickers(store(), "simple_red");
  ASSERT_EQ(placed.size(), 12u);
  // All twelve slots are filled, so the list index equals the slot number here.
  EXPECT_EQ(placed[4].kind, 2);
  EXPECT_TRUE(placedStickers(store(), "simple_blue").empty()) << "another vehicle's are its own";
}

TEST_F(GarageStore, ADamagedSlotIsLeftOffNamedOnceAndCountsAsFree) {
  store().setInt(stickerKey("plane_jet", 0), 1234567890123);
  store().setInt(stickerKey("plane_jet", 1), packSticker(1, {10, 10}));
  EXPECT_EQ(placedStickers(store(), "plane_jet").size(), 1u);
  // The second read is there to catch a warning that repeats; the count below must stay at 1.
  EXPECT_EQ(placedStickers(store(), "plane_jet").size(), 1u);
  int said = 0;
  for (const auto& line : logSince()) said += line.find("`Garage.Sticker.plane_jet.0` = 1234567890123 is no sticker") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(placeSticker(store(), "plane_jet", 2, {0, 0}), 0);
}

TEST_F(GarageStore, ASheetOpensOnceForItsSparklesAndNotWithoutThem) {
  EXPECT_TRUE(sheetOpen(store(), 0));
  EXPECT_FALSE(openSheet(store(), 1)) << "no sparkles yet";
  EXPECT_FALSE(sheetOpen(store(), 1));
  // Enough for sheet 1 and one short of both. With prices of 10 and 20, say, 29 leaves 19 after
  // the first purchase, so sheet 2 must stay shut.
  store().setInt(DailyRewards::kSparklesKey, sheetPrice(1) + sheetPrice(2) - 1);
  EXPECT_TRUE(openSheet(store(), 1));
  EXPECT_EQ(store().getInt(DailyRewards::kSparklesKey), sheetPrice(2) - 1);
  // True means the sheet is open, not that it was paid for now, so a repeated call brings no
  // second charge.
  EXPECT_TRUE(openSheet(store(), 1)) << "open already";
  EXPECT_EQ(store().getInt(DailyRewards::kSparklesKey), sheetPrice(2) - 1) << "spent once";
  EXPECT_FALSE(openSheet(store(), 2)) << "one sparkle short";
  EXPECT_FALSE(sheetOpen(store(), 2));
  EXPECT_FALSE(openSheet(store(), sheetCount())) << "no such sheet";
  EXPECT_FALSE(isVehicleName("../store")) << "a name never leaves the photos folder";
  EXPECT_TRUE(photoFile("../store").empty());
}

TEST(PhotoPng, WhatIsWrittenReadsBackPixelForPixelAndDamageIsNamed) {
  Pixels p;
  p.width = 7;
  p.height = 5;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (std::uint8_t v : {std::uint8_t(x * 37), std::uint8_t(y * 51), std::uint8_t((x * y) % 256), std::uint8_t(255)})
        p.rgba.push_back(v);
  std::string png = encodePng(p);
  Pixels back = decodePng(png);
  ASSERT_EQ(back.width, 7);
  ASSERT_EQ(back.height, 5);
  EXPECT_EQ(back.rgba, p.rgba);
  std::string broken = png;
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, so byte 40 is the last type
  // letter of the next chunk, which that chunk's CRC covers.
  broken[40] ^= 0x20;
  EXPECT_THROW(decodePng(broken), std::runtime_error);
  EXPECT_THROW(decodePng(png.substr(0, png.size() / 2)), std::runtime_error);
  EXPECT_THROW(encodePng(Pixels{}), std::invalid_argument);
}

TEST_F(GarageStore, APhotoIsSavedAtItsSizeAndARefusingDiskLeavesTheOldOne) {
  Pixels p;
  p.width = 90;
  p.height = 60;
  p.rgba.assign(90 * 60 * 4, 200);
  // savePhoto returns the reason for a failure, so an empty result is success.
  ASSERT_FALSE(savePhoto("simple_red", p));
  std::ifstream in(photoFile("simple_red"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Pixels saved = decodePng(bytes.str());
  // The input was 90 by 60; the saved size is fixed and does not follow it.
  EXPECT_EQ(saved.width, kPhotoWidth);
  EXPECT_EQ(saved.height, kPhotoHeight);
  // On Linux, writes to /dev/full fail with "No space left on device", which is where the word
  // looked for below comes from.
  writePhotosThrough("/dev/full");
  auto why = savePhoto("simple_red", p);
  writePhotosThrough("");
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("space"), std::string::npos) << *why;
  EXPECT_EQ(std::filesystem::file_size(photoFile("simple_red")), bytes.str().size()) << "the old photo is whole";
  EXPECT_FALSE(std::filesystem::exists(photoFile("simple_red").string() + ".part"));
}

}  // namespace
}  // namespace sg::test
