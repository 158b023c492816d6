// canvas.h — the root of a screen-space UI. Its children are laid out by their rect
// transforms in reference-resolution pixels; the canvas scales them to the window, matching
// its width (0), its height (1) or a blend, as the content says. A canvas lays out on the
// layout area (the screen above a reserved banner strip) unless it is `wholeScreen`: the
// platform's own overlays and backdrops that may run beneath the strip.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;  // 0: width, 1: height, between: a logarithmic blend
  int sortingOrder = 0;          // canvases draw in this order, then in scene order
  bool wholeScreen = false;      // true: the whole screen, reserved strip included
  // A window: never wider than the screen, whatever the match (held upright, a blend with
  // the tall height would push its sides off).
  bool keepOnScreen = false;
  // 0: scale for the layout area as it is. Else a screen wider than this shape (width over
  // height) is scaled as if it were this wide, so a scene laid out against a world that shows
  // no more than this shape keeps its controls where they are on that shape.
  float widestShape = 0;

  // Window pixels per reference pixel for a screen of this size.
  float scaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace sg
