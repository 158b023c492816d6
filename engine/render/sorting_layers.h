// sorting_layers.h — the game's sorting layers, back to front. Drawing and pointer picking
// both order sprites by this table; a layer not listed sorts just after "Default".
#pragma once

#include <array>
#include <string_view>

namespace sg {

inline constexpr std::array<std::string_view, 5> kSortingLayers = {"Background", "Default", "Drag_Layer",
                                                                    "Foreground", "UI"};

// Position of a layer back to front, in halves so that unknown layers fit after Default.
inline int sortingLayerRank(std::string_view name) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i) * 2;
  return 3;  // between Default (2) and Drag_Layer (4)
}

}  // namespace sg
