// input_system.h — turns the frame's pointer into press, drag and release on scene objects.
// A press goes to the UI first; otherwise to the topmost collider under the finger (sorting
// layer, then order in layer, then nearest to the camera), and from that object upwards to
// the nearest one with a component that handles presses. That object then gets a drag
// every frame while the pointer stays down, and the release wherever the pointer goes up.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sg {

class Engine;
class GameObject;

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  void beginFrame() override;
  void beforeUpdate() override;

  // The object whose collider a press at this window point hits, or null.
  static GameObject* pick(Vec2 screenPx);
  GameObject* pressedObject() const { return pressed_.get(); }

  // Whether a component's last press reached the base onPointerDown (it does not handle presses).
  static bool declined(const Component& c) { return c.pointerDeclined_; }
  static void setDeclined(Component& c, bool declined) { c.pointerDeclined_ = declined; }

 private:
  // Presses `hit` and then its ancestors until one handles it; that one, or `hit` when none does.
  static GameObject& pressFrom(GameObject& hit);

  Ref<GameObject> pressed_;
  bool pressedThisFrame_ = false;
};

}  // namespace sg
