/*
 * Places its own object along the bar by interpolating between two x positions with the bar's
 * fillAmount, and rocks it with a sine of game time.
 */
#include "game/state/loading_bar_runner.h"

#include <cmath>

#include "engine/core/calm_motion.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace sg {

SG_REFLECT(LoadingBarRunner) {
  t.field("bar", &LoadingBarRunner::bar);
  t.field("fromX", &LoadingBarRunner::fromX);
  t.field("toX", &LoadingBarRunner::toX);
}

void LoadingBarRunner::update() {
  auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect || !bar) return;
  // With fromX -200, toX 200 and fillAmount 0.25 this gives -200 + 400 * 0.25 = -100.
  rect->anchoredPosition.x = fromX + (toX - fromX) * bar->fillAmount;
  // A little bounce, as if the road were bumpy; none in calm mode.
  const float tilt = CalmMotion::on() ? 0.0f : 3.0f * std::sin(static_cast<float>(Time::current().gameTime) * 14.0f);
  // Calm mode still gets here with a tilt of 0, which sets the object upright.
  MotionCensus::noteTurn(tilt);
  transform().setLocalEulerAngles({0, 0, tilt});
}

}  // namespace sg
