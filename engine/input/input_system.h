// input_system.h — turns the frame's pointer into press, drag and release on scene objects.
// A press goes to the UI first; otherwise to the topmost collider under the finger (sorting
// layer, then order in layer, then nearest to the camera). That object then gets a drag
// every frame while the pointer stays down, and the release wherever the pointer goes up.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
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

  // The object a press at this window point would go to, or null.
  static GameObject* pick(Vec2 screenPx);
  GameObject* pressedObject() const { return pressed_.get(); }

 private:
  Ref<GameObject> pressed_;
  bool pressedThisFrame_ = false;
};

}  // namespace sg
