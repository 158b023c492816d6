/*
 * Works out the screen rectangle through which an object can be pressed, and whether its turn has
 * come. pictureRect() measures the UI node or the active colliders, and touchRect() enlarges that
 * result for a TouchArea. The last two functions answer from components, without any geometry.
 */
#include "engine/input/touch_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/touch_thresholds.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace sg {

SG_REFLECT(TouchArea) {}

namespace {

std::optional<ScreenRect> collidersOnScreen(const std::vector<Collider2D*>& colliders) {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  std::optional<Bounds2D> box;
  for (Collider2D* c : colliders) {
    if (!c->isActiveAndEnabled()) continue;
    Bounds2D b = c->bounds();
    if (!box) box = b;
    box->encapsulate(b.min);
    box->encapsulate(b.max);
  }
  if (!box) return std::nullopt;
  return camera->boxOnScreen(*box);
}

}  // namespace

std::optional<ScreenRect> pictureRect(GameObject& object) {
  if (object.getComponent<RectTransform>()) {
    // A UI object without a node gets nothing; its colliders are not tried.
    auto node = uiNode(object);
    if (!node) return std::nullopt;
    return node->rect;
  }
  if (auto own = collidersOnScreen(object.getComponents<Collider2D>())) return own;
  // Descendants count only when the object's own colliders give no box.
  return collidersOnScreen(object.getComponentsInChildren<Collider2D>());
}

std::optional<ScreenRect> touchRect(GameObject& object) {
  auto rect = pictureRect(object);
  if (!rect || !object.getComponent<TouchArea>()) return rect;
  float side = TouchThresholds::kMinTouchOfScreenHeight * static_cast<float>(Screen::current().height);
  Vec2 c = rect->center();
  // Each side grows separately and never shrinks: with a minimum of 100, a 40x160 picture becomes
  // 100x160 and its left edge moves 30 out.
  float w = std::max(rect->w, side), h = std::max(rect->h, side);
  return ScreenRect{c.x - w / 2, c.y - h / 2, w, h};
}

GameObject* touchAreaOwner(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (auto* area = t->gameObject().getComponent<TouchArea>(); area && area->isActiveAndEnabled())
      return &t->gameObject();
  return nullptr;
}

bool isTouchTurn(GameObject& object) {
  // One active component saying no is enough; disabled ones are ignored.
  for (auto& c : object.components())
    if (auto* turn = dynamic_cast<const TouchTurn*>(c.get()); turn && c->isActiveAndEnabled() && !turn->isTouchTurn())
      return false;
  return true;
}

}  // namespace sg
