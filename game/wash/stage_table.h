// stage_table.h — the shape of a station's stages. One row per stage says which tool works
// it, which items it counts and in which counter, when the star check runs, how the stage
// ends, and which contact object finishes its items. A station and its vehicles' services
// loop over their table; the counting of an item is the same piece of code for every row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace sg {

class GameObject;

// Whether the star check sees the bar as this item moved it, or as it stood before.
enum class StarCheck { AfterBar, BeforeBar };

// A stage ends at its last item, or when its prop says so (the washing machine's animation),
// however far its bar got.
enum class StageEnd { LastItem, ByProp };

// How a stage's tool comes in: it slides in from the right (or the left) to where it rests,
// or it appears in place to work again the items an earlier stage finished (their counter
// starts at 0 and their colliders come back on).
enum class StageEntry { SlideIn, SlideInFromLeft, Rework };

template <class Station, class Service>
struct Stage {
  using Items = std::vector<Ref<GameObject>>;

  int number;                      // the argument its stage button passes
  Ref<GameObject> Station::*tool;  // brought in for the stage; a dragged tool is locked and hidden at its end
  Items Station::*items;           // the bar's maximum is their number (null: a stage with nothing to count)
  Items Service::*vehicleItems;    // the same items as the vehicle's service lists them
  std::int32_t Station::*counter;
  StarCheck stars;
  StageEnd ends;
  StageEntry entry;
  std::string_view contact;  // the object whose contact rule reports these items
};

// The row for stage `number`, or null: a button may pass a number no stage has.
template <class Row, std::size_t N>
constexpr const Row* findStage(const std::array<Row, N>& table, int number) {
  for (const Row& row : table)
    if (row.number == number) return &row;
  return nullptr;
}

// Hands a vehicle's items to its station, each list once even when two stages share it.
template <class Row, std::size_t N, class Station, class Service>
void handOverItems(const std::array<Row, N>& table, Station& station, const Service& service) {
  for (std::size_t i = 0; i < N; ++i) {
    const Row& row = table[i];
    if (!row.items || !row.vehicleItems) continue;
    bool earlier = false;
    for (std::size_t j = 0; j < i; ++j) earlier = earlier || table[j].items == row.items;
    if (earlier) continue;
    auto& to = station.*row.items;
    const auto& from = service.*row.vehicleItems;
    to.insert(to.end(), from.begin(), from.end());
  }
}

// One finished item of a stage: its counter goes up, the bar follows it and the star check
// runs, in the row's order. True when that completes the stage.
template <class Row, class Station, class SetBar, class StarCheckFn>
bool countStageItem(const Row& row, Station& station, SetBar&& setBar, StarCheckFn&& starCheck) {
  std::int32_t& counter = station.*row.counter;
  counter += 1;
  if (row.stars == StarCheck::BeforeBar) {
    starCheck();
    setBar(static_cast<float>(counter));
  } else {
    setBar(static_cast<float>(counter));
    starCheck();
  }
  return row.ends == StageEnd::LastItem && row.items && static_cast<std::size_t>(counter) >= (station.*row.items).size();
}

// The star check both stations share: star 1, 2 and 3 when the bar's fill fraction first
// exceeds these, strictly, the lowest one not yet given and at most one per count.
inline constexpr std::array<float, 3> kStarThresholds{0.32f, 0.57f, 0.91f};

// The star this count gives (1 to 3, its flag set), or 0.
inline int takeStar(float fill, std::array<bool*, 3> given) {
  for (std::size_t i = 0; i < kStarThresholds.size(); ++i)
    if (fill > kStarThresholds[i] && !*given[i]) {
      *given[i] = true;
      return static_cast<int>(i) + 1;
    }
  return 0;
}

}  // namespace sg
