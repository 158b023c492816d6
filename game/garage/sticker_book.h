// sticker_book.h — the stickers a child can put on a vehicle and the ones it has put on. The
// kinds and their sheets are the table below (art: content/art/stickers/<name>.svg); placed
// stickers are kept in the store, one key a slot ("Garage.Sticker.<vehicle>.<slot>"), each a
// kind and a place in the body's art pixels from its centre (x right, y up).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sg {
class Store;
}

namespace sg::garage {

struct StickerKind {
  const char* name;  // its art, stickers/<name>
  int sheet;         // 0 is open from the start; the others open with sparkles
};

// Every sticker, sheet by sheet; a sticker's number is its place here.
std::span<const StickerKind> stickerKinds();
int sheetCount();
std::string stickerSprite(int kind);

inline constexpr int kStickersPerVehicle = 12;
// A place is kept within this many art pixels of the body's centre on each axis.
inline constexpr int kPlaceRange = 1000;

struct PlacedSticker {
  int slot = 0;
  int kind = 0;
  Vec2 at{};  // art pixels from the body's centre, y up
};

// In slot order. A slot that holds something no sticker can be (a damaged store) is left
// out and named once in the log.
std::vector<PlacedSticker> placedStickers(const Store& store, std::string_view vehicle);
// The slot it went into, or nothing when the vehicle has no free slot (or `kind` is no sticker).
std::optional<int> placeSticker(Store& store, std::string_view vehicle, int kind, Vec2 at);
void removeSticker(Store& store, std::string_view vehicle, int slot);

// How a placed sticker is kept as one integer, and read back (nothing for 0 or a bad value).
std::int64_t packSticker(int kind, Vec2 at);
std::optional<PlacedSticker> unpackSticker(std::int64_t value);

}  // namespace sg::garage
