#include "game/drive/view_corner.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace sg {

SG_REFLECT(ViewCorner) {
  t.field("corner", &ViewCorner::corner);
  t.field("inset", &ViewCorner::inset);
}

void ViewCorner::place() {
  Camera* camera = Camera::main();
  const Screen& screen = Screen::current();
  if (!camera || screen.height <= 0) return;
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  Vec3 local = transform().localPosition();
  transform().setLocalPosition(
      {corner.x * (halfWidth - inset.x), corner.y * (halfHeight - inset.y), local.z});
}

}  // namespace sg
