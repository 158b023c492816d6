/*
 * Registers the scene fields of the sprite and particle renderers, both checked against one table
 * of sorting layers, and works out the world box of a sprite from its picture, pivot and
 * transform.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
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

std::optional<Bounds2D> SpriteRenderer::worldBox() const {
  std::shared_ptr<Sprite> picture = sprite.get();
  if (!picture) return std::nullopt;
  // Both sides must be positive for `size` to count, so {2, 0} falls back to the picture's own
  // size.
  Vec2 sized = size.x > 0 && size.y > 0 ? size : picture->worldSize();
  // With a pivot of 0.5 and a width of 2 the box runs from -1 to 1.
  Vec2 lo{-picture->pivot.x * sized.x, -picture->pivot.y * sized.y};
  Vec2 hi{lo.x + sized.x, lo.y + sized.y};
  Affine2D toWorld = transform().localToWorld();
  Vec2 first = toWorld.apply(lo);
  Bounds2D box{first, first};
  // Turning can make any corner the outermost, so the other three are added to the first.
  for (Vec2 corner : {Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) box.encapsulate(toWorld.apply(corner));
  return box;
}

SG_REFLECT(ParticleRenderer) {
  t.field("sprite", &ParticleRenderer::sprite);
  t.field("sortingLayerName", &ParticleRenderer::sortingLayerName).oneOf(kSortingLayers, "sorting layer");
  t.field("sortingOrder", &ParticleRenderer::sortingOrder);
}

}  // namespace sg
