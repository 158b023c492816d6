#include "engine/render/sprite_renderer.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite);
  t.field("color", &SpriteRenderer::color);
  t.field("sortingLayerName", &SpriteRenderer::sortingLayerName);
  t.field("sortingOrder", &SpriteRenderer::sortingOrder);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("size", &SpriteRenderer::size);
}

}  // namespace sg
