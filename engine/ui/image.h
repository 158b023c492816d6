// image.h — a UI picture: a sprite tinted by a colour, optionally filled horizontally from
// the left up to fillAmount (progress bars).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"
#include "engine/render/sprite.h"

namespace sg {

class Image : public Component {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool filled = false;  // draws only fillAmount of the width when set
  bool raycastTarget = true;
};

}  // namespace sg
