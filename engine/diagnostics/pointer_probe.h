// pointer_probe.h — a component that says in the log what the pointer does to its object,
// as "<label>: pointer down", "<label>: pointer drag" (the first of each press, or every one)
// and "<label>: pointer up"; with followPointer it is carried by the finger like a wash tool.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class PointerProbe : public Component {
 public:
  std::string label;          // default: the object's name
  bool followPointer = false;  // moves with the pointer while pressed, keeping the grab offset
  bool logDrags = false;       // every drag frame, not only the first of a press

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  void say(const std::string& event) const;
  // The pointer's point in the world plane of this object; false when no camera is active.
  bool pointerInWorld(Vec2& out) const;
  Vec2 grabOffset_{};
  bool dragged_ = false;
};

}  // namespace sg
