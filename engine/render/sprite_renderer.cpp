#include "engine/render/sprite_renderer.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/sorting_layers.h"

namespace sg {

SG_REFLECT(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("sortingLayerName", &SpriteRenderer::sortingLayerName).oneOf(kSortingLayers, "sorting layer");
  t.field("sortingOrder", &SpriteRenderer::sortingOrder);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("size", &SpriteRenderer::size);
}

SG_REFLECT(ParticleRenderer) {
  t.field("sprite", &ParticleRenderer::sprite);
  t.field("sortingLayerName", &ParticleRenderer::sortingLayerName).oneOf(kSortingLayers, "sorting layer");
  t.field("sortingOrder", &ParticleRenderer::sortingOrder);
}

}  // namespace sg
