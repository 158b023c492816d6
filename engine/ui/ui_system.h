// ui_system.h — the UI's part of the frame: it claims presses that land on an interactable
// button (the topmost one under the point), clicks the button when the release comes inside
// it, and makes every progress bar's fill follow its value after the frame's tweens. After a
// click that changes the scene, presses inside that button's rectangle within
// kSceneDoublePressSeconds go nowhere, so a double press changes the scene once; a cancelled
// press (a resting palm) never clicks.
#pragma once

#include <optional>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/video_device.h"

namespace sg {

class Button;
class Engine;

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  // The press handler Input calls: true when a button took the press.
  bool press(Vec2 screenPx);
  void beforeUpdate() override;
  void afterUpdate() override;

  // The topmost active and enabled button whose rectangle holds the point (interactable or not).
  static Button* buttonAt(Vec2 screenPx);
  Button* pressedButton() const { return pressed_.get(); }

  static constexpr double kSceneDoublePressSeconds = 0.5;

 private:
  Ref<Button> pressed_;
  struct SceneClick {
    double at;        // real time
    ScreenRect rect;  // where the button was
  };
  std::optional<SceneClick> sceneClick_;  // the last click that changed the scene
};

}  // namespace sg
