/*
 * Turns value and maxValue into a fraction and shows it on the image under the second child.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sg {

float Slider::fraction() const {
  // Written as a negation so that a NaN maxValue gives 0 too.
  if (!(maxValue > 0)) return 0;
  return std::clamp(value / maxValue, 0.0f, 1.0f);
}

void Slider::applyFill() {
  Transform& t = transform();
  Image* fill = t.childCount() >= 2 ? t.child(1).gameObject().getComponentInChildren<Image>(true) : nullptr;
  if (!fill) {
    if (!reportedNoFill_)
      log::error("progress bar " + gameObject().path() + " has no fill image: its second child (of " +
                 std::to_string(t.childCount()) + ") must carry an Image");
    reportedNoFill_ = true;
    return;
  }
  float f = fraction();
  if (fill->filled) {
    fill->fillAmount = f;
  } else if (auto* rt = fill->gameObject().getComponent<RectTransform>()) {
    // With anchorMin.x at 0.2, a fraction of 0.5 puts the edge at 0.2 + 0.8 * 0.5 = 0.6.
    rt->anchorMax.x = rt->anchorMin.x + (1 - rt->anchorMin.x) * f;  // the right edge follows the value
  }
}

}  // namespace sg
