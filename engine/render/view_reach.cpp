/*
 * Maps two opposite screen corners into the world, spans a box three views wide and high, and
 * tests object origins against it.
 */
#include "engine/render/view_reach.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace sg {

std::optional<ViewReach> ViewReach::ofMainCamera() {
  Camera* camera = Camera::main();
  const Screen& screen = Screen::current();
  // Written negated so that a NaN size is turned away too.
  if (!camera || screen.width <= 0 || screen.height <= 0 || !(camera->orthographicSize > 0)) return std::nullopt;
  Vec3 a = camera->screenToWorld({0, 0, 0});
  Vec3 b = camera->screenToWorld({static_cast<float>(screen.width), static_cast<float>(screen.height), 0});
  Bounds2D view{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  Vec2 size = view.size();
  ViewReach reach;
  // A view from -8 to 8 in x reaches from -24 to 24.
  reach.box_ = {view.min - size, view.max + size};
  return reach;
}

bool ViewReach::holds(const Transform& t) const {
  Vec3 p = t.position();
  return box_.contains({p.x, p.y});
}

}  // namespace sg
