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
  if (auto* collider = object.getComponent<Collider2D>()) return camera->boxOnScreen(collider->bounds());
  if (auto* sr = object.getComponent<SpriteRenderer>())
    if (std::optional<Bounds2D> box = sr->worldBox()) return camera->boxOnScreen(*box);
  return std::nullopt;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace sg
