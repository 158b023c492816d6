/*
 * Holds the table of sticker kinds and turns placed stickers into store integers and back.
 * placeSticker packs a kind and a place into the first free slot, and placedStickers reads the
 * slots in order. Both judge a slot by unpackSticker, so a value that does not decode is left off
 * the vehicle and may be overwritten.
 */
#include "game/garage/sticker_book.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log/log.h"
#include "engine/store/store.h"
#include "game/garage/garage_keys.h"

namespace sg::garage {

namespace {

// The index in this table is what gets saved, so moving or inserting an entry would turn stickers
// already placed into others. The last entry must be on the highest sheet, because sheetCount
// reads it there, and the 6 bits of a saved kind leave room for 63 entries.
constexpr StickerKind kKinds[] = {
    {"star", 0},   {"heart", 0}, {"flower", 0},    {"flame", 0}, {"lightning", 0}, {"rainbow", 0},
    {"cat", 1},    {"dog", 1},   {"fish", 1},      {"butterfly", 1}, {"paw", 1},   {"ladybug", 1},
    {"one", 2},    {"two", 2},   {"three", 2},     {"sun", 2},   {"moon", 2},      {"crown", 2},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// kind + 1 in the low 6 bits, then x and y each in 11 bits, offset by 1024.
constexpr int kOffset = 1024;
// Eleven one bits. A stored axis runs from -1000 + 1024 = 24 to 1000 + 1024 = 2024, so it is not
// negative and fits.
constexpr std::int64_t kField = 2047;

}  // namespace

// The name becomes part of store keys and of the photo's file name, hence the narrow set of
// characters and the length limit.
bool isVehicleName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::span<const StickerKind> stickerKinds() { return kKinds; }

int sheetCount() { return kKinds[kKindCount - 1].sheet + 1; }

std::string stickerSprite(int kind) { return std::string("stickers/") + kKinds[kind].name; }

// Places are rounded to whole pixels and clamped, so 1200.4 is kept as 1000. Kind 2 at (10, -5)
// becomes 3 | 1034 << 6 | 1019 << 17 = 133628547.
std::int64_t packSticker(int kind, Vec2 at) {
  auto axis = [](float v) {
    return static_cast<std::int64_t>(std::clamp<long>(std::lround(v), -kPlaceRange, kPlaceRange) + kOffset);
  };
  return (kind + 1) | (axis(at.x) << 6) | (axis(at.y) << 17);
}

std::optional<PlacedSticker> unpackSticker(std::int64_t value) {
  // 6 + 11 + 11 bits make 28, so a value of 1 << 28 or more cannot have come from packSticker.
  if (value <= 0 || value >= (std::int64_t{1} << 28)) return std::nullopt;
  int kind = static_cast<int>(value & 63) - 1;
  long x = static_cast<long>((value >> 6) & kField) - kOffset, y = static_cast<long>((value >> 17) & kField) - kOffset;
  // The bit fields can hold more than the game allows: a kind past the table, or a place from
  // -1024 to 1023.
  if (kind < 0 || kind >= kKindCount || std::abs(x) > kPlaceRange || std::abs(y) > kPlaceRange) return std::nullopt;
  return PlacedSticker{.kind = kind, .at = {static_cast<float>(x), static_cast<float>(y)}};
}

std::vector<PlacedSticker> placedStickers(const Store& store, std::string_view vehicle) {
  // Lives as long as the program, so reading the same damaged slot again does not fill the log.
  static std::set<std::string> reported;
  std::vector<PlacedSticker> out;
  for (int slot = 0; slot < kStickersPerVehicle; ++slot) {
    std::string key = stickerKey(vehicle, slot);
    std::int64_t value = store.getInt(key);
    if (value == 0) continue;
    if (auto placed = unpackSticker(value)) {
      placed->slot = slot;
      out.push_back(*placed);
    } else if (reported.insert(key).second) {
      log::error("garage: the saved sticker `" + key + "` = " + std::to_string(value) +
                 " is no sticker the game has; it is left off the vehicle");
    }
  }
  return out;
}

std::optional<int> placeSticker(Store& store, std::string_view vehicle, int kind, Vec2 at) {
  if (kind < 0 || kind >= kKindCount) return std::nullopt;
  for (int slot = 0; slot < kStickersPerVehicle; ++slot) {
    std::string key = stickerKey(vehicle, slot);
    if (unpackSticker(store.getInt(key))) continue;  // taken (a bad value counts as free)
    store.setInt(key, packSticker(kind, at));
    return slot;
  }
  return std::nullopt;
}

void removeSticker(Store& store, std::string_view vehicle, int slot) {
  if (slot < 0 || slot >= kStickersPerVehicle) return;
  // The other slots keep their numbers, and the gap is the first to be filled again if no lower
  // slot is free.
  store.deleteKey(stickerKey(vehicle, slot));
}

}  // namespace sg::garage
