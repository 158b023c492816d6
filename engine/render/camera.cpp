/*
 * Chooses the camera that frames the world and converts between world units and screen pixels.
 * Both conversions take their scale from unitsPerPixel, so they throw when the screen has no
 * pixels or orthographicSize is not above 0. They undo each other: both measure from the layout
 * area's centre and the object's position, and flip y, which grows upward in the world and
 * downward on screen.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/layout_area.h"
#include "engine/render/screen.h"

namespace sg {

SG_REFLECT(Camera) {
  t.field("orthographicSize", &Camera::orthographicSize).positive();
  t.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
  World* world = currentWorld();
  if (!world) return nullptr;
  Camera* first = nullptr;
  // The per-type list holds the few cameras there are: no scan of the scene.
  for (const auto& e : world->entriesOf<Camera>()) {
    auto* c = static_cast<Camera*>(e.component);
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    // Remembered only as a fallback: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

ScreenRect Camera::boxOnScreen(const Bounds2D& box) const {
  // World y points up, so the box's top left corner is min x with max y.
  Vec3 a = worldToScreen({box.min.x, box.max.y, 0});
  Vec3 b = worldToScreen({box.max.x, box.min.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float Camera::unitsPerPixel() const {
  const Screen& screen = Screen::current();
  if (screen.width <= 0 || screen.height <= 0)
    throw std::runtime_error("screen size " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             " has no pixels to map the camera onto");
  // Written as a negation so that NaN is refused too.
  if (!(orthographicSize > 0))
    throw std::runtime_error("camera on " + gameObject().path() + " has orthographicSize " +
                             std::to_string(orthographicSize) + "; it must be above 0");
  // With size 5 and an area 1000 pixels high, a pixel covers 2 * 5 / 1000 = 0.01 units.
  return 2 * orthographicSize / LayoutArea::rect().h;
}

// The camera looks at the middle of the layout area; the world goes on beneath the strip.
Vec3 Camera::screenToWorld(Vec3 screen) const {
  float upp = unitsPerPixel();
  Vec2 mid = LayoutArea::rect().center();
  Vec3 eye = transform().position();
  return {eye.x + (screen.x - mid.x) * upp, eye.y + (mid.y - screen.y) * upp, eye.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  float upp = unitsPerPixel();
  Vec2 mid = LayoutArea::rect().center();
  Vec3 eye = transform().position();
  return {mid.x + (world.x - eye.x) / upp, mid.y - (world.y - eye.y) / upp, world.z - eye.z};
}

}  // namespace sg
