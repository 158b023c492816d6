#include "engine/ui/screen_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace sg {

namespace {

std::vector<ScreenControls::Finder>& finders() {
  static std::vector<ScreenControls::Finder> all;
  return all;
}

// Every button on screen counts, one that waits for its turn (not yet enabled) too: the child
// reaches for it later. Buttons on the whole-screen canvases are the platform's own (an ad's
// close button).
void buttons(std::vector<ScreenControl>& out) {
  for (Canvas* canvas : canvasesInDrawOrder()) {
    if (canvas->wholeScreen) continue;
    forEachUiObject(*canvas, [&](GameObject& o, const UiNode& node) {
      if (o.getComponent<Button>()) out.push_back({&o, "button", node.rect});
    });
  }
}

[[maybe_unused]] const bool gButtons = ScreenControls::addKind(buttons);

ScreenRect worldBoxOnScreen(const Camera& camera, Bounds2D box) {
  Vec3 a = camera.worldToScreen({box.min.x, box.max.y, 0});
  Vec3 b = camera.worldToScreen({box.max.x, box.min.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

bool ScreenControls::addKind(Finder finder) {
  finders().push_back(std::move(finder));
  return true;
}

std::vector<ScreenControl> ScreenControls::onScreen() {
  std::vector<ScreenControl> out;
  for (const auto& find : finders()) find(out);
  return out;
}

std::optional<ScreenRect> ScreenControls::rectOf(GameObject& object) {
  if (auto node = uiNode(object)) return node->rect;
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  if (auto* collider = object.getComponent<Collider2D>()) return worldBoxOnScreen(*camera, collider->bounds());
  if (auto* sr = object.getComponent<SpriteRenderer>()) {
    auto sprite = sr->sprite.get();
    if (!sprite) return std::nullopt;
    Vec3 scale = object.transform().lossyScale();
    Vec2 size = (sr->size.x > 0 && sr->size.y > 0) ? sr->size : sprite->worldSize();
    float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    Vec2 at = object.transform().position().xy();
    Vec2 min{at.x - sprite->pivot.x * w, at.y - sprite->pivot.y * h};
    return worldBoxOnScreen(*camera, {min, {min.x + w, min.y + h}});
  }
  return std::nullopt;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace sg
