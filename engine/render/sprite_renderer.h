// sprite_renderer.h — draws a sprite at its object's transform. Drawing order: sorting layer,
// then order in layer, then scene order.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds2d.h"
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

  // The world box the picture covers as its transform stands now, turned and scaled sprites
  // included (the way a child sees it); nothing while it has no picture.
  std::optional<Bounds2D> worldBox() const;
};

}  // namespace sg
