// rect_transform.h — where a UI element sits on the canvas: anchors (0..1 of the parent
// rectangle), pivot, anchored position and size, in reference-resolution pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

}  // namespace sg
