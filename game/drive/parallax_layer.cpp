/*
 * Remembers where the layer and the camera stood at the start and places the layer afresh from
 * those two points each frame, so no error builds up over a long drive.
 */
#include "game/drive/parallax_layer.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace sg {

SG_REFLECT(ParallaxLayer) { t.field("follow", &ParallaxLayer::follow); }

void ParallaxLayer::start() {
  origin_ = transform().position();
  if (Camera* camera = Camera::main()) cameraOrigin_ = camera->transform().position();
}

void ParallaxLayer::update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // With `follow.x` 0.5, a camera that has moved 10 units shifts the layer by 5.
  Vec3 moved = camera->transform().position() - cameraOrigin_;
  transform().setPosition({origin_.x + moved.x * follow.x, origin_.y + moved.y * follow.y, origin_.z});
}

}  // namespace sg
