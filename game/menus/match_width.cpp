#include "game/menus/match_width.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/screen.h"

namespace sg {

SG_REFLECT(MatchWidth) {
  t.field("sceneWidth", &MatchWidth::sceneWidth).positive();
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
  const Screen& screen = Screen::current();
  if (screen.width <= 0 || screen.height <= 0) return;  // a minimised window has no size to fit
  _camera->orthographicSize = orthographicSizeFor(sceneWidth, screen.width, screen.height);
}

}  // namespace sg
