// sprite.h — a picture from content/art, as scenes name it ("car_red"). The backend that
// loads it fills in the texture; sizes are in pixels, placed in the world at pixelsPerUnit.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace sg {

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  std::shared_ptr<void> texture;  // owned by the rendering backend

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace sg
