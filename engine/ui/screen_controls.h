// screen_controls.h — what a player touches or reads on screen, for layout checks: every
// active button of a canvas that fits the layout area, and whatever kinds the game adds
// (pedals, counters), each with its rectangle in window pixels as it is drawn now.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/video_device.h"

namespace sg {

struct ScreenControl {
  GameObject* object = nullptr;
  std::string kind;  // "button", "pedal", "counter"
  ScreenRect rect;
};

class ScreenControls {
 public:
  // Adds the controls of one kind that are on screen now.
  using Finder = std::function<void(std::vector<ScreenControl>&)>;
  static bool addKind(Finder finder);
  static std::vector<ScreenControl> onScreen();

  // Helpers for finders: a UI object's rectangle, or a world object's (its collider's box,
  // else its sprite's) through the main camera. Nothing when it has neither.
  static std::optional<ScreenRect> rectOf(GameObject& object);
};

// Whether two rectangles share some area (touching edges do not count).
bool overlaps(const ScreenRect& a, const ScreenRect& b);

}  // namespace sg
