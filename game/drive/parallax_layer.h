// parallax_layer.h — a background layer that trails the camera: `follow` 1 keeps it fixed on
// screen (the sky), 0 leaves it in the world, in between it slides by slower than the course.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class ParallaxLayer : public Component {
 public:
  Vec2 follow{0.5f, 0.5f};

  void start() override;
  void update() override;

 private:
  Vec3 origin_{};
  Vec3 cameraOrigin_{};
};

}  // namespace sg
