// sprite_renderer.h — draws a sprite at its object's transform. Drawing order: sorting layer,
// then order in layer, then scene order.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"
#include "engine/render/sprite.h"

namespace sg {

class SpriteRenderer : public Component {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  // Size in world units when set (x, y > 0); otherwise the sprite's own size.
  Vec2 size{0, 0};
};

}  // namespace sg
