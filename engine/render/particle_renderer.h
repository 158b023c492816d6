// particle_renderer.h — how the particles of the ParticleSystem on the same object look: a
// sprite for each (a soft round dot when none is named), tinted by each particle's colour,
// sorted with the world's sprites by sorting layer and order in layer.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/asset_ref.h"
#include "engine/render/sprite.h"

namespace sg {

class ParticleRenderer : public Component {
 public:
  AssetRef<Sprite> sprite;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace sg
