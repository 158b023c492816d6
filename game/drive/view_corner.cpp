#include "game/drive/view_corner.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/layout_area.h"

namespace sg {

SG_REFLECT(ViewCorner) {
  t.field("corner", &ViewCorner::corner);
  t.field("inset", &ViewCorner::inset);
}

void ViewCorner::place() {
  Camera* camera = Camera::main();
  // The corners of the layout area: a pedal never sits under a banner's strip.
  const ScreenRect area = LayoutArea::rect();
  if (!camera || area.h <= 0) return;
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * area.w / area.h;
  Vec3 local = transform().localPosition();
  transform().setLocalPosition(
      {corner.x * (halfWidth - inset.x), corner.y * (halfHeight - inset.y), local.z});
}

}  // namespace sg
