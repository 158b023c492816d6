#include "game/menus/match_width.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/layout_area.h"

namespace sg {

SG_REFLECT(MatchWidth) {
  t.field("sceneWidth", &MatchWidth::sceneWidth).positive();
  t.field("widestShape", &MatchWidth::widestShape);
  t.field("_camera", &MatchWidth::_camera);
}

float MatchWidth::orthographicSizeFor(float sceneWidth, int screenWidth, int screenHeight) {
  return sceneWidth / static_cast<float>(screenWidth) * 0.5f * static_cast<float>(screenHeight);
}

void MatchWidth::start() {
  _camera = gameObject().getComponent<Camera>();
  if (!_camera) throw std::runtime_error("MatchWidth on `" + gameObject().name() + "` needs a Camera on the same object");
  // Fitted at once too, so the very first frame is drawn at the right size.
  fit();
}

void MatchWidth::update() { fit(); }

void MatchWidth::fit() {
  if (!_camera) return;  // start already said why
  // The area above a reserved banner strip, not the whole screen: nothing the scene shows
  // across its width ends up under the banner.
  Vec2 fit = LayoutArea::fitSize();
  if (fit.x <= 0 || fit.y <= 0) return;  // a minimised window has no size to fit
  if (widestShape > 0) fit.x = std::min(fit.x, fit.y * widestShape);
  _camera->orthographicSize = orthographicSizeFor(sceneWidth, static_cast<int>(std::lround(fit.x)),
                                                  static_cast<int>(std::lround(fit.y)));
}

}  // namespace sg
