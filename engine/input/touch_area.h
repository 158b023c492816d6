// touch_area.h — the part of the screen through which a finger presses an object. Without a
// TouchArea it is the object's picture: its UI rectangle, or the screen box of its colliders.
// A TouchArea grows that box about its centre until each side is at least
// TouchThresholds::kMinTouchOfScreenHeight of the screen's height, so a small picture is still
// easy to hit. Where grown areas overlap, the press goes to the object whose turn it is.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/render/video_device.h"

namespace sg {

// Marks an object (a tool, a button) whose touch area is grown to the minimum size.
class TouchArea : public Component {};

// A component that knows whether its object is the one to touch now (a usable tool, a live
// button); an object with none of them is always in turn.
class TouchTurn {
 public:
  virtual ~TouchTurn() = default;
  virtual bool isTouchTurn() const = 0;
};

// The object's picture on screen, in window pixels: nothing when it has neither a UI
// rectangle nor an active collider (its own, else its descendants').
std::optional<ScreenRect> pictureRect(GameObject& object);
// Where a press reaches the object: its picture, grown when it carries a TouchArea.
std::optional<ScreenRect> touchRect(GameObject& object);
// The nearest object from `object` upwards that carries a TouchArea, or null.
GameObject* touchAreaOwner(GameObject& object);
bool isTouchTurn(GameObject& object);

}  // namespace sg
