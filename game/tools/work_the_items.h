// work_the_items.h — lets a tool work by itself for a child who taps instead of dragging. After
// a tap the tool stays picked up and this carries it, as a finger would, to the nearest
// unfinished item of its stage and round and round over it until the contact rules finish it,
// then on to the next, until the stage is done. A tap on the vehicle, while the tool rests or
// while it works, sends it to the item nearest the tap; a press on the tool gives it back to the finger; any other touch sends it
// home as a release does. A tool gets it by carrying this component beside its drag component.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class DraggableTool;

class WorkTheItems : public Component {
 public:
  static constexpr float kTravelSpeed = 8.0f;  // world units a second, a child's sweep
  static constexpr float kScrubRadius = 0.2f;  // circles over an item, inside its contact
  static constexpr float kScrubTurnsPerSecond = 1.5f;
  static constexpr float kArrivedDistance = 0.05f;

  // The object whose contact rule works the items (a child of the tool, or the tool itself).
  Ref<GameObject> contact;

  bool working() const { return working_; }
  // The item it is on its way to or working, while it works.
  GameObject* target() const { return working_ ? target_.get() : nullptr; }
  // The tool was tapped: true when there is a stage whose items it can work (it then keeps
  // holding the tool), false when it should be let go as usual.
  bool startWorking();
  // A finger pressed the tool: it stays held, and the finger moves it from now on.
  void yieldToFinger();
  // The nearest unfinished item of its stage to `from`, or null.
  GameObject* nearestItem(Vec2 from) const;

  void update() override;
  void onDisable() override;

 private:
  DraggableTool& tool() const;
  // Stops working and lets the tool go as a release would.
  void goHome();
  bool onVehicle(Vec2 world) const;
  // The tool rests, usable, and the child tapped the vehicle: it is picked up and set to work
  // on the item nearest the tap. True when it went.
  bool sendOnVehicleTap();
  // One frame's move of the contact object toward the current item.
  void step(float dt);

  bool working_ = false;
  bool watchingPress_ = false;  // a press elsewhere whose gesture is not yet known
  long startedFrame_ = -1;
  Ref<GameObject> target_;
  float scrubAngle_ = 0;
};

}  // namespace sg
