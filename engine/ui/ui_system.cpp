#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/input/input.h"
#include "engine/input/touch_area.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"

namespace sg {

UiSystem::UiSystem(Engine&) {
  Input::current().setUiPressHandler([this](Vec2 p) { return press(p); });
}

UiSystem::~UiSystem() {
  Input::current().setUiPressHandler({});
}

Button* UiSystem::buttonAt(Vec2 p) {
  Button* top = nullptr;
  Button* grown = nullptr;  // the topmost live button whose grown touch area holds the point
  for (Canvas* canvas : canvasesInDrawOrder())
    forEachUiObject(*canvas, [&](GameObject& o, const UiNode& node) {
      auto* b = o.getComponent<Button>();
      if (!b || !b->isActiveAndEnabled()) return;
      if (node.rect.contains(p)) top = b;
      else if (b->acceptsPointer() && o.getComponent<TouchArea>())
        if (auto rect = touchRect(o); rect && rect->contains(p)) grown = b;
    });
  // Where a picture and another button's grown area overlap, the one whose turn it is wins.
  bool topIsTouchTarget = top && top->gameObject().getComponent<TouchArea>();
  if (grown && (!top || (topIsTouchTarget && !top->acceptsPointer()))) return grown;
  return top;
}

bool UiSystem::press(Vec2 p) {
  if (Button* old = pressed_.get()) old->setPressed(false);
  pressed_.reset();
  // The second press of a double press on a button that changed the scene lands on the new
  // scene: it is taken here, so nothing there in the same place reacts.
  if (sceneClick_ && Time::current().realTime - sceneClick_->at < kSceneDoublePressSeconds && sceneClick_->rect.contains(p)) {
    log::info("Input: a second press this soon after a scene change is ignored");
    return true;
  }
  Button* b = buttonAt(p);
  if (!b || !b->acceptsPointer()) return false;
  b->setPressed(true);
  pressed_.reset(b);
  return true;
}

void UiSystem::beforeUpdate() {
  Button* b = pressed_.get();
  if (!b) return;
  const Input& in = Input::current();
  if (in.pointerHeld() && !in.pointerReleasedThisFrame()) return;
  b->setPressed(false);
  pressed_.reset();
  if (!in.pointerReleasedThisFrame() || in.pointerCancelledThisFrame() || !b->acceptsPointer()) return;
  // A click is a press and a release on the same button.
  if (auto node = uiNode(b->gameObject()); node && node->rect.contains(in.pointerPosition())) {
    b->click();
    if (Engine::get().scenes().hasPending()) sceneClick_ = SceneClick{Time::current().realTime, node->rect};
  }
}

void UiSystem::afterUpdate() {
  Engine::get().world().forEachOf<Slider>([](Slider& s) {
    if (s.isActiveAndEnabled()) World::guard(&s, "progress bar fill", [&s] { s.applyFill(); });
  });
}

// After input (100), which offers presses to the UI in its before-update; before rendering.
SG_ENGINE_SYSTEM(UiSystem, 450);

}  // namespace sg
